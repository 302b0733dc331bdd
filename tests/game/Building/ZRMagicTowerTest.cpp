// Magic towers: the gun and flash of each kind, the record keys, the menu, the technology
// key, the conversion panels and the conversion through the home scene's flow into the new
// kind at the same level; a flow the player abandons leaves a later upgrade an upgrade.
#include "tests/support/HomeBaseFixture.h"

#include <string>
#include <vector>

#include "Building/ZRBuilderHut.h"
#include "Building/ZRMagicTower.h"
#include "Data/ZRTimeConvert.h"
#include "UI/Buildings/ZRDefenseBuildingPropery.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Weapon/ZRGun.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Dictionary.h"
#include "engine/data/PropertyList.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PanelStatistics.h"
#include "tests/support/TestStage.h"

namespace {

// The home starts with this one hall at (20, 20), clear of the tiles the tests build on: towers go
// to (10, 10) and the builder hut to (5, 5).
constexpr const char* kHall = R"({"id": 1, "kind": 100, "level": 1, "x": 20, "y": 20})";
// What getToType() answers while no conversion is pending. The tests compare against it after
// every refusal, cancel and finished conversion.
constexpr int kNoKind = ZR_MAP_OBJECT_BUILDING;
// Height of the tower body frames registered in SetUp. The flash test derives its expected
// position from it, so both must use the same number.
constexpr float kBodyHeight = 90;

// Fixture for a home base with a hall and no tower. Tests that need only the tower's own values
// use tower(); those that go through the scene, its timers or its menu use placedTower(). Gold,
// storage capacity and technology live in store(), which the tests set to steer the flow.
class ZRMagicTowerTest : public HomeBaseFixture {
protected:
    void SetUp() override
    {
        HomeBaseFixture::SetUp();
        // Must come before the sheets and BuildingConfig.plist are loaded, since both are asked
        // for by bare file name.
        eng::FileUtils::getInstance().setSearchPaths(
            {ZR_TEST_FIXTURES "/magic_towers", ZR_TEST_FIXTURES "/home", "ZRConfig", "android-img"});
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_3.plist"})
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet));
        // Frames are registered by name so that building a tower, its flash or a panel finds them.
        // The sizes are free except for the tower bodies' height.
        TestStage::addBlankFrame("bg_Magic-Tower.png", 200, 260);
        TestStage::addBlankFrame("bullet_blank.png", 16, 16);
        TestStage::addBlankFrame("repair_3x3.png", 100, 60);
        // Registers fifteen frames, one for each kind and level, named key, underscore, level:
        // "fire_tower_3.png" for example. A test that goes beyond level 5 needs more of them here.
        for (const char* key : {"lightning_tower", "fire_tower", "blizzard_tower"}) {
            for (int level = 1; level <= 5; ++level)
                TestStage::addBlankFrame((std::string(key) + "_" + std::to_string(level) + ".png").c_str(), 100, kBodyHeight);
        }
        config_.reset(eng::PropertyList::dictionaryFromFile("BuildingConfig.plist"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the helpers can use
        // config_ without checking it again.
        ASSERT_NE(config_.get(), nullptr);
        makeHome(std::string("[") + kHall + "]");
        // Far above any price used in these tests, so the capacity check stays out of the way
        // unless a test lowers the limit itself.
        store().setMaxGoldStorage(100000);
    }

    void TearDown() override
    {
        HomeBaseFixture::TearDown();
        // The technology levels sit in the store, which is still reachable after the base
        // teardown. Clearing them keeps one test's levels from raising hit points in the next.
        store().setMainTech(nullptr);
    }

    static const char* keyOf(int type)
    {
        return ZRMapBuildingFactory::getBuildingKeyTypeByType(type);
    }

    // A tower of that kind and level, initialised from the test configuration, not on a map.
    ZRMagicTower* tower(int type, int level)
    {
        ZRMagicTower* made = ZRMagicTower::createMagicTower(type);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns a pointer.
        EXPECT_TRUE(made->init(config_->dictionaryForKey(keyOf(type)), level));
        // Held until the fixture is destroyed, which happens after TearDown, so the raw pointer
        // handed to the test stays valid throughout the test.
        kept_.emplace_back(made);
        return made;
    }

    // The same, placed on the home map.
    ZRMagicTower* placedTower(int type, int level, int id = 21)
    {
        // Id and tile are set before the tower is added, so the map receives it complete. The
        // default id 21 is the one expected in the conversion request and in the manager lookup.
        ZRMagicTower* made = tower(type, level);
        made->setId(id);
        made->setCoordinate(ZRMapCoordinate(10, 10));
        scene()->addMapObject(made);
        return made;
    }

    // A hut gives the flow a builder to assign. Its id matters: the conversion test expects it on
    // the tower and in the message sent.
    ZRBuilderHut* placeHut(int id)
    {
        ZRBuilderHut* hut = ZRBuilderHut::create(1);
        hut->init(config_->dictionaryForKey("builder_hut"), 1);
        hut->setId(id);
        hut->setCoordinate(ZRMapCoordinate(5, 5));
        scene()->addMapObject(hut);
        return hut;
    }

    static void step(float seconds) { eng::Director::getInstance()->stepFrame(seconds); }

    static ZRPopupPanelLayer* popups() { return ZRPopupPanelLayer::getInstance(); }

    static bool dialogShown() { return !popups()->getDialogLayer()->getChildren().empty(); }

    // Answers the dialog added last by calling the click handler directly with the button that
    // carries this tag. The function returns void because the fatal assertions require it; on
    // failure only this helper is left, and the calling test runs on.
    static void answerDialog(int buttonTag)
    {
        const auto& dialogs = popups()->getDialogLayer()->getChildren();
        ASSERT_FALSE(dialogs.empty());
        auto* button = dynamic_cast<ZRButton*>(dialogs.back()->getChildByTag(buttonTag));
        ASSERT_NE(button, nullptr);
        popups()->onDialogBtnClick2(button, 0);
    }

    // The confirm button of a kind's confirmation panel, as the player presses it.
    static void confirm(ZRMagicTower* magicTower, int kind)
    {
        // The panel is built at the tower's present level and never shown. Its confirm button is
        // enough for onConvert, as it carries the chosen kind as its tag and the tower as its user
        // data.
        ZRMediumBasePanel* panel = magicTower->createConvertConfirmPanel(kind, magicTower->getLevel());
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->getConfirmBtn(), nullptr);
        magicTower->onConvert(panel->getConfirmBtn(), 0);
    }

