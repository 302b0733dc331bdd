#pragma once

#include "UI/Kit/ZRMediumBasePanel.h"
#include "engine/base/RetainPtr.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Layer;
}
class ZRBarrack;
class ZRTableView;
class ZRTrainingTroopItem;
class ZRTroopItem;

// The barracks' training panel: ten soldier buttons in two rows, the army line, the queue
// table, the total time and the gem finish.
//
// A press on a soldier button queues one unit per repeat and reports the units it queued
// in "building.buildHandler.train" batches: one as soon as they fill a whole barracks, the
// rest when the finger lifts; a remove button does the same with a negative count. Only the
// units actually queued or removed are reported, never a refused repeat.
//
// The panel follows its barracks' queue by itself: every frame it compares the queue with
// what it shows, moves the head cell's progress and, when units completed or left, reloads
// the table and the time area (the table only once no remove button is held). It sees a
// change of the barracks on the frame after it. GL thread only.
class ZRTrainPanel : public ZRMediumBasePanel, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    // Content-layer tags; the soldier buttons carry their kind (1 to 10).
    static constexpr int kArmyLineTag = 18;
    static constexpr int kTimeAreaTag = 17;
    // Time-area tags, and the price on the gem button.
    static constexpr int kCountdownTag = 33;
    static constexpr int kGemButtonTag = 34;
    static constexpr int kGemPriceTag = 41;
    // The tutorial's arrow on soldier button 1.
    static constexpr int kGuideArrowTag = 999;

    // Null (logged) when the panel's frame cannot be made. The barracks is held.
    static ZRTrainPanel* createWithBarrack(ZRBarrack* barrack);
    ~ZRTrainPanel() override;

    void onExit() override;
    void update(float dt) override;

    // The army line, the total time and the gem price; the tutorial's steps 5 to 7.
    void refreshTimeArea();
    // Greys the kinds the barracks level does not train or that no longer fit, and stops
    // counting the presses of kinds the elixir does not pay for.
    void checkTrainTroopAvailable();

    // The soldier buttons' selectors.
    bool onTrainAddApply(eng::Object* sender, int count);
    void onTrainAddCommit(eng::Object* sender, int count);
    // The queue cells' remove buttons' selectors.
    bool onTrainRemoveApply(eng::Object* sender, int count);
    void onTrainRemoveCommit(eng::Object* sender, int count);
    // The gem finish: refused when the camps cannot take the queue; asks first except during
    // the tutorial.
    void onQuickFinishBtnClick(eng::Object* sender, unsigned event);
    void onConfirmQuickFinish(eng::Object* sender, void* data);
    // A soldier button's info button: the kind's soldier panel, once the tutorial is over.
    void onInfoBtnClick(eng::Object* sender, unsigned event);

    // The queue table: one cell per queue record, the first one following the clock.
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    ZRBarrack* getBarrack() const { return barrack_.get(); }
    ZRTableView* getQueueTable() const { return queueTable_; }
    ZRTrainingTroopItem* getHeadCell() const { return headCell_; }
    eng::Layer* getTimeArea() const { return timeArea_; }

private:
    // What the panel last showed of the queue.
    struct QueueView {
        unsigned records = 0;
        int housing = 0;
        int headElapsed = 0;
        bool idle = true;
        bool operator==(const QueueView&) const = default;
    };

    ZRTrainPanel() = default;

    bool initWithBarrack(ZRBarrack* barrack);
    void addSoldierButtons(float& y, float b);
    void addQueueArea(float y, float b);
    void addTimeArea(const eng::Point& origin, float height);
    void updateTitle();
    // Title, buttons, table and time area after the queue changed.
    void reloadQueue();
    QueueView currentQueueView() const;
    ZRTroopItem* soldierButton(int kind) const;
    void removeGuideArrow();
    // Units of one press not yet sent; kept per button.
    int& unsentOf(eng::Object* sender);

    eng::RetainPtr<ZRBarrack> barrack_;
    ZRTableView* queueTable_ = nullptr;      // descendant
    eng::Layer* timeArea_ = nullptr;         // descendant
    ZRTrainingTroopItem* headCell_ = nullptr;  // a cell of the table, or none
    QueueView shown_;
    eng::Object* pressSender_ = nullptr;     // compared only
    int pressUnsent_ = 0;
    // A queue cell's remove button is held: the table waits for its commit to reload.
    bool removePressOpen_ = false;
};
