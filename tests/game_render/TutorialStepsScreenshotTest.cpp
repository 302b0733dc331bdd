#include <gtest/gtest.h>

#include <jansson.h>

#include <algorithm>
#include <functional>
#include <string>

#include "Activity/ZRBattleActivity.h"
#include "Activity/ZRHomeActivity.h"
#include "Building/ZRMapBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapObjectManager.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRRoleConfigCache.h"
#include "Scene/ZRHomeScene.h"
#include "UI/Battle/BattleUILayer.h"
#include "UI/Battle/ZRBattleUnitBarCell.h"
#include "UI/Home/HomeUILayer.h"
#include "UI/Kit/UILayer.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Store/ZRHallShopLayer.h"
#include "UI/Store/ZRHallShopTableItemLayer.h"
#include "UI/Tutorial/ZRGuideDialog.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "Widget/ZRButton.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/ScreenshotStage.h"

namespace {

using eng::Director;

constexpr int FrameWidth = ScreenshotStage::Width;
constexpr int FrameHeight = ScreenshotStage::Height;
constexpr int kHall = 0x10101;
constexpr int kBarracks = 0x10102;
// The first campaign level's node: its battle lends the tutorial's troops.
constexpr int kFirstLevelNode = 100;

ZRGuideManager* guide()
{
    return ZRGuideManager::getInstance();
}

ZRGuideDialog* dialog()
{
    return guide()->getDialogLayer();
}

// A rectangle of frame pixels, y down from the top.
struct Region {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    Region clipped() const
    {
        const int right = std::min(left + width, FrameWidth);
        const int bottom = std::min(top + height, FrameHeight);
        const int x = std::max(left, 0);
        const int y = std::max(top, 0);
        return {x, y, std::max(right - x, 0), std::max(bottom - y, 0)};
    }
    Region shrunk(int by) const { return {left + by, top + by, width - 2 * by, height - 2 * by}; }
    Region above(int gap, int tall) const { return {left, top - gap - tall, width, tall}; }
    bool empty() const { return width <= 0 || height <= 0; }
};

// Where a design-point rectangle falls in the frame.
Region regionOf(const eng::Rect& rect)
{
    return Region{static_cast<int>(rect.origin.x), FrameHeight - static_cast<int>(rect.origin.y + rect.size.height),
                  static_cast<int>(rect.size.width), static_cast<int>(rect.size.height)}
        .clipped();
}

// The node's box in the frame (the design size is the frame's).
Region regionOf(const eng::Node& node)
{
    const eng::Size size = node.getContentSize();
    const eng::Point low = node.convertToWorldSpace(eng::Point(0, 0));
    const eng::Point high = node.convertToWorldSpace(eng::Point(size.width, size.height));
    return regionOf(eng::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                              std::abs(high.y - low.y)));
}

double changed(const ScreenshotPicture& a, const ScreenshotPicture& b, const Region& region)
{
    const Region inside = region.clipped();
    return inside.empty() ? 0 : differingShare(a, b, inside.left, inside.top, inside.width, inside.height);
}

// Mean of the colour channels over the region.
double brightness(const ScreenshotPicture& picture, const Region& region)
{
    const Region inside = region.clipped();
    double sum = 0;
    for (int y = inside.top; y < inside.top + inside.height; ++y) {
        for (int x = inside.left; x < inside.left + inside.width; ++x) {
            const std::size_t index = (static_cast<std::size_t>(y) * FrameWidth + static_cast<std::size_t>(x)) * 4;
            sum += picture.rgba[index] + picture.rgba[index + 1] + picture.rgba[index + 2];
        }
    }
    const double pixels = static_cast<double>(inside.width) * inside.height * 3;
    return pixels > 0 ? sum / pixels : 0;
}

