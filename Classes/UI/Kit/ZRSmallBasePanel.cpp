/*
 * Loads the frame picture and takes the panel's size from it, so dialogs can place text and
 * buttons as shares of that size.
 */
#include "UI/Kit/ZRSmallBasePanel.h"

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr int DialogTouchPriority = -131;
const char* const DialogPicture = "dialog_bg.png";

} // namespace

ZRSmallBasePanel* ZRSmallBasePanel::create()
{
    auto* panel = new ZRSmallBasePanel();
    return eng::autoreleasedOrNull(panel, panel->init());
}

bool ZRSmallBasePanel::init()
{
    if (!ZRPanel::init())
        return false;
    setTouchEnabled(true);
    setTouchPriority(DialogTouchPriority);
    eng::Sprite* background = eng::Sprite::createWithSpriteFrameName(DialogPicture);
    if (!background) {
        eng::logError("ZRSmallBasePanel: missing \"%s\"", DialogPicture);
        return false;
    }
    background->setAnchorPoint(eng::Point(0, 0));
    addChild(background);
    // Replaces the window size set by the base. With the picture's anchor at (0, 0), picture and
    // panel cover the same area.
    setContentSize(background->getContentSize());
    return true;
}
