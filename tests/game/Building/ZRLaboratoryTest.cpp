/*
 * Follows a laboratory's research from the press in its panel, through the confirmation, the
 * checks and the charge, to the countdown or gem finish that raises the troop level in the store.
 * The fixture builds a map scene with the popup layer on it, and laboratory() reads a building
 * from a JSON record and puts it on that map. Scene state and troop levels have to be set before
 * that call, since the loaded research depends on them. Results are read back from the shared
 * store, the queued requests, the toasts and the panel's own nodes.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <memory>
#include <string>
#include <vector>

#include "Building/ZRLaboratory.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Scene/ZRMapScene.h"
#include "UI/Buildings/ZRLaboratoryProperty.h"
#include "UI/Buildings/ZRSoldierPanel.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRProgress.h"
#include "Widget/ZRTroopItem.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/label/LabelTTF.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/PanelStatistics.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/TestStage.h"
#include "tests/support/ToastRecorder.h"
#include "tests/support/TroopLevels.h"

namespace {

// tests/fixtures/laboratory: kind 1 researches level 2 in 2 h for 1000 elixir, level 3 in no
// time for 500 crystal and level 4 in 3 h for 5000 elixir from laboratory level 3; kind 2 has
// one research, level 2 in 1 h for 300 crystal. The other kinds are the shipped ones.
constexpr ZR_ROLE_TYPE kInfantry = ZR_ROLE_INFANTRY;
// Kinds count from 1: infantry is kind 1 and musketeer kind 2. Their levels are therefore the
// first and second number given to setTroopLevels, and their tech names are s01 and s02.
constexpr ZR_ROLE_TYPE kMusketeer = ZR_ROLE_MUSKETEER;
constexpr int kLabId = 77;

// Tells a greyed item by its shader: the fragment source has to contain these luminance weights in
// exactly this spelling. A null sprite, or one without a shader program, counts as not grey.
bool isGrey(const eng::Sprite* sprite)
{
    const eng::ShaderProgram* program = sprite ? sprite->getShaderProgram() : nullptr;
    return program && program->fragmentSource().find("0.299, 0.587, 0.114") != std::string::npos;
}

class ZRLaboratoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {ZR_TEST_FIXTURES "/laboratory", "ZRConfig", "android-img"});
        // The store outlives each test, so it is reset here and again in TearDown.
        store()->reset();
        store()->setMainTech(nullptr);
        store()->setGuideStep(100);
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist", "building1.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        // The panels ask for these frames by name; blank ones of 40 by 40 are enough, as no test
        // looks at the picture.
        addFrame("icon_gem_b.png");
        for (int kind = 1; kind <= 10; ++kind)
            addFrame("soldier_s" + std::to_string(kind) + ".png");
        scene_.reset(ZRMapScene::create());
        // Home is the default because research counts down and can be started there. A test about
        // a visit changes the state before it makes its laboratory.
        scene_->setSceneState(ZR_MAP_SCENE_STATE_HOME);
        scene_->initial();
        eng::Director::getInstance()->runWithScene(scene_.get());
        popups_ = ZRPopupPanelLayer::getInstance();
        // The scene holds the popup layer as its child, so popups_ can be a plain pointer. The
        // high order keeps the panels above the map.
        scene_->addChild(popups_, 100);
        setTroopLevels({1, 1});
        dropQueuedRequests();
    }

    void TearDown() override
    {
        // lab_ still holds the last laboratory after a test has taken it off the map. The check
        // for a scene keeps it from being removed a second time.
        if (lab_ && lab_->getScene())
            scene_->removeMapObject(lab_.get());
        lab_.reset();
        scene_.reset();
        dropQueuedRequests();
        store()->reset();
        store()->setMainTech(nullptr);
        TestStage::close();
    }

    static ZRResourcesManager* store() { return ZRResourcesManager::getInstance(); }

    static void addFrame(const std::string& name) { TestStage::addBlankFrame(name, 40, 40); }

    // The list is indexed from 0, so kind 1 is at index 0. An entry that is not an integer gives
    // -1, which matches no expected level.
    static int troopLevel(ZR_ROLE_TYPE kind)
    {
        const auto* level = dynamic_cast<const eng::Integer*>(store()->getTroopsLevel()->objectAtIndex(kind - 1));
        return level ? level->value() : -1;
    }

    // The store uses other words: elixir is its energy, crystal its quartz and gems its diamonds.
    // The capacity limits elixir only.
    static void wallet(unsigned elixir, unsigned capacity, unsigned crystal, unsigned gems)
    {
        store()->setMaxEnergyStorage(capacity);
        store()->setCurrentEnergy(elixir);
        store()->setCurrentQuartz(crystal);
        store()->setCurrentDiamond(gems);
    }

    // Gives each request as its route, a space and its body, in the order they were queued. The
    // queue is emptied by this, so a second call returns only what was sent since.
    static std::vector<std::string> sentRoutesAndBodies()
    {
        std::vector<std::string> sent;
        for (const std::unique_ptr<ZRRequest>& request : takeQueuedRequests())
            sent.push_back(std::string(request->getRoute()) + " " + requestBody(*request));
        return sent;
    }

    // The seconds are the length of each frame, not of the whole: step(1.0f, 3) runs three frames
    // of one second, which is three ticks of the research clock.
    static void step(float seconds, int frames = 1)
    {
        for (int frame = 0; frame < frames; ++frame)
            eng::Director::getInstance()->stepFrame(seconds);
    }

    // A laboratory of that level read from a record (extra keys after "state"), on the map.
    ZRLaboratory* laboratory(int level, const std::string& extra = R"("state": 0)")
    {
        // The configuration goes in first through init, then the scene, then the saved record. The
        // reload at the end uses the scene's state, so the object is shown as it would be on that
        // kind of map.
        ZRLaboratory* lab = ZRLaboratory::createLaboratory();
        lab->init(ZRMapBuildingFactory::getBuildingConfigByType(ZR_BUILDING_LABORATORY), level);
        lab->setScene(scene_.get());
        // The extra text is pasted in as raw JSON members, so it must be complete pairs without
        // braces, such as "state": 5, "tech": "s01", "rest_time": 60.
        json_t* record = parseJson(R"({"id": 77, "kind": 502, "x": 10, "y": 10, "level": )" + std::to_string(level) +
                               ", " + extra + "}");
        lab->initData(*record);
        json_decref(record);
        scene_->addMapObject(lab);
        // The fixture's own reference keeps the laboratory alive over stepped frames and after its
        // removal from the map. A new call replaces the laboratory of the previous case.
        lab_.reset(lab);
        lab->reload(scene_->getSceneState());
        return lab;
    }

    // Opens the research panel as the popup manager shows it.
    eng::Layer* openResearchPanel(ZRLaboratory* lab)
    {
        // The layer handed to the popup manager comes from the create call, but the tests get the
        // laboratory's own pointer to the panel, since that is where the troop items and the
        // upgrading area are children.
        eng::Layer* panel = lab->onCreateExperimentPanel();
        EXPECT_NE(panel, nullptr);
        popups_->showBuildingPanel(panel);
        return lab->getExperimentPanel();
    }

    // The confirmation's button of a kind, as the soldier panel tags it.
    static eng::RetainPtr<ZRButton> confirmButton(ZR_ROLE_TYPE kind)
    {
        // soldierUpgrade learns the kind from its sender's tag, so a bare button with the right
        // tag can stand for the real one. The RetainPtr keeps the button alive for the call.
        ZRButton* button = ZRButton::createWithImage("button_confirm.png");
        button->setTag(kind);
        return eng::RetainPtr<ZRButton>(button);
    }

    // 1 means the research panel alone, 2 that a confirmation lies on top of it.
    unsigned panelCount() const { return popups_->getPanelLayer()->getChildrenCount(); }

    // -1 means there is no progress bar, which keeps that case apart from a bar at 0 percent.
    static float barPercent(const ZRLaboratory& lab)
    {
        const auto* bar = dynamic_cast<const ZRProgress*>(lab.getTopNode()->getChildByTag(ZR_MAP_BUILDING_UI_TAG_PROGRESS));
        return bar ? bar->getPercentage() : -1.0f;
    }

    // Lists the labels that are direct children of the area, in child order. The gem price sits
    // inside the button, so it is not among them. The research panel has to be open.
    static std::vector<std::string> areaTexts(const ZRLaboratory& lab)
    {
        std::vector<std::string> texts;
        const eng::Node* area = lab.getExperimentPanel()->getChildByTag(ZRLaboratory::kUpgradingAreaTag);
        for (const eng::Node* child : area->getChildren()) {
            if (const auto* label = dynamic_cast<const eng::LabelTTF*>(child))
                texts.push_back(label->getString());
        }
        return texts;
    }

    // Reads the price from the first button in the area. Without a button or a price label the
    // result is empty, so it never equals a number.
    static std::string gemPrice(const ZRLaboratory& lab)
    {
        const eng::Node* area = lab.getExperimentPanel()->getChildByTag(ZRLaboratory::kUpgradingAreaTag);
        for (const eng::Node* child : area->getChildren()) {
            if (const auto* button = dynamic_cast<const ZRButton*>(child)) {
                const auto* price = dynamic_cast<const eng::LabelTTF*>(button->getChildByTag(ZRLaboratory::kGemPriceTag));
                return price ? price->getString() : "";
            }
        }
        return "";
    }

    eng::RetainPtr<ZRMapScene> scene_;
    eng::RetainPtr<ZRLaboratory> lab_;
    ZRPopupPanelLayer* popups_ = nullptr;
    ToastRecorder toasts_;
};

// The list of levels holds the present ones, and the research is for the level after. Infantry at
// level 1 pays 1000 of 5000 elixir and keeps 4000; at level 2 it pays 500 of 900 crystal and keeps
// 400. The resource that is not asked for stays untouched.
TEST_F(ZRLaboratoryTest, AResearchTakesTheNextLevelsHoursAndChargesItsResource)
{
    struct Case {
        const char* name;
        ZR_ROLE_TYPE kind;
        std::vector<int> levels;
        int seconds;
        unsigned elixirLeft;
        unsigned crystalLeft;
        const char* tech;
    };
    const Case cases[] = {
        {"level 2 for elixir", kInfantry, {1, 1}, 2 * 3600, 4000, 900, "s01"},
        {"level 3 for crystal in no time", kInfantry, {2, 1}, 0, 5000, 400, "s01"},
        {"another kind for crystal", kMusketeer, {1, 1}, 3600, 5000, 600, "s02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTroopLevels(c.levels);
        wallet(5000, 10000, 900, 0);
        ZRLaboratory* lab = laboratory(1);
        openResearchPanel(lab);
        // The item's tag names the kind, as the button's tag does in the next step. This press
        // only opens the confirmation; nothing is charged until soldierUpgrade.
        lab->onExperimentApply(lab->getExperimentPanel()->getChildByTag(c.kind), 1);
        ASSERT_EQ(panelCount(), 2u);
        lab->soldierUpgrade(confirmButton(c.kind).get(), 0);

        EXPECT_EQ(panelCount(), 1u) << "the confirmation goes, the research panel stays";
        // This holds for the research of 0 seconds too: the start leaves it running, and no frame
        // is stepped here that could finish it.
        EXPECT_EQ(lab->getBuildingState(), ZR_MAP_BUILDING_STATE_RESEARCHING);
        EXPECT_EQ(lab->getResearchKind(), c.kind);
        EXPECT_EQ(lab->getRemainingTime(), c.seconds);
        EXPECT_EQ(lab->getResearchTotal(), c.seconds);
        EXPECT_EQ(store()->getCurrentEnergy(), c.elixirLeft);
        EXPECT_EQ(store()->getCurrentQuartz(), c.crystalLeft);
        EXPECT_TRUE(toasts_.toasts().empty());
        std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_STREQ(sent[0]->getRoute(), "building.buildHandler.research");
        EXPECT_EQ(requestBody(*sent[0]), std::string(R"({"bid":77,"tech":")") + c.tech + R"("})");
        // The item in the open panel turns grey at once, as no second research can start beside
        // the running one.
        EXPECT_TRUE(isGrey(dynamic_cast<ZRTroopItem*>(lab->getExperimentPanel()->getChildByTag(c.kind))->getBackground()));
        popups_->closeBuildingPanel();
        // Closing the panel has to clear the laboratory's pointer to it, or the laboratory would
        // go on updating a panel that is gone.
        EXPECT_EQ(lab->getExperimentPanel(), nullptr);
        scene_->removeMapObject(lab);
    }
}

TEST_F(ZRLaboratoryTest, TheResearchReplyGivesTheStoreItsPlayerOnlyOnSuccess)
{
    wallet(5000, 10000, 0, 0);
    ZRLaboratory* lab = laboratory(1);
    lab->soldierUpgrade(confirmButton(kInfantry).get(), 0);
    for (const char* reply : {R"({"code": 500, "player": {"elixir": 10}})", R"({"code": 200, "player": {"elixir": 3000}})"}) {
        SCOPED_TRACE(reply);
        // Each pass commits again to get a new request with its own response. In the first pass
        // the queue also holds the request of the soldierUpgrade above, so the last one is taken.
        lab->commitSoldierUpgrade(kInfantry, 7200);
        std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
        ASSERT_FALSE(sent.empty());
        ASSERT_NE(sent.back()->getResponse(), nullptr);
        json_t* body = parseJson(reply);
        sent.back()->getResponse()->setData(body);
        // The test's reference is dropped before deliver reads the body, so the response has to
        // hold one of its own.
        json_decref(body);
        sent.back()->getResponse()->deliver();
        EXPECT_EQ(lab->getBuildingState(), ZR_MAP_BUILDING_STATE_RESEARCHING);
    }
    EXPECT_EQ(store()->getCurrentEnergy(), 3000u);
}

// Each case also breaks a later rule, or sits one unit below a limit, so the toast shows which
// check came first. Infantry at level 3 needs laboratory level 3, yet a running research is
// reported before that. A capacity of 999 can never hold the 1000 elixir, so gems are not offered;
// 999 elixir with room for 1000 opens the dialog.
TEST_F(ZRLaboratoryTest, ChecksRefuseInTheirOrderAndShortElixirAsksForGems)
{
    struct Case {
        const char* name;
        int labLevel;
        std::vector<int> levels;
        ZR_ROLE_TYPE kind;
        bool researching;
        unsigned elixir, capacity, crystal;
        const char* toast;  // null: no toast
        bool dialog;
    };
    const Case cases[] = {
        {"a running research before the laboratory level", 1, {3, 1}, kInfantry, true, 9000, 9000, 0,
         "实验室正在使用中", false},
        {"laboratory level before the elixir", 1, {3, 1}, kInfantry, false, 0, 0, 0, "实验室等级不够,升级失败", false},
        {"crystal short", 1, {1, 1}, kMusketeer, false, 9000, 9000, 299, "水晶不足，无法完成升级。", false},
        {"storage too small, with gems to spare", 1, {1, 1}, kInfantry, false, 0, 999, 0, "圣水池容量不足,升级失败",
         false},
        {"elixir short asks, no toast", 1, {1, 1}, kInfantry, false, 999, 1000, 0, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toasts_.clear();
        setTroopLevels(c.levels);
        // A full wallet lets the other research start in the first case. The case's own amounts
        // are set after it, so the start cannot alter what the checks compare.
        wallet(5000, 10000, 5000, 500);
        ZRLaboratory* lab = laboratory(c.labLevel);
        if (c.researching)
            lab->commitSoldierUpgrade(kMusketeer, 3600);
        dropQueuedRequests();
        wallet(c.elixir, c.capacity, c.crystal, 500);
        // Taken after the other research has started, so the comparison covers a running research
        // as well as an idle laboratory.
        const int stateBefore = lab->getBuildingState();
        const int totalBefore = lab->getResearchTotal();
        lab->soldierUpgrade(confirmButton(c.kind).get(), 0);

        EXPECT_EQ(toasts_.toasts(), c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
        EXPECT_EQ(popups_->getState() == ZRPopupPanelLayer::STATE_DIALOG, c.dialog);
        EXPECT_EQ(lab->getBuildingState(), stateBefore);
        // A refusal leaves the running research as it was.
        EXPECT_EQ(lab->getResearchTotal(), totalBefore);
        EXPECT_EQ(store()->getCurrentEnergy(), c.elixir);
        EXPECT_EQ(store()->getCurrentQuartz(), c.crystal);
        EXPECT_TRUE(takeQueuedRequests().empty());
        // The popup layer serves all cases, so an open dialog would be taken for the next case's.
        popups_->hideDialog();
        scene_->removeMapObject(lab);
    }
}

// Elixir and capacity are both 0, which would stop an elixir research. The 300 crystal are exactly
// the price, so an equal amount is enough and 0 remain.
TEST_F(ZRLaboratoryTest, ACrystalResearchNeverLooksAtTheElixirStorage)
{
    wallet(0, 0, 300, 0);
    ZRLaboratory* lab = laboratory(1);
    lab->soldierUpgrade(confirmButton(kMusketeer).get(), 0);
    EXPECT_TRUE(toasts_.toasts().empty());
    EXPECT_EQ(lab->getResearchKind(), kMusketeer);
    EXPECT_EQ(store()->getCurrentQuartz(), 0u);
}

TEST_F(ZRLaboratoryTest, BuyingTheMissingElixirSendsTheFullCostAndStartsWithoutLocalCharges)
{
    ZRLaboratory* lab = laboratory(1);
    // Gems are needed for the missing 600 elixir only, not for the full 1000.
    const int gemsForTheShortfall = ZRResourcesManager::conversionEnergyToDiamond(1000 - 400);
    struct Case {
        unsigned gems;
        bool starts;
    };
    // One gem too few comes first, because both cases use the same laboratory and a started
    // research would leave it busy for the second.
    for (const Case c : {Case{static_cast<unsigned>(gemsForTheShortfall - 1), false},
                         Case{static_cast<unsigned>(gemsForTheShortfall), true}}) {
        SCOPED_TRACE(c.gems);
        toasts_.clear();
        wallet(400, 1000, 0, c.gems);
        // The new object starts with one reference and the RetainPtr adds another; release drops
        // the first, which leaves the RetainPtr as its owner.
        eng::RetainPtr<ZRLaboratory::PendingResearch> pending(new ZRLaboratory::PendingResearch(kInfantry, 1000, 7200));
        pending->release();
        lab->confirmUseGemChangeWater(nullptr, pending.get());
        EXPECT_EQ(lab->getResearchKind(), c.starts ? kInfantry : ZRLaboratory::kIdleKind);
        EXPECT_EQ(toasts_.toasts(), c.starts ? std::vector<std::string>{} : std::vector<std::string>{"宝石不足"});
        EXPECT_EQ(store()->getCurrentEnergy(), 400u);
        EXPECT_EQ(store()->getCurrentDiamond(), c.gems);
        // The first request names the amount of elixir to reach, 1000, not the 600 that are
        // missing. It has to come before the research that spends it. Elixir and gems in the store
        // stay as they were.
        const std::vector<std::string> expected =
            c.starts ? std::vector<std::string>{R"(player.playerHandler.reachTo {"cnt":1000,"type":"elixir"})",
                                                R"(building.buildHandler.research {"bid":77,"tech":"s01"})"}
                     : std::vector<std::string>{};
        EXPECT_EQ(sentRoutesAndBodies(), expected);
    }
    EXPECT_EQ(lab->getRemainingTime(), 7200);
}

// The record gives only the time left. The total is looked up from the tech's kind and its present
// level plus one: infantry at level 1 is on its way to level 2, which takes 7200 s. With 1800 s
// left, 5400 of 7200 are done, so the bar shows 75 percent.
TEST_F(ZRLaboratoryTest, AReloadedResearchTakesItsTotalFromTheLevelBeingResearched)
{
    struct Case {
        std::vector<int> levels;
        int rest;
        int total;
        float percent;
    };
    const Case cases[] = {
        {{1, 1}, 1800, 7200, 75.0f},
        {{1, 1}, 7200, 7200, 0.0f},
        // Level 3 takes no time: the bar starts empty.
        {{2, 1}, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        setTroopLevels(c.levels);
        ZRLaboratory* lab =
            laboratory(1, R"("state": 5, "tech": "s01", "rest_time": )" + std::to_string(c.rest));
        EXPECT_EQ(lab->getResearchKind(), kInfantry);
        EXPECT_EQ(lab->getRemainingTime(), c.rest);
        EXPECT_EQ(lab->getResearchTotal(), c.total);
        EXPECT_FLOAT_EQ(barPercent(*lab), c.percent);
        scene_->removeMapObject(lab);
    }
}

// On a visit the kind is still read from the record, but the 50 seconds are not taken over, no bar
// is shown and the menu has no research entry. The scene's state is changed before the laboratory
// is loaded.
TEST_F(ZRLaboratoryTest, OnlyTheOwnBaseCountsAResearchDown)
{
    scene_->setSceneState(ZR_MAP_SCENE_STATE_VISIT);
    ZRLaboratory* lab = laboratory(1, R"("state": 5, "tech": "s02", "rest_time": 50)");
    EXPECT_EQ(lab->getResearchKind(), kMusketeer);
    EXPECT_EQ(lab->getRemainingTime(), 0);
    EXPECT_FALSE(lab->hasProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS));
    EXPECT_EQ(lab->onCreateBuildingMenu() & ZR_BUILDING_MENU_RESEARCH, 0);
}

TEST_F(ZRLaboratoryTest, ATickOfOneSecondFinishesTheLastSecondAndRaisesTheLevelWithOrWithoutThePanel)
{
    for (const bool panelOpen : {false, true}) {
        SCOPED_TRACE(panelOpen ? "panel open" : "panel closed");
        // Set again in each pass, since the first pass raises infantry to level 2.
        setTroopLevels({1, 1});
        eng::Dictionary* entry = eng::Dictionary::create();
        entry->setObject(eng::Integer::create(1), "level");
        // The army keeps its own entry for a kind, under the kind's number as text. A finished
        // research has to raise the level there as well as in the list of troop levels.
        store()->getArmy()->setObject(entry, "1");
        ZRLaboratory* lab = laboratory(2, R"("state": 5, "tech": "s01", "rest_time": 2)");
        if (panelOpen)
            openResearchPanel(lab);
        // A frame of no length goes first, so that each one-second frame after it counts as a full
        // tick.
        step(0.0f);
        step(1.0f);
        EXPECT_EQ(lab->getRemainingTime(), 1);
        EXPECT_EQ(troopLevel(kInfantry), 1);
        // The tick that brings the time from 1 to 0 also ends the research; there is no further
        // tick at zero.
        step(1.0f);
        EXPECT_EQ(lab->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
        EXPECT_EQ(lab->getResearchKind(), ZRLaboratory::kIdleKind);
        EXPECT_EQ(lab->getRemainingTime(), 0);
        EXPECT_EQ(troopLevel(kInfantry), 2);
        EXPECT_EQ(troopLevel(kMusketeer), 1);
        EXPECT_EQ(static_cast<const eng::Integer*>(entry->objectForKey("level"))->value(), 2);
        EXPECT_FALSE(lab->hasProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS));
        EXPECT_EQ(lab->getTopNode()->getChildByTag(ZR_MAP_BUILDING_UI_TAG_COUNTDOWN), nullptr);
        if (panelOpen) {
            // The idle area is back to its single hint. A running research would show two labels
            // here.
            EXPECT_EQ(areaTexts(*lab), std::vector<std::string>{"请选择要升级的兵种"});
            // The item reads the new level: the next research is level 3's, for crystal.
            auto* item = dynamic_cast<ZRTroopItem*>(lab->getExperimentPanel()->getChildByTag(kInfantry));
            ASSERT_NE(item, nullptr);
            // The refreshed item has to keep its tag and its pointer to the laboratory, because a
            // press on it finds the kind and the receiver through them.
            EXPECT_EQ(item->getTag(), kInfantry);
            EXPECT_EQ(item->getUserData(), lab);
            EXPECT_EQ(item->getInfoBtn()->getTag(), kInfantry);
            EXPECT_FALSE(isGrey(item->getBackground()));
            popups_->closeBuildingPanel();
        }
        // The clock stopped: later ticks change nothing.
        step(1.0f, 3);
        EXPECT_EQ(troopLevel(kInfantry), 2);
        scene_->removeMapObject(lab);
        store()->getArmy()->removeAllObjects();
    }
}

TEST_F(ZRLaboratoryTest, TheGemFinishCompletesForThePriceOfTheTimeLeft)
{
    // The price is worked out for the full 3600 s, the time left when the panel opens. One gem
    // less than this has to fail, and exactly this many has to pay.
    const int price = ZRResourcesManager::conversionTimeToDiamond(3600);
    for (const unsigned gems : {static_cast<unsigned>(price - 1), static_cast<unsigned>(price)}) {
        SCOPED_TRACE(gems);
        toasts_.clear();
        setTroopLevels({1, 1});
        wallet(0, 0, 0, gems);
        ZRLaboratory* lab = laboratory(1, R"("state": 5, "tech": "s02", "rest_time": 3600)");
        openResearchPanel(lab);
        EXPECT_EQ(gemPrice(*lab), std::to_string(price));
        // The price on the button stays as it was computed for the area.
        step(0.0f);
        // Two ticks leave 3598 s on the clock while the area is not built again.
        step(1.0f, 2);
        EXPECT_EQ(gemPrice(*lab), std::to_string(price));
        lab->onQuickFinishBtnClick(nullptr, 0);
        const bool paid = gems >= static_cast<unsigned>(price);
        EXPECT_EQ(toasts_.toasts(), paid ? std::vector<std::string>{} : std::vector<std::string>{"宝石不足"});
        EXPECT_EQ(troopLevel(kMusketeer), paid ? 2 : 1);
        // The time left went on: 3598 s still cost the price of 3600.
        EXPECT_EQ(store()->getCurrentDiamond(), paid ? 0u : gems);
        // The request names only the building, and a refused finish sends nothing.
        EXPECT_EQ(sentRoutesAndBodies(),
                  paid ? std::vector<std::string>{R"(building.buildHandler.finishByGem {"bid":77})"}
                       : std::vector<std::string>{});
        popups_->closeBuildingPanel();
        scene_->removeMapObject(lab);
    }
}

// Kind 2 has a single research, so level 2 is its top. The press gives a toast and leaves the
// research panel alone, while kind 1 at level 1 still gets its confirmation.
TEST_F(ZRLaboratoryTest, AKindAtItsTopLevelOpensNoConfirmation)
{
    setTroopLevels({1, 2});
    ZRLaboratory* lab = laboratory(1);
    eng::Layer* content = openResearchPanel(lab);
    lab->onExperimentApply(content->getChildByTag(kMusketeer), 1);
    EXPECT_EQ(toasts_.toasts(), std::vector<std::string>{"已经是最高等级了"});
    EXPECT_EQ(panelCount(), 1u);
    lab->onExperimentApply(content->getChildByTag(kInfantry), 1);
    ASSERT_EQ(panelCount(), 2u);
    // The newest panel is the last child of the panel layer, so the confirmation is found at the
    // back.
    auto* confirmation = dynamic_cast<ZRSoldierPanel*>(popups_->getPanelLayer()->getChildren().back());
    ASSERT_NE(confirmation, nullptr);
    EXPECT_TRUE(confirmation->getUpgrade());
    EXPECT_EQ(confirmation->getSoldier(), kInfantry);
    ASSERT_NE(confirmation->getConfirmBtn(), nullptr);
    // The real button carries the kind as its tag, which is what confirmButton copies for the
    // other tests.
    EXPECT_EQ(confirmation->getConfirmBtn()->getTag(), kInfantry);
}

TEST_F(ZRLaboratoryTest, ThePanelListsTenKindsAndGreysThoseTheLaboratoryCannotResearch)
{
    // All ten kinds get a level here, with kind 1 at 3 so that its next research asks for more
    // than the laboratory's level 2.
    setTroopLevels({3, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    ZRLaboratory* lab = laboratory(2);
    eng::Layer* content = openResearchPanel(lab);
    for (int kind = 1; kind <= 10; ++kind) {
        SCOPED_TRACE(kind);
        auto* item = dynamic_cast<ZRTroopItem*>(content->getChildByTag(kind));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getUserData(), lab);
        // Kind 1's level 4 needs laboratory level 3; the shipped kinds 3 to 10 need 3 for level 2.
        EXPECT_EQ(isGrey(item->getBackground()), kind != kMusketeer);
    }
    // Two rows of five.
    EXPECT_FLOAT_EQ(content->getChildByTag(1)->getPosition().y, content->getChildByTag(5)->getPosition().y);
    // Kind 6 starts the second row: lower than kind 1 and at the same x.
    EXPECT_LT(content->getChildByTag(6)->getPosition().y, content->getChildByTag(1)->getPosition().y);
    EXPECT_FLOAT_EQ(content->getChildByTag(6)->getPosition().x, content->getChildByTag(1)->getPosition().x);
    EXPECT_EQ(areaTexts(*lab), std::vector<std::string>{"请选择要升级的兵种"});

    wallet(0, 0, 300, 0);
    lab->onExperimentApply(content->getChildByTag(kMusketeer), 1);
    lab->soldierUpgrade(confirmButton(kMusketeer).get(), 0);
    // The open panel is updated in place, so the pointer taken before the research started is
    // still the laboratory's panel.
    ASSERT_EQ(lab->getExperimentPanel(), content);
    EXPECT_EQ(areaTexts(*lab), (std::vector<std::string>{"总时间", "快速完成"}));
    EXPECT_EQ(gemPrice(*lab), std::to_string(ZRResourcesManager::conversionTimeToDiamond(3600)));
    // This was the one item that was not grey; its own running research greys it now.
    EXPECT_TRUE(isGrey(dynamic_cast<ZRTroopItem*>(content->getChildByTag(kMusketeer))->getBackground()));
}

TEST_F(ZRLaboratoryTest, AResearchPressHeldWhileTheLaboratoryGoesCallsItNoMore)
{
    ZRLaboratory* lab = laboratory(2);
    eng::Layer* content = openResearchPanel(lab);
    auto* item = dynamic_cast<ZRTroopItem*>(content->getChildByTag(kMusketeer));
    ASSERT_NE(item, nullptr);
    const eng::Size& size = item->getContentSize();
    // Touches are given in world coordinates, so the middle of the item is converted from its own
    // space.
    const eng::Point at = item->convertToWorldSpace(eng::Point(size.width / 2, size.height / 2));
    eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
    touches.touchesBegan({1}, {at});
    // A held press repeats: four frames of 0.05 s are long enough for the item to have called the
    // laboratory at least once.
    step(0.05f, 4);
    ASSERT_GT(item->getApplyCount(), 0);
    // The count is taken while the press is held, so panels opened by the repeats do not matter,
    // only those opened after the laboratory has gone.
    const unsigned panels = panelCount();

    // The laboratory leaves with its map while its research panel is still open.
    scene_->removeMapObject(lab);
    // Gives up the fixture's reference, so the laboratory is not kept alive for the end of the
    // touch. The item is still in the open panel and must not call through its old pointer.
    lab_.reset();
    touches.touchesEnded({1}, {at});
    EXPECT_EQ(panelCount(), panels);
    EXPECT_TRUE(sentRoutesAndBodies().empty());
}

// A running research keeps the menu entry but takes the badge away, and an upgrade takes away
// both. In the records state 0 is idle, 2 upgrading and 5 researching.
TEST_F(ZRLaboratoryTest, TheMenuOffersResearchAndTheBadgeShowsOnlyWhileIdleAtHome)
{
    struct Case {
        const char* name;
        ZR_MAP_SCENE_STATE scene;
        const char* state;
        bool research;
        bool badge;
    };
    const Case cases[] = {
        {"idle at home", ZR_MAP_SCENE_STATE_HOME, R"("state": 0)", true, true},
        {"researching at home", ZR_MAP_SCENE_STATE_HOME, R"("state": 5, "tech": "s01", "rest_time": 60)", true, false},
        {"upgrading at home", ZR_MAP_SCENE_STATE_HOME, R"("state": 2, "rest_time": 60)", false, false},
        {"idle on a visit", ZR_MAP_SCENE_STATE_VISIT, R"("state": 0)", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene_->setSceneState(c.scene);
        ZRLaboratory* lab = laboratory(1, c.state);
        lab->showBuildingState();
        EXPECT_EQ((lab->onCreateBuildingMenu() & ZR_BUILDING_MENU_RESEARCH) != 0, c.research);
        const eng::Node* badge = lab->getTopNode()->getChildByTag(ZR_MAP_BUILDING_UI_TAG_STATE_ICON);
        // Ends the test on a mismatch, since the lines below read the badge's children when it is
        // there.
        ASSERT_EQ(badge != nullptr, c.badge);
        if (badge) {
            ASSERT_EQ(badge->getChildrenCount(), 2u);
            EXPECT_EQ(dynamic_cast<const eng::LabelTTF*>(badge->getChildren().back())->getString(), "训练");
        }
        scene_->removeMapObject(lab);
    }
}

// The information panel shows the present value alone, while the upgrade confirmation adds the
// gain: 540 - 460 gives 460+80. Both panels come from one laboratory through a pointer to the
// method that makes them.
TEST_F(ZRLaboratoryTest, ItsPanelsHoldTheStatisticsOfTheCurrentOrTheNextLevel)
{
    // Level 1 of the shipped laboratory has 460 hit points, level 2 has 540.
    struct Case {
        const char* name;
        ZRMediumBasePanel* (ZRLaboratory::*make)();
        const char* hitPoints;
    };
    const Case cases[] = {
        {"information", &ZRLaboratory::onCreateInfoPanel, "生命：460"},
        {"upgrade confirmation", &ZRLaboratory::onCreateUpdateConfirmPanel, "生命：460+80"},
    };
    ZRLaboratory* lab = laboratory(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZRMediumBasePanel* panel = (lab->*c.make)();
        ASSERT_NE(panel, nullptr);
        const std::vector<const ZRLaboratoryProperty*> blocks = statisticsBlocksIn<ZRLaboratoryProperty>(*panel);
        // Exactly one block is expected, so a panel that adds its statistics twice fails here
        // before the block is read.
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0]->getPosition(), statisticsPlaceIn(*panel));
        EXPECT_EQ(statisticsRow(*blocks[0], "生命："), c.hitPoints);
    }
}

// Three ticks would be more than enough to finish the 2 seconds left, so an unchanged time and
// level show that removal from the map stopped the clock. The laboratory can still be read because
// lab_ holds it.
TEST_F(ZRLaboratoryTest, ClearingUpStopsTheClock)
{
    ZRLaboratory* lab = laboratory(1, R"("state": 5, "tech": "s01", "rest_time": 2)");
    scene_->removeMapObject(lab);
    step(0.0f);
    step(1.0f, 3);
    EXPECT_EQ(lab->getRemainingTime(), 2);
    EXPECT_EQ(troopLevel(kInfantry), 1);
}

} // namespace