    // Collects the strings of the direct children of one label class, in child order; deeper
    // labels are not visited. Choosing the class separates the values in a cost row: gold is a
    // LabelAtlas, time a LabelBMFont.
    template <typename Label>
    static std::vector<std::string> textsOf(const eng::Node* node)
    {
        std::vector<std::string> texts;
        for (const eng::Node* child : node->getChildren()) {
            if (const auto* label = dynamic_cast<const Label*>(child))
                texts.push_back(label->getString());
        }
        return texts;
    }

    // Declared before kept_, so it is destroyed after it: the towers are let go while the
    // configuration they were initialised from still exists.
    eng::RetainPtr<eng::Dictionary> config_;
    std::vector<eng::RetainPtr<eng::Object>> kept_;
};

TEST_F(ZRMagicTowerTest, EachKindShootsItsOwnBulletInItsOwnMode)
{
    struct Case {
        int type;
        BulletTypes bullet;
        ShotModes mode;
    };
    const Case cases[] = {
        {ZR_BUILDING_LIGHTNING_TOWER, BULLET_TYPE_K, SHOT_MODE_STRIKE},
        {ZR_BUILDING_FIRE_TOWER, BULLET_TYPE_J, SHOT_MODE_HOMING},
        {ZR_BUILDING_BLIZZARD_TOWER, BULLET_TYPE_I, SHOT_MODE_HOMING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(keyOf(c.type));
        ZRMagicTower* magicTower = tower(c.type, 2);
        ZRGun* gun = magicTower->getGun();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->getBulletType(), c.bullet);
        EXPECT_EQ(gun->getShotMode(), c.mode);
        // The tower itself must be the gun's listener. The cast yields its ZRGunListener part,
        // whose address can differ from that of the whole object under multiple inheritance.
        EXPECT_EQ(gun->getGunListener(), static_cast<ZRGunListener*>(magicTower));
        EXPECT_EQ(magicTower->getBodyNode()->getAnchorPoint(), eng::Point(0.5f, 0.35f));
    }
    // Any other kind never fires.
    ZRMagicTower* unknown = ZRMagicTower::createMagicTower(ZR_BUILDING_CANNON);
    // Initialised from a valid tower entry on purpose, so the missing gun can only come from the
    // type passed to createMagicTower.
    unknown->init(config_->dictionaryForKey("lightning_tower"), 1);
    EXPECT_EQ(unknown->getGun(), nullptr);
}

