/*
 * Stacks two sprites on the same centre and shows one of them at a time. touchBegan claims a touch
 * by position, touchEnded flips the state through setState and then calls the registered selector.
 */
#include "Widget/ZRCheckBox.h"

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr int CheckBoxTouchPriority = -130;

} // namespace

ZRCheckBox* ZRCheckBox::create(const std::string& firstFrame, const std::string& secondFrame)
{
    auto* box = new ZRCheckBox();
    return eng::autoreleasedOrNull(box, box->init(firstFrame, secondFrame));
}

bool ZRCheckBox::init(const std::string& firstFrame, const std::string& secondFrame)
{
    if (!eng::Layer::init())
        return false;
    first_ = eng::Sprite::createWithSpriteFrameName(firstFrame);
    second_ = eng::Sprite::createWithSpriteFrameName(secondFrame);
    if (!first_ || !second_) {
        eng::logError("ZRCheckBox: missing frame \"%s\" or \"%s\"", firstFrame.c_str(), secondFrame.c_str());
        return false;
    }
    setTouchEnabled(true);
    setTouchPriority(CheckBoxTouchPriority);
    ignoreAnchorPointForPosition(false);
    // The first picture alone fixes the size. A larger second picture overhangs evenly around the
    // centre without widening the touch area.
    setContentSize(first_->getContentSize());
    const eng::Point centre(getContentSize().width / 2, getContentSize().height / 2);
    first_->setPosition(centre);
    second_->setPosition(centre);
    // Matches the initial state of false, so setState need not be called here.
    second_->setVisible(false);
    addChild(first_);
    addChild(second_);
    return true;
}

void ZRCheckBox::setState(bool state)
{
    state_ = state;
    second_->setVisible(state);
    first_->setVisible(!state);
}

void ZRCheckBox::setStateChangeSelector(eng::Object* target, ZRCheckBoxSelector selector)
{
    target_ = target;
    selector_ = selector;
}

bool ZRCheckBox::touchBegan(eng::Touch* touch)
{
    // The rectangle starts at the box's own origin because the touch is converted to that space.
    // The first picture sets the area even while it is hidden in the true state.
    const eng::Rect area(eng::Point(), first_->boundingBox().size);
    return area.containsPoint(convertTouchToNodeSpace(touch));
}

void ZRCheckBox::touchEnded(eng::Touch*)
{
    setState(!state_);
    // Reported after the flip, so a callback that calls getState() sees the same value as its
    // argument.
    if (target_ && selector_)
        (target_->*selector_)(this, state_);
}
