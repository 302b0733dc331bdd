#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class LabelAtlas;
class Node;
}
class ZRShadowLabel;

// Small pieces of the clan-war sign-up page and its rules page.
namespace ClanWarSignupPageParts {

extern const eng::Color3B kBrown;  // (62, 44, 14)
extern const eng::Color3B kRed;    // (138, 0, 0)

// The visible height over the design height.
float heightRatio();
// An "Arial" shadow label of size times the scale factor, placed and added to the parent.
ZRShadowLabel* pageLabel(const std::string& text, float size, const eng::Color3B& colour, const eng::Point& anchor,
                         const eng::Point& at, eng::Node* parent);
// A node's place; a shadow label hands its place to its labels.
eng::Point placeOf(const eng::Node* node);
// The x of a node's far end as created: its x plus (anchor x 0) or less (anchor x 1) its
// unscaled width.
float rightEnd(const eng::Node* node);
float leftEnd(const eng::Node* node);
void setDigits(eng::LabelAtlas* digits, int value);

}  // namespace ClanWarSignupPageParts
