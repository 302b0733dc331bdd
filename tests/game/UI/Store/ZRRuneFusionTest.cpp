/*
 * Plays rune fusion on the laboratory panel as a user would, from choosing five runes to the
 * server's reply and the new rune. Each test opens the panel with a bag given as JSON, picks
 * candidates into slots, and reads slot ids, child nodes and bag counts. The bag list in the store
 * is the shared state: a rune placed in a slot lowers its count at once, and leaving the slot
 * unused raises it again. The main rune goes in before the sacrifices, because its level decides
 * which runes they may be. Replies and elapsed time are fed in by hand, so the states between
 * request and result can be checked.
 */
#include "tests/game/UI/Store/LaboratoryFixture.h"

#include "Data/PackageRuneRecord.h"
#include "UI/Store/ZRPackageViewCell.h"
#include "UI/Store/ZRRuneFusion.h"
#include "UI/Store/ZRRuneQuickMenu.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/controls/Control.h"
#include "engine/label/LabelTTF.h"

namespace {

// Runes of the shipped pack: p20TL is kind T at level L; level 3 is the highest.
const char* const NoHoles = R"([{"actived": 1, "id": "", "price": 0}])";

class ZRRuneFusionTest : public LaboratoryFixture {
protected:
    // Must run before the other helpers, which use fusion_ unchecked. It returns null when the
    // panel or the page is not there, so callers wrap it in ASSERT_NE.
    ZRRuneFusion* openWithBag(const std::string& packages)
    {
        if (!openWithRunes(NoHoles, packages))
            return nullptr;
        fusion_ = dynamic_cast<ZRRuneFusion*>(panel_->getContentLayer(ZRTechnologyPanel::RuneFusionPageTag));
        // ASSERT macros need a void function; here the failure is recorded and null is returned
        // for the caller to stop on.
        EXPECT_NE(fusion_, nullptr);
        if (!fusion_) {
            return nullptr;
        }
        EXPECT_TRUE(fusion_->isBuilt());
        panel_->switchTabBtnHandler(panel_->getTabButton(ZRTechnologyPanel::RuneFusionPageTag), 0);
        EXPECT_TRUE(fusion_->isVisible());
        return fusion_;
    }

    // The main slot's button sits inside the choose group, while the sacrifice buttons are direct
    // children of the slot layer. The tag is the base plus the slot number in both cases.
    ZRButton* slotButton(int slot) const
    {
        eng::Node* parent = slot == ZRRuneFusion::MainSlot
                                ? fusion_->getSlotLayer()->getChildByTag(ZRRuneFusion::ChooseGroupTag)
                                : fusion_->getSlotLayer();
        return dynamic_cast<ZRButton*>(parent->getChildByTag(ZRRuneFusion::SlotButtonTagBase + slot));
    }

    std::string slotTitle(int slot) const { return slotButton(slot)->getTitleForState(eng::ControlState::Normal); }

    // The menu hangs on the popup layer, not on the page; null means that none is open.
    static ZRRuneQuickMenu* runeMenu()
    {
        return dynamic_cast<ZRRuneQuickMenu*>(ZRPopupPanelLayer::getInstance()->getChildByTag(ZRRuneFusion::RuneMenuTag));
    }

    // The candidates' ids in grid order.
    std::string candidateIds() const
    {
        std::string ids;
        json_t* candidates = fusion_->getCandidates();
        // Joining with spaces lets one comparison check content and order, as in "p2011 p2031". No
        // candidates give an empty string.
        for (size_t index = 0; index < json_array_size(candidates); ++index)
            ids += (ids.empty() ? "" : " ") + PackageRuneRecord(candidates, static_cast<int>(index)).getId();
        return ids;
    }

    // Opens the slot's selection and taps the candidate's tile, as a finger would.
    void tapCandidate(int slot, int candidate)
    {
        fusion_->selectRuneButtonClicked(slotButton(slot));
        ASSERT_TRUE(fusion_->getSelectionLayer()->isVisible());
        ZRTableView* table = fusion_->getCandidateTable();
        // The candidate's position splits into row and tile: 7 is row 1, tile 2.
        auto* row = dynamic_cast<ZRPackageViewCell*>(table->cellAtIndex(candidate / ZRPackageViewCell::TileCount));
        ASSERT_NE(row, nullptr);
        eng::Sprite* frame = row->getTile(candidate % ZRPackageViewCell::TileCount)->getFrame();
        // A node's position is in its parent's space, so the parent converts it to the world point
        // that touches use.
        const eng::Point at = frame->getParent()->convertToWorldSpace(frame->getPosition());
        eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({1}, {at});
        touches.touchesEnded({1}, {at});
        ASSERT_NE(runeMenu(), nullptr);
    }

