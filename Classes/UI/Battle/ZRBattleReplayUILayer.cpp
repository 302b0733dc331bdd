/*
 * Builds its widgets once in init, after which two inputs drive it: a scheduled tick that counts
 * the clock down, and the ReplayEndTag notification, which halts the tick and uncovers the replay
 * prompt. Both are hooked up in onEnter and dropped in onExit, so the layer must be on stage to
 * react. The buttons start or stop no battle themselves; they post notifications and leave the
 * work to whoever observes them. The clock is display only: reaching zero neither ends the replay
 * nor brings up the prompt.
 */
#include "UI/Battle/ZRBattleReplayUILayer.h"

#include "Data/ZRTimeConvert.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Social/RevengeWarInfo.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const char* const ClockFont = "fonts/font_24_building_soldier.fnt";
const char* const ReplayEndTag = "NOTIFICATION_TAG_BATTLE_REPLAY_END";
// Inclusive: the ticks showing 9 down to 1 pulse red, the final "0S" does not.
constexpr int RedClockFrom = 9;
constexpr float TintDuration = 0.5f;
constexpr unsigned char DimmerAlpha = 150;

// Turns a design offset into screen units: at an interface scale of 2, (14, 10) becomes (28, 20).
eng::Point scaled(float x, float y)
{
    return eng::Point(x * interfaceScale(), y * interfaceScale());
}

} // namespace

ZRBattleReplayUILayer* ZRBattleReplayUILayer::create()
{
    auto* layer = new ZRBattleReplayUILayer();
    return eng::autoreleasedOrNull(layer, layer->init());
}

eng::Node* ZRBattleReplayUILayer::createDisplay()
{
    return create();
}

ZRBattleReplayUILayer::~ZRBattleReplayUILayer()
{
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    removeAllChildrenWithCleanup(true);
}

// Fails only when the base layer does. Missing artwork leaves the button or label null and the
// overlay still comes up, so later code has to test those members before using them.
bool ZRBattleReplayUILayer::init()
{
    if (!eng::Layer::init())
        return false;
    secondsLeft_ = ClockSeconds;
    revengeWarId_ = ZRBattleUnitDataSource::getInstance()->getRevengeWarID();
    addBackButton();
    addClock();
    addDimmer();
    return true;
}

void ZRBattleReplayUILayer::addBackButton()
{
    backButton_ = ZRButton::createWithImage("button_backcity.png");
    if (!backButton_)
        return;
    backButton_->setOnClickListener(this, eng::controlSelector(&ZRBattleReplayUILayer::backHomeButtonClicked));
    backButton_->setTouchPriority(BackButtonTouchPriority);
    backButton_->setAnchorPoint(eng::Point(0, 0));
    backButton_->setPosition(VisibleArea::leftBottom() + scaled(14, 10));
    // Order 1 puts the button above the dimmer, which is added later at the default order, so it
    // stays bright and visible when the map dims.
    addChild(backButton_, 1);
}

void ZRBattleReplayUILayer::addClock()
{
    if (eng::Sprite* title = eng::Sprite::createWithSpriteFrameName("war_title1.png")) {
        title->setAnchorPoint(eng::Point(0.5f, 0));
        title->setPosition(VisibleArea::top() + scaled(0, -40));
        addChild(title);
    } else {
        eng::logError("ZRBattleReplayUILayer: missing picture \"war_title1.png\"");
    }
    clockLabel_ = eng::LabelBMFont::create(timeConvert(ClockSeconds, 2), ClockFont);
    if (!clockLabel_) {
        eng::logError("ZRBattleReplayUILayer: missing font \"%s\"", ClockFont);
        return;
    }
    clockLabel_->setAnchorPoint(eng::Point(0.5f, 0));
    clockLabel_->setPosition(VisibleArea::top() + scaled(0, -68));
    addChild(clockLabel_);
}

