/*
 * Every factory here allocates a button, runs one init variant and passes the result to
 * autoreleasedOrNull, so the caller gets a ready button or null. The variants that take a sprite
 * frame funnel into initWithFrameAndTitle, which joins background and title, sets the preferred
 * size and ends with the shared defaults. The font-file variant has no frame to measure, so it
 * calls the engine init itself and applies the same defaults. At run time a lifted touch passes
 * through touchEnded, which plays the sound before the engine control handles the touch.
 */
#include "Widget/ZRButton.h"

#include "Data/ZRSound.h"
#include "engine/base/Log.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"

namespace {

constexpr int ButtonTouchPriority = -130;
const char* const ClickSound = "music/btn_pickup_1.wav";
const char* const LargeFont = "fonts/font_32_building_soldier.fnt";
const char* const SmallFont = "fonts/font_24_building_soldier.fnt";

} // namespace

ZRButton* ZRButton::create()
{
    auto* button = new ZRButton();
    return eng::autoreleasedOrNull(button, button->init());
}

ZRButton* ZRButton::create(eng::Scale9Sprite* background)
{
    auto* button = new ZRButton();
    return eng::autoreleasedOrNull(button, button->initWithBackgroundSprite(background));
}

ZRButton* ZRButton::createWithImage(const std::string& frame)
{
    auto* button = new ZRButton();
    return eng::autoreleasedOrNull(button, button->initWithImage(frame));
}

ZRButton* ZRButton::createWithImage(const std::string& frame, float scale)
{
    auto* button = new ZRButton();
    return eng::autoreleasedOrNull(button, button->initWithImage(frame, scale));
}

ZRButton* ZRButton::createWithLabel(const std::string& text, const std::string& fntFile)
{
    auto* button = new ZRButton();
    return eng::autoreleasedOrNull(button, button->initWithLabel(text, fntFile));
}

ZRButton* ZRButton::createWithImageAndLabel(const std::string& frame, const std::string& text)
{
    auto* button = new ZRButton();
    return eng::autoreleasedOrNull(button, button->initWithImageAndLabel(frame, text));
}

ZRButton* ZRButton::createWithImageAndSmallLabel(const std::string& frame, const std::string& text)
{
    auto* button = new ZRButton();
    return eng::autoreleasedOrNull(button, button->initWithImageAndSmallLabel(frame, text));
}

ZRButton* ZRButton::createWithImageAndLabelScale(const std::string& frame, const std::string& text, float scale)
{
    auto* button = new ZRButton();
    return eng::autoreleasedOrNull(button, button->initWithImageAndLabelScale(frame, text, scale));
}

bool ZRButton::initWithImage(const std::string& frame)
{
    // The button has no title; an empty label stands in for it.
    return initWithFrameAndTitle(frame, eng::LabelTTF::create());
}

bool ZRButton::initWithImage(const std::string& frame, float scale)
{
    if (!initWithImage(frame))
        return false;
    // The scale goes on the finished node, so title and captions shrink with the background: a
    // frame 100 wide at scale 0.5 keeps a preferred width of 100 and is drawn 50 wide.
    setScale(scale);
    return true;
}

bool ZRButton::initWithLabel(const std::string& text, const std::string& fntFile)
{
    eng::LabelBMFont* title = eng::LabelBMFont::create(text, fntFile);
    // The title is tested first, so a font that cannot be had ends the init before a background is
    // made. No preferred size is set on this path.
    if (!title || !initWithLabelAndBackgroundSprite(title, eng::Scale9Sprite::create()))
        return false;
    applyGameDefaults();
    return true;
}

bool ZRButton::initWithImageAndLabel(const std::string& frame, const std::string& text)
{
    return initWithFrameAndTitle(frame, eng::LabelBMFont::create(text, LargeFont));
}

bool ZRButton::initWithImageAndSmallLabel(const std::string& frame, const std::string& text)
{
    return initWithFrameAndTitle(frame, eng::LabelBMFont::create(text, SmallFont));
}

bool ZRButton::initWithImageAndLabelScale(const std::string& frame, const std::string& text, float scale)
{
    if (!initWithImageAndSmallLabel(frame, text))
        return false;
    setScale(scale);
    return true;
}

// The caller builds the title before the frame is looked up, so either one may be null here and
// both are checked.
bool ZRButton::initWithFrameAndTitle(const std::string& frame, eng::ColorNode* title)
{
    eng::Scale9Sprite* background = eng::Scale9Sprite::createWithSpriteFrameName(frame);
    if (!background) {
        eng::logError("ZRButton: no sprite frame \"%s\"", frame.c_str());
        return false;
    }
    // The engine init has to succeed before the size and the defaults below are set on the
    // control.
    if (!title || !initWithLabelAndBackgroundSprite(title, background))
        return false;
    setPreferredSize(background->getOriginalSize());
    applyGameDefaults();
    return true;
}

void ZRButton::applyGameDefaults()
{
    setZoomOnTouchDown(true);
    setTouchPriority(ButtonTouchPriority);
}

// Nothing here removes a listener set earlier.
void ZRButton::setOnClickListener(eng::Object* target, eng::ControlSelector selector)
{
    addTargetWithActionForControlEvents(target, selector, eng::ControlEvent::TouchUpInside);
}

// Each call adds one more child and keeps no pointer to it, so a caption cannot be changed through
// this class afterwards. If the label cannot be made, the button stays as it was.
void ZRButton::add24BMFontLabel(const std::string& text, float scale)
{
    eng::LabelBMFont* caption = eng::LabelBMFont::create(text, SmallFont);
    if (!caption)
        return;
    caption->setScale(scale);
    caption->setAnchorPoint(eng::Point(0.5f, 0.5f));
    const eng::Size& size = getContentSize();
    // The centre is worked out once from the current size: a button of 100 by 40 puts the caption
    // at (50, 20). A later change of size does not move it, so size the button first.
    caption->setPosition(eng::Point(size.width / 2, size.height / 2));
    addChild(caption);
}

void ZRButton::touchEnded(eng::Touch* touch)
{
    // Played before the engine decides whether the lift counts as a click, so the sound does not
    // depend on that. The engine call stays last, so nothing here touches the button after a click
    // handler has run.
    playMusicByPath(ClickSound);
    eng::ControlButton::touchEnded(touch);
}
