/*
 * Builds the training panel around one barracks and keeps it in step with that barracks' queue.
 * Set-up works downwards: soldier buttons first, then the queue table and the time area beside it.
 * Each frame, update compares a fresh QueueView with shown_ and refreshes only what differs; the
 * press handlers renew shown_ themselves so that their own changes are not handled twice. Presses
 * change the barracks at once, while pressUnsent_ gathers the units until commitToServer reports
 * them. Refreshing the time area can also advance the tutorial and hide the panel, so update keeps
 * a reference to itself while it works.
 */
#include "UI/Buildings/ZRTrainPanel.h"

#include <cstdio>
#include <string>

#include "Building/TrainingTroop.h"
#include "Building/ZRBarrack.h"
#include "Data/ZRCommon.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTimeConvert.h"
#include "UI/Buildings/ZRSoldierPanel.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelTTFTimer.h"
#include "Widget/ZRLongTouchButton.h"
#include "Widget/ZRTableView.h"
#include "Widget/ZRTrainingTroopItem.h"
#include "Widget/ZRTroopItem.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"

namespace {

// The loops count from the first kind to the last and cast each number back, so the kinds must be
// consecutive. The same numbers serve as button tags.
constexpr int kFirstKind = ZR_ROLE_INFANTRY;
constexpr int kLastKind = ZR_ROLE_WAR_LORD;
// Compared with the kind itself, not with a counter: this works because the kinds start at 1, so
// kind 5 ends the first row.
constexpr int kItemsPerRow = 5;
// Step 5 asks for enough queued units and step 6 waits for them to be trained. Step 5 goes
// straight to 7 when the camps already hold enough.
constexpr int kTutorialStepQueue = 5;
constexpr int kTutorialStepTrain = 6;
constexpr int kTutorialStepArmyDone = 7;
// Below this step the info buttons do nothing.
constexpr int kTutorialOver = 100;
// "More than 19" housing places is the tutorial's goal of 20.
constexpr int kTutorialGoalPassesAbove = 19;

const eng::Color3B kBrown(62, 44, 14);

ZRResourcesManager& store()
{
    return *ZRResourcesManager::getInstance();
}

eng::LabelTTF* brownLabel(const std::string& text, float size)
{
    eng::LabelTTF* label = eng::LabelTTF::create(text, "", size);
    label->setColor(kBrown);
    return label;
}

// The sum is not limited to the capacity: 15 queued and 10 in camps of 20 show as 25/20.
std::string armyLine(int queued)
{
    const ZRResourcesManager& player = store();
    char text[96];
    std::snprintf(text, sizeof text, "训练后总兵力：%d/%d", queued + player.getCurrTroopCount(),
                  player.getArmyCampsCapacity());
    return text;
}

// The troop kind a sender of this panel is tagged with; none for any other tag.
ZR_ROLE_TYPE kindOf(const eng::Object* sender)
{
    // A null sender or one that is no node ends up with tag 0, which lies below the first kind and
    // so gives ZR_ROLE_NONE.
    const auto* node = dynamic_cast<const eng::Node*>(sender);
    const int kind = node ? node->getTag() : 0;
    return kind >= kFirstKind && kind <= kLastKind ? static_cast<ZR_ROLE_TYPE>(kind) : ZR_ROLE_NONE;
}

} // namespace

ZRTrainPanel* ZRTrainPanel::createWithBarrack(ZRBarrack* barrack)
{
    auto* panel = new ZRTrainPanel();
    return eng::autoreleasedOrNull(panel, panel->initWithBarrack(barrack));
}

ZRTrainPanel::~ZRTrainPanel()
{
    // A press held while the panel goes (a scene change) must not call it back.
    ZRLongTouchButton::forgetTarget(this);
}