void ZRBattleReplayUILayer::addDimmer()
{
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    dimmer_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, DimmerAlpha), window.width, window.height);
    // Hiding the dimmer also hides the replay button added beneath it, so the button needs no
    // hiding of its own here.
    dimmer_->setVisible(false);
    addChild(dimmer_);
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName("icon_replay.png");
    eng::Scale9Sprite* background = frame ? eng::Scale9Sprite::createWithSpriteFrame(frame) : nullptr;
    replayButton_ = background ? ZRButton::create(background) : nullptr;
    if (!replayButton_) {
        eng::logError("ZRBattleReplayUILayer: missing picture \"icon_replay.png\"");
        return;
    }
    // The frame cannot be null here: without it there would be no background and no button, and
    // the method would have returned.
    replayButton_->setPreferredSize(frame->getOriginalSize());
    replayButton_->setOnClickListener(this, eng::controlSelector(&ZRBattleReplayUILayer::replayBF));
    replayButton_->setTouchPriority(ReplayButtonTouchPriority);
    replayButton_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    replayButton_->setPosition(VisibleArea::center());
    dimmer_->addChild(replayButton_);
}

void ZRBattleReplayUILayer::onEnter()
{
    eng::Layer::onEnter();
    schedule(eng::selector(&ZRBattleReplayUILayer::countDownLoop), ClockInterval);
    if (clockLabel_)
        clockLabel_->setString(timeConvert(ClockSeconds, 2));
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRBattleReplayUILayer::showReplayBF),
                                                       ReplayEndTag);
}

void ZRBattleReplayUILayer::onExit()
{
    // Off stage nothing of the overlay runs.
    unscheduleAllSelectors();
    stopAllActions();
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    eng::Layer::onExit();
}

void ZRBattleReplayUILayer::countDownLoop(float)
{
    // The value is shown first and lowered afterwards. From 180, the first 180 ticks show 180 down
    // to 1, the next shows "0S" at zero, and the one after finds -1 and unschedules the loop.
    if (secondsLeft_ > 0) {
        if (clockLabel_) {
            clockLabel_->setString(timeConvert(secondsLeft_, 2));
            // Red and back to white takes two halves of 0.5 seconds, about one tick, so the pulses
            // follow each other without a pause.
            if (secondsLeft_ <= RedClockFrom)
                clockLabel_->runAction(eng::Sequence::create(
                    {eng::TintTo::create(TintDuration, 255, 0, 0), eng::TintTo::create(TintDuration, 255, 255, 255)}));
        }
    } else if (secondsLeft_ == 0) {
        if (clockLabel_)
            clockLabel_->setString("0S");
    } else {
        unschedule(eng::selector(&ZRBattleReplayUILayer::countDownLoop));
    }
    // Runs in every branch, since only a step below zero leads to the unscheduling; an
    // uninterrupted countdown leaves the member at -2.
    --secondsLeft_;
}

void ZRBattleReplayUILayer::showReplayBF(eng::Object*)
{
    dimmer_->setVisible(true);
    // replayBF hides the button itself as well as the dimmer, so showing the dimmer alone would
    // not bring it back.
    if (replayButton_)
        replayButton_->setVisible(true);
    unscheduleAllSelectors();
}

void ZRBattleReplayUILayer::replayBF(eng::Object*, unsigned)
{
    if (replayButton_)
        replayButton_->setVisible(false);
    dimmer_->setVisible(false);
    // The whole battle-log entry, as the navigation hub reads it; only the battle's id counts.
    RevengeWarInfo battle;
    battle.revengeWarId = revengeWarId_;
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_MESSAGE_REPLAY_WAR",
                                                            battle.createDictionary());
}

void ZRBattleReplayUILayer::backHomeButtonClicked(eng::Object*, unsigned)
{
    eng::NotificationCenter& notifications = eng::NotificationCenter::getInstance();
    // The stop goes out before the request to go home, so the battle is told to halt before
    // navigation begins.
    notifications.postNotification("NOTIFICATION_TAG_BATTLE_AI_STOP");
    notifications.postNotification("NOTIFICATION_TAG_NAVI_USER_HOME");
}