TEST_F(ZRMagicTowerTest, RepeatedShotsReplayOneFlashOnTheTopNode)
{
    ZRMagicTower* magicTower = tower(ZR_BUILDING_FIRE_TOWER, 1);
    eng::Node* top = magicTower->getTopNode();
    magicTower->playAttackAction(eng::Point(300, 300));
    eng::Node* flash = top->getChildByTag(ZR_DEFENSE_CHILD_TAG_ATTACK_FLASH);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getAnchorPoint(), eng::Point(0.5f, 1.0f));
    // The flash hangs from its top edge, 10 scaled units below the top of the 90 high body.
    EXPECT_EQ(flash->getPosition(), eng::Point(0, kBodyHeight - 10 * interfaceScale()));
    EXPECT_EQ(flash->numberOfRunningActions(), 1u);

    // No time passes between the two shots, so the first action is still running. The second must
    // reuse the same node and add its action there, giving one child with two actions.
    magicTower->playAttackAction(eng::Point(300, 300));
    EXPECT_EQ(top->getChildrenCount(), 1u);
    EXPECT_EQ(top->getChildByTag(ZR_DEFENSE_CHILD_TAG_ATTACK_FLASH), flash);
    EXPECT_EQ(flash->numberOfRunningActions(), 2u);
}