bool ZRTrainPanel::initWithBarrack(ZRBarrack* barrack)
{
    // The rest of the class uses barrack_ without a null test; this check is what allows it.
    if (!barrack || !ZRMediumBasePanel::init())
        return false;
    barrack_.reset(barrack);
    setBuilding(barrack);
    eng::Layer* content = getContentLayer();
    // The layout unit, 5% of the content height cut to a whole number: a height of 610 gives 30.
    const float b = static_cast<float>(static_cast<int>(0.05f * content->getContentSize().height));
    // Carries the layout downwards: addSoldierButtons leaves it under the last row and
    // addQueueArea places the army line from there.
    float y = 0;
    addSoldierButtons(y, b);
    // Finds the buttons by tag, so it has to follow addSoldierButtons; likewise refreshTimeArea
    // needs the area that addQueueArea makes.
    checkTrainTroopAvailable();
    addQueueArea(y, b);
    updateTitle();
    refreshTimeArea();
    // Taken after everything is drawn, so the first update finds no difference unless the queue
    // really moved.
    shown_ = currentQueueView();
    scheduleUpdate();
    return true;
}

void ZRTrainPanel::addSoldierButtons(float& y, float b)
{
    eng::Layer* content = getContentLayer();
    const float w = content->getContentSize().width;
    const int h = static_cast<int>(content->getContentSize().height);
    const int rowStart = static_cast<int>(0.162f * w);
    float x = static_cast<float>(rowStart);
    // With a height of 600 and b at 30, the first row is placed at 600 - 105 = 495.
    y = static_cast<float>(static_cast<int>(h - 3.5f * b));
    float rowHeight = 0;
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
        ZRTroopItem* item = ZRTroopItem::createWithSolider(static_cast<ZR_ROLE_TYPE>(kind), ZRTroopItem::MODE_TRAINING);
        if (!item)
            continue;
        item->setPosition(eng::Point(x, y));
        // The press selectors learn the kind only from the sender's tag, read by kindOf. The info
        // button is a sender of its own and needs the tag too.
        item->setTag(kind);
        item->setUserData(barrack_.get());
        if (ZRButton* info = item->getInfoBtn())
            info->setTag(kind);
        item->setInfoBtnSelector(this, eng::controlSelector(&ZRTrainPanel::onInfoBtnClick));
        item->setApplySelector(this, static_cast<ZRLongTouchButton::ApplySelector>(&ZRTrainPanel::onTrainAddApply));
        item->setCommitSelector(this, static_cast<ZRLongTouchButton::CommitSelector>(&ZRTrainPanel::onTrainAddCommit));
        // The child tag is what soldierButton looks up. Kinds 1 to 10 share the content layer with
        // tags 17 and 18, so a new kind must not reach those.
        content->addChild(item, 0, kind);
        const eng::Size size = item->getContentSize();
        x = static_cast<float>(static_cast<int>(x + size.width));
        rowHeight = size.height;
        // The row break comes after the item is placed: kind 5 still stands in the first row and
        // kind 6 starts the second at rowStart.
        if (kind == kItemsPerRow) {
            y = static_cast<float>(static_cast<int>(y - rowHeight));
            x = static_cast<float>(rowStart);
        }
        if (kind == kFirstKind && store().getGuideStep() == kTutorialStepQueue) {
            if (eng::Sprite* arrow = eng::Sprite::createWithSpriteFrameName("guide_arrow.png")) {
                arrow->setPosition(eng::Point(0.5f * size.width, 1.2f * size.height));
                // ScaleBy is relative but ScaleTo is absolute, so the pulse does not drift: after
                // the first pass it runs from 1.1 down to 0.935 and back.
                arrow->runAction(eng::RepeatForever::create(
                    eng::Sequence::create({eng::ScaleBy::create(0.5f, 0.85f), eng::ScaleTo::create(0.5f, 1.1f)})));
                item->addChild(arrow, 1, kGuideArrowTag);
            }
        }
    }
    // The loop lowers y only between the rows, so the second row's height is taken off here.
    y = static_cast<float>(static_cast<int>(y - rowHeight));
}