    // The candidate is a position in the list offered for that slot, not in the bag. With p2011,
    // p2012 and p2031 in the bag and a level 1 main rune, sacrifice candidate 1 is p2031.
    void choose(int slot, int candidate)
    {
        tapCandidate(slot, candidate);
        fusion_->runeMenuButtonClicked();
        EXPECT_EQ(runeMenu(), nullptr);
        EXPECT_FALSE(fusion_->getSelectionLayer()->isVisible());
    }

    // p2011 as the main rune and four of it as the sacrifices.
    void fillWithFive()
    {
        // The main rune comes first since it sets the level for the others. Position 0 stays valid
        // throughout because a record whose count reaches 0 is still listed.
        choose(ZRRuneFusion::MainSlot, 0);
        for (int slot = 0; slot < ZRRuneFusion::MainSlot; ++slot)
            choose(slot, 0);
    }

    bool groupShown(int tag) const { return fusion_->getSlotLayer()->getChildByTag(tag)->isVisible(); }
    // Null when the slot is empty.
    eng::Node* slotIcon(int slot) const
    {
        return fusion_->getSlotLayer()->getChildByTag(ZRRuneFusion::SlotIconTagBase + slot);
    }
    // Turning is read from the frame having at least one running action.
    bool frameTurns(int slot) const
    {
        return fusion_->getSlotLayer()->getChildByTag(ZRRuneFusion::SlotFrameTagBase + slot)->numberOfRunningActions() >
               0;
    }