// Any non-zero isGem counts as set, as the value 2 shows. A target is taken even without a state
// beside it, but only if it is a JSON number naming a magic tower: 408, 409 or 410 for lightning,
// fire and blizzard. So 100, the hall's kind, and the string "408" both leave no target.
TEST_F(ZRMagicTowerTest, TheRecordGivesTheGemFlagAndAPendingTargetKind)
{
    struct Case {
        const char* record;
        bool gem;
        int target;
    };
    const Case cases[] = {
        {R"({"isGem": 1})", true, kNoKind},
        {R"({"isGem": 0, "target": 0})", false, kNoKind},
        {R"({"state": 8, "rest_time": 30, "target": 410})", false, ZR_BUILDING_BLIZZARD_TOWER},
        {R"({"isGem": 2, "target": 409})", true, ZR_BUILDING_FIRE_TOWER},
        // A kind that is no magic tower, or no number, is no conversion.
        {R"({"target": 100})", false, kNoKind},
        {R"({"target": "408"})", false, kNoKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        ZRMagicTower* magicTower = tower(ZR_BUILDING_LIGHTNING_TOWER, 1);
        // tower() leaves the tower off the map, so it is given its scene by hand before the record
        // is read.
        magicTower->setScene(scene());
        json_t* record = parse(c.record);
        magicTower->initData(*record);
        json_decref(record);
        EXPECT_EQ(magicTower->getGemFlag(), c.gem);
        EXPECT_EQ(magicTower->getToType(), c.target);
    }
}

// The remaining time comes from the record: 30 s, not the 120 s a level-2 lightning tower would
// need from the start. The steps check both sides of the limit: after 29 s the old kind still
// stands, and one second later the new one does.
TEST_F(ZRMagicTowerTest, AConversionReadFromTheRecordResumesAndEndsInTheNewKind)
{
    ZRMagicTower* magicTower = placedTower(ZR_BUILDING_LIGHTNING_TOWER, 2);
    json_t* record = parse(R"({"id": 21, "state": 8, "rest_time": 30, "target": 409})");
    magicTower->initData(*record);
    json_decref(record);
    magicTower->reload(ZR_MAP_SCENE_STATE_HOME);
    step(29.0f);
    EXPECT_EQ(magicTower->getTypeCode(), ZR_BUILDING_LIGHTNING_TOWER);
    step(1.0f);
    EXPECT_EQ(magicTower->getTypeCode(), ZR_BUILDING_FIRE_TOWER);
    EXPECT_EQ(magicTower->getLevel(), 2);
    EXPECT_EQ(magicTower->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
}

TEST_F(ZRMagicTowerTest, OnlyAnIdleTowerInTheOwnBaseOffersTheConversion)
{
    ZRMagicTower* magicTower = placedTower(ZR_BUILDING_LIGHTNING_TOWER, 1);
    // The menu is a set of bit flags, so the conversion entry is tested by masking and the other
    // entries may change freely.
    EXPECT_NE(magicTower->onCreateBuildingMenu() & ZR_BUILDING_MENU_CONVERT, 0);
    magicTower->setBuildingState(ZR_MAP_BUILDING_STATE_CONVERTING);
    EXPECT_EQ(magicTower->onCreateBuildingMenu() & ZR_BUILDING_MENU_CONVERT, 0);
    // Back to idle, so that in the loop below the scene state is the only thing that can remove
    // the entry.
    magicTower->setBuildingState(ZR_MAP_BUILDING_STATE_IDLE);
    for (ZR_MAP_SCENE_STATE state : {ZR_MAP_SCENE_STATE_VISIT, ZR_MAP_SCENE_STATE_RAID, ZR_MAP_SCENE_STATE_REPLAY}) {
        scene()->setSceneState(state);
        EXPECT_EQ(magicTower->onCreateBuildingMenu() & ZR_BUILDING_MENU_CONVERT, 0) << state;
    }
}

TEST_F(ZRMagicTowerTest, EveryKindTakesItsTechnologyHitPointsFromTheLightningTowerEntry)
{
    // Four technology levels, of which only the third is above zero. The store is given the array,
    // and the test then drops its own reference.
    json_t* levels = json_pack("[{s:i},{s:i},{s:i},{s:i}]", "level", 0, "level", 0, "level", 1, "level", 0);
    store().setMainTech(levels);
    json_decref(levels);
    for (int type : {ZR_BUILDING_LIGHTNING_TOWER, ZR_BUILDING_FIRE_TOWER, ZR_BUILDING_BLIZZARD_TOWER}) {
        SCOPED_TRACE(keyOf(type));
        for (int level : {1, 4}) {
            ZRMagicTower* magicTower = tower(type, level);
            magicTower->reload(ZR_MAP_SCENE_STATE_HOME);
            // The same two numbers are expected for all three kinds. If fire or blizzard towers
            // were looked up under their own key, they would not be sure to match.
            EXPECT_EQ(magicTower->getMaxTechHp(), level == 1 ? 111 : 444);
            // These towers stay alive in kept_ until the test ends, so anything reload registered
            // for them is removed here and they do not react to later notifications.
            eng::NotificationCenter::getInstance().removeAllObservers(magicTower);
        }
    }
}

TEST_F(ZRMagicTowerTest, TheChoicePanelOffersTheThreeKindsButTheTowersOwn)
{
    for (int own : {ZR_BUILDING_LIGHTNING_TOWER, ZR_BUILDING_FIRE_TOWER, ZR_BUILDING_BLIZZARD_TOWER}) {
        SCOPED_TRACE(keyOf(own));
        ZRMagicTower* magicTower = tower(own, 3);
        ZRMediumBasePanel* panel = magicTower->onCreateConvertSelectPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getTitleLabel()->getString(), "魔法塔转换");
        std::vector<int> kinds;
        // Starts at 0, so the first button must lie to the right of the layer's left edge and each
        // further one to the right of the one before.
        float lastX = 0;
        for (const eng::Node* child : panel->getContentLayer()->getChildren()) {
            const auto* button = dynamic_cast<const ZRButton*>(child);
            if (!button)
                continue;
            kinds.push_back(button->getTag());
            EXPECT_GT(button->getPositionX(), lastX);
            lastX = button->getPositionX();
            // The tower's own kind is still listed, but its button is disabled. That is why the
            // list of kinds below has three entries for every tower.
            EXPECT_EQ(button->isEnabled(), button->getTag() != own) << button->getTag();
            const char* key = keyOf(button->getTag());
            EXPECT_EQ(textsOf<eng::LabelBMFont>(button), std::vector<std::string>{config_->dictionaryForKey(key)->valueForKey("title")});
        }
        EXPECT_EQ(kinds, (std::vector<int>{ZR_BUILDING_LIGHTNING_TOWER, ZR_BUILDING_FIRE_TOWER, ZR_BUILDING_BLIZZARD_TOWER}));
        // The cost row shows the tower's own level: 100, 200 or 300 gold a level, 60, 120 or
        // 180 s a level.
        const int unit = own - ZR_BUILDING_LIGHTNING_TOWER + 1;
        // At level 3 a fire tower has unit 2: 300 × 2 = 600 gold and 180 × 2 = 360 s.
        EXPECT_EQ(textsOf<eng::LabelAtlas>(panel->getContentLayer()), std::vector<std::string>{std::to_string(300 * unit)});
        EXPECT_EQ(textsOf<eng::LabelBMFont>(panel->getContentLayer()),
                  std::vector<std::string>{timeConvert(180 * unit, 2)});
    }
}

TEST_F(ZRMagicTowerTest, TheConfirmationShowsTheTargetKindsCostAndTimeAtTheTowersLevel)
{
    ZRMagicTower* magicTower = tower(ZR_BUILDING_LIGHTNING_TOWER, 2);
    ZRMediumBasePanel* panel = magicTower->createConvertConfirmPanel(ZR_BUILDING_BLIZZARD_TOWER, 2);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTitleLabel()->getString(), "寒冰魔法塔 2 级");
    // Blizzard figures at level 2: 2 × 300 gold and 2 × 180 s. The lightning tower's own would be
    // 200 gold and 120 s, so a mix-up of the two kinds fails here.
    EXPECT_EQ(textsOf<eng::LabelAtlas>(panel->getContentLayer()), std::vector<std::string>{"600"});
    EXPECT_EQ(textsOf<eng::LabelBMFont>(panel->getContentLayer()), std::vector<std::string>{timeConvert(360, 2)});
    ASSERT_NE(panel->getConfirmBtn(), nullptr);
    // onConvert is handed only this button, so the button has to tell both the kind and the tower.
    EXPECT_EQ(panel->getConfirmBtn()->getTag(), ZR_BUILDING_BLIZZARD_TOWER);
    EXPECT_EQ(panel->getConfirmBtn()->getUserData(), magicTower);
    EXPECT_NE(panel->getBackBtn(), nullptr);
    EXPECT_NE(panel->getCloseBtn(), nullptr);
}