void ZRTrainPanel::addQueueArea(float y, float b)
{
    eng::Layer* content = getContentLayer();
    const float w = content->getContentSize().width;
    const float scale = interfaceScale();
    eng::LabelTTF* army = brownLabel(armyLine(ZRBarrack::troopCountInQunue), 24.0f * scale);
    // Anchored at its right end, so a longer number grows to the left and the end stays at 70% of
    // the width.
    army->setAnchorPoint(eng::Point(1.0f, 0.0f));
    army->setPosition(eng::Point(0.7f * w, y + 1.5f * b));
    content->addChild(army, 0, kArmyLineTag);

    eng::Point boxOrigin(0.07f * w, 5.0f * scale);
    eng::Size boxSize;
    if (eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("training_box.png")) {
        box->setAnchorPoint(eng::Point(0.0f, 0.0f));
        box->setPosition(boxOrigin);
        content->addChild(box);
        boxSize = box->getContentSize();
    }
    queueTable_ = ZRTableView::create(this, eng::Size(0.6f * w, 138.0f * scale));
    if (queueTable_) {
        queueTable_->setDirection(eng::ScrollViewDirection::Horizontal);
        queueTable_->setPosition(eng::Point(0.078f * w, 5.0f * scale));
        queueTable_->setDelegate(this);
        queueTable_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
        // Asks this panel for the cells, which reads barrack_; the barracks must be set before
        // this point.
        queueTable_->reloadData();
        content->addChild(queueTable_);
    }
    // Starts at the box's right edge and takes the box's height.
    addTimeArea(eng::Point(boxOrigin.x + boxSize.width, boxOrigin.y), boxSize.height);
}

void ZRTrainPanel::addTimeArea(const eng::Point& origin, float height)
{
    eng::Layer* content = getContentLayer();
    const float scale = interfaceScale();
    timeArea_ = eng::Layer::create();
    timeArea_->setContentSize(eng::Size(0.25f * content->getContentSize().width, height));
    timeArea_->setPosition(origin);
    content->addChild(timeArea_, 0, kTimeAreaTag);
    const eng::Size area = timeArea_->getContentSize();

    eng::LabelTTF* caption = brownLabel("总时间", 24.0f * 0.9f * scale);
    caption->setAnchorPoint(eng::Point(0.5f, 1.0f));
    caption->setPosition(eng::Point(0.5f * area.width, area.height));
    timeArea_->addChild(caption);
    // The caption hangs from its top edge, so its position less its height is its lower edge. The
    // next labels hang from this running value in the same way.
    float below = caption->getPositionY() - caption->getContentSize().height;
    const int total = barrack_->getAllTroopsTrainingTime();
    if (ZRLabelTTFTimer* countdown = ZRLabelTTFTimer::create("Arial-BoldMT", 24.0f * scale)) {
        countdown->setAnchorPoint(eng::Point(0.5f, 1.0f));
        countdown->setColor(kBrown);
        countdown->setPosition(eng::Point(0.5f * area.width, below));
        timeArea_->addChild(countdown, 0, kCountdownTag);
        // The countdown has no text until it starts: what follows goes below its one line.
        below -= countdown->getLineHeight();
    }
    eng::LabelTTF* quick = brownLabel("快速完成", 24.0f * 0.9f * scale);
    quick->setAnchorPoint(eng::Point(0.5f, 1.0f));
    quick->setPosition(eng::Point(0.5f * area.width, below));
    timeArea_->addChild(quick);

    ZRButton* button = ZRButton::createWithImage("btn_box2_green.png");
    // Without the button there is no price label either; refreshTimeArea looks both up by tag and
    // copes with their absence.
    if (!button)
        return;
    button->setPosition(eng::Point(0.5f * area.width, quick->getPositionY() - button->getContentSize().height));
    button->setOnClickListener(this, eng::controlSelector(&ZRTrainPanel::onQuickFinishBtnClick));
    timeArea_->addChild(button, 0, kGemButtonTag);
    const eng::Size buttonSize = button->getContentSize();
    if (eng::Sprite* gem = eng::Sprite::createWithSpriteFrameName("icon_gem_b.png")) {
        gem->setPosition(eng::Point(0.3f * buttonSize.width, 0.5f * buttonSize.height));
        gem->setScale(0.6f);
        button->addChild(gem);
    }
    const std::string price = std::to_string(ZRResourcesManager::conversionTimeToDiamond(total));
    if (eng::LabelAtlas* label = eng::LabelAtlas::create(price, "number/number_6.png", static_cast<unsigned>(23 * scale),
                                                         static_cast<unsigned>(40 * scale), ',')) {
        label->setScale(0.7f);
        label->setAnchorPoint(eng::Point(0.5f, 0.5f));
        label->setPosition(eng::Point(0.64f * buttonSize.width, 0.5f * buttonSize.height));
        button->addChild(label, 0, kGemPriceTag);
    }
}

