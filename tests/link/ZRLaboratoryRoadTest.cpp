#include <gtest/gtest.h>

#include <jansson.h>

#include <string>

#include "Data/RuneHoleRecord.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Store/ZRMaskLayer.h"
#include "UI/Store/ZRTechnologyPanel.h"
#include "Widget/ZRButton.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/PopupRoadFixture.h"

namespace {

// The laboratory panel against the local game server, which keeps the player's rune holes,
// bag runes and technologies: every change it confirms shows in the next list it sends.
class ZRLaboratoryRoadTest : public PopupRoadFixture {
protected:
    void SetUp() override
    {
        openStage({"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                   "uihub_normal_rgba8888.plist", "battle_overlay.plist", "battle_end.plist"});
    }

    // Opens the panel and waits for its rune list.
    bool openPanel()
    {
        panel_ = ZRTechnologyPanel::createWithConfig();
        return show(panel_) && awaitIdle();
    }

    // Waits until the panel's request is answered and its animation is over.
    bool awaitIdle()
    {
        return pumpUntil([this] { return panel_->getBusyMask() == nullptr; });
    }

    ZRTechnologyPanel* panel_ = nullptr;
};

TEST_F(ZRLaboratoryRoadTest, RunesSetRemovedAndHolesOpenedShowInTheNextList)
{
    ASSERT_TRUE(startServer(ZR_TEST_FIXTURES "/road/game.json")) << "scripts/deps installs the test game server";
    ASSERT_TRUE(openPanel());
    EXPECT_EQ(panel_->runeHolePid(0), "p2021");
    EXPECT_EQ(panel_->findEmptyRuneHole(), 1);
    EXPECT_EQ(panel_->newRuneHolePrice(), 100);

    panel_->useRune(1);  // p2031, of which the bag holds two
    ASSERT_TRUE(awaitIdle());
    EXPECT_EQ(panel_->runeHolePid(1), "p2031");
    store()->setCurrentDiamond(250);
    panel_->openNewRuneHole();
    panel_->confirmOpenRuneHole();
    ASSERT_TRUE(awaitIdle());
    EXPECT_EQ(store()->getCurrentDiamond(), 150u);
    EXPECT_EQ(panel_->newRuneHolePrice(), 200);

    // A new list comes from the server: it kept both changes.
    panel_->loadRuneList();
    ASSERT_TRUE(awaitIdle());
    EXPECT_EQ(panel_->runeHolePid(1), "p2031");
    EXPECT_EQ(panel_->findEmptyRuneHole(), 2);
    EXPECT_EQ(panel_->packageRunePid(1), "p2031");
    EXPECT_EQ(json_integer_value(json_object_get(json_array_get(store()->getPackageRunes(), 1), "cnt")), 1);

    panel_->runeHoleClicked(panel_->getHoleButton(0), 0);
    panel_->runeMenuButtonClicked();
    panel_->confirmDestroyRune();
    ASSERT_TRUE(awaitIdle());
    EXPECT_EQ(panel_->runeHolePid(0), "");
    EXPECT_EQ(server_.handlerState("runes", "holes").find(R"("id":"p2021")"), std::string::npos);
    EXPECT_EQ(panel_->packageRunePid(0), "p2021");
    EXPECT_TRUE(stage_.errors().empty()) << stage_.errors().front();
}

TEST_F(ZRLaboratoryRoadTest, ResearchTopsUpAndRaisesTheCollectLevel)
{
    ASSERT_TRUE(startServer(ZR_TEST_FIXTURES "/road/game.json")) << "scripts/deps installs the test game server";
    json_t* technologies = json_pack("[{s:i, s:i}, {s:i}, {s:i}, {s:i}]", "level", 1, "per", 60, "level", 1, "level",
                                     2, "level", 1);
    store()->setMainTech(technologies);
    json_decref(technologies);
    store()->setMaxGoldStorage(100000);
    store()->setCurrentGold(100);
    store()->setCurrentDiamond(250);
    ASSERT_TRUE(openPanel());

    panel_->onApplyResearch(nullptr, 0);
    ASSERT_NE(panel_->getDialog(), nullptr);  // the top-up offer
    panel_->exchange(nullptr, 0);
    ASSERT_TRUE(pumpUntil([this] { return panel_->getDialog() != nullptr; }));  // the confirmation
    EXPECT_GE(store()->getCurrentGold(), 1600u);
    panel_->showResearchAnim();
    ASSERT_TRUE(awaitIdle());
    EXPECT_EQ(store()->getTechnologyLevelByType(MAIN_TECHNOLOGY_COLLECT), 2);
    // The next research starts at the next level's base chance of the rules data.
    EXPECT_EQ(server_.handlerState("technology", "main_tech").find(R"({"level":2,"per":82,"type":0})"), 1u);
    EXPECT_TRUE(stage_.errors().empty()) << stage_.errors().front();
}

TEST_F(ZRLaboratoryRoadTest, RefusedRunesAndFailedResearchChangeNothingTheyShouldNot)
{
    ASSERT_TRUE(startServer(ZR_TEST_FIXTURES "/laboratory/refusing_game.json"))
        << "scripts/deps installs the test game server";
    json_t* technologies = json_pack("[{s:i, s:i}, {s:i}, {s:i}, {s:i}]", "level", 3, "per", 100, "level", 1, "level",
                                     1, "level", 1);
    store()->setMainTech(technologies);
    json_decref(technologies);
    store()->setCurrentDiamond(1000);
    ASSERT_TRUE(openPanel());

    panel_->useRune(1);
    ASSERT_TRUE(awaitIdle());
    EXPECT_EQ(panel_->findEmptyRuneHole(), 1);
    panel_->closeDialog();
    panel_->openNewRuneHole();
    panel_->confirmOpenRuneHole();
    ASSERT_TRUE(awaitIdle());
    EXPECT_EQ(store()->getCurrentDiamond(), 1000u);
    EXPECT_EQ(panel_->newRuneHolePrice(), 100);
    panel_->closeDialog();

    // A failure keeps the level; the next research lowers it.
    const int levels[] = {3, 2};
    for (const int level : levels) {
        panel_->showResearchAnim();
        ASSERT_TRUE(awaitIdle());
        EXPECT_EQ(store()->getTechnologyLevelByType(MAIN_TECHNOLOGY_COLLECT), level);
        panel_->closeDialog();
    }
}

} // namespace
