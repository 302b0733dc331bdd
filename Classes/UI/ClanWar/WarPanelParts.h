#pragma once

#include <jansson.h>

#include "engine/controls/Control.h"

namespace eng {
class LabelBMFont;
class Node;
class Sprite;
}
class ZRButton;

// The frame every clan-war panel shares: the framed background in the middle of the
// screen, scaled to the visible height, its title and close button, and the waiting and
// empty states of the lists. Everything but the background hangs on the background.
namespace WarPanelParts {

constexpr const char* Sheet = "clan_war_panels.plist";
constexpr int TouchPriority = -131;
constexpr int NoRecordsPictureTag = 18;
constexpr int NoRecordsTextTag = 19;
constexpr int LoadingTag = 20;
constexpr int CodeSuccess = 200;

// One more user of the panels' sheet; true when it could be had, to be given back by
// releaseSheet when the panel goes.
bool holdSheet();
void releaseSheet(bool held);
// "bg_box3.jpg" added to the panel at that point.
eng::Sprite* addBackground(eng::Node* panel, const eng::Point& at);
// An empty label stands for the title when its font is missing.
eng::LabelBMFont* addTitle(eng::Sprite* background, const char* text);
// At the background's top right, at the panels' priority.
ZRButton* addCloseButton(eng::Sprite* background, eng::Object* target, eng::ControlSelector action);
// The hidden empty-list picture and text, and the turning waiting indicator.
void addWaitingState(eng::Sprite* background);
// The waiting indicator hidden, the empty-list picture and text shown.
void showEmptyState(eng::Sprite* background);
// All three taken away, for the list that came.
void removeWaitingState(eng::Sprite* background);
// The reply's "code"; 0 when it has none.
int replyCode(const json_t& reply);

} // namespace WarPanelParts