void ZRTrainPanel::onExit()
{
    // Ends the per-frame calls that initWithBarrack scheduled before the base class handles the
    // exit.
    unscheduleUpdate();
    ZRMediumBasePanel::onExit();
}

// ---- following the queue ------------------------------------------------------------------

ZRTrainPanel::QueueView ZRTrainPanel::currentQueueView() const
{
    QueueView view;
    view.records = static_cast<unsigned>(barrack_->getTrainingTroops()->count());
    // Needed beside the record count: when a record of three one-place units loses one, records
    // stays 1 but housing drops from 3 to 2.
    view.housing = barrack_->calculateToTrainTroopCount();
    const TrainingTroop* head = barrack_->getCurrTrainingTroopUnit();
    view.headElapsed = head ? head->getElapsed() : 0;
    view.idle = barrack_->isIdle();
    return view;
}

void ZRTrainPanel::update(float)
{
    const QueueView now = currentQueueView();
    if (now == shown_)
        return;
    // The three flags compare old with new, so they must be worked out before shown_ is
    // overwritten. Despite its name this one is also true when units were added.
    const bool unitsLeft = now.records != shown_.records || now.housing != shown_.housing;
    const bool clockStarted = !now.idle && shown_.idle;
    const bool clockStopped = now.idle && !shown_.idle;
    shown_ = now;
    // A refresh below may hide the panel and give up its last outside reference; members are still
    // read afterwards.
    eng::RetainPtr<ZRTrainPanel> self(this);
    if (unitsLeft) {
        // Also restarts the countdown through refreshTimeArea, which is why clockStarted matters
        // only in the other branch.
        reloadQueue();
    } else {
        // A barracks that waited for camp room trains again: the countdown runs again too.
        if (clockStarted)
            refreshTimeArea();
        const TrainingTroop* head = barrack_->getCurrTrainingTroopUnit();
        // The cell must still show the head's record. While a remove button is held the table is
        // not reloaded, so the first cell can belong to a record that has already left.
        if (head && headCell_ && headCell_->getTrainingTroopUnit() == head)
            headCell_->updateProgress(head->getUnitTime(), head->getElapsed());
    }
    // The tutorial may have closed the panel while it refreshed.
    if (!isRunning())
        return;
    // The barracks can go idle with units still queued, when the camps are full. The countdown
    // must then stand still instead of running on.
    if (clockStopped) {
        if (auto* countdown = dynamic_cast<ZRLabelTTFTimer*>(timeArea_->getChildByTag(kCountdownTag)))
            countdown->stopCountDown();
        // Training ended with the tutorial's army complete: the tutorial goes on.
        if (store().getGuideStep() == kTutorialStepTrain && store().getCurrTroopCount() > kTutorialGoalPassesAbove) {
            // Moving the step on makes the condition above false, so this branch is not entered a
            // second time.
            store().setGuideStep(kTutorialStepArmyDone);
            ZRGuideManager::getInstance()->showGuide();
            ZRPopupPanelLayer::getInstance()->hideBuildingPanel();
        }
    }
}

