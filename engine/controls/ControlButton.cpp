/*
 * Keeps titles, colours, labels and backgrounds in tables keyed by control state and builds the
 * button's look from them. The state setters store their value and call needsLayout, which reads
 * getState, swaps in the label and background for that state, then sizes and centres them. The
 * tables hold what could be shown, while titleLabel_ and background_ hold what is attached now.
 * The factories lead to initWithLabelAndBackgroundSprite, which fills the Normal entries that
 * other states fall back to; layout does nothing before that.
 */
#include "engine/controls/ControlButton.h"

#include <algorithm>

#include "engine/actions/Scale.h"
#include "engine/base/Log.h"
#include "engine/label/LabelProtocol.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"

namespace eng {

namespace {

// Null both for a null node and for a node that is not a label, so one test covers both.
LabelProtocol* asLabel(ColorNode* node)
{
    return dynamic_cast<LabelProtocol*>(node);
}

} // namespace

ControlButton* ControlButton::create()
{
    auto* button = new ControlButton();
    return autoreleasedOrNull(button, button->init());
}

ControlButton* ControlButton::create(Scale9Sprite* background)
{
    auto* button = new ControlButton();
    return autoreleasedOrNull(button, button->initWithBackgroundSprite(background));
}

ControlButton* ControlButton::create(ColorNode* label, Scale9Sprite* background)
{
    auto* button = new ControlButton();
    return autoreleasedOrNull(button, button->initWithLabelAndBackgroundSprite(label, background));
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize)
{
    return create(LabelTTF::create(title, fontName, fontSize), Scale9Sprite::create());
}

bool ControlButton::init()
{
    return initWithLabelAndBackgroundSprite(LabelTTF::create("", "Helvetica", 12), Scale9Sprite::create());
}

bool ControlButton::initWithBackgroundSprite(Scale9Sprite* background)
{
    return initWithLabelAndBackgroundSprite(LabelTTF::create("", "Arial", 30), background);
}

bool ControlButton::initWithLabelAndBackgroundSprite(ColorNode* label, Scale9Sprite* background)
{
    if (!Control::init())
        return false;
    // A non-null result also proves label non-null, so it can be read below without another test.
    LabelProtocol* text = asLabel(label);
    if (!text || !background) {
        logError("ControlButton: needs a label and a 9-slice background");
        return false;
    }
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Point(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setContentSize(Size());

    titles_[ControlState::Normal] = text->getString();
    titleColors_[ControlState::Normal] = label->getColor();
    titleLabels_[ControlState::Normal].reset(label);
    backgrounds_[ControlState::Normal].reset(background);
    // Set after the Normal entries exist: needsLayout returns early before this, so an earlier
    // call cannot lay out a half-filled button.
    ready_ = true;
    needsLayout();
    return true;
}

// A null entry counts as missing, as does an absent one. With backgrounds for Normal (1) and
// Disabled (4), asking for Highlighted (2) gives the Normal one.
template <typename T>
T* ControlButton::forState(const std::map<unsigned, RetainPtr<T>>& table, unsigned state)
{
    auto found = table.find(state);
    if (found == table.end() || !found->second)
        found = table.find(ControlState::Normal);
    return found == table.end() ? nullptr : found->second.get();
}

void ControlButton::setTitleForState(const std::string& title, unsigned state)
{
    titles_[state] = title;
    needsLayout();
}

const std::string& ControlButton::getTitleForState(unsigned state) const
{
    auto found = titles_.find(state);
    if (found == titles_.end())
        found = titles_.find(ControlState::Normal);
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    return found == titles_.end() ? none : found->second;
}

void ControlButton::setTitleColorForState(const Color3B& color, unsigned state)
{
    titleColors_[state] = color;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(unsigned state) const
{
    auto found = titleColors_.find(state);
    if (found == titleColors_.end())
        found = titleColors_.find(ControlState::Normal);
    return found == titleColors_.end() ? Color3B() : found->second;
}

void ControlButton::setTitleLabelForState(ColorNode* label, unsigned state)
{
    // A null label is refused here too, so this call cannot clear a state's label.
    if (!asLabel(label)) {
        logError("ControlButton: a title label must be a label");
        return;
    }
    titleLabels_[state].reset(label);
    needsLayout();
}

ColorNode* ControlButton::getTitleLabelForState(unsigned state) const
{
    return forState(titleLabels_, state);
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* background, unsigned state)
{
    if (!background)
        return;
    backgrounds_[state].reset(background);
    needsLayout();
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(unsigned state) const
{
    return forState(backgrounds_, state);
}

void ControlButton::setPreferredSize(const Size& size)
{
    preferredSize_ = size;
    needsLayout();
}

void ControlButton::setLabelAnchorPoint(const Point& anchor)
{
    labelAnchorPoint_ = anchor;
    needsLayout();
}

void ControlButton::setHighlighted(bool highlighted)
{
    Control::setHighlighted(highlighted);
    if (!zoomOnTouchDown_)
        return;
    // The zoom is relative to the button's own scale, which it comes back to.
    if (highlighted && !zoomed_)
        restScale_ = getScale();
    // Updated after the test above, so a repeated highlight does not record the enlarged scale as
    // the rest scale: 2 zooms to 2.2 both times, not on to 2.42.
    zoomed_ = highlighted;
    // Both zooms carry the same tag, so a running one is stopped before it can pull the scale
    // against the new one.
    stopActionByTag(ZoomActionTag);
    Action* zoom = ScaleTo::create(ZoomDuration, highlighted ? restScale_ * ZoomScale : restScale_);
    zoom->setTag(ZoomActionTag);
    runAction(zoom);
}

void ControlButton::showTitleLabel(ColorNode* label)
{
    // Layout runs on every state change; without this test the shown label would be removed and
    // added each time.
    if (titleLabel_.get() == label)
        return;
    if (titleLabel_)
        removeChild(titleLabel_.get(), true);
    titleLabel_.reset(label);
    if (label) {
        if (label->getParent())
            label->removeFromParentAndCleanup(false);
        // Above the background, which goes in at -1.
        addChild(label, 1);
    }
}

void ControlButton::showBackground(Scale9Sprite* background)
{
    if (background_.get() == background)
        return;
    if (background_)
        removeChild(background_.get(), true);
    background_.reset(background);
    if (background) {
        if (background->getParent())
            background->removeFromParentAndCleanup(false);
        addChild(background, -1);
    }
}

void ControlButton::needsLayout()
{
    if (!ready_)
        return;
    const unsigned state = getState();
    showTitleLabel(forState(titleLabels_, state));
    showBackground(forState(backgrounds_, state));

    Size labelSize;
    if (titleLabel_) {
        // The text is set before the size is read, since the size depends on it.
        asLabel(titleLabel_.get())->setString(getTitleForState(state));
        titleLabel_->setColor(getTitleColorForState(state));
        titleLabel_->setAnchorPoint(labelAnchorPoint_);
        labelSize = titleLabel_->getContentSize();
    }
    Size backgroundSize;
    if (background_) {
        // Either side at zero or less means wrapping, so 200x0 wraps too. A 100x20 title then asks
        // for a 148x44 background.
        const bool wrapTitle = preferredSize_.width <= 0 || preferredSize_.height <= 0;
        background_->setPreferredSize(wrapTitle ? Size(labelSize.width + 2 * MarginH, labelSize.height + 2 * MarginV)
                                                : preferredSize_);
        background_->setAnchorPoint(Point(0.5f, 0.5f));
        backgroundSize = background_->getContentSize();
    }
    // A 60x50 background under a 100x20 title gives 100x50 and the centre (50, 25).
    const Size size(std::max(labelSize.width, backgroundSize.width), std::max(labelSize.height, backgroundSize.height));
    setContentSize(size);
    const Point center(size.width / 2, size.height / 2);
    if (titleLabel_)
        titleLabel_->setPosition(center);
    if (background_)
        background_->setPosition(center);
}

} // namespace eng
