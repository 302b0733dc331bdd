/*
 * Turns a held touch into counted repeats. touchBegan resets the press and schedules repeatApply;
 * each tick goes through apply, which counts and calls the owner. Release, cancellation or sliding
 * off leads to commit, which stops the ticks and reports the total. The committed flag makes the
 * first of these end the press and the later ones do nothing. A list of living buttons lets an
 * owner that goes away be dropped from all of them.
 */
#include "Widget/ZRLongTouchButton.h"

#include <algorithm>
#include <vector>

#include "Data/ZRSound.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/scroll/ScrollView.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

namespace {

const char* const RepeatSound = "music/btn_pickup_1.wav";
constexpr float PulseScale = 1.06f;

// The buttons alive now, for forgetTarget. GL thread only.
std::vector<ZRLongTouchButton*>& liveButtons()
{
    static std::vector<ZRLongTouchButton*> buttons;
    return buttons;
}

} // namespace

ZRLongTouchButton::ZRLongTouchButton()
{
    liveButtons().push_back(this);
}

ZRLongTouchButton::~ZRLongTouchButton()
{
    // Must happen before the memory goes, since forgetTarget follows every pointer in the list.
    std::vector<ZRLongTouchButton*>& buttons = liveButtons();
    buttons.erase(std::remove(buttons.begin(), buttons.end(), this), buttons.end());
}

void ZRLongTouchButton::forgetTarget(const eng::Object* target)
{
    if (!target)
        return;
    for (ZRLongTouchButton* button : liveButtons()) {
        // The two targets are tested separately because they may be different objects, and each is
        // cleared together with its selector.
        if (button->applyTarget_ == target) {
            button->applyTarget_ = nullptr;
            button->applySelector_ = nullptr;
        }
        if (button->commitTarget_ == target) {
            button->commitTarget_ = nullptr;
            button->commitSelector_ = nullptr;
        }
    }
}

ZRLongTouchButton* ZRLongTouchButton::createWithImage(const std::string& frame)
{
    auto* button = new ZRLongTouchButton();
    return eng::autoreleasedOrNull(button, button->initWithImage(frame));
}

bool ZRLongTouchButton::initWithImage(const std::string& frame)
{
    if (!eng::Layer::init())
        return false;
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) {
        eng::logError("ZRLongTouchButton: missing picture \"%s\"", frame.c_str());
        return false;
    }
    setBackground(sprite);
    setContentSize(sprite->getContentSize());
    ignoreAnchorPointForPosition(false);
    // Comes after setBackground, because the touch test reads background_ without a null check.
    setTouchEnabled(true);
    return true;
}

void ZRLongTouchButton::setBackground(eng::Sprite* sprite)
{
    // The old picture is found by its tag and removed first, so only one child carries the tag.
    if (getChildByTag(BackgroundTag))
        removeChildByTag(BackgroundTag, true);
    background_ = sprite;
    background_->setAnchorPoint(eng::Point(0, 0));
    addChild(background_, 0, BackgroundTag);
}

void ZRLongTouchButton::setApplySelector(eng::Object* target, ApplySelector selector)
{
    applyTarget_ = target;
    applySelector_ = selector;
}

void ZRLongTouchButton::setCommitSelector(eng::Object* target, CommitSelector selector)
{
    commitTarget_ = target;
    commitSelector_ = selector;
}

void ZRLongTouchButton::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, TouchPriority, true);
}

bool ZRLongTouchButton::isInTouchArea(const eng::Touch* touch) const
{
    // The picture is anchored at its lower left corner on the button's origin, so its texture size
    // gives the area in the button's own coordinates.
    const eng::Rect area(eng::Point(0, 0), background_->getTextureRect().size);
    return area.containsPoint(convertTouchToNodeSpace(touch)) && isInSight(touch);
}

bool ZRLongTouchButton::isInSight(const eng::Touch* touch) const
{
    // Scroll views can be nested, so all ancestors are walked and one clipping view that misses
    // the touch is enough to refuse it.
    for (const eng::Node* node = getParent(); node; node = node->getParent()) {
        const auto* view = dynamic_cast<const eng::ScrollView*>(node);
        if (view && view->isClippingToBounds() && !view->getViewRect().containsPoint(touch->getLocation()))
            return false;
    }
    return true;
}

bool ZRLongTouchButton::touchBegan(eng::Touch* touch)
{
    if (!isInTouchArea(touch))
        return false;
    // Each press starts from zero, whatever the previous one left.
    applyCount_ = 0;
    committed_ = false;
    eng::Director::getInstance()->getScheduler().schedule(eng::selector(&ZRLongTouchButton::repeatApply), this,
                                                          interval_, eng::Scheduler::RepeatForever, 0, false);
    return true;
}

void ZRLongTouchButton::touchMoved(eng::Touch* touch)
{
    // Sliding back on does not resume the press: the ticks are unscheduled and only a new touch
    // schedules them again.
    if (!isInTouchArea(touch))
        commit();
}

void ZRLongTouchButton::touchEnded(eng::Touch*)
{
    // The apply callback may remove the button; it must live through the commit.
    eng::RetainPtr<ZRLongTouchButton> keepAlive(this);
    // The release counts as a repeat, unless the press already ended by sliding off and
    // reported its count: applying then would queue a unit that is never sent.
    if (!committed_)
        apply();
    // A hold with three ticks reports 4, since the release adds one, and a tap too quick for any
    // tick reports 1.
    commit();
}

void ZRLongTouchButton::touchCancelled(eng::Touch*)
{
    eng::RetainPtr<ZRLongTouchButton> keepAlive(this);
    // Unlike a release, a cancelled press adds no last repeat and reports only what was counted.
    commit();
}

void ZRLongTouchButton::repeatApply(float)
{
    eng::RetainPtr<ZRLongTouchButton> keepAlive(this);
    apply();
}

void ZRLongTouchButton::apply()
{
    // Undoes a pulse that is still running. ScaleBy multiplies the current scale, so unfinished
    // pulses would otherwise build up.
    setScale(1.0f);
    stopAllActions();
    // Pulses only on an even count, so a counting press pulses at every other repeat. At the
    // default interval it grows for 0.075 seconds and shrinks for as long.
    if (applyCount_ % 2 == 0) {
        eng::ScaleBy* grow = eng::ScaleBy::create(interval_ / 2, PulseScale);
        runAction(eng::Sequence::create({grow, grow->reverse()}));
    }
    if (valid_) {
        playMusicByPath(RepeatSound);
        ++applyCount_;
    }
    // The callback comes last, as it may remove the button. It also runs while the button is not
    // valid, then with an unchanged count.
    if (applyTarget_ && applySelector_)
        (applyTarget_->*applySelector_)(this, applyCount_);
}

void ZRLongTouchButton::commit()
{
    if (committed_)
        return;
    // Set before the callback, so that a commit called from inside it returns at once.
    committed_ = true;
    eng::logInfo("LongTouchButton : commit()");
    eng::Director::getInstance()->getScheduler().unschedule(eng::selector(&ZRLongTouchButton::repeatApply), this);
    // The count is 0 when the button was not valid during the whole press or the owner has just
    // reset it; the press then ends unreported.
    if (commitTarget_ && commitSelector_ && applyCount_ != 0) {
        eng::logInfo("applyCount:%d", applyCount_);
        (commitTarget_->*commitSelector_)(this, applyCount_);
    }
}