void ZRTrainPanel::reloadQueue()
{
    updateTitle();
    checkTrainTroopAvailable();
    // A held remove button lives in a cell: a reload now would end its press before it
    // reports the units it removed. Its commit reloads the table.
    if (queueTable_ && !removePressOpen_) {
        // A reload hands cells out anew, so the old pointer is dropped first. tableCellAtIndex
        // sets it again for index 0; with an empty queue it stays null.
        headCell_ = nullptr;
        queueTable_->reloadData();
    }
    refreshTimeArea();
    // Without this the next update would see the same change and reload everything once more.
    shown_ = currentQueueView();
}

void ZRTrainPanel::updateTitle()
{
    char title[48];
    std::snprintf(title, sizeof title, "训练%d/%d", barrack_->calculateToTrainTroopCount(), barrack_->getMaxTraining());
    setTitle(title);
}

ZRTroopItem* ZRTrainPanel::soldierButton(int kind) const
{
    // Null when the item could not be made, so callers test the result.
    return dynamic_cast<ZRTroopItem*>(getContentLayer()->getChildByTag(kind));
}

void ZRTrainPanel::removeGuideArrow()
{
    // The second argument asks for cleanup, which also ends the arrow's endless pulse.
    if (ZRTroopItem* first = soldierButton(kFirstKind))
        first->removeChildByTag(kGuideArrowTag, true);
}

void ZRTrainPanel::refreshTimeArea()
{
    // The army line belongs to the content layer, not to the time area, so it is renewed even when
    // there is no area.
    if (auto* army = dynamic_cast<eng::LabelTTF*>(getContentLayer()->getChildByTag(kArmyLineTag)))
        army->setString(armyLine(ZRBarrack::troopCountInQunue));
    if (!timeArea_)
        return;
    const int total = barrack_->getAllTroopsTrainingTime();
    auto* countdown = dynamic_cast<ZRLabelTTFTimer*>(timeArea_->getChildByTag(kCountdownTag));
    if (countdown) {
        countdown->setString(timeConvert(total));
        // The old run ends before a new one starts with the fresh total. For an idle barracks none
        // is started, and the text keeps showing the time that remains.
        countdown->stopCountDown();
    }
    // An empty queue hides the area and leaves here, so the step 5 test below runs only while
    // training time is left.
    if (total == 0) {
        timeArea_->setVisible(false);
        return;
    }
    timeArea_->setVisible(true);
    if (countdown && !barrack_->isIdle())
        countdown->startCountDown(total);
    if (const eng::Node* button = timeArea_->getChildByTag(kGemButtonTag)) {
        if (auto* price = dynamic_cast<eng::LabelAtlas*>(button->getChildByTag(kGemPriceTag)))
            price->setString(std::to_string(ZRResourcesManager::conversionTimeToDiamond(total)));
    }

    ZRResourcesManager& player = store();
    if (player.getGuideStep() != kTutorialStepQueue)
        return;
    // With 20 units' places in the camps the tutorial jumps to step 7 and the panel closes. With
    // 12 there and 8 queued the sum is also 20, but it moves to step 6 and the panel stays open.
    if (player.getCurrTroopCount() > kTutorialGoalPassesAbove) {
        eng::RetainPtr<ZRTrainPanel> self(this);
        removeGuideArrow();
        // Stored before other code is called, so a nested refresh returns at the step test instead
        // of entering this branch again.
        player.setGuideStep(kTutorialStepArmyDone);
        ZRGuideManager::getInstance()->showGuide();
        ZRPopupPanelLayer::getInstance()->hideBuildingPanel();
    } else if (ZRBarrack::troopCountInQunue + player.getCurrTroopCount() > kTutorialGoalPassesAbove) {
        removeGuideArrow();
        player.setGuideStep(kTutorialStepTrain);
        ZRGuideManager::getInstance()->showGuide();
    }
}

