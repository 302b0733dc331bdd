#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/label/TextAlignment.h"

namespace eng {
class EditBox;
class LabelAtlas;
class Node;
class Sprite;
}
class ZRButton;
class ZRShadowLabel;

// The pieces the clan window's rows and pages are built of, with the looks they share.
// Missing pictures are logged and leave an empty sprite, so a layout stays whole.

// The clan's flag picture: "icon_club_mark_%d.png" for 1 to 10, flag 1 for 0; empty for
// any other number, which leaves the picture shown as it was.
std::string clanFlagFrame(int flag);
// Shows the flag on the sprite unless the number is out of range.
void showClanFlag(eng::Sprite* sprite, int flag);

eng::Sprite* clanFrameSprite(const char* name);
// Shows the frame on the sprite; a missing frame is logged and leaves the picture as it was.
void showClanFrame(eng::Sprite* sprite, const char* name);
// A shadow label whose lower copy stands at opacity 150.
ZRShadowLabel* clanLabel(const std::string& text, const char* font, float size, const eng::Color3B& colour);
ZRShadowLabel* clanBoxLabel(const std::string& text, const char* font, float size, const eng::Color3B& colour,
                            const eng::Size& box);
// Digits of "number/number_%d.png" (23 by 40 units from ","), showing the number.
eng::LabelAtlas* clanDigits(const char* atlas, int value);
void setClanDigits(eng::LabelAtlas* digits, int value);
// A row button on the frame, its background at the scale, with its caption in the 24-point
// font at 0.66.
ZRButton* clanRowButton(const char* frame, float scale, const char* caption);
// A member row's name (bold brown, at x on the middle line), its hidden VIP mark and the line
// along the row's bottom; the name is null when it cannot be made.
struct ClanMemberName {
    ZRShadowLabel* name = nullptr;
    eng::Sprite* vipMark = nullptr;
};
ClanMemberName addClanMemberName(eng::Node* row, float x);
// A member's town hall level and honour along a row from x on: the caption "主城等级:", the
// level, the honour icon and its digits, each after the one before as first shown.
struct ClanMemberStats {
    ZRShadowLabel* level = nullptr;
    eng::Sprite* honourIcon = nullptr;
    eng::LabelAtlas* honour = nullptr;
};
ClanMemberStats addClanMemberStats(eng::Node* row, float x, const std::string& level, int honour);
// Shows or hides the VIP mark 10 units right of the name.
void placeClanVipMark(eng::Sprite* mark, const ZRShadowLabel* name, bool shown);

// A page caption in "Arial" ink, anchored at its right middle at the point.
ZRShadowLabel* clanCaption(const char* text, float size, const eng::Point& at);
// A text box 50 units high on "textbox.png" at the edit boxes' touch priority.
eng::EditBox* makeClanEditBox(float s, float width = 320);
// The visible height over the design height, by which the pages stretch their heights.
float clanHeightRatio();
// The right edge of a node placed with its anchor, in its parent's space.
float rightEdgeOf(const eng::Node* node);

extern const eng::Color3B kClanBrown;    // (90, 57, 0)
extern const eng::Color3B kClanRed;      // (140, 0, 0)
extern const eng::Color3B kClanInk;      // (62, 44, 14)
