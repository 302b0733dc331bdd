#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class Dictionary;
class Node;
} // namespace eng

// What the building's sources share: its life cycle, its selection and its panels.
namespace map_building {

constexpr int kTownHallTopLevel = 10;
constexpr int kLastTutorialStep = 99;
constexpr const char* kLabelFont = "fonts/font_24_building_soldier.fnt";
const eng::Color3B kBrown(62, 44, 14);
const eng::Color3B kWhite(255, 255, 255);

// Takes the node's child with that tag off, when it has one.
void removeChildTagged(eng::Node* node, int tag);
// The body picture of a level: text for most kinds, a list whose first entry is the panel
// picture for walls.
std::string bodyFrameOf(const eng::Dictionary* imagePaths, int level);

} // namespace map_building