void ZRTrainPanel::checkTrainTroopAvailable()
{
    const eng::Dictionary* property = barrack_->getProperty();
    // Without a property the limit is 0, and as kinds start at 1 all of them are greyed.
    const int unlocked = property ? property->intForKey("unlock_soldier") : 0;
    const int queued = barrack_->calculateToTrainTroopCount();
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
        ZRTroopItem* item = soldierButton(kind);
        if (!item)
            continue;
        const auto troop = static_cast<ZR_ROLE_TYPE>(kind);
        // Each pass starts from available, so a kind comes back once units leave and make room.
        item->setAvailable(true);
        // With 18 of 20 places queued, a unit of 2 still fits exactly and one of 5 is greyed.
        // Energy is looked at only for kinds that pass this test.
        if (kind > unlocked || queued + barrack_->getSoldierHousingSpace(troop) > barrack_->getMaxTraining())
            item->setAvailable(false);
        else if (store().getCurrentEnergy() < static_cast<unsigned>(barrack_->getTrainEnergy(troop)))
            item->setValid(false);
    }
}

// ---- presses ------------------------------------------------------------------------------

int& ZRTrainPanel::unsentOf(eng::Object* sender)
{
    // One counter serves all buttons: a different sender starts again from 0. The stored pointer
    // is never followed, so it may outlive its button. Callers get a reference so that they can
    // raise or clear the count.
    if (sender != pressSender_) {
        pressSender_ = sender;
        pressUnsent_ = 0;
    }
    return pressUnsent_;
}

bool ZRTrainPanel::onTrainAddApply(eng::Object* sender, int count)
{
    auto* button = dynamic_cast<ZRLongTouchButton*>(sender);
    const ZR_ROLE_TYPE kind = kindOf(sender);
    if (!button || kind == ZR_ROLE_NONE)
        return false;
    // The barracks decides whether the unit is accepted; only an accepted one raises the unsent
    // count.
    const bool added = barrack_->addTrainTroop(kind);
    int& unsent = unsentOf(sender);
    if (added) {
        ++unsent;
        reloadQueue();
    } else {
        // The queue is unchanged, so the table and the time area need no reload.
        checkTrainTroopAvailable();
    }
    // Already includes the unit just added, so adding housing asks whether one more fits. With 20
    // places and units of 5, the fourth gives 20 + 5 > 20 and ends the press.
    const int queued = barrack_->calculateToTrainTroopCount();
    const int most = barrack_->getMaxTraining();
    const int housing = barrack_->getSoldierHousingSpace(kind);
    // Has to follow reloadQueue, which sets the state of the buttons anew.
    if (!added || queued + housing > most)
        button->setValid(false);
    // A whole barracks' worth goes at once; a repeat that queued nothing is never reported.
    // Units the button will not commit (it counted none of them) go at once as well.
    if (unsent > 0 && (count * housing >= most || button->getApplyCount() == 0)) {
        // For 20 places and units of 5 the batch is full at a count of 4. The number sent is
        // unsent, not count, since count may include refused repeats.
        barrack_->commitToServer(kind, unsent);
        // Cleared together with the button's own count, so that lifting the finger does not report
        // these units again and the next batch starts from zero.
        unsent = 0;
        button->resetApplyCount();
    }
    return added && queued + housing <= most;
}

// The button's count is ignored in favour of the unsent units. After 7 accepted units and no full
// batch it sends 7; after a batch took them all it sends nothing.
void ZRTrainPanel::onTrainAddCommit(eng::Object* sender, int)
{
    const ZR_ROLE_TYPE kind = kindOf(sender);
    int& unsent = unsentOf(sender);
    if (kind != ZR_ROLE_NONE && unsent > 0)
        barrack_->commitToServer(kind, unsent);
    unsent = 0;
}

