/*
 * Runs table views under scripted fingers and compares what two observers hear: the engine's
 * delegate gets taps, the press delegate gets the start and end of a touch with its cell.
 * NumberedList serves as data source and engine delegate at once, while PressRecorder writes a
 * readable log. Touches go through the director's dispatcher, so priority and swallowing take
 * part, and frames are stepped by hand to let a released list glide. The guide step lives in a
 * shared manager and changes how drags behave, so the fixture sets it to 100 before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Map/ZRScrollLayer.h"
#include "Widget/ZRTableView.h"
#include "Widget/ZRTableViewDelegate.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/TableViewCell.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"
#include "engine/touch/Touch.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// Lists stand at (100, 100) with a 300 by 300 view of 100-point rows, row 0 at the bottom.
const eng::Point kListOrigin(100, 100);
const eng::Size kViewSize(300, 300);
const eng::Size kCellSize(300, 100);

// Fills rows from the reuse queue when it can, and records the taps the engine reports.
class NumberedList : public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    explicit NumberedList(unsigned count) : count_(count) {}

    eng::Size cellSizeForTable(eng::TableView*) override { return kCellSize; }
    unsigned numberOfCellsInTableView(eng::TableView*) override { return count_; }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned) override
    {
        // An empty queue gives null, and a new cell is made. The two counters together show how
        // well rows are recycled.
        eng::TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
            return cell;
        }
        ++created;
        return eng::TableViewCell::create();
    }

    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override
    {
        taps.push_back(cell->getIdx());
        // Where inside the row the finger is comes from the touch the table remembers.
        const eng::Touch* touch = static_cast<ZRTableView*>(table)->getCurrentTouch();
        tapPoints.push_back(cell->convertTouchToNodeSpace(touch));
    }
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    int created = 0;
    int reused = 0;
    std::vector<unsigned> taps;
    std::vector<eng::Point> tapPoints;

private:
    unsigned count_;
};

// Logs "began <row>" / "ended <row>", or "none" for no cell, and keeps the cells it was given.
class PressRecorder : public ZRTableViewDelegate {
public:
    void zrTouchBegan(ZRTableView*, eng::TableViewCell* cell) override { record("began", cell); }
    void zrTouchEnded(ZRTableView*, eng::TableViewCell* cell) override { record("ended", cell); }

    std::vector<std::string> log;
    std::vector<const eng::TableViewCell*> cells;

private:
    // A null cell is logged as "none" and stored as null too, which keeps the two vectors the same
    // length.
    void record(const char* what, const eng::TableViewCell* cell)
    {
        log.push_back(std::string(what) + " " + (cell ? std::to_string(cell->getIdx()) : "none"));
        cells.push_back(cell);
    }
};

void setGuideStep(int step)
{
    // The packed object is owned here and released after verify has read the step from it.
    json_t* player = json_pack("{s:i}", "init", step);
    ZRResourcesManager::getInstance()->verify(*player);
    json_decref(player);
}

using Log = std::vector<std::string>;

class ZRTableViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::resetInstance();
        scene_.reset(eng::Scene::create());
        eng::Director::getInstance()->runWithScene(scene_.get());
        setGuideStep(100);
    }

    void TearDown() override
    {
        scene_.reset();
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        // The manager outlives the director reset, so a step left at 22 or 23 would carry over
        // into later tests.
        setGuideStep(100);
    }

    ZRTableView* addList(NumberedList& list, int touchLevel, bool withPresses = true)
    {
        ZRTableView* table = ZRTableView::create(&list, kViewSize, touchLevel);
        // The delegates are in place before reloadData asks for the rows. Without the press
        // delegate the table still scrolls and reports taps.
        table->setDelegate(&list);
        if (withPresses)
            table->setZRDelegate(&presses_);
        table->setPosition(kListOrigin);
        table->reloadData();
        scene_->addChild(table);
        return table;
    }

    static eng::TouchDispatcher& touches() { return eng::Director::getInstance()->getTouchDispatcher(); }
    static void down(int id, const eng::Point& at) { touches().touchesBegan({id}, {at}); }
    static void move(int id, const eng::Point& to) { touches().touchesMoved({id}, {to}); }
    static void up(int id, const eng::Point& at) { touches().touchesEnded({id}, {at}); }

    // A finger drawn in steps of 20 points, as a real drag reports itself.
    static void drag(int id, const eng::Point& from, const eng::Point& to)
    {
        down(id, from);
        // Ten equal moves whatever the distance: a drag of 200 points moves 20 at a time, one of
        // 260 moves 26.
        const int steps = 10;
        for (int i = 1; i <= steps; ++i)
            move(id, from + (to - from) * (static_cast<float>(i) / steps));
        up(id, to);
    }

    static void stepFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            eng::Director::getInstance()->stepFrame(kFrame);
    }

    eng::RetainPtr<eng::Scene> scene_;
    PressRecorder presses_;
};

TEST_F(ZRTableViewTest, RegistersAtItsTouchLevelAndSwallows)
{
    NumberedList list(5);
    struct Case {
        bool defaultLevel;
        int level;
    };
    const Case cases[] = {{true, -130}, {false, -131}, {false, -130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ZRTableView* table = c.defaultLevel ? ZRTableView::create(&list, kViewSize)
                                            : ZRTableView::create(&list, kViewSize, c.level);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->getTouchLevel(), c.level);
        scene_->addChild(table);
        const eng::TouchDispatcher::Registration* registration =
            touches().findRegistration(table, eng::TouchDispatcher::Kind::Targeted);
        ASSERT_NE(registration, nullptr);
        EXPECT_EQ(registration->priority, c.level);
        EXPECT_TRUE(registration->swallowsTouches);
        table->removeFromParent();
    }
}

TEST_F(ZRTableViewTest, NewTouchLevelCountsFromTheNextEntry)
{
    NumberedList list(5);
    // Once off the scene the table has no parent to keep it alive, so this reference holds it
    // until it is added again.
    eng::RetainPtr<ZRTableView> table(addList(list, -130));
    table->setTouchLevel(-131);
    // The registration already made keeps its old priority; the new level is read when the table
    // enters the scene.
    EXPECT_EQ(touches().findRegistration(table.get(), eng::TouchDispatcher::Kind::Targeted)->priority, -130);
    table->removeFromParent();
    scene_->addChild(table.get());
    EXPECT_EQ(touches().findRegistration(table.get(), eng::TouchDispatcher::Kind::Targeted)->priority, -131);
}

TEST_F(ZRTableViewTest, TapReportsTheCellButDragScrollsAndKeepsTheFirstCell)
{
    struct Case {
        int guideStep;
        eng::Point from;
        eng::Point to;
        bool scrolls;
        std::vector<unsigned> taps;
        Log presses;
    };
    // Rows are 100 high from y 100, so y 150 presses row 0 and y 350 row 2. The end of a touch
    // names the row first pressed, whatever the finger is over by then. A drag that scrolls gives
    // no tap, but at step 23 the list stays put and the lift counts as a tap on row 2; step 22
    // scrolls as usual.
    const Case cases[] = {
        {100, {150, 150}, {150, 150}, false, {0}, {"began 0", "ended 0"}},
        {100, {150, 350}, {150, 150}, true, {}, {"began 2", "ended 2"}},
        // Pulled past the top edge, the list stops while the finger goes on to another row.
        {100, {150, 150}, {150, 390}, true, {}, {"began 0", "ended 0"}},
        // The tutorial step that locks lists: the drag is ignored and the lift is a tap.
        {23, {150, 350}, {150, 150}, false, {2}, {"began 2", "ended 2"}},
        {22, {150, 350}, {150, 150}, true, {}, {"began 2", "ended 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.guideStep << " from y " << c.from.y);
        setGuideStep(c.guideStep);
        NumberedList list(20);
        // The recorder is shared by the cases, so its log is emptied in place and the tables can
        // go on pointing to it.
        presses_ = PressRecorder();
        ZRTableView* table = addList(list, -130);
        drag(1, c.from, c.to);
        EXPECT_EQ(table->getContentOffset().y != 0, c.scrolls);
        EXPECT_EQ(list.taps, c.taps);
        EXPECT_EQ(presses_.log, c.presses);
        ASSERT_EQ(presses_.cells.size(), 2u);
        // The same cell object must come back, not just one with the same index.
        EXPECT_EQ(presses_.cells[0], presses_.cells[1]);
        ASSERT_EQ(list.tapPoints.size(), c.taps.size());
        if (!c.taps.empty()) {
            // The tap point is measured from the pressed row, even when the finger has left it.
            // For step 23, row 2 starts at y 300 and the lift at 150 gives (50, -150); the plain
            // tap on row 0 gives (50, 50).
            const float rowBottom = kListOrigin.y + kCellSize.height * static_cast<float>(c.taps.front());
            EXPECT_EQ(list.tapPoints.front(), eng::Point(c.to.x - kListOrigin.x, c.to.y - rowBottom));
        }
        table->removeFromParent();
    }
}

TEST_F(ZRTableViewTest, ScrollingThroughALongListReusesTheCells)
{
    NumberedList list(200);
    ZRTableView* table = addList(list, -130);
    for (int i = 0; i < 10; ++i) {
        drag(1, {150, 380}, {150, 120});
        // A second of frames after each lift lets the list glide on. The fingers cover just 10 *
        // 260 = 2600 points, so getting past 3000 takes that momentum.
        stepFrames(60);
    }
    EXPECT_LT(table->getContentOffset().y, -3000.0f);
    // Three rows in sight, and a fourth while a row straddles the edge.
    EXPECT_LE(list.created, 4);
    // More than 3000 points pass by, which is over thirty rows of 100, and with at most four cells
    // made they must come from the queue.
    EXPECT_GT(list.reused, 30);
}

TEST_F(ZRTableViewTest, TouchPastTheLastRowGivesNoCell)
{
    NumberedList list(2);
    addList(list, -130);
    // Two rows reach up to y 300, while the view goes to 400. The press is therefore inside the
    // table but on no row, and both press callbacks still arrive, with a null cell.
    down(1, {150, 350});
    up(1, {150, 350});
    EXPECT_EQ(presses_.log, (Log{"began none", "ended none"}));
    EXPECT_TRUE(list.taps.empty());
}

TEST_F(ZRTableViewTest, HiddenTableRefusesTouchesAndTellsNobody)
{
    NumberedList list(5);
    ZRTableView* table = addList(list, -130);
    table->setVisible(false);
    touches().setTraceEnabled(true);
    down(1, {150, 150});
    up(1, {150, 150});
    // One entry means the table was asked about the press and turned it down; the lift of an
    // unclaimed touch adds none.
    ASSERT_EQ(touches().claimTrace().size(), 1u);
    EXPECT_FALSE(touches().claimTrace().front().claimed);
    EXPECT_TRUE(presses_.log.empty());
    EXPECT_TRUE(list.taps.empty());
}

TEST_F(ZRTableViewTest, CancelledTouchIsNeverReportedAsEnded)
{
    NumberedList list(5);
    addList(list, -130);
    down(1, {150, 250});
    // Cancelling drops the press on row 1 without an end callback, so code relying on the press
    // delegate cannot count on each beginning having its end.
    touches().touchesCancelled({1}, {{150, 250}});
    EXPECT_EQ(presses_.log, (Log{"began 1"}));
    EXPECT_TRUE(list.taps.empty());
}

TEST_F(ZRTableViewTest, DragOnTheUpperOfStackedListsReachesNeitherTheLowerNorTheMap)
{
    eng::Layer* container = eng::Layer::create();
    ZRScrollLayer* map = ZRScrollLayer::create(eng::Director::getInstance()->getWinSize(), container);
    map->setContentSize(eng::Size(3000, 2000));
    map->setBounceable(false);
    // The map starts away from the origin on both axes, and with bouncing off, so a leaked drag
    // would show as a changed offset.
    map->setContentOffset(eng::Point(-1000, -600));
    scene_->addChild(map);

    NumberedList lowerList(20);
    NumberedList upperList(20);
    // Both lists fill the same window, so the press at y 350 lies on each of them and on the map.
    // Only the priority, -131 before -130, decides who gets it.
    ZRTableView* lower = addList(lowerList, -130, false);
    ZRTableView* upper = addList(upperList, -131, false);
    drag(1, {150, 350}, {150, 150});
    EXPECT_NE(upper->getContentOffset().y, 0.0f);
    EXPECT_EQ(lower->getContentOffset().y, 0.0f);
    EXPECT_EQ(map->getContentOffset(), eng::Point(-1000, -600));
}

} // namespace