// One step of the tutorial as drawn, the same screen with the tutorial taken away, and where
// the step's parts and targets fell.
struct StepShot {
    ScreenshotPicture guided;
    ScreenshotPicture bare;
    Region box, leftPortrait, rightPortrait, arrow, tip, hand, hole;
    Region target;          // the button or card the step points at
    Region buildingArrow;   // the arrow over the building the step points at
    eng::Point buildingFoot;  // where that building stands
    bool leftShown = false;
    bool rightShown = false;
};

Region overlap(const Region& a, const Region& b)
{
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.left + a.width, b.left + b.width);
    const int bottom = std::min(a.top + a.height, b.top + b.height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// The first node under the running scene, depth first, that is what the test looks for.
const eng::Node* findNode(const eng::Node& node, const std::function<bool(const eng::Node&)>& wanted)
{
    if (node.isVisible() && wanted(node))
        return &node;
    for (const eng::Node* child : node.getChildren()) {
        if (const eng::Node* found = findNode(*child, wanted))
            return found;
    }
    return nullptr;
}

const eng::Node* findInRunningScene(const std::function<bool(const eng::Node&)>& wanted)
{
    const eng::Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? findNode(*scene, wanted) : nullptr;
}

// The front face of the shop's card of the item with that title.
eng::Node* shopCard(const std::string& title)
{
    const auto* card = dynamic_cast<const ZRHallShopTableItemLayer*>(findInRunningScene([&](const eng::Node& node) {
        const auto* each = dynamic_cast<const ZRHallShopTableItemLayer*>(&node);
        return each && each->getItem() && each->getItem()->valueForKey("title") == title;
    }));
    return card ? card->getFrontFace() : nullptr;
}

// The troop bar's cell showing the item at that index.
const eng::Node* troopBarCell(unsigned index)
{
    return findInRunningScene([&](const eng::Node& node) {
        const auto* cell = dynamic_cast<const ZRBattleUnitBarCell*>(&node);
        return cell && cell->getIndex() == index;
    });
}

Region visibleRegion(const eng::Node* node)
{
    if (!node || !node->isVisible())
        return {};
    for (const eng::Node* up = node->getParent(); up; up = up->getParent()) {
        if (!up->isVisible())
            return {};
    }
    return regionOf(*node);
}

// The fresh account's entry reply at the step: its player, the starting base and no army.
json_t* freshEntry(int step)
{
    json_error_t error;
    json_t* account = json_load_file(ZR_TEST_FIXTURES "/tutorial/fresh_account.json", 0, &error);
    if (!account)
        return nullptr;
    json_t* player = json_deep_copy(json_object_get(account, "player"));
    json_object_set_new(player, "init", json_integer(step));
    json_object_set_new(player, "name", json_string("北风骑士"));
    json_object_set_new(player, "totalFammer", json_integer(1));
    json_object_set_new(player, "freeFammer", json_integer(1));
    json_t* reply = json_pack("{s:i, s:o, s:O, s:[], s:[i,i,i,i,i,i,i,i,i,i]}", "code", 200, "player", player,
                              "buildings", json_object_get(account, "buildings"), "army", "tech", 1, 1, 1, 1, 1, 1, 1,
                              1, 1, 1);
    json_decref(account);
    return reply;
}

// The first battle as the campaign list starts it for the fresh account: its 20 trained
// infantry, on the first level's node.
json_t* firstBattle()
{
    json_error_t error;
    json_t* battle = json_load_file(ZR_TEST_FIXTURES "/battle/campaign.json", 0, &error);
    if (!battle)
        return nullptr;
    json_object_set_new(json_object_get(battle, "enemy"), "id", json_integer(kFirstLevelNode));
    json_object_set_new(battle, "army", json_pack("[{s:i, s:i, s:i}]", "type", 1, "cnt", 20, "level", 1));
    return battle;
}

// The tutorial's steps over the screens they lead through, drawn off-screen at the phone's
// most common size with the shipped asset pack: the own base with its overlay, the shop opened
// from it and the first campaign battle. Each step is drawn, then the same screen again with
// the tutorial hidden.
class TutorialStepsScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stage_.open("zr-tutorial-steps",
                                {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                 "uihub_normal_rgba8888.plist", "uihub_home.plist", "building1.plist",
                                 "building2.plist", "role_big_img.plist", "friends.plist", "battle_overlay.plist"}));
        eng::FileUtils::getInstance().setWritablePath(stage_.directory() + "/");
        eng::UserDefault::resetInstance();
        // An account, so the picture carries no account tip.
        eng::UserDefault::getInstance().setIntegerForKey("CCUSERDEFAULT_LOGIN_MODE", 1);
    }

    void TearDown() override
    {
        ZRGuideManager::resumePausedBattle();
        guide()->detach();
        guide()->setInBattle(false);
        dialog()->hideAll();
        dialog()->clearOnSetSprite();
        dialog()->removeAllEnableRect();
        dialog()->addEnableRect(VisibleArea::getVisibleRect());
        UILayer::setDisplayCreator(UILayer::DISPLAY_HOME, nullptr);
        UILayer::setDisplayCreator(UILayer::DISPLAY_BATTLE, nullptr);
        ZRBattleUnitDataSource::getInstance()->resetData();
        ZRResourcesManager::getInstance()->reset();
        ZRResourcesManager::getInstance()->setGuideStep(100);
        stage_.close();
        ZRRoleConfigCache::getInstance()->purge();
        eng::UserDefault::resetInstance();
    }

    Director* beginFrame()
    {
        ZRResourcesManager::getInstance()->reset();
        return stage_.beginDirector();
    }

    // Draws the step, then hides the tutorial and the building's arrow and draws again.
    bool captureBoth(const std::string& name, StepShot& shot, ZRMapBuilding* pointedBuilding = nullptr)
    {
        if (pointedBuilding && pointedBuilding->getTopNode()) {
            eng::Node* top = pointedBuilding->getTopNode();
            shot.buildingArrow = visibleRegion(top->getChildByTag(ZRMapBuilding::GuideArrowTag));
            const eng::Point foot = top->convertToWorldSpace(eng::Point(0, 0));
            shot.buildingFoot = eng::Point(foot.x, static_cast<float>(FrameHeight) - foot.y);
        }
        shot.box = visibleRegion(dialog()->getBox());
        shot.leftPortrait = regionOf(*dialog()->getLeftPortrait());
        shot.rightPortrait = regionOf(*dialog()->getRightPortrait());
        shot.leftShown = !visibleRegion(dialog()->getLeftPortrait()).empty();
        shot.rightShown = !visibleRegion(dialog()->getRightPortrait()).empty();
        shot.arrow = visibleRegion(dialog()->getArrow());
        shot.tip = visibleRegion(dialog()->getTipBox());
        shot.hand = visibleRegion(dialog()->getHand());
        if (const eng::LayerColor* hole = dialog()->getHoleNode())
            shot.hole = regionOf(eng::Rect(hole->getPosition(), hole->getContentSize()));
        if (!stage_.captureFrame(name + ".png", shot.guided.rgba))
            return false;
        guide()->hide();
        if (pointedBuilding)
            pointedBuilding->hideArrow();
        return stage_.captureFrame(name + "_bare.png", shot.bare.rgba);
    }

    void endFrame(Director* director)
    {
        stage_.display()->detach(*director);
        guide()->detach();
        Director::resetInstance();
    }

    // What a home step points at: a building with its own arrow, or a button of the overlay.
    struct Pointed {
        ZRMapBuilding* building = nullptr;
        eng::Node* button = nullptr;
    };

    // The own base entered at the step with its overlay; `then` acts on it once it has
    // settled and names what the step points at.
    bool captureHome(int step, const std::string& name, StepShot& shot,
                     const std::function<Pointed(ZRHomeActivity&, HomeUILayer&)>& then)
    {
        Director* director = beginFrame();
        json_t* reply = freshEntry(step);
        if (!director || !reply)
            return false;
        UILayer::setDisplayCreator(UILayer::DISPLAY_HOME, &HomeUILayer::createDisplay);
        auto* home = new ZRHomeActivity(*reply, ZR_MAP_SCENE_STATE_HOME);
        json_decref(reply);
        director->runWithScene(home->getScene());
        stage_.runFrames(2);
        ScreenshotStage::dropQueuedRequests();
        HomeUILayer* overlay = overlayOf(*home);
        const Pointed pointed = overlay ? then(*home, *overlay) : Pointed{};
        // The pointed building scrolls towards the middle in half a second.
        stage_.runFrames(36);
        if (pointed.button)
            shot.target = regionOf(*pointed.button);
        const bool found = pointed.button || pointed.building;
        const bool captured = found && captureBoth(name, shot, pointed.building);
        endFrame(director);
        home->release();
        ScreenshotStage::dropQueuedRequests();
        eng::AutoreleasePool::current().drain();
        return captured;
    }

    static HomeUILayer* overlayOf(ZRHomeActivity& home)
    {
        auto* root = dynamic_cast<UILayer*>(home.getHomeScene()->getChildByTag(UILayer::Tag));
        if (!root || root->getInterfaceLayer()->getChildren().empty())
            return nullptr;
        return dynamic_cast<HomeUILayer*>(root->getInterfaceLayer()->getChildren()[0]);
    }

    static Pointed firstBuilding(ZRHomeActivity& home, int type)
    {
        eng::Array* found = home.getHomeScene()->getObjectManager()->getBuildingByType(type);
        return {found && found->count() > 0 ? dynamic_cast<ZRMapBuilding*>(found->objectAtIndex(0)) : nullptr, nullptr};
    }

    // A whole tap at the button's middle through the director's touch dispatcher.
    static void press(const eng::Node& button)
    {
        const eng::Size size = button.getContentSize();
        const eng::Point middle = button.convertToWorldSpace(eng::Point(size.width / 2, size.height / 2));
        eng::TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({1}, {middle});
        touches.touchesEnded({1}, {middle});
    }

    // The first campaign battle with its overlay, entered at the step.
    bool captureBattle(int step, const std::string& name, StepShot& shot)
    {
        Director* director = beginFrame();
        json_t* battle = firstBattle();
        if (!director || !battle)
            return false;
        UILayer::setDisplayCreator(UILayer::DISPLAY_BATTLE, &BattleUILayer::createDisplay);
        ZRResourcesManager::getInstance()->setGuideStep(step);
        ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
        record->resetData();
        record->setIsFuben(true);
        record->setfid(kFirstLevelNode);
        auto* activity = new ZRBattleActivity(*battle, ZR_MAP_SCENE_STATE_CAMPAIGN, false);
        json_decref(battle);
        director->runWithScene(activity->getScene());
        stage_.runFrames(30);
        if (const eng::Node* cell = troopBarCell(1))
            shot.target = regionOf(*cell);
        const bool captured = captureBoth(name, shot);
        endFrame(director);
        activity->clearUpActivity();
        activity->release();
        ScreenshotStage::dropQueuedRequests();
        eng::AutoreleasePool::current().drain();
        return captured;
    }

    static int storedStep() { return ZRResourcesManager::getInstance()->getGuideStep(); }

    ScreenshotStage stage_;
};