bool ZRTrainPanel::onTrainRemoveApply(eng::Object* sender, int)
{
    auto* button = dynamic_cast<ZRLongTouchButton*>(sender);
    const ZR_ROLE_TYPE kind = kindOf(sender);
    ZRTrainingTroopItem* cell = nullptr;
    // Climbs from the button to the queue cell around it. A null button ends the loop at once, so
    // the test for it can follow.
    for (eng::Node* node = button; node && !cell; node = node->getParent())
        cell = dynamic_cast<ZRTrainingTroopItem*>(node);
    if (!button || kind == ZR_ROLE_NONE)
        return false;
    // From here until the commit, reloadQueue leaves the table alone, even if update sees units
    // complete.
    removePressOpen_ = true;
    // Asked before the removal, because a result of 0 afterwards fits both the last unit leaving
    // and a kind that was not queued.
    const bool queued = barrack_->getTrainingTroopOfKind(kind) != nullptr;
    const int remaining = barrack_->removeTrainTroop(kind);
    int& unsent = unsentOf(sender);
    if (queued)
        ++unsent;
    checkTrainTroopAvailable();
    updateTitle();
    if (cell && cell->getCountLabel())
        cell->getCountLabel()->setString("x" + std::to_string(remaining));
    // The cell stays, showing "x0", until the press ends: the table is not reloaded here.
    refreshTimeArea();
    // Marks this removal as already shown, so the next update does not treat it as a change.
    shown_ = currentQueueView();
    if (remaining == 0) {
        eng::logInfo("remainCount:%d", remaining);
        button->setValid(false);
    }
    // Also true when nothing was left to remove; the end of the queue is signalled by setValid
    // above, not by this result.
    return true;
}

void ZRTrainPanel::onTrainRemoveCommit(eng::Object* sender, int)
{
    // Kind and count are read before the table reloads, since a reload can give the button's cell
    // to another record and change its tag.
    const ZR_ROLE_TYPE kind = kindOf(sender);
    int& unsent = unsentOf(sender);
    const int removed = unsent;
    unsent = 0;
    removePressOpen_ = false;
    if (queueTable_) {
        headCell_ = nullptr;
        queueTable_->reloadData();
    }
    // Removals are reported as a negative count: three removed units are sent as -3.
    if (kind != ZR_ROLE_NONE && removed > 0)
        barrack_->commitToServer(kind, -removed);
    barrack_->showBuildingState();
}

void ZRTrainPanel::onQuickFinishBtnClick(eng::Object*, unsigned)
{
    if (!barrack_->getCurrTrainingTroopUnit())
        return;
    ZRResourcesManager& player = store();
    // With room for 30 and 15 in the camps, a queue of 15 places passes and one of 16 is refused.
    // The time area's price plays no part here.
    if (player.getArmyCampsCapacity() < player.getCurrTroopCount() + barrack_->calculateToTrainTroopCount()) {
        showTips("人口数超出上限，不能快速完成");
        return;
    }
    // hideBuildingPanel may release the panel while this handler is still running.
    eng::RetainPtr<ZRTrainPanel> self(this);
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    // In this step the units finish without a question, and the tutorial moves on at once instead
    // of waiting for update to see the clock stop.
    if (player.getGuideStep() == kTutorialStepTrain) {
        barrack_->confrimUseGemQuickFinishTrain();
        player.setGuideStep(kTutorialStepArmyDone);
        ZRGuideManager::getInstance()->showGuide();
        popups->hideBuildingPanel();
        return;
    }
    // Worked out from the time left at this press, as the label on the button dates from the last
    // refresh.
    const int price = ZRResourcesManager::conversionTimeToDiamond(barrack_->getAllTroopsTrainingTime());
    // The dialog's label copies the text when the dialog is built, inside showDialog.
    char text[128];
    std::snprintf(text, sizeof text, "快速完成造兵需要消耗%d个宝石，是否继续？", price);
    auto* dialog = new DialogParam();
    dialog->type = 1;
    dialog->text = text;
    dialog->yesLabel = "是";
    dialog->noLabel = "否";
    dialog->setTarget(this);
    dialog->yesCallback = dialogCallback(&ZRTrainPanel::onConfirmQuickFinish);
    popups->hideBuildingPanel();
    popups->showDialog(dialog);
}