    ZRRuneFusion* fusion_ = nullptr;
};

TEST_F(ZRRuneFusionTest, TheMainSlotOffersOnlyRunesWithANextLevel)
{
    // p2013 is at the highest level and drops out; p2011 and p2032 remain, and two candidates fit
    // in one row of five.
    ASSERT_NE(openWithBag(R"([{"id": "p2013", "cnt": 2}, {"id": "p2011", "cnt": 1}, {"id": "p2032", "cnt": 1}])"),
              nullptr);
    fusion_->selectRuneButtonClicked(slotButton(ZRRuneFusion::MainSlot));
    EXPECT_EQ(candidateIds(), "p2011 p2032");
    EXPECT_EQ(fusion_->numberOfCellsInTableView(fusion_->getCandidateTable()), 1u);
    panel_->removeFromParent();

    // Both runes are at level 3, so there is no candidate and the table has no row at all.
    ASSERT_NE(openWithBag(R"([{"id": "p2013", "cnt": 2}, {"id": "p2063", "cnt": 1}])"), nullptr);
    fusion_->selectRuneButtonClicked(slotButton(ZRRuneFusion::MainSlot));
    EXPECT_EQ(candidateIds(), "");
    EXPECT_EQ(fusion_->numberOfCellsInTableView(fusion_->getCandidateTable()), 0u);
}

TEST_F(ZRRuneFusionTest, SacrificesAreRunesOfTheMainLevelOfAnyKindAndCountsDropAsRunesGoIn)
{
    ASSERT_NE(openWithBag(R"([{"id": "p2011", "cnt": 3}, {"id": "p2012", "cnt": 1}, {"id": "p2031", "cnt": 1}])"),
              nullptr);
    choose(ZRRuneFusion::MainSlot, 0);
    EXPECT_EQ(fusion_->getSlotId(ZRRuneFusion::MainSlot), "p2011");
    EXPECT_EQ(fusion_->getMainLevel(), 1);
    EXPECT_EQ(bagIds(), "p2011x2 p2012x1 p2031x1");
    EXPECT_EQ(slotTitle(ZRRuneFusion::MainSlot), "重新选择");
    for (int slot = 0; slot < ZRRuneFusion::MainSlot; ++slot) {
        EXPECT_TRUE(slotButton(slot)->isVisible()) << slot;
        EXPECT_EQ(slotTitle(slot), "献祭符文") << slot;
    }

    // The main rune is level 1: p2011 and p2031 match it although their kinds differ, and p2012 is
    // left out for its level.
    fusion_->selectRuneButtonClicked(slotButton(0));
    EXPECT_EQ(candidateIds(), "p2011 p2031");
    choose(0, 0);
    EXPECT_EQ(bagIds(), "p2011x1 p2012x1 p2031x1");
    EXPECT_TRUE(frameTurns(0));
    EXPECT_EQ(slotTitle(0), "重新选择");
    EXPECT_NE(slotIcon(0), nullptr);
    // One sacrifice out of four is not enough to swap the choose group for the action group.
    EXPECT_TRUE(groupShown(ZRRuneFusion::ChooseGroupTag));
    EXPECT_FALSE(groupShown(ZRRuneFusion::ActionGroupTag));
}

TEST_F(ZRRuneFusionTest, ARuneAtCountZeroStaysListedButItsMenuHasNoButton)
{
    ASSERT_NE(openWithBag(R"([{"id": "p2011", "cnt": 1}])"), nullptr);
    choose(ZRRuneFusion::MainSlot, 0);
    // The only p2011 is in the main slot, so its record now stands at 0, yet its tile can still be
    // tapped.
    tapCandidate(0, 0);
    auto* row = dynamic_cast<ZRPackageViewCell*>(fusion_->getCandidateTable()->cellAtIndex(0));
    EXPECT_EQ(row->getTile(0)->getCountLabel()->getString(), "X 0");
    // The menu shows the rune only: its frame holds the two texts and nothing to press.
    for (eng::Node* child : runeMenu()->getChildren())
        EXPECT_EQ(dynamic_cast<ZRButton*>(child), nullptr);
    // Calling the handler without a button to press must change nothing: slot 0 stays empty and
    // the count stays at 0 instead of falling below it.
    fusion_->runeMenuButtonClicked();
    EXPECT_EQ(fusion_->getSlotId(0), "");
    EXPECT_EQ(bagIds(), "p2011x0");
}

TEST_F(ZRRuneFusionTest, ReChoosingASacrificeGivesThePreviousBackAndItsFrameKeepsTurning)
{
    ASSERT_NE(openWithBag(R"([{"id": "p2011", "cnt": 2}, {"id": "p2031", "cnt": 1}])"), nullptr);
    choose(ZRRuneFusion::MainSlot, 0);
    choose(2, 0);
    EXPECT_EQ(bagIds(), "p2011x0 p2031x1");
    // Slot 2 gives its p2011 back (0 to 1) and takes p2031 (1 to 0). Position 1 is p2031 because
    // p2011 is still listed at count 0.
    choose(2, 1);
    EXPECT_EQ(fusion_->getSlotId(2), "p2031");
    EXPECT_EQ(bagIds(), "p2011x1 p2031x0");
    EXPECT_TRUE(frameTurns(2));
}

TEST_F(ZRRuneFusionTest, ReChoosingTheMainRuneEmptiesTheFourSacrificeSlots)
{
    ASSERT_NE(openWithBag(R"([{"id": "p2011", "cnt": 4}, {"id": "p2012", "cnt": 1}])"), nullptr);
    choose(ZRRuneFusion::MainSlot, 0);
    choose(0, 0);
    choose(1, 0);
    EXPECT_EQ(bagIds(), "p2011x1 p2012x1");
    // The old main rune and both sacrifices return, so p2011 goes from 1 to 4 while p2012 drops to
    // 0. The sacrifices cannot stay, being level 1 under a level 2 main rune.
    choose(ZRRuneFusion::MainSlot, 1);
    EXPECT_EQ(fusion_->getSlotId(ZRRuneFusion::MainSlot), "p2012");
    EXPECT_EQ(fusion_->getMainLevel(), 2);
    EXPECT_EQ(bagIds(), "p2011x4 p2012x0");
    for (int slot = 0; slot < ZRRuneFusion::MainSlot; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(fusion_->getSlotId(slot), "");
        EXPECT_EQ(slotIcon(slot), nullptr);
        EXPECT_FALSE(frameTurns(slot));
    }
}

TEST_F(ZRRuneFusionTest, FiveRunesShowTheActionsAndTheRequestSendsTheSacrificesFirst)
{
    ASSERT_NE(openWithBag(R"([{"id": "p2011", "cnt": 5}])"), nullptr);
    fillWithFive();
    EXPECT_EQ(bagIds(), "p2011x0");
    EXPECT_TRUE(groupShown(ZRRuneFusion::ActionGroupTag));
    EXPECT_FALSE(groupShown(ZRRuneFusion::ChooseGroupTag));
    // The list carries all five ids, the main rune's included, and the target is the main rune's
    // present id, not the p2012 that results.
    fusion_->startFusionRune();
    EXPECT_NE(fusion_->getChildByTag(ZRRuneFusion::FusionMaskTag), nullptr);
    EXPECT_EQ(sentRequests(), std::vector<std::string>{"player.runeHandler.mix "
                                                       R"({"list":["p2011","p2011","p2011","p2011","p2011"],)"
                                                       R"("target":"p2011"})"});
}

TEST_F(ZRRuneFusionTest, ASuccessAddsTheNextLevelDropsEmptyRecordsAndShowsTheNewRune)
{
    // p2011 is the main rune and every sacrifice; the candidates' positions differ by bag.
    const struct {
        const char* name;
        const char* bag;
        // The two positions can differ because the slots filter differently: with p2012 and p2011
        // in the bag, the main slot offers both and p2011 is at 1, but the sacrifices must be
        // level 1 and p2011 is at 0.
        int mainCandidate;
        int sacrificeCandidate;
        // In the first case p2011 goes from 5 to 0 and its record is dropped, while p2012 is added
        // at the front. In the second, p2012 rises from 2 to 3 and one p2011 of six is left.
        const char* after;
    } cases[] = {
        {"new record first", R"([{"id": "p2031", "cnt": 1}, {"id": "p2011", "cnt": 5}])", 1, 1, "p2012x1 p2031x1"},
        {"existing record", R"([{"id": "p2012", "cnt": 2}, {"id": "p2011", "cnt": 6}])", 1, 0, "p2012x3 p2011x1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToastRecorder toasts;
        ASSERT_NE(openWithBag(c.bag), nullptr);
        json_t* list = store()->getPackageRunes();
        choose(ZRRuneFusion::MainSlot, c.mainCandidate);
        for (int slot = 0; slot < ZRRuneFusion::MainSlot; ++slot)
            choose(slot, c.sacrificeCandidate);
        for (int slot = 0; slot < ZRRuneFusion::SlotCount; ++slot)
            ASSERT_EQ(fusion_->getSlotId(slot), "p2011") << slot;
        fusion_->startFusionRune();
        answerOnly("player.runeHandler.mix", R"({"code": 200})");
        EXPECT_EQ(bagIds(), c.after);
        // The array must be changed in place, not replaced, so that other holders of the pointer
        // see the new counts.
        EXPECT_EQ(store()->getPackageRunes(), list);
        // The inlay page reads the same list: the fused rune is its first tile too.
        EXPECT_EQ(panel_->packageRunePid(0), "p2012");
        // The reply changes the bag at once, but the mask stays up until the new rune is shown;
        // the step below runs past that time.
        EXPECT_NE(fusion_->getChildByTag(ZRRuneFusion::FusionMaskTag), nullptr);
        EXPECT_FALSE(groupShown(ZRRuneFusion::ActionGroupTag));
        step(3.6f);
        EXPECT_EQ(fusion_->getChildByTag(ZRRuneFusion::FusionMaskTag), nullptr);
        eng::Node* result = fusion_->getSlotLayer()->getChildByTag(ZRRuneFusion::ResultGroupTag);
        ASSERT_NE(result, nullptr);
        bool named = false;
        for (eng::Node* child : result->getChildren()) {
            // rfind from position 0 can match only at the start, so the label must open with the
            // level 2 name and a line break.
            if (auto* label = dynamic_cast<ZRShadowLabel*>(child))
                named = label->getString().rfind("统帅符文2级\n", 0) == 0;
        }
        EXPECT_TRUE(named);
        for (int slot = 0; slot < ZRRuneFusion::SlotCount; ++slot)
            EXPECT_EQ(slotIcon(slot), nullptr) << slot;
        EXPECT_TRUE(toasts.toasts().empty());
        // "确定" starts again with the counts as they are now.
        fusion_->cancelFutionRune();
        EXPECT_EQ(bagIds(), c.after);
        EXPECT_TRUE(groupShown(ZRRuneFusion::ChooseGroupTag));
        panel_->removeFromParent();
        panel_ = nullptr;
    }
}

TEST_F(ZRRuneFusionTest, AFailureLeavesTheFiveRunesInTheirSlots)
{
    ToastRecorder toasts;
    ASSERT_NE(openWithBag(R"([{"id": "p2011", "cnt": 5}])"), nullptr);
    fillWithFive();
    fusion_->startFusionRune();
    // A refused fusion takes the mask away and shows one toast. The counts stay at 0 because the
    // runes are still in their slots.
    answerOnly("player.runeHandler.mix", R"({"code": 500})");
    EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"合成失败！"});
    EXPECT_EQ(fusion_->getChildByTag(ZRRuneFusion::FusionMaskTag), nullptr);
    EXPECT_TRUE(groupShown(ZRRuneFusion::ActionGroupTag));
    EXPECT_EQ(bagIds(), "p2011x0");
    for (int slot = 0; slot < ZRRuneFusion::SlotCount; ++slot)
        EXPECT_NE(slotIcon(slot), nullptr) << slot;
    // Cancelling is what returns them: five slots of p2011 bring the count from 0 to 5.
    fusion_->cancelFutionRune();
    EXPECT_EQ(bagIds(), "p2011x5");
}

