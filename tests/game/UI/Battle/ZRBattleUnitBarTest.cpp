/*
 * Checks the strip of troops from which the player picks during a battle, covering how entries are
 * drawn, how the selection moves and how cells are reused when scrolling. Each test fills the
 * troop list of the battle record first and then builds the bar, which reads it on reload.
 * Selections go through the bar, and the outcome is read from both the record's selected index and
 * the look of the cells. Highlight changes are animated, so tests advance time before judging that
 * look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/Battle/ZRBattleUnitBar.h"
#include "UI/Battle/ZRBattleUnitBarCell.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Value.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/BattleOverlayStage.h"

namespace {

class ZRBattleUnitBarTest : public BattleOverlayStage {
protected:
    // The bar leaves its parent and is released while the stage still exists, since the base class
    // closes the stage afterwards. The check covers a test that never built a bar.
    void TearDown() override
    {
        if (bar_)
            bar_->removeFromParent();
        bar_.reset();
        BattleOverlayStage::TearDown();
    }

    // The record must hold its troops before this call, because the reload here builds the cells
    // from it.
    ZRBattleUnitBar& showBar()
    {
        bar_.reset(ZRBattleUnitBar::create());
        EXPECT_TRUE(bar_);
        root_->addChild(bar_.get());
        bar_->reload();
        return *bar_;
    }

    // Null means that the row has no cell at the moment, either because it is scrolled out of the
    // strip or because the list is shorter.
    ZRBattleUnitBarCell* cell(unsigned row) const
    {
        return dynamic_cast<ZRBattleUnitBarCell*>(bar_->getTable()->cellAtIndex(row));
    }

    static bool shows(const eng::Sprite* icon, const std::string& frame)
    {
        return icon->displayFrame() == eng::SpriteFrameCache::getInstance().spriteFrameByName(frame);
    }

    // Whether the cell shows the selection once its animations are over.
    static bool looksSelected(const ZRBattleUnitBarCell& cell)
    {
        // The comparison is exact, so a cell in the middle of its animation counts as neither
        // selected nor unselected.
        return cell.getIcon()->getScale() == 0.8f && cell.getHighlight()->getOpacity() == 255;
    }
    static bool looksUnselected(const ZRBattleUnitBarCell& cell)
    {
        return cell.getIcon()->getScale() == 1.0f && cell.getHighlight()->getOpacity() == 0;
    }

    eng::RetainPtr<ZRBattleUnitBar> bar_;
};

TEST_F(ZRBattleUnitBarTest, ANewBattleShowsTheFirstEntrySelected)
{
    // Each troop is given as kind, count and level: the second one shows x3 for its count and
    // soldier_s2.png for its kind.
    setTroops({{1, 5, 1}, {2, 3, 2}, {3, 4, 3}});
    showBar();
    step(0.1f, 3);
    ASSERT_NE(cell(0), nullptr);
    EXPECT_TRUE(looksSelected(*cell(0)));
    EXPECT_TRUE(looksUnselected(*cell(1)));
    EXPECT_TRUE(looksUnselected(*cell(2)));
    EXPECT_EQ(cell(1)->getCountLabel()->getString(), "x3");
    EXPECT_TRUE(shows(cell(1)->getIcon(), "soldier_s2.png"));
}

TEST_F(ZRBattleUnitBarTest, LevelsOneToSixShowThatManyStarsAndOthersNone)
{
    struct Case {
        int level;
        const char* stars;
    };
    const Case cases[] = {{0, ""}, {1, "*"}, {3, "***"}, {6, "******"}, {7, ""}, {12, ""}};
    std::vector<std::vector<int>> troops;
    for (const Case& c : cases)
        troops.push_back({1, 2, c.level});
    setTroops(troops);
    showBar();
    for (unsigned row = 0; row < std::size(cases); ++row) {
        ZRBattleUnitBarCell* shown = cell(row);
        if (!shown)
            continue;  // beyond the strip
        EXPECT_EQ(shown->getLevelLabel()->getString(), cases[row].stars) << cases[row].level;
    }
    // Rows without a cell were skipped above, so this makes certain that the row with level 6, the
    // highest with stars, was really compared.
    EXPECT_NE(cell(3), nullptr);
}

TEST_F(ZRBattleUnitBarTest, AKindOutsideOneToTenShowsThePicturesOfKindOne)
{
    // Kinds 11 and 0 lie just outside the range on either side and 10 is the last one inside it.
    // The middle entry has no troops left, so it shows the empty picture of kind 1.
    setTroops({{11, 2, 1}, {0, 0, 1}, {10, 1, 1}});
    showBar();
    EXPECT_EQ(cell(0)->getNormalFrameName(), "soldier_s1.png");
    EXPECT_EQ(cell(0)->getEmptyFrameName(), "soldier_s1_lose.png");
    EXPECT_TRUE(shows(cell(0)->getIcon(), "soldier_s1.png"));
    EXPECT_TRUE(shows(cell(1)->getIcon(), "soldier_s1_lose.png"));
    EXPECT_TRUE(shows(cell(2)->getIcon(), "soldier_s10.png"));
}

TEST_F(ZRBattleUnitBarTest, TheLastTroopPlacedShowsXZeroGreyAndKeepsTheSelection)
{
    setTroops({{1, 5, 1}, {2, 1, 1}});
    showBar();
    bar_->selectItem(1);
    // The record is changed first and the bar is then told, which redraws the selected entry from
    // the item handed over.
    record()->updateSelectedUnitCount(0);
    bar_->updateSelectedUnit(*record()->getSelectedUnitItem());
    ZRBattleUnitBarCell* last = cell(1);
    EXPECT_EQ(last->getCountLabel()->getString(), "x0");
    EXPECT_GT(last->getCountLabel()->numberOfRunningActions(), 0u);
    EXPECT_TRUE(shows(last->getIcon(), "soldier_s2_lose.png"));
    step(0.05f);
    // The count swells to 1.5 times its size in the first 0.05 seconds and is back to normal 0.1
    // seconds later.
    EXPECT_FLOAT_EQ(last->getCountLabel()->getScale(), 1.5f);
    step(0.05f, 2);
    EXPECT_FLOAT_EQ(last->getCountLabel()->getScale(), 1.0f);
    step(0.1f);
    EXPECT_EQ(record()->selectedIndex, 1);
    EXPECT_TRUE(looksSelected(*last));
}

// A touch on a cell and a choice made by code must end alike: index in the record, new cell
// highlighted, old one released.
TEST_F(ZRBattleUnitBarTest, ATouchAndTheTutorialsChoiceMoveTheHighlightAlike)
{
    setTroops({{1, 5, 1}, {2, 3, 1}, {3, 4, 1}});
    showBar();
    bar_->tableCellTouched(bar_->getTable(), cell(2));
    step(0.1f, 3);
    EXPECT_EQ(record()->selectedIndex, 2);
    EXPECT_TRUE(looksSelected(*cell(2)));
    EXPECT_TRUE(looksUnselected(*cell(0)));

    // The forced choice arrives as the tag the overlay hands to the bar.
    bar_->selectItem(1);
    step(0.1f, 3);
    EXPECT_EQ(record()->selectedIndex, 1);
    EXPECT_TRUE(looksSelected(*cell(1)));
    EXPECT_TRUE(looksUnselected(*cell(2)));
}

TEST_F(ZRBattleUnitBarTest, TouchingTheSelectedEntryReplaysItsAnimationOnly)
{
    setTroops({{1, 5, 1}, {2, 3, 1}});
    showBar();
    step(0.1f, 3);
    bar_->tableCellTouched(bar_->getTable(), cell(0));
    EXPECT_GT(cell(0)->getHighlight()->numberOfRunningActions(), 0u);
    // The neighbour has no running action, so touching the selected entry again does not restart
    // the animations of the whole strip.
    EXPECT_EQ(cell(1)->getHighlight()->numberOfRunningActions(), 0u);
    step(0.1f, 3);
    EXPECT_EQ(record()->selectedIndex, 0);
    EXPECT_TRUE(looksSelected(*cell(0)));
    EXPECT_TRUE(looksUnselected(*cell(1)));
}

TEST_F(ZRBattleUnitBarTest, ASelectionOutsideTheListIsIgnored)
{
    setTroops({{1, 5, 1}, {2, 3, 1}});
    showBar();
    // With two entries the valid rows are 0 and 1. 2 is the first one outside, and 0xffffffff
    // would turn into -1 if it were compared as a signed number.
    for (unsigned row : {2u, 100u, 0xffffffffu})
        bar_->selectItem(row);
    EXPECT_EQ(record()->selectedIndex, 0);
}

TEST_F(ZRBattleUnitBarTest, ACellReusedForAnotherRowShowsThatRowsSelection)
{
    std::vector<std::vector<int>> troops;
    for (int kind = 1; kind <= 10; ++kind)
        troops.push_back({kind, 2, 1});
    setTroops(troops);
    showBar();
    step(0.1f, 3);
    ZRTableView* table = bar_->getTable();
    ASSERT_EQ(cell(9), nullptr);  // more entries than the strip shows
    // Scrolled to the end, the cells of the first rows are reused for the last ones.
    const float hidden = table->getContainer()->getContentSize().width - table->getViewSize().width;
    // A negative offset moves the content left by exactly the part that does not fit, which brings
    // the last row into view.
    table->setContentOffset(eng::Point(-hidden, 0));
    ASSERT_NE(cell(9), nullptr);
    EXPECT_EQ(cell(0), nullptr);
    bar_->selectItem(9);
    step(0.1f, 3);
    EXPECT_TRUE(looksSelected(*cell(9)));
    // Rows scrolled away have no cell and are passed over; the visible ones must not keep a
    // highlight from their earlier row.
    for (unsigned row = 0; row < 9; ++row) {
        if (ZRBattleUnitBarCell* shown = cell(row)) {
            EXPECT_TRUE(looksUnselected(*shown)) << row;
        }
    }
    // Back at the start, the cell reused for the first row shows no highlight.
    table->setContentOffset(eng::Point(0, 0));
    ASSERT_NE(cell(0), nullptr);
    EXPECT_TRUE(looksUnselected(*cell(0)));
    EXPECT_EQ(record()->selectedIndex, 9);
}

// No troops are set here, so the reload has to cope with a record that has no list and report zero
// cells.
TEST_F(ZRBattleUnitBarTest, ARecordWithoutATroopListGivesAnEmptyBar)
{
    showBar();
    EXPECT_EQ(bar_->numberOfCellsInTableView(bar_->getTable()), 0u);
    EXPECT_EQ(cell(0), nullptr);
}

} // namespace
