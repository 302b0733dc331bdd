#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class LabelAtlas;
class LabelBMFont;
class Node;
class Scale9Sprite;
class Sprite;
}
class ZRLoadingSprite;

// Small makers the missions, leaderboard and campaign screens share. A missing picture is
// logged and stands as an empty node, so a screen keeps its layout whole.
namespace ScreenParts {

constexpr const char* SmallFont = "fonts/font_24_building_soldier.fnt";
constexpr const char* TitleFont = "fonts/font_32_building_soldier.fnt";

eng::Sprite* frameSprite(const char* frame);
eng::Scale9Sprite* slicedFrame(const char* frame, const eng::Rect& capInsets = eng::Rect());
eng::LabelBMFont* smallLabel(const std::string& text);
// A digit atlas of 23 by 40 cells (times the scale, whole points) starting at ','.
eng::LabelAtlas* digitAtlas(const char* file, const std::string& text);
// The frame's untrimmed size, or zero when it is not loaded.
eng::Size frameSize(const char* frame);
// Shows the loading indicator at the centre of the parent under that tag. A new one is
// returned for the caller to fit; null when the one already there is shown again.
ZRLoadingSprite* showLoading(eng::Node* parent, int tag, int z);
void removeLoading(eng::Node* parent, int tag);

} // namespace ScreenParts