TEST_F(ZRRuneFusionTest, TabbingAwayAndBackGivesEveryRuneBack)
{
    ASSERT_NE(openWithBag(R"([{"id": "p2011", "cnt": 5}, {"id": "p2031", "cnt": 1}])"), nullptr);
    choose(ZRRuneFusion::MainSlot, 0);
    choose(0, 0);
    // Position 1 is p2031, so the bag now stands at p2011x3 p2031x0 before the tab switch restores
    // it.
    choose(1, 1);
    panel_->switchTabBtnHandler(panel_->getTabButton(ZRTechnologyPanel::ResearchPageTag), 0);
    EXPECT_EQ(bagIds(), "p2011x5 p2031x1");
    for (int slot = 0; slot < ZRRuneFusion::SlotCount; ++slot)
        EXPECT_EQ(fusion_->getSlotId(slot), "") << slot;
    EXPECT_EQ(slotTitle(ZRRuneFusion::MainSlot), "选择符文");
    // Sacrifice buttons are hidden until a main rune is chosen, and level 0 stands for no main
    // rune.
    EXPECT_FALSE(slotButton(0)->isVisible());
    EXPECT_EQ(fusion_->getMainLevel(), 0);
    EXPECT_EQ(fusion_->getChosenSlotButton(), 0);
}