// The box with its lines beside one portrait, no darkening, and the arrow over what the step
// points at.
struct SpeechCase {
    const char* name;
    int step;
    bool rightSide;
    const char* line1;
};

const SpeechCase speechCases[] = {
    {"RecruitingPointsAtTheBarracks", 4, true, "敌营炮火密集，我带队助您一臂之力！"},
    {"TheTownHallIsIntroduced", 28, false, "主城是一座城市的心脏，"},
    {"TheCongratulationsPointAtTheMissionsButton", 32, true, "恭喜首领，可以去领取任务奖励了！"},
};

class TutorialSpeechScreenshotTest : public TutorialStepsScreenshotTest,
                                     public ::testing::WithParamInterface<SpeechCase> {};

TEST_P(TutorialSpeechScreenshotTest, TheStepSpeaksBesideItsPortraitAndPointsAtItsTarget)
{
    const SpeechCase& speech = GetParam();
    StepShot shot;
    std::string line1;
    ASSERT_TRUE(captureHome(speech.step, std::string("step_") + std::to_string(speech.step), shot,
                            [&](ZRHomeActivity& home, HomeUILayer& overlay) -> Pointed {
                                line1 = dialog()->getLine1()->getString();
                                if (speech.step == 4)
                                    return firstBuilding(home, kBarracks);
                                if (speech.step == 28)
                                    return firstBuilding(home, kHall);
                                return {nullptr, overlay.getButton(HomeUILayer::BUTTON_MISSIONS)};
                            }));
    EXPECT_EQ(storedStep(), speech.step) << "the step was not shown where it stood";
    EXPECT_EQ(line1, speech.line1);

    ASSERT_FALSE(shot.box.empty()) << "no box shown";
    EXPECT_GT(changed(shot.guided, shot.bare, shot.box.shrunk(8)), 0.6) << "no box drawn";
    EXPECT_EQ(shot.rightShown, speech.rightSide);
    EXPECT_EQ(shot.leftShown, !speech.rightSide);
    const Region& shown = speech.rightSide ? shot.rightPortrait : shot.leftPortrait;
    const Region& hidden = speech.rightSide ? shot.leftPortrait : shot.rightPortrait;
    EXPECT_GT(changed(shot.guided, shot.bare, shown.shrunk(20)), 0.3) << "no portrait beside the box";
    // Where the other portrait would stand, away from the box, the base shows as it is.
    Region outerHidden = hidden;
    outerHidden.height = std::max(0, shot.box.top - hidden.top);
    EXPECT_LT(changed(shot.guided, shot.bare, outerHidden), 0.05) << "the other portrait is drawn";
    // No darkening: the top of the screen, with the overlay's bars, is as it was.
    EXPECT_LT(changed(shot.guided, shot.bare, Region{0, 0, FrameWidth, 90}), 0.02) << "the screen is darkened";

    if (speech.step == 32) {
        ASSERT_FALSE(shot.target.empty());
        // The dialog's own arrow stands over the missions button.
        ASSERT_FALSE(shot.arrow.empty()) << "no arrow shown";
        EXPECT_GT(changed(shot.guided, shot.bare, shot.arrow.shrunk(4)), 0.3) << "no arrow drawn";
        EXPECT_LT(std::abs((shot.arrow.left + shot.arrow.width / 2) - (shot.target.left + shot.target.width / 2)),
                  shot.target.width / 2)
            << "the arrow is not over the missions button";
        EXPECT_LE(shot.arrow.top, shot.target.top) << "the arrow is not over the missions button";
    } else {
        // The building's own arrow bobs over its roof.
        EXPECT_TRUE(shot.arrow.empty()) << "the dialog's arrow is shown as well";
        ASSERT_FALSE(shot.buildingArrow.empty()) << "no arrow over the building";
        EXPECT_GT(changed(shot.guided, shot.bare, shot.buildingArrow.shrunk(4)), 0.3) << "no arrow drawn";
        const float arrowMiddle = static_cast<float>(shot.buildingArrow.left) + shot.buildingArrow.width / 2.0f;
        EXPECT_LT(std::abs(arrowMiddle - shot.buildingFoot.x), 20) << "the arrow is not over the building";
        EXPECT_LT(shot.buildingArrow.top + shot.buildingArrow.height, shot.buildingFoot.y) << "the arrow is below";
    }
}

