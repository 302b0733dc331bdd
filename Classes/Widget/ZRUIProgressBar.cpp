/*
 * Shows a value against a maximum as a bar, an icon and two digit labels. A new current value
 * becomes a target that two animations approach separately: the number counts towards it in steps,
 * while the bar moves straight to the target's percentage. A new maximum is written at once and
 * only sends the bar to a new place. The setters use the labels and the bar unchecked, so init
 * must have succeeded first.
 */
#include "Widget/ZRUIProgressBar.h"

#include <cstdint>
#include <cstdlib>

#include "Data/ZRNumberAtlas.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Progress.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/label/LabelAtlas.h"
#include "engine/progress/ProgressTimer.h"

namespace {

constexpr float CountStepDelay = 0.03f;
constexpr float BarMoveDuration = 0.5f;
// A gap of this size or less is closed in a single step.
constexpr std::int64_t LastJump = 10;
constexpr unsigned FirstAtlasGlyph = ',';
constexpr float MaxDigitsScale = 0.7f;

eng::Sprite* spriteOfFrame(const std::string& frame)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite)
        eng::logError("ZRUIProgressBar: missing picture \"%s\"", frame.c_str());
    return sprite;
}

} // namespace

ZRUIProgressBar* ZRUIProgressBar::createWithSpriteFrameName(const std::string& icon, const std::string& bar,
                                                            const std::string& frame,
                                                            const std::string& currentAtlas,
                                                            const std::string& maxAtlas)
{
    auto* progressBar = new ZRUIProgressBar();
    return eng::autoreleasedOrNull(progressBar, progressBar->init(icon, bar, frame, currentAtlas, maxAtlas));
}

bool ZRUIProgressBar::init(const std::string& icon, const std::string& bar, const std::string& frame,
                           const std::string& currentAtlas, const std::string& maxAtlas)
{
    if (!eng::Sprite::init())
        return false;
    // All three pictures are requested before the check, so one failed start logs every missing
    // one.
    frame_ = spriteOfFrame(frame);
    eng::Sprite* barSprite = spriteOfFrame(bar);
    icon_ = spriteOfFrame(icon);
    if (!frame_ || !barSprite || !icon_)
        return false;
    const float scale = interfaceScale();
    // Truncated to whole pixels: at scale 0.75 a cell is 10 by 16.
    const auto cellWidth = static_cast<unsigned>(14 * scale);
    const auto cellHeight = static_cast<unsigned>(22 * scale);
    currentLabel_ = eng::LabelAtlas::create("0", currentAtlas, cellWidth, cellHeight, FirstAtlasGlyph);
    maxLabel_ = eng::LabelAtlas::create("0", maxAtlas, cellWidth, cellHeight, FirstAtlasGlyph);
    if (!currentLabel_ || !maxLabel_)
        return false;

    // The frame gives the control its size, which the current label's height below is taken from.
    setContentSize(frame_->getContentSize());
    frame_->setAnchorPoint(eng::Point(0, 0));
    frame_->setPosition(eng::Point(0, 0));
    addChild(frame_);

    bar_ = eng::ProgressTimer::create(barSprite);
    bar_->setType(eng::ProgressTimer::Type::Bar);
    bar_->setAnchorPoint(eng::Point(0, 0));
    bar_->setMidpoint(eng::Point(0, 0));
    bar_->setBarChangeRate(eng::Point(1, 0));
    bar_->setPercentage(0);
    // Added after the frame and before the icon and labels, so it is drawn over the first and
    // under the others.
    addChild(bar_);

    icon_->setAnchorPoint(eng::Point(0.5f, 0));
    icon_->setPosition(eng::Point(0, 0));
    addChild(icon_);

    const float iconWidth = icon_->getContentSize().width;
    // The icon is centred on the left edge, so half of it sticks out. An icon 40 wide gives 0 - 20
    // + 40 = 20, and the current value starts there.
    const float iconRight = icon_->getPositionX() - icon_->getAnchorPoint().x * iconWidth + iconWidth;
    currentLabelPlace_ = eng::Point(iconRight, getContentSize().height / 2);
    currentLabel_->setAnchorPoint(eng::Point(0, 0.5f));
    currentLabel_->setPosition(currentLabelPlace_);
    addChild(currentLabel_);

    maxLabel_->setAnchorPoint(eng::Point(0, 0.5f));
    maxLabel_->setPosition(eng::Point(0, 0));
    maxLabel_->setScale(MaxDigitsScale);
    addChild(maxLabel_);
    return true;
}

void ZRUIProgressBar::setCurrentValue(int value)
{
    // The first value appears without counting up from the initial number. The label then already
    // matches the target and only the bar moves.
    if (firstValuePending_) {
        firstValuePending_ = false;
        showCurrent(value);
    }
    targetValue_ = value;
    if (targetValue_ != shownValue_)
        updateCurrentValueAction();
    moveBarToTarget();
}

void ZRUIProgressBar::setMaxValue(int value)
{
    maxValue_ = value;
    maxLabel_->setString(converToZRNumberAtlas(std::to_string(value)));
    moveBarToTarget();
}

// Measured from the place init worked out, not from the label's present position, so repeated
// calls do not add up.
void ZRUIProgressBar::setCurrentLabelOffset(const eng::Point& offset)
{
    currentLabel_->setPosition(currentLabelPlace_ + offset);
}

// Unlike the current label's offset, this is the position itself, measured from the control's
// lower left corner.
void ZRUIProgressBar::setMaxLabelOffset(const eng::Point& position)
{
    maxLabel_->setPosition(position);
}

void ZRUIProgressBar::updateCurrentValueAction()
{
    if (shownValue_ == targetValue_)
        return;
    // 64 bits, so that a gap across the whole int range cannot overflow.
    const std::int64_t gap = static_cast<std::int64_t>(targetValue_) - shownValue_;
    // A fifth of the gap per step makes the count slow down as it nears the target: from 0 to 100
    // it shows 20, 36, 48 and so on to 91, then jumps the last 9. Integer division would give a
    // step of 0 for gaps below 5, so the final jump is what lets the count finish. Falling values
    // work the same way with negative steps.
    const std::int64_t step = std::llabs(gap) <= LastJump ? gap : gap / 5;
    showCurrent(static_cast<int>(shownValue_ + step));
    // Scheduled after the final step too; that call finds the values equal and ends the chain.
    // Each call reads the target afresh, so a target changed midway is followed.
    runAction(eng::Sequence::create({eng::DelayTime::create(CountStepDelay),
                                     eng::CallFunc::create(this, eng::selector(&ZRUIProgressBar::updateCurrentValueAction))}));
}

// Sets the number and its text together, so the next step starts from what is on screen.
void ZRUIProgressBar::showCurrent(int value)
{
    shownValue_ = value;
    currentLabel_->setString(converToZRNumberAtlas(std::to_string(value)));
}

void ZRUIProgressBar::moveBarToTarget()
{
    // Until a maximum of at least 1 is set the bar stays put, which also rules out a division by
    // zero.
    if (maxValue_ < 1)
        return;
    const float ratio = static_cast<float>(targetValue_) / static_cast<float>(maxValue_) * 100;
    // With 30 of 120 the bar moves to 25 percent. No movement starts when the bar is already there
    // or when the percentage lies outside 0 to 100.
    if (bar_->getPercentage() != ratio && ratio >= 0 && ratio <= 100)
        bar_->runAction(eng::ProgressTo::create(BarMoveDuration, ratio));
}
