/*
 * Turns touches along a bar into a value, and the value into the place of the thumb and the width
 * of the progress bar. A touch is converted to a clamped point on the bar, then to a value within
 * the allowed range, and ends in setValue, as programmatic changes do. setValue clamps once more,
 * lays out and sends the event. The layout is derived from value_ and the two limits, so a change
 * of a limit has to pass through setValue too.
 */
#include "Widget/ZRScale9ControlSlider.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

namespace {

const eng::Color3B PressedThumbTint{166, 166, 166};
const eng::Color3B ThumbTint{255, 255, 255};
constexpr unsigned char EnabledThumbOpacity = 255;
constexpr unsigned char DisabledThumbOpacity = 128;

} // namespace

ZRScale9ControlSlider* ZRScale9ControlSlider::create(eng::Scale9Sprite* background, eng::Scale9Sprite* progress,
                                                     eng::Sprite* thumb)
{
    auto* slider = new ZRScale9ControlSlider();
    return eng::autoreleasedOrNull(slider, slider->initWithSprites(background, progress, thumb));
}

ZRScale9ControlSlider* ZRScale9ControlSlider::create(const std::string& backgroundFile,
                                                     const std::string& progressFile, const std::string& thumbFile)
{
    return create(eng::Scale9Sprite::create(backgroundFile), eng::Scale9Sprite::create(progressFile),
                  eng::Sprite::create(thumbFile));
}

// The header only forward-declares the sprite classes; the retained pointers are destroyed here,
// where those types are complete.
ZRScale9ControlSlider::~ZRScale9ControlSlider() = default;

bool ZRScale9ControlSlider::initWithSprites(eng::Scale9Sprite* background, eng::Scale9Sprite* progress,
                                            eng::Sprite* thumb)
{
    if (!eng::Control::init())
        return false;
    ENG_ASSERT(background, "Background sprite must be not nil");
    ENG_ASSERT(progress, "Progress sprite must be not nil");
    ENG_ASSERT(thumb, "Thumb sprite must be not nil");
    // A slider without one of its pictures cannot lay out or be dragged.
    if (!background || !progress || !thumb)
        return false;

    ignoreAnchorPointForPosition(false);
    setTouchEnabled(true);
    setBackgroundSprite(background);
    setProgressSprite(progress);
    setThumbSprite(thumb);

    // The slider is made large enough for both pictures: a 200 x 20 bar and a 30 x 40 thumb
    // centred on the same point give 200 x 40. The children are then placed on the middle line of
    // that size.
    const eng::Rect bounds = background->boundingBox().unionWith(thumb->boundingBox());
    setContentSize(bounds.size);
    const eng::Size& size = getContentSize();
    background->setAnchorPoint(eng::Point(0.5f, 0.5f));
    background->setPosition(eng::Point(size.width / 2, size.height / 2));
    addChild(background);
    // Anchored at its left end, so that a change of width moves only the right end, which follows
    // the thumb.
    progress->setAnchorPoint(eng::Point(0, 0.5f));
    progress->setPosition(eng::Point(0, size.height / 2));
    addChild(progress);
    thumb->setPosition(eng::Point(0, size.height / 2));
    addChild(thumb);

    // The limits must differ before the first setValue, because the layout divides by their
    // difference.
    minimumValue_ = 0;
    maximumValue_ = 1;
    setValue(minimumValue_);
    return true;
}

void ZRScale9ControlSlider::setValue(float value)
{
    value_ = std::min(std::max(value, minimumValue_), maximumValue_);
    // Layout comes before the event, so listeners find the clamped value and the thumb already in
    // its new place.
    needsLayout();
    sendActionsForControlEvents(eng::ControlEvent::ValueChanged);
}

// The value is clamped again and an event is sent: with a range of 0 to 1 and a value of 0, a
// minimum of 5 gives the range 5 to 6 and the value 5.
void ZRScale9ControlSlider::setMinimumValue(float value)
{
    minimumValue_ = value;
    minimumAllowedValue_ = value;
    if (minimumValue_ >= maximumValue_)
        maximumValue_ = minimumValue_ + 1;
    setValue(value_);
}

// The thumb can move although the value stays: 0.5 on a 200 wide bar goes from x 100 to x 10 when
// the maximum rises from 1 to 10. With a range of 0 to 1, a maximum of -3 gives -4 to -3.
void ZRScale9ControlSlider::setMaximumValue(float value)
{
    maximumValue_ = value;
    maximumAllowedValue_ = value;
    if (maximumValue_ <= minimumValue_)
        minimumValue_ = maximumValue_ - 1;
    setValue(value_);
}