TEST_F(ZRMagicTowerTest, ItsPanelsHoldTheStatisticsOfTheRightKindAndLevel)
{
    // Damage is 10, 20 or 30 a level for the lightning, fire and blizzard tower. A level-2
    // lightning tower shows its own level, the increase of level 3, or a blizzard tower's
    // level 2 in the conversion's confirmation; the choice panel has no statistics.
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and get the tower
        // as their argument.
        ZRMediumBasePanel* (*make)(ZRMagicTower*);
        // The whole damage row as shown, or nullptr for a panel that must have no statistics
        // block. The upgrade row reads "20+10" because level 3 gives 30.
        const char* damage;
    };
    const Case cases[] = {
        {"information", [](ZRMagicTower* t) { return t->onCreateInfoPanel(); }, "威力：20"},
        {"upgrade confirmation", [](ZRMagicTower* t) { return t->onCreateUpdateConfirmPanel(); }, "威力：20+10"},
        {"conversion confirmation",
         [](ZRMagicTower* t) { return t->createConvertConfirmPanel(ZR_BUILDING_BLIZZARD_TOWER, t->getLevel()); },
         "威力：60"},
        {"conversion choice", [](ZRMagicTower* t) { return t->onCreateConvertSelectPanel(); }, nullptr},
    };
    ZRMagicTower* magicTower = tower(ZR_BUILDING_LIGHTNING_TOWER, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZRMediumBasePanel* panel = c.make(magicTower);
        ASSERT_NE(panel, nullptr);
        const std::vector<const ZRDefenseBuildingPropery*> blocks = statisticsBlocksIn<ZRDefenseBuildingPropery>(*panel);
        if (!c.damage) {
            EXPECT_TRUE(blocks.empty());
            continue;
        }
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0]->getPosition(), statisticsPlaceIn(*panel));
        EXPECT_EQ(statisticsRow(*blocks[0], "威力："), c.damage);
    }
}

TEST_F(ZRMagicTowerTest, AKindButtonShowsItsConfirmationOverTheChoice)
{
    ZRMagicTower* magicTower = placedTower(ZR_BUILDING_LIGHTNING_TOWER, 1);
    ZRMediumBasePanel* choice = magicTower->onCreateConvertSelectPanel();
    popups()->showBuildingPanel(choice);
    eng::Node* fire = choice->getContentLayer()->getChildByTag(ZR_BUILDING_FIRE_TOWER);
    ASSERT_NE(fire, nullptr);
    // The kind is passed on by the tag of the pressed node, the same tag the button was just found
    // by.
    magicTower->onItemSelected(fire, 0);
    const auto& panels = popups()->getPanelLayer()->getChildren();
    // The choice stays in the layer and the confirmation is added after it, so it is the last
    // child and lies on top.
    ASSERT_EQ(panels.size(), 2u);
    auto* confirmation = dynamic_cast<ZRMediumBasePanel*>(panels.back());
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->getTitleLabel()->getString(), "火焰魔法塔 1 级");
    EXPECT_EQ(confirmation->getConfirmBtn()->getTag(), ZR_BUILDING_FIRE_TOWER);
}