void ZRTrainPanel::onConfirmQuickFinish(eng::Object*, void*)
{
    // The price is taken again now, and only now compared with the gems.
    barrack_->confrimUseGemQuickFinishTrain();
}

void ZRTrainPanel::onInfoBtnClick(eng::Object* sender, unsigned)
{
    const ZR_ROLE_TYPE kind = kindOf(sender);
    if (store().getGuideStep() < kTutorialOver || kind == ZR_ROLE_NONE)
        return;
    if (ZRSoldierPanel* panel = ZRSoldierPanel::create(barrack_.get())) {
        // Filled before it is shown. The upgrade flag keeps its default of false, so it opens as
        // plain information.
        panel->setSoldier(kind);
        ZRPopupPanelLayer::getInstance()->showBuildingPanel(panel);
    }
}

// ---- the queue table ----------------------------------------------------------------------

eng::Size ZRTrainPanel::cellSizeForTable(eng::TableView*)
{
    const float scale = interfaceScale();
    return eng::Size(ZRTrainingTroopItem::CellWidth * scale, ZRTrainingTroopItem::CellHeight * scale);
}

unsigned ZRTrainPanel::numberOfCellsInTableView(eng::TableView*)
{
    return static_cast<unsigned>(barrack_->getTrainingTroops()->count());
}

eng::TableViewCell* ZRTrainPanel::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    const eng::Array* queue = barrack_->getTrainingTroops();
    // While a remove button is held the queue can shrink without a reload, so the table may still
    // ask for a row that has gone.
    if (idx >= queue->count())
        return nullptr;
    auto* cell = dynamic_cast<ZRTrainingTroopItem*>(table->dequeueCell());
    // A reused cell may have been the head cell. Dropping the pointer keeps update from treating
    // another row as the head; index 0 sets it again below.
    if (cell && cell == headCell_)
        headCell_ = nullptr;
    if (!cell)
        cell = ZRTrainingTroopItem::create();
    if (!cell)
        return nullptr;
    if (idx == 0)
        headCell_ = cell;
    auto* record = static_cast<TrainingTroop*>(queue->objectAtIndex(idx));
    cell->setTrainingTroopUnit(record);
    const int kind = record->getKind();
    if (ZRLongTouchButton* remove = cell->getRemoveBtn()) {
        // Set on each use, because a reused cell can move to a record of another kind and the
        // remove selectors go by this tag.
        remove->setTag(kind);
        remove->setUserData(barrack_.get());
        remove->setApplySelector(this, static_cast<ZRLongTouchButton::ApplySelector>(&ZRTrainPanel::onTrainRemoveApply));
        remove->setCommitSelector(this,
                                  static_cast<ZRLongTouchButton::CommitSelector>(&ZRTrainPanel::onTrainRemoveCommit));
    }
    if (eng::Sprite* picture = cell->getPicture()) {
        picture->setTag(kind);
        picture->setUserData(barrack_.get());
    }
    return cell;
}

// Touching a cell does nothing by itself; units are removed through the cell's own button.
void ZRTrainPanel::tableCellTouched(eng::TableView*, eng::TableViewCell*) {}

void ZRTrainPanel::scrollViewDidScroll(eng::ScrollView*) {}

void ZRTrainPanel::scrollViewDidZoom(eng::ScrollView*) {}