INSTANTIATE_TEST_SUITE_P(HomeSteps, TutorialSpeechScreenshotTest, ::testing::ValuesIn(speechCases),
                         [](const ::testing::TestParamInfo<SpeechCase>& info) { return std::string(info.param.name); });

// The spotlight leaves its hole as the screen under it is and darkens the rest to about half;
// the arrow or hand and the tip stand at the hole.
void expectSpotlight(const StepShot& shot)
{
    ASSERT_FALSE(shot.hole.empty()) << "no spotlight";
    const Region inside{shot.hole.left + shot.hole.width / 4, shot.hole.top + shot.hole.height / 3,
                        shot.hole.width / 3, shot.hole.height / 3};
    EXPECT_LT(changed(shot.guided, shot.bare, inside), 0.05) << "the hole is not clear";
    const Region away = shot.hole.top > FrameHeight / 2 ? Region{0, 100, FrameWidth, 150} : Region{0, 600, 200, 150};
    EXPECT_LT(brightness(shot.guided, away), brightness(shot.bare, away) * 0.75 + 2) << "the rest is not darkened";
    EXPECT_GT(brightness(shot.guided, away), brightness(shot.bare, away) * 0.25) << "the rest is blacked out";
    ASSERT_FALSE(shot.tip.empty()) << "no tip shown";
    EXPECT_GT(changed(shot.guided, shot.bare, shot.tip.shrunk(4)), 0.5) << "no tip drawn";
    EXPECT_LE(shot.tip.top + shot.tip.height, shot.hole.top + 4) << "the tip is not over the hole";
}