TEST_F(ZRMagicTowerTest, ACostAboveTheGoldStorageCapacityIsRefused)
{
    ZRMagicTower* magicTower = placedTower(ZR_BUILDING_FIRE_TOWER, 2);
    // One below the 400 gold of a level-2 fire tower. The gold in hand is ample, so only the
    // storage capacity can be the reason for the refusal.
    store().setMaxGoldStorage(399);
    store().setCurrentGold(10000);
    confirm(magicTower, ZR_BUILDING_BLIZZARD_TOWER);
    EXPECT_EQ(toasts(), std::vector<std::string>{"金币容量不够，请升级或建造更多的金库"});
    // The refusal must come before anything is sent, and must leave neither a state nor a target
    // behind.
    EXPECT_TRUE(takeRoutes().empty());
    EXPECT_EQ(magicTower->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
    EXPECT_EQ(magicTower->getToType(), kNoKind);
}

TEST_F(ZRMagicTowerTest, AConversionKeepsTheLevelAndTakesTheNewKindsStatisticsAndGun)
{
    ZRBuilderHut* hut = placeHut(50);
    ZRMagicTower* magicTower = placedTower(ZR_BUILDING_FIRE_TOWER, 4);
    // Exactly the price: 200 gold a level for the fire tower, 4 × 200 = 800. The charge follows
    // the kind being left, as 1200 would be due at the blizzard rate.
    store().setCurrentGold(800);
    confirm(magicTower, ZR_BUILDING_BLIZZARD_TOWER);
    EXPECT_EQ(store().getCurrentGold(), 0u);
    EXPECT_EQ(magicTower->getBuildingState(), ZR_MAP_BUILDING_STATE_CONVERTING);
    EXPECT_EQ(magicTower->getToType(), ZR_BUILDING_BLIZZARD_TOWER);
    EXPECT_EQ(magicTower->getBuilderHutId(), 50);
    EXPECT_EQ(hut->getBuildingState(), ZR_MAP_BUILDING_STATE_BUILDER_BUSY);
    EXPECT_NE(magicTower->getBodyNode()->getChildByTag(ZR_BUILDING_CHILD_TAG_SCAFFOLD), nullptr);
    Sent* change = lastSent("building.buildHandler.change");
    ASSERT_NE(change, nullptr);
    // The request names the tower, the hut doing the work and the target kind, 410 for the
    // blizzard tower.
    EXPECT_EQ(bodyText(*change), R"({"bid":21,"fammer":50,"target":410})");

    // The fire tower's level-4 time: 480 s.
    step(479.0f);
    EXPECT_EQ(magicTower->getTypeCode(), ZR_BUILDING_FIRE_TOWER);
    step(1.0f);
    EXPECT_EQ(magicTower->getTypeCode(), ZR_BUILDING_BLIZZARD_TOWER);
    EXPECT_EQ(magicTower->getLevel(), 4);
    EXPECT_EQ(magicTower->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
    EXPECT_EQ(magicTower->getToType(), kNoKind);
    // The blizzard tower's 30 damage a level at level 4, where the fire tower had 80. This proves
    // that the statistics were read again for the new kind.
    EXPECT_FLOAT_EQ(static_cast<const ZRDefenseBuilding*>(magicTower)->getDamage(), 120.0f);
    EXPECT_FLOAT_EQ(magicTower->getFreezeDuration(), 500.0f);
    ASSERT_NE(magicTower->getGun(), nullptr);
    EXPECT_EQ(magicTower->getGun()->getBulletType(), BULLET_TYPE_I);
    EXPECT_EQ(magicTower->getGun()->getShotMode(), SHOT_MODE_HOMING);
    EXPECT_EQ(magicTower->getBodyNode()->getChildByTag(ZR_BUILDING_CHILD_TAG_SCAFFOLD), nullptr);
    EXPECT_EQ(magicTower->getTopNode()->getChildByTag(ZR_MAP_BUILDING_UI_TAG_PROGRESS), nullptr);
    EXPECT_NE(hut->getBuildingState(), ZR_MAP_BUILDING_STATE_BUILDER_BUSY);
    // Filed under its new kind, on the same tiles.
    EXPECT_EQ(manager()->getBuildingCountByType(ZR_BUILDING_FIRE_TOWER), 0u);
    EXPECT_EQ(manager()->getBuildingById(ZR_BUILDING_BLIZZARD_TOWER, 21), magicTower);
    // The tower was placed at (10, 10); tile (11, 11) is inside its footprint, not its origin, so
    // the whole area is still occupied.
    EXPECT_EQ(buildingAt(11, 11), magicTower);
    // Nothing more happens on the old timer.
    step(1000.0f);
    EXPECT_EQ(magicTower->getLevel(), 4);
}

TEST_F(ZRMagicTowerTest, AnAbandonedConversionLeavesALaterUpgradeAnUpgrade)
{
    ZRMagicTower* magicTower = placedTower(ZR_BUILDING_LIGHTNING_TOWER, 1);
    store().setCurrentGold(0);
    // Diamonds are emptied along with the gold, so neither currency can carry the conversion
    // through.
    store().setCurrentDiamond(0);
    confirm(magicTower, ZR_BUILDING_FIRE_TOWER);
    // Short of gold: the player says no to buying it.
    ASSERT_TRUE(dialogShown());
    answerDialog(ZRPopupPanelLayer::DIALOG_BUTTON_NO);
    // Saying no has to clear the target as well as leave the tower idle. A target left over could
    // make the upgrade below end in a fire tower.
    EXPECT_EQ(magicTower->getToType(), kNoKind);
    EXPECT_EQ(magicTower->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);

    store().setCurrentGold(10000);
    scene()->upgradeBuilding(magicTower, STEP_COMMIT);
    ASSERT_EQ(magicTower->getBuildingState(), ZR_MAP_BUILDING_STATE_UPGRADING);
    // The time of the level being reached: 2 × 60 s for a lightning tower going to level 2.
    step(120.0f);
    EXPECT_EQ(magicTower->getTypeCode(), ZR_BUILDING_LIGHTNING_TOWER);
    EXPECT_EQ(magicTower->getLevel(), 2);
    EXPECT_EQ(magicTower->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
}

TEST_F(ZRMagicTowerTest, ACancelledConversionLeavesALaterUpgradeAnUpgrade)
{
    placeHut(50);
    ZRMagicTower* magicTower = placedTower(ZR_BUILDING_LIGHTNING_TOWER, 1);
    // Enough for the conversion and the later upgrade together, so the outcome does not depend on
    // what cancelling gives back.
    store().setCurrentGold(10000);
    confirm(magicTower, ZR_BUILDING_FIRE_TOWER);
    ASSERT_EQ(magicTower->getBuildingState(), ZR_MAP_BUILDING_STATE_CONVERTING);
    // Unlike the abandoned case, the conversion has already started here, with the tower in the
    // converting state. Cancelling must still clear the target.
    scene()->cancelUpgradeBuilding(magicTower);
    EXPECT_EQ(magicTower->getToType(), kNoKind);

    scene()->upgradeBuilding(magicTower, STEP_COMMIT);
    step(120.0f);
    EXPECT_EQ(magicTower->getTypeCode(), ZR_BUILDING_LIGHTNING_TOWER);
    EXPECT_EQ(magicTower->getLevel(), 2);
}

TEST_F(ZRMagicTowerTest, ConvertWithoutATargetKindStartsNothing)
{
    // Created before the call, so that it catches the message convert() logs.
    LogCapture log;
    ZRMagicTower* magicTower = placedTower(ZR_BUILDING_LIGHTNING_TOWER, 1);
    // Called directly, without the confirm button that would choose a kind, so the target is still
    // kNoKind.
    magicTower->convert();
    EXPECT_EQ(magicTower->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
    EXPECT_TRUE(log.contains("without a target kind"));
    // The setter applies the same rule as the record: a kind that is no magic tower is not stored.
    magicTower->setToType(ZR_BUILDING_HALL);
    EXPECT_EQ(magicTower->getToType(), kNoKind);
}

} // namespace