// The mask is up from the request to the new rune: a tab switch then gives nothing back, since
// the server consumes those runes; the reply is applied and the page resets on the way back.
TEST_F(ZRRuneFusionTest, ATabSwitchWhileTheFusionIsOutKeepsTheRunesForItsReply)
{
    ASSERT_NE(openWithBag(R"([{"id": "p2011", "cnt": 5}])"), nullptr);
    fillWithFive();
    fusion_->startFusionRune();
    panel_->switchTabBtnHandler(panel_->getTabButton(ZRTechnologyPanel::ResearchPageTag), 0);
    // Unlike a switch before the request, this one leaves the count at 0; returning the runes here
    // would make them count again after the server has used them.
    EXPECT_EQ(bagIds(), "p2011x0");
    // The reply arrives while another tab is open and must still update the bag.
    answerOnly("player.runeHandler.mix", R"({"code": 200})");
    EXPECT_EQ(bagIds(), "p2012x1");
    step(3.6f);
    panel_->switchTabBtnHandler(panel_->getTabButton(ZRTechnologyPanel::RuneFusionPageTag), 0);
    EXPECT_EQ(fusion_->getSlotLayer()->getChildByTag(ZRRuneFusion::ResultGroupTag), nullptr);
    // The reset on return must not hand the five used runes back, which would show as p2011x5
    // beside the new one.
    EXPECT_EQ(bagIds(), "p2012x1");
}

} // namespace