void ZRScale9ControlSlider::setEnabled(bool enabled)
{
    eng::Control::setEnabled(enabled);
    if (thumbSprite_)
        thumbSprite_->setOpacity(enabled ? EnabledThumbOpacity : DisabledThumbOpacity);
}

void ZRScale9ControlSlider::needsLayout()
{
    if (!thumbSprite_ || !progressSprite_ || !backgroundSprite_)
        return;
    // The value's share of the range becomes a share of the bar: 30 in a range of 20 to 40 is 0.5,
    // which is x 100 on a 200 wide bar.
    const float fraction = (value_ - minimumValue_) / (maximumValue_ - minimumValue_);
    const float x = fraction * backgroundSprite_->getContentSize().width;
    thumbSprite_->setPositionX(x);
    progressSprite_->setContentSize(eng::Size(x, progressSprite_->getContentSize().height));
}

bool ZRScale9ControlSlider::isTouchInside(eng::Touch* touch)
{
    const eng::Point point = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    eng::Rect area = boundingBox();
    const float thumbWidth = thumbSprite_ ? thumbSprite_->getContentSize().width : 0;
    // At either end of the range half of the thumb hangs over the bar, and that half must be
    // touchable too. A box from x 100 to 300 with a 30 wide thumb takes touches from 85 to 315.
    area.origin.x -= thumbWidth / 2;
    area.size.width += thumbWidth;
    return area.containsPoint(point);
}

eng::Point ZRScale9ControlSlider::locationFromTouch(const eng::Touch* touch) const
{
    eng::Point location = convertTouchToNodeSpace(touch);
    const float barWidth = backgroundSprite_ ? backgroundSprite_->getContentSize().width : 0;
    // A finger dragged past an end counts as being at that end: on a 200 wide bar, x -20 becomes 0
    // and x 250 becomes 200.
    location.x = std::min(std::max(location.x, 0.0f), barWidth);
    return location;
}

// Reverses the calculation in needsLayout, then applies the allowed range. With a range of 0 to
// 10, 2 to 8 allowed and a 200 wide bar, x 20 means 1 and is raised to 2. A bar without width
// counts as fraction 0, which avoids a division by zero.
float ZRScale9ControlSlider::valueForLocation(const eng::Point& location) const
{
    const float barWidth = backgroundSprite_ ? backgroundSprite_->getContentSize().width : 0;
    const float fraction = barWidth > 0 ? location.x / barWidth : 0;
    const float value = minimumValue_ + fraction * (maximumValue_ - minimumValue_);
    return std::max(std::min(value, maximumAllowedValue_), minimumAllowedValue_);
}

void ZRScale9ControlSlider::sliderBegan(const eng::Point& location)
{
    // Marks the drag as running; sliderEnded takes a final value only while this is set.
    setSelected(true);
    thumbSprite_->setColor(PressedThumbTint);
    setValue(valueForLocation(location));
}

void ZRScale9ControlSlider::sliderMoved(const eng::Point& location)
{
    setValue(valueForLocation(location));
}

void ZRScale9ControlSlider::sliderEnded(const eng::Point&)
{
    // The final value comes from the thumb and not from the finger, whose location is ignored. A
    // value set by code after the last move is therefore not overwritten by the finger's place.
    if (isSelected())
        setValue(valueForLocation(thumbSprite_->getPosition()));
    thumbSprite_->setColor(ThumbTint);
    setSelected(false);
}

bool ZRScale9ControlSlider::touchBegan(eng::Touch* touch)
{
    if (!canTakeTouch(touch))
        return false;
    // The value jumps to the touched place at once, so a press on the bar away from the thumb
    // moves the thumb there.
    sliderBegan(locationFromTouch(touch));
    return true;
}

void ZRScale9ControlSlider::touchMoved(eng::Touch* touch)
{
    sliderMoved(locationFromTouch(touch));
}

void ZRScale9ControlSlider::touchEnded(eng::Touch* touch)
{
    sliderEnded(locationFromTouch(touch));
}

void ZRScale9ControlSlider::touchCancelled(eng::Touch*)
{
    // The thumb stays pressed until a later touch ends.
}
