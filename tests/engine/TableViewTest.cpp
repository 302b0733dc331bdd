/*
 * Checks a list that makes cells only for the rows in sight and reuses them while scrolling. A
 * single source object acts as data source and delegate: it hands out recycled cells first, counts
 * the new ones, and writes down touch events as text. Tests call reloadData() after changing the
 * source or the layout, then compare indices, positions and events. With y pointing up, a list
 * filled from the top has index 0 at the highest y, so most expected values are content height
 * less the rows down to that index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/TableView.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace {

// Cells 100 x 40; counts how many cells it had to make and logs what the table told it.
class ListSource : public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    eng::Size cellSizeForTable(eng::TableView*) override { return eng::Size(100, 40); }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned) override
    {
        // Asking for a used cell first is what makes recycling visible: the counter rises only
        // when the table has none to give back.
        eng::TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = eng::TableViewCell::create();
            ++made;
        }
        return cell;
    }
    unsigned numberOfCellsInTableView(eng::TableView*) override { return count; }

    void tableCellTouched(eng::TableView*, eng::TableViewCell* cell) override { note("touched", cell); }
    void tableCellHighlight(eng::TableView*, eng::TableViewCell* cell) override { note("highlight", cell); }
    void tableCellUnhighlight(eng::TableView*, eng::TableViewCell* cell) override { note("unhighlight", cell); }
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    // The index is read and turned into text at once, because a cell that is reused later carries
    // another index.
    void note(const std::string& what, eng::TableViewCell* cell) { events.push_back(what + " " + std::to_string(cell->getIdx())); }

    unsigned count = 20;
    int made = 0;
    std::vector<std::string> events;
};

// As ListSource, with a first cell 100 high: a header over rows.
class HeaderListSource : public ListSource {
public:
    // Only index 0 differs; the other rows fall back to the common size, so the table has to add
    // up sizes rather than multiply one.
    eng::Size tableCellSizeForIndex(eng::TableView* table, unsigned idx) override
    {
        return idx == 0 ? eng::Size(100, 100) : cellSizeForTable(table);
    }
};

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        // The table gets the address of a fixture member as source and delegate; it lives until
        // after TearDown, where the scene with the table is dropped.
        table = eng::TableView::create(&source, eng::Size(100, 100));
        table->setDelegate(&source);
        table->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
        scene->addChild(table);
    }

    void TearDown() override
    {
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
    }

    std::vector<unsigned> shownIndices() const
    {
        std::vector<unsigned> shown;
        // Goes one index past the last cell on purpose, so that a cell shown beyond the end would
        // appear in the result.
        for (unsigned idx = 0; idx <= source.count; ++idx) {
            if (table->cellAtIndex(idx))
                shown.push_back(idx);
        }
        return shown;
    }

    static eng::TouchDispatcher& touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

    ListSource source;
    eng::Scene* scene = nullptr;
    eng::TableView* table = nullptr;
};

TEST_F(TableViewTest, TopDownListOpensAtIndexZeroAndKeepsOnlyCellsInSight)
{
    table->reloadData();
    EXPECT_EQ(table->getContentSize(), eng::Size(100, 800));
    // The view is 100 high and cells are 40: two fit whole and the third is half in sight. Cell 0
    // sits at 800 - 40 = 760.
    EXPECT_EQ(shownIndices(), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), eng::Point(0, 760));
    EXPECT_EQ(table->cellAtIndex(20), nullptr);
    EXPECT_EQ(table->cellAtIndex(eng::TableViewCell::InvalidIndex), nullptr);

    // Scrolled to the end: cells that left sight were reused for the new ones.
    table->setContentOffset(table->maxContainerOffset());
    EXPECT_EQ(shownIndices(), (std::vector<unsigned>{17, 18, 19}));
    EXPECT_EQ(table->cellAtIndex(19)->getPosition(), eng::Point(0, 0));
    EXPECT_EQ(source.made, 3);
    // Cells out of sight must also have left the container, not just been marked as free.
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 3u);

    source.count = 2;
    table->reloadData();
    EXPECT_EQ(shownIndices(), (std::vector<unsigned>{0, 1}));
    // Reloading reuses the existing cells as well; two rows need no new ones.
    EXPECT_EQ(source.made, 3);
}

TEST_F(TableViewTest, IndexAndOffsetFollowDirectionAndFillOrder)
{
    struct Case {
        eng::ScrollViewDirection direction;
        eng::TableView::VerticalFillOrder order;
        eng::Point offsetOfOne;
        eng::Point probe;
        unsigned probedIndex;
    };
    // For index 1 the offset is 800 - 2 x 40 = 720 from the top, 40 from the bottom, and 100 in a
    // row of 100 wide cells. Probes divide likewise: 85 / 40 gives index 2. The cells cover y from
    // 0 up to but not including 800, so 800 and -1 both hit nothing.
    const Case cases[] = {
        {eng::ScrollViewDirection::Vertical, eng::TableView::VerticalFillOrder::TopDown, {0, 720}, {5, 795}, 0},
        {eng::ScrollViewDirection::Vertical, eng::TableView::VerticalFillOrder::TopDown, {0, 720}, {5, 1}, 19},
        {eng::ScrollViewDirection::Vertical, eng::TableView::VerticalFillOrder::BottomUp, {0, 40}, {5, 85}, 2},
        {eng::ScrollViewDirection::Vertical, eng::TableView::VerticalFillOrder::BottomUp, {0, 40}, {5, 800}, eng::TableViewCell::InvalidIndex},
        {eng::ScrollViewDirection::Vertical, eng::TableView::VerticalFillOrder::BottomUp, {0, 40}, {5, -1}, eng::TableViewCell::InvalidIndex},
        {eng::ScrollViewDirection::Horizontal, eng::TableView::VerticalFillOrder::TopDown, {100, 0}, {250, 5}, 2},
    };
    for (const Case& c : cases) {
        table->setDirection(c.direction);
        table->setVerticalFillOrder(c.order);
        table->reloadData();
        EXPECT_EQ(table->offsetFromIndex(1), c.offsetOfOne);
        EXPECT_EQ(table->indexFromOffset(c.probe), c.probedIndex) << c.probe.x << "," << c.probe.y;
    }
}

TEST_F(TableViewTest, ACellOfItsOwnSizeMovesTheCellsAfterIt)
{
    // This source replaces the fixture's, so shownIndices(), which goes by the fixture's count, is
    // not used here and the test collects the indices itself.
    HeaderListSource header;
    header.count = 5;
    table->setDataSource(&header);
    table->reloadData();
    // 100 + 4 x 40: the header fills the view at first, the rows follow under it.
    EXPECT_EQ(table->getContentSize(), eng::Size(100, 260));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), eng::Point(0, 160));
    // The header takes y 160 to 260, so row 1 starts at 160 - 40 = 120. A probe at 165 is
    // therefore still in the header and one at 159 already in row 1.
    EXPECT_EQ(table->offsetFromIndex(1), eng::Point(0, 120));
    EXPECT_EQ(table->indexFromOffset(eng::Point(5, 165)), 0u);
    EXPECT_EQ(table->indexFromOffset(eng::Point(5, 159)), 1u);
    EXPECT_EQ(table->indexFromOffset(eng::Point(5, 1)), 4u);

    table->setContentOffset(table->maxContainerOffset());
    std::vector<unsigned> shown;
    for (unsigned idx = 0; idx < header.count; ++idx)
        if (table->cellAtIndex(idx))
            shown.push_back(idx);
    // The lowest 100 hold cell 4 at 0 to 40, cell 3 at 40 to 80 and part of cell 2, which starts
    // at 80.
    EXPECT_EQ(shown, (std::vector<unsigned>{2, 3, 4}));
    EXPECT_EQ(table->cellAtIndex(4)->getPosition(), eng::Point(0, 0));
}

TEST_F(TableViewTest, ATapReachesTheDelegateOnlyWhenTheTouchDidNotMove)
{
    table->setBounceable(false);
    table->reloadData();
    // Cell 1 spans y 20 to 60 on screen (index 0 at the top, 60 to 100).
    touches().touchesBegan({1}, {eng::Point(50, 50)});
    touches().touchesEnded({1}, {eng::Point(50, 50)});
    // The order matters: the highlight is taken away before the tap is told, so a delegate
    // handling the tap finds the cell back in its normal state.
    EXPECT_EQ(source.events, (std::vector<std::string>{"highlight 1", "unhighlight 1", "touched 1"}));

    source.events.clear();
    touches().touchesBegan({2}, {eng::Point(50, 50)});
    // A move of 20 makes the touch a drag. The highlight goes exactly once, either way, and
    // lifting the finger reports no tap.
    touches().touchesMoved({2}, {eng::Point(50, 70)});
    touches().touchesEnded({2}, {eng::Point(50, 70)});
    EXPECT_EQ(source.events, (std::vector<std::string>{"highlight 1", "unhighlight 1"}));
}

TEST_F(TableViewTest, TouchesWhereTheListHasNoCellTapNothing)
{
    // A single cell of 40 in a view of 100 sits at the top, y 60 to 100. The touch at 10 falls
    // inside the view but below the cell, while the one at 90 hits it.
    source.count = 1;
    table->reloadData();
    touches().touchesBegan({1}, {eng::Point(50, 10)});
    touches().touchesEnded({1}, {eng::Point(50, 10)});
    EXPECT_TRUE(source.events.empty());

    // A cancelled touch unhighlights without a tap.
    touches().touchesBegan({2}, {eng::Point(50, 90)});
    touches().touchesCancelled({2}, {eng::Point(50, 90)});
    EXPECT_EQ(source.events, (std::vector<std::string>{"highlight 0", "unhighlight 0"}));
}

} // namespace