// Step 9 of the first battle: the troop bar's second item (the demolition rats) in the
// spotlight, the tip over it and the hand pointing at it.
TEST_F(TutorialStepsScreenshotTest, TheFirstBattleLightsTheTroopToChooseWithItsTipAndHand)
{
    StepShot shot;
    ASSERT_TRUE(captureBattle(9, "battle_step_9", shot));
    EXPECT_EQ(storedStep(), 9);
    expectSpotlight(shot);
    ASSERT_FALSE(shot.target.empty()) << "no second troop in the bar";
    const Region onTroop = overlap(shot.hole, shot.target);
    EXPECT_GT(onTroop.width, shot.target.width * 3 / 4) << "the hole misses the second troop";
    EXPECT_GT(onTroop.height, shot.target.height / 2) << "the hole misses the second troop";
    ASSERT_FALSE(shot.hand.empty()) << "no hand shown";
    EXPECT_GT(changed(shot.guided, shot.bare, shot.hand.shrunk(6)), 0.2) << "no hand drawn";
    EXPECT_TRUE(shot.box.empty()) << "the box is shown in the lesson's pick";
}

// Step 23: the shop button pressed at step 22 opens the shop on its resource buildings, with
// the builder hut's card in the spotlight, the arrow over it and the tip above.
TEST_F(TutorialStepsScreenshotTest, TheShopLightsTheBuilderHutCardWithItsArrowAndTip)
{
    StepShot shot;
    ASSERT_TRUE(captureHome(22, "shop_step_23", shot, [](ZRHomeActivity&, HomeUILayer& overlay) -> Pointed {
        ZRButton* shop = overlay.getButton(HomeUILayer::BUTTON_SHOP);
        if (shop)
            press(*shop);
        return {nullptr, shopCard("工棚")};
    }));
    EXPECT_EQ(storedStep(), 23);
    expectSpotlight(shot);
    ASSERT_FALSE(shot.arrow.empty()) << "no arrow shown";
    EXPECT_GT(changed(shot.guided, shot.bare, shot.arrow.shrunk(4)), 0.3) << "no arrow drawn";
    EXPECT_LE(shot.arrow.top, shot.hole.top) << "the arrow is not over the card";
    // The hole lies on the builder hut's card, so a press through it picks the card.
    ASSERT_FALSE(shot.target.empty()) << "no builder hut card";
    const Region onCard = overlap(shot.hole, shot.target);
    EXPECT_GT(onCard.width, shot.target.width * 3 / 4) << "the hole misses the card";
    EXPECT_GT(onCard.height, shot.hole.height * 3 / 4) << "the hole misses the card";
    EXPECT_TRUE(shot.box.empty()) << "the box is shown over the shop";
}

} // namespace
