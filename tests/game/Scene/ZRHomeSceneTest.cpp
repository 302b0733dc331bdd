/*
 * Drives a home map scene through upgrades, wall upgrades, cancels, sales, conversions, removals,
 * army dealing, panels and moves, and compares the outcome with the store, the map, the toasts and
 * dialogs, and the requests sent. One fixture makes the scene from a JSON list of buildings, adds
 * more buildings by hand and fills the store; the tests then call the scene's own entry points
 * and, for refusals, feed a server reply back through answer(). Store figures are set after
 * makeHome() and before the flow under test. Tables that need a new map per row release home_ and
 * null it at the row's end.
 */
#include "tests/support/HomeBaseFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "Building/ZRArmyCamp.h"
#include "Building/ZRBuilderHut.h"
#include "Building/ZRMagicTower.h"
#include "Building/ZRWall.h"
#include "Map/ZRMapLayer.h"
#include "Role/ZRPathFinder.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Kit/ZRTabBasePanel.h"
#include "UI/Store/ZRTechnologyPanel.h"
#include "Widget/ZRButton.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/data/PropertyList.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/Taps.h"

namespace {

// One entry of the building list given to makeHome(), so callers wrap it in square brackets. Its
// level of 1 is what makes the hall-level refusals below possible, and its tile 20,20 is where the
// tests look the hall up again.
constexpr const char* kHall = R"({"id": 1, "kind": 100, "level": 1, "x": 20, "y": 20})";

// Holds the helpers that the tests share. Those that place a building return a plain pointer to an
// object on the map, so a test that expects the building to leave the map has to retain it first.
class ZRHomeSceneTest : public HomeBaseFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before anything else here, since the search paths and sheets
        // below are laid on top of what it prepares.
        HomeBaseFixture::SetUp();
        // The search paths come before both loads below, which name their files without a
        // directory.
        eng::FileUtils::getInstance().setSearchPaths({ZR_TEST_FIXTURES "/home", "ZRConfig", "android-img"});
        // A fatal assertion inside SetUp keeps the test body from running, so a missing sheet
        // shows up here and not as a puzzling failure in some panel test.
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_3.plist"})
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet));
        // The loaded dictionary is kept for the whole test, because entry() hands out pointers
        // into it.
        config_.reset(eng::PropertyList::dictionaryFromFile("BuildingConfig.plist"));
        ASSERT_NE(config_.get(), nullptr);
    }

    // The result belongs to config_ and must not be released by the caller. The key is a
    // building's name in the configuration, such as "army_camp".
    eng::Dictionary* entry(const char* key) const { return config_->dictionaryForKey(key); }

    // A building made from the test configuration and placed on the home map.
    ZRMapBuilding* place(int type, int level, int id, int x, int y)
    {
        // The factory hands over a reference that this function owns. It is released only after
        // addMapObject(), so from then on the map's hold is what keeps the returned pointer
        // usable.
        ZRMapBuilding* building = ZRMapBuildingFactory::createMapBuilding(type, level);
        EXPECT_NE(building, nullptr);
        // Id and coordinate are given before the building joins the map: the map finds it by tile,
        // and the requests carry the id as "bid".
        building->setId(id);
        building->setCoordinate(ZRMapCoordinate(x, y));
        scene()->addMapObject(building);
        building->release();
        return building;
    }

    // Gives the concrete hut type, so a test can read getSite(). The id matters beyond the map: it
    // is the number that requests carry as "fammer" when this hut's builder is sent. The store's
    // count of free builders is not touched here, and tests that check it set it themselves.
    ZRBuilderHut* placeHut(int id, int x, int y)
    {
        ZRBuilderHut* hut = ZRBuilderHut::create(1);
        hut->init(entry("builder_hut"), 1);
        hut->setId(id);
        hut->setCoordinate(ZRMapCoordinate(x, y));
        scene()->addMapObject(hut);
        return hut;
    }

    // The capacity is set after init(), so the test's number stands in place of whatever the
    // configuration gave the camp.
    ZRArmyCamp* placeCamp(int id, int x, int y, int capacity)
    {
        ZRArmyCamp* camp = ZRArmyCamp::createArmyCamp();
        camp->init(entry("army_camp"), 1);
        camp->setId(id);
        camp->setCoordinate(ZRMapCoordinate(x, y));
        camp->setCapacity(capacity);
        scene()->addMapObject(camp);
        return camp;
    }

    // The store has its own words for some of these: elixir is its energy, gems its diamonds and
    // crystal its quartz. Both storage limits are set back to 100000 on each call, so a test that
    // wants a smaller limit has to set it after this call, not before.
    void setResources(unsigned gold, unsigned elixir, unsigned gems, unsigned crystal)
    {
        store().setMaxGoldStorage(100000);
        store().setMaxEnergyStorage(100000);
        store().setCurrentGold(gold);
        store().setCurrentEnergy(elixir);
        store().setCurrentDiamond(gems);
        store().setCurrentQuartz(crystal);
    }

    // The confirm button of an upgrade panel: it carries its building.
    static eng::Node* confirmButtonFor(ZRMapBuilding* building)
    {
        // The confirm handlers are given only a node, and the building travels in its user data. A
        // bare node is therefore enough to stand for the real button.
        eng::Node* button = eng::Node::create();
        button->setUserData(building);
        return button;
    }

    static ZRPopupPanelLayer* popups() { return ZRPopupPanelLayer::getInstance(); }

    // The text of the dialog on top, or "" when none is shown.
    static std::string dialogText()
    {
        // The last child of the dialog layer counts as the dialog on top, so when one dialog
        // follows another the newer text is read.
        const auto& dialogs = popups()->getDialogLayer()->getChildren();
        if (dialogs.empty())
            return "";
        // The first label among the direct children wins. A dialog without a label also gives "",
        // so an empty result alone does not tell the two situations apart.
        for (eng::Node* child : dialogs.back()->getChildren()) {
            if (auto* label = dynamic_cast<eng::LabelTTF*>(child))
                return label->getString();
        }
        return "";
    }

    // Presses a button of the top dialog by calling the layer's handler directly, without a touch.
    // The tests answer yes with tag 1. The assertions are fatal only for this helper: on failure
    // it returns and the calling test runs on.
    static void answerDialog(int buttonTag)
    {
        const auto& dialogs = popups()->getDialogLayer()->getChildren();
        ASSERT_FALSE(dialogs.empty());
        auto* button = dynamic_cast<ZRButton*>(dialogs.back()->getChildByTag(buttonTag));
        ASSERT_NE(button, nullptr);
        // The handler may close this dialog and open another, so dialogText() has to be called
        // again after an answer.
        popups()->onDialogBtnClick2(button, 0);
    }

    // Retained, so that the dictionaries given by entry() stay valid until the fixture is
    // destroyed.
    eng::RetainPtr<eng::Dictionary> config_;
};

// --- Upgrade confirmation -------------------------------------------------------------------

TEST_F(ZRHomeSceneTest, UpgradeConfirmationRefusesInItsOrderWithItsTexts)
{
    // Each row lowers one limit to just under what the upgrade needs, apart from the first, which
    // breaks two at once, and the last, which meets every limit exactly.
    struct Case {
        const char* name;
        int type;
        int level;
        unsigned maxGold;
        unsigned maxElixir;
        unsigned crystal;
        const char* toast;  // null: the upgrade starts
    };
    // Cannon 2 -> 3 needs hall level 3 and 1400 gold; cannon 1 -> 2 600 gold; archer tower
    // 1 -> 2 600 elixir; air defence 1 -> 2 50 crystal.
    const Case cases[] = {
        {"hall first, before a short gold capacity", ZR_BUILDING_CANNON, 2, 100, 100000, 0, "主城等级不够,无法完成升级"},
        {"gold capacity", ZR_BUILDING_CANNON, 1, 599, 100000, 0, "金币容量不够，请升级或建造更多的金库"},
        {"elixir capacity", ZR_BUILDING_ARCHER_TOWER, 1, 100000, 599, 0, "圣水容量不够,请升级或建造更多的蓄水瓶"},
        {"crystal held", ZR_BUILDING_AIR_DEFENSE, 1, 100000, 100000, 49, "水晶不够,您可以通过公会排位赛或者开启宝箱获取更多的水晶"},
        {"everything there", ZR_BUILDING_CANNON, 1, 600, 100000, 0, nullptr},
    };
    // The rows sit on the edge of each rule: 599 fails and 600 passes for the cannon's 600 gold,
    // and 49 crystal is one short of 50. In the first row the limit of 100 is also below the 1400
    // gold needed, yet the hall's text is expected, which fixes the order of the checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeHome(std::string("[") + kHall + "]");
        placeHut(50, 5, 5);
        ZRMapBuilding* building = place(c.type, c.level, 3, 10, 10);
        setResources(100000, 100000, 0, c.crystal);
        // These limits follow setResources(), which would otherwise put them back to 100000.
        store().setMaxGoldStorage(c.maxGold);
        store().setMaxEnergyStorage(c.maxElixir);
        // Keeps the gold held within the row's limit. In the last row this leaves exactly 600
        // gold, so the upgrade also has to accept a balance equal to its price.
        store().setCurrentGold(std::min(100000u, c.maxGold));
        // Cleared just before the call, so that the toasts compared below come from the
        // confirmation alone.
        clearToasts();

        scene()->onConfirmUpgrade(confirmButtonFor(building), 0);

        if (c.toast) {
            // Comparing the whole list shows that a refusal gives one toast, and that no second
            // check adds its own text after the first has failed.
            EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
            EXPECT_EQ(building->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
            EXPECT_TRUE(takeRoutes().empty());
        } else {
            EXPECT_TRUE(toasts().empty());
            EXPECT_EQ(building->getBuildingState(), ZR_MAP_BUILDING_STATE_UPGRADING);
            Sent* sent = lastSent("building.buildHandler.upgrade");
            ASSERT_NE(sent, nullptr);
            // 3 is the cannon's id and 50 the hut's, so the request names both the building and
            // the builder sent to it.
            EXPECT_EQ(bodyText(*sent), R"({"bid":3,"fammer":50})");
        }
        // The next row's makeHome() builds a new scene. The pointer is nulled with the release, so
        // nothing can reach the old scene through it in between.
        home_->release();
        home_ = nullptr;
    }
}

// The guide step lives in the store and is also sent to the server, so the test reads the order of
// the updates and not just the final step. Confirming the hall's upgrade at step 28 has to send 29
// first; the tutorial then resumes from an earlier step and comes forward to 28 again.
TEST_F(ZRHomeSceneTest, TheHallUpgradeAtGuideStep28StoresStep29AndTheTutorialResumesBeforeTheHall)
{
    makeHome(std::string("[") + kHall + "]");
    placeHut(50, 5, 5);
    setResources(100000, 100000, 0, 0);
    store().setGuideStep(28);
    takeRoutes();
    // Marks where the confirmation's own requests begin. Updates sent while the home was being
    // prepared lie before this index and are left out of the comparison.
    const std::size_t before = sent_.size();
    scene()->onConfirmUpgrade(confirmButtonFor(buildingAt(20, 20)), 0);
    takeRoutes();
    std::vector<std::string> steps;
    for (std::size_t i = before; i < sent_.size(); ++i) {
        // Other requests, such as the upgrade itself, are passed over; only the relative order of
        // the player updates is compared.
        if (sent_[i].route == "player.playerHandler.update")
            steps.push_back(bodyText(sent_[i]));
    }
    // 29 is rewound to the gold storage's introduction, which this base skips for want of one.
    EXPECT_EQ(steps, (std::vector<std::string>{R"({"init":29})", R"({"init":27})", R"({"init":28})"}));
    // The tutorial's return to step 28 must not undo the upgrade that set it off.
    EXPECT_EQ(buildingAt(20, 20)->getBuildingState(), ZR_MAP_BUILDING_STATE_UPGRADING);
}

// --- One-key wall upgrade -------------------------------------------------------------------

TEST_F(ZRHomeSceneTest, TheWallsUpgradeConfirmationRefusesWithItsOwnTexts)
{
    // A row ends in one of three ways: a toast and no change, a dialog offering to buy the missing
    // gold and no change yet, or a wall that has risen. The last two both have a null toast, and
    // asksForGold tells them apart.
    struct Case {
        const char* name;
        int level;
        int count;  // the walls the one-key panel chose
        unsigned maxGold;
        unsigned crystal;
        const char* toast;  // null: the upgrade goes on
        bool asksForGold;   // the gold is short of every wall's cost
    };
    // Walls 3 -> 4 need hall level 4; 1 -> 2 cost 200 gold; 2 -> 3 50 crystal.
    const Case cases[] = {
        {"hall level", 3, 1, 100000, 0, "主城等级不够,升级失败", false},
        {"gold capacity", 1, 1, 199, 0, "金币容量不够，请升级或建造更多的金库", false},
        {"gold capacity enough", 1, 1, 200, 0, nullptr, false},
        {"crystal held", 2, 1, 100000, 49, "水晶不够,您可以通过公会排位赛或者开启宝箱获取更多的水晶", false},
        {"crystal enough", 2, 1, 100000, 50, nullptr, false},
        {"crystal short of three walls", 2, 3, 100000, 149, "水晶不够,您可以通过公会排位赛或者开启宝箱获取更多的水晶", false},
        {"crystal for three walls", 2, 3, 100000, 150, nullptr, false},
        // The capacity has to hold one wall's cost only; the flow then offers the rest.
        {"gold capacity of one of three walls", 1, 3, 200, 0, nullptr, true},
    };
    // Crystal is checked against the whole line of walls, gold capacity against a single wall.
    // Three walls at 50 crystal need 150, so 149 is refused and 150 passes. Three walls at 200
    // gold need 600, yet a capacity of 200 passes the check and leads on to the dialog for the
    // missing 400.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeHome(std::string("[") + kHall + "]");
        placeHut(50, 5, 5);
        auto* wall = static_cast<ZRWall*>(place(ZR_BUILDING_WALL, c.level, 9, 12, 12));
        // The count sits on the one wall that carries the request. The other walls of the line
        // need not exist on the map for this flow.
        wall->setOneKeyUpateCount(c.count);
        setResources(100000, 100000, 0, c.crystal);
        store().setMaxGoldStorage(c.maxGold);
        // The gold held equals the limit in each row, so in the row with capacity 200 and one wall
        // the upgrade spends the last coin.
        store().setCurrentGold(c.maxGold);
        clearToasts();

        scene()->onCreateOneKeyToUpdateConfirm(confirmButtonFor(wall), 0);

        if (c.toast || c.asksForGold) {
            EXPECT_EQ(toasts(), c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
            // A refusal by toast must not open a dialog as well, and the offer to buy gold must
            // not be silent.
            EXPECT_EQ(dialogText().empty(), !c.asksForGold);
            EXPECT_EQ(wall->getLevel(), c.level);
            EXPECT_TRUE(takeRoutes().empty());
        } else {
            EXPECT_TRUE(toasts().empty());
            EXPECT_FALSE(takeRoutes().empty());
            // A wall has no building time: its level is already one higher when the call returns,
            // before any answer from the server.
            EXPECT_EQ(wall->getLevel(), c.level + 1);
        }
        home_->release();
        home_ = nullptr;
    }
}

// Checks the amount taken and the request chosen. A single wall goes through the ordinary upgrade
// request with a hut's id, while a line of walls has a request of its own that carries the count
// and names no hut.
TEST_F(ZRHomeSceneTest, AWallUpgradePaysForEveryWallItCovers)
{
    struct Case {
        const char* name;
        int level;
        int count;
        unsigned gold;
        unsigned crystal;
        unsigned goldLeft;
        unsigned crystalLeft;
        const char* route;
        const char* body;
    };
    // Walls 1 -> 2 cost 200 gold, 2 -> 3 50 crystal.
    const Case cases[] = {
        {"one wall", 1, 1, 1000, 0, 800, 0, "building.buildHandler.upgrade", R"({"bid":9,"fammer":50})"},
        {"three gold walls", 1, 3, 1000, 0, 400, 0, "building.buildHandler.wallUpgrade", R"({"bid":9,"cnt":3})"},
        {"three crystal walls", 2, 3, 1000, 200, 1000, 50, "building.buildHandler.wallUpgrade", R"({"bid":9,"cnt":3})"},
    };
    // The cost is multiplied by the count: 1000 - 3 * 200 leaves 400 gold, and 200 - 3 * 50 leaves
    // 50 crystal. The resource that is not charged has to stay as it was, which is why both are
    // compared in every row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeHome(std::string("[") + kHall + "]");
        placeHut(50, 5, 5);
        auto* wall = static_cast<ZRWall*>(place(ZR_BUILDING_WALL, c.level, 9, 12, 12));
        wall->setOneKeyUpateCount(c.count);
        setResources(c.gold, 0, 0, c.crystal);

        scene()->onCreateOneKeyToUpdateConfirm(confirmButtonFor(wall), 0);

        // An empty dialog text shows that the balance was enough for the full line and nothing was
        // offered for gems.
        EXPECT_EQ(dialogText(), "");
        EXPECT_EQ(store().getCurrentGold(), c.goldLeft);
        EXPECT_EQ(store().getCurrentQuartz(), c.crystalLeft);
        // The exact list also rules out a purchase request beside the upgrade. With only one
        // request sent, the last entry read on the next line is this one.
        EXPECT_EQ(takeRoutes(), std::vector<std::string>{c.route});
        EXPECT_EQ(bodyText(sent_.back()), c.body);
        home_->release();
        home_ = nullptr;
    }
}

// Follows the gold shortage to its end. Three walls cost 600 and 200 is held, so the gem price is
// worked out for the missing 400, and one yes both buys the gold and carries the upgrade through.
TEST_F(ZRHomeSceneTest, AWallUpgradeShortOfGoldBuysTheCostOfEveryWall)
{
    makeHome(std::string("[") + kHall + "]");
    placeHut(50, 5, 5);
    auto* wall = static_cast<ZRWall*>(place(ZR_BUILDING_WALL, 1, 9, 12, 12));
    wall->setOneKeyUpateCount(3);
    setResources(200, 0, 100, 0);
    // The price comes from the same conversion the game offers, so the test does not depend on the
    // exchange rate. It only needs the price to fit in the 100 gems held.
    const int price = ZRResourcesManager::conversionGoldToDiamond(400);

    scene()->onCreateOneKeyToUpdateConfirm(confirmButtonFor(wall), 0);
    EXPECT_EQ(dialogText(), "所需的资源不够，是否使用" + std::to_string(price) + "个宝石兑换");
    // Until the dialog is answered nothing may be sent, neither the purchase nor the upgrade.
    EXPECT_TRUE(takeRoutes().empty());

    answerDialog(1);
    Sent* purchase = lastSent("player.playerHandler.reachTo");
    ASSERT_NE(purchase, nullptr);
    // The count is the balance to be reached, 600, and not the 400 that is bought.
    EXPECT_EQ(bodyText(*purchase), R"({"cnt":600,"type":"gold"})");
    EXPECT_EQ(store().getCurrentDiamond(), static_cast<unsigned>(100 - price));
    // 200 held plus 400 bought minus 600 spent gives 0. Gold left over here would mean too much
    // was bought or the cost of only some of the walls was taken.
    EXPECT_EQ(store().getCurrentGold(), 0u);
    EXPECT_EQ(wall->getLevel(), 2);
    Sent* upgrade = lastSent("building.buildHandler.wallUpgrade");
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(bodyText(*upgrade), R"({"bid":9,"cnt":3})");
}

// --- Builders -------------------------------------------------------------------------------

TEST_F(ZRHomeSceneTest, AnUpgradeSendsTheFreeHutAndItsCancelCallsTheBuilderHome)
{
    makeHome(std::string("[") + kHall + "]");
    ZRBuilderHut* hut = placeHut(50, 5, 5);
    ZRMapBuilding* cannon = place(ZR_BUILDING_CANNON, 1, 3, 10, 10);
    setResources(1000, 0, 0, 0);
    // The count is set by hand to match the one hut placed, so that it can be seen to fall to 0
    // and return to 1.
    store().setFreeBuilder(1);

    scene()->upgradeBuilding(cannon, STEP_CHECK_RESOURCE);
    EXPECT_EQ(hut->getBuildingState(), ZR_MAP_BUILDING_STATE_BUILDER_BUSY);
    // The hut remembers the building it works on, which is how a cancel can find the builder to
    // call back.
    EXPECT_EQ(hut->getSite(), cannon);
    EXPECT_EQ(store().getFreeBuilder(), 0u);
    EXPECT_EQ(store().getCurrentGold(), 400u);
    Sent* upgrade = lastSent("building.buildHandler.upgrade");
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(bodyText(*upgrade), R"({"bid":3,"fammer":50})");

    scene()->cancelUpgradeBuilding(cannon);
    EXPECT_EQ(cannon->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
    EXPECT_EQ(hut->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
    EXPECT_EQ(store().getFreeBuilder(), 1u);
    // Half of the next level's 600 comes back.
    EXPECT_EQ(store().getCurrentGold(), 700u);
    Sent* cancel = lastSent("building.buildHandler.cancle");
    ASSERT_NE(cancel, nullptr);
    // The cancel names only the building; no hut id and no refund amount is sent.
    EXPECT_EQ(bodyText(*cancel), R"({"bid":3})");
}

// The refund follows the resource of the upgrade being cancelled, the next level's, and not that
// of the level already standing.
TEST_F(ZRHomeSceneTest, ACancelledUpgradeRefundsInTheResourceItTook)
{
    struct Case {
        const char* name;
        int type;
        int level;
        unsigned goldLeft;
        unsigned crystalLeft;
    };
    // Cannon 1 -> 2 costs 600 gold; walls 2 -> 3 cost 50 crystal though level 2 was built in gold.
    const Case cases[] = {
        {"gold to gold", ZR_BUILDING_CANNON, 1, 1300, 0},
        {"gold wall to crystal", ZR_BUILDING_WALL, 2, 1000, 25},
    };
    // The cannon gives back half of 600, so 1000 becomes 1300. The wall gives back half of 50, so
    // crystal goes from 0 to 25 and the gold stays at 1000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeHome(std::string("[") + kHall + "]");
        ZRMapBuilding* building = place(c.type, c.level, 3, 10, 10);
        setResources(1000, 0, 0, 0);
        // The state is set directly, so nothing was charged and no builder is out. The balance
        // therefore shows the refund alone, and the cancel has to cope without a working hut.
        building->setBuildingState(ZR_MAP_BUILDING_STATE_UPGRADING);

        scene()->cancelUpgradeBuilding(building);

        EXPECT_EQ(store().getCurrentGold(), c.goldLeft);
        EXPECT_EQ(store().getCurrentQuartz(), c.crystalLeft);
        home_->release();
        home_ = nullptr;
    }
}

TEST_F(ZRHomeSceneTest, TrapsAndDecorationsNeedNoBuilderAndASaleRefundsInGold)
{
    makeHome(std::string("[") + kHall + "]");
    // The static check reads nothing from a map, so a building that was never placed can be passed
    // to it.
    EXPECT_FALSE(ZRHomeScene::isNeedWorker(ZRMapBuilding::create(ZR_BUILDING_BOMB, 1, ZRMapAreaSize(1, 1))));
    EXPECT_TRUE(ZRHomeScene::isNeedWorker(place(ZR_BUILDING_CANNON, 1, 0, 10, 10)));

    struct Case {
        int type;
        unsigned refund;
    };
    // A tenth of 1005 for a decoration, half for anything else, whatever it cost in.
    const Case cases[] = {{ZR_BUILDING_DECORATION_FIRST, 100}, {ZR_BUILDING_ARCHER_TOWER, 502}};
    // 1005 does not divide evenly, which shows that the refund is cut to a whole number: a tenth
    // is 100.5 and gives 100, half is 502.5 and gives 502.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ZRMapBuilding* sold = ZRMapBuilding::create(c.type, 1, ZRMapAreaSize(2, 2));
        EXPECT_EQ(ZRHomeScene::isNeedWorker(sold), c.type != ZR_BUILDING_DECORATION_FIRST);
        // A property made by hand replaces the configuration, so the refund depends on these two
        // entries and not on the fixture's prices.
        eng::Dictionary* property = eng::Dictionary::create();
        property->setObject(eng::String::create("1005"), "resource_cost");
        property->setObject(eng::String::create("1"), "resource_type");
        sold->setProperty(property);
        sold->setId(12);
        sold->setCoordinate(ZRMapCoordinate(36, 36));
        scene()->addMapObject(sold);
        // Emptying the store makes the balance after the sale equal to the refund.
        setResources(0, 0, 0, 0);
        scene()->sellBuilding(sold);
        EXPECT_EQ(store().getCurrentGold(), c.refund);
        // The tile has to be free again. The next row also places its building on 36,36 under the
        // same id.
        EXPECT_EQ(buildingAt(36, 36), nullptr);
        Sent* sale = lastSent("building.buildHandler.sell");
        ASSERT_NE(sale, nullptr);
        EXPECT_EQ(bodyText(*sale), R"({"bid":12})");
    }
}

// --- Conversion -----------------------------------------------------------------------------

TEST_F(ZRHomeSceneTest, ConversionWithEnoughGoldAndAFreeHutCommitsAtOnce)
{
    makeHome(std::string("[") + kHall + "]");
    placeHut(50, 5, 5);
    ZRMapBuilding* tower = place(ZR_BUILDING_LIGHTNING_TOWER, 1, 21, 10, 10);
    setResources(500, 0, 0, 0);

    scene()->convertBuilding(tower, ZR_BUILDING_FIRE_TOWER, STEP_CHECK_RESOURCE);

    EXPECT_EQ(dialogText(), "");
    EXPECT_EQ(store().getCurrentGold(), 0u);
    Sent* change = lastSent("building.buildHandler.change");
    ASSERT_NE(change, nullptr);
    // 409 is what ZR_BUILDING_FIRE_TOWER is sent as, next to the tower's id 21 and the hut's id
    // 50.
    EXPECT_EQ(bodyText(*change), R"({"bid":21,"fammer":50,"target":409})");
}

// Works like the shortage for walls: 200 of 500 gold is held, so the price covers 300, while the
// purchase names the balance to reach, 500.
TEST_F(ZRHomeSceneTest, ConversionShortOfGoldOffersGemsAndYesBuysExactlyTheCost)
{
    makeHome(std::string("[") + kHall + "]");
    placeHut(50, 5, 5);
    ZRMapBuilding* tower = place(ZR_BUILDING_LIGHTNING_TOWER, 1, 21, 10, 10);
    setResources(200, 0, 100, 0);
    const int price = ZRResourcesManager::conversionGoldToDiamond(300);

    scene()->convertBuilding(tower, ZR_BUILDING_FIRE_TOWER, STEP_CHECK_RESOURCE);
    EXPECT_EQ(dialogText(), "所需的资源不够，是否使用" + std::to_string(price) + "个宝石兑换");
    // The offer alone must neither buy gold nor start the conversion.
    EXPECT_TRUE(takeRoutes().empty());

    answerDialog(1);
    Sent* purchase = lastSent("player.playerHandler.reachTo");
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(bodyText(*purchase), R"({"cnt":500,"type":"gold"})");
    EXPECT_EQ(store().getCurrentDiamond(), static_cast<unsigned>(100 - price));
    // The bought gold went straight into the conversion.
    EXPECT_EQ(store().getCurrentGold(), 0u);
    EXPECT_NE(lastSent("building.buildHandler.change"), nullptr);
}

// With the only hut at work the shortage is of builders and not of gold: 2000 minus the cannon's
// 600 leaves 1400, well above the 500 of the conversion. The gems are 0 so that accepting the
// offer leads on to the shop dialog.
TEST_F(ZRHomeSceneTest, ConversionWithoutAFreeBuilderAsksToFinishTheSoonestWork)
{
    makeHome(std::string("[") + kHall + "]");
    ZRBuilderHut* hut = placeHut(50, 5, 5);
    ZRMapBuilding* busy = place(ZR_BUILDING_CANNON, 1, 3, 30, 30);
    ZRMapBuilding* tower = place(ZR_BUILDING_LIGHTNING_TOWER, 1, 21, 10, 10);
    setResources(2000, 0, 0, 0);
    scene()->upgradeBuilding(busy, STEP_CHECK_RESOURCE);
    // If the hut were not busy, the conversion would commit at once and the dialog checks would
    // say nothing useful, so the test stops here.
    ASSERT_EQ(hut->getBuildingState(), ZR_MAP_BUILDING_STATE_BUILDER_BUSY);
    // Takes away the cannon's upgrade request, so that the later check for an empty list concerns
    // the conversion only.
    takeRoutes();

    scene()->convertBuilding(tower, ZR_BUILDING_FIRE_TOWER, STEP_CHECK_RESOURCE);
    // The remaining time is read without stepping a frame since the dialog opened, so it is the
    // same time the dialog priced.
    const int price = ZRResourcesManager::conversionTimeToDiamond(busy->getBuildingRemainTime());
    EXPECT_EQ(dialogText(), "没有空闲农民，是否使用" + std::to_string(price) + "个宝石快速完成其它建筑");
    EXPECT_TRUE(takeRoutes().empty());

    // Without the gems the shop is offered instead.
    answerDialog(1);
    EXPECT_EQ(dialogText(), "宝石不够，到商店去买一些？");
}

// Entering at STEP_COMMIT passes over the checks for gold and for a builder: the store is empty
// and the map has no hut, yet the request goes out. With no hut to name, "fammer" is 0.
TEST_F(ZRHomeSceneTest, StepFourteenCommitsWithoutChecks)
{
    makeHome(std::string("[") + kHall + "]");
    ZRMapBuilding* tower = place(ZR_BUILDING_LIGHTNING_TOWER, 1, 21, 10, 10);
    setResources(0, 0, 0, 0);
    scene()->convertBuilding(tower, ZR_BUILDING_FIRE_TOWER, STEP_COMMIT);
    EXPECT_EQ(dialogText(), "");
    Sent* change = lastSent("building.buildHandler.change");
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(bodyText(*change), R"({"bid":21,"fammer":0,"target":409})");
}

TEST_F(ZRHomeSceneTest, ACommittedConversionStartsTheTowersTimerTowardsTheChosenKind)
{
    makeHome(std::string("[") + kHall + "]");
    ZRBuilderHut* hut = placeHut(50, 5, 5);
    // The concrete type is kept, because the conversion's target is read from the tower itself and
    // ZRMapBuilding pointers do not serve for that here.
    ZRMagicTower* tower = ZRMagicTower::createMagicTower(ZR_BUILDING_LIGHTNING_TOWER);
    tower->init(entry("lightning_tower"), 1);
    tower->setId(21);
    tower->setCoordinate(ZRMapCoordinate(10, 10));
    scene()->addMapObject(tower);
    setResources(500, 0, 0, 0);

    // Even when the checks are passed over, the commit looks for a free hut and sends it, as the
    // hut's state and the id 50 in the request show.
    scene()->convertBuilding(tower, ZR_BUILDING_FIRE_TOWER, STEP_COMMIT);
    EXPECT_EQ(tower->getBuildingState(), ZR_MAP_BUILDING_STATE_CONVERTING);
    EXPECT_EQ(tower->getToType(), ZR_BUILDING_FIRE_TOWER);
    // The conversion's 10 seconds start at the commit, before any answer from the server.
    EXPECT_FLOAT_EQ(tower->getRestTime(), 10.0f);
    EXPECT_EQ(tower->getBuilderHutId(), 50);
    EXPECT_EQ(hut->getBuildingState(), ZR_MAP_BUILDING_STATE_BUILDER_BUSY);
    Sent* change = lastSent("building.buildHandler.change");
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(bodyText(*change), R"({"bid":21,"fammer":50,"target":409})");
}

// --- Refusals -------------------------------------------------------------------------------

// Every flow is committed with a free builder and 1000 gold, 1000 elixir, 100 gems and 200
// crystal, then refused by the server, with and without the player's record.
TEST_F(ZRHomeSceneTest, ARefusedChangeLeavesTheMapAsItStoodAndTheFiguresAsTheServerHasThem)
{
    // Commit functions are stored instead of run, because each needs the scene, hut and balances
    // that the loop prepares afresh. They capture the fixture, not a scene, so scene() gives the
    // current home at the time of the call.
    struct Case {
        const char* name;
        // Commits the change and gives the building it changed.
        std::function<ZRMapBuilding*()> commit;
        const char* route;
        bool leavesMap;
        int levelAfter;
        const char* tip;
    };
    // Goes the way of a real purchase: the pending building carries its own price and is
    // committed, not placed. The result is looked up by tile, so a commit that put nothing on the
    // map gives null and fails the assertion in the loop.
    auto build = [this](int type, int resourceType, int cost) {
        ZRMapBuilding* pending = ZRMapBuildingFactory::createMapBuilding(type, 1);
        pending->setCoordinate(ZRMapCoordinate(25, 10));
        pending->setResourceType(resourceType);
        pending->setResourceCost(cost);
        scene()->commitCreateBuilding(pending);
        // Drops the factory's reference. After this the map's hold keeps the building until the
        // loop retains it.
        pending->release();
        return buildingAt(25, 10);
    };
    // Two starting levels cover both resources: level 1 costs 3 * 200 = 600 gold and level 2 costs
    // 3 * 50 = 150 crystal, each within the balances of the loop.
    auto wallLine = [this](int level) {
        auto* wall = static_cast<ZRWall*>(place(ZR_BUILDING_WALL, level, 9, 25, 10));
        wall->setOneKeyUpateCount(3);
        scene()->onCreateOneKeyToUpdateConfirm(confirmButtonFor(wall), 0);
        return wall;
    };
    // For a building that leaves the map, levelAfter is not compared. The obstacle's 0 is
    // compared: it is the level the obstacle reports, although it was asked for with 1.
    const Case cases[] = {
        {"cannon built", [&] { return build(ZR_BUILDING_CANNON, 0, 250); }, "building.buildHandler.build", true, 0, "建造失败！"},
        {"builder hut bought with gems", [&] { return build(ZR_BUILDING_BUILDER_HUT, 100, 60); },
         "building.buildHandler.build", true, 0, "建造失败！"},
        {"cannon upgraded",
         [&] {
             ZRMapBuilding* cannon = place(ZR_BUILDING_CANNON, 1, 3, 25, 10);
             scene()->upgradeBuilding(cannon, STEP_CHECK_RESOURCE);
             return cannon;
         },
         "building.buildHandler.upgrade", false, 1, "升级失败！"},
        // A wall rises at once, so the refusal takes its level down again.
        {"three walls upgraded for gold", [&] { return wallLine(1); }, "building.buildHandler.wallUpgrade", false, 1, "升级失败！"},
        {"three walls upgraded for crystal", [&] { return wallLine(2); }, "building.buildHandler.wallUpgrade", false, 2, "升级失败！"},
        {"tower converted",
         [&] {
             ZRMapBuilding* tower = place(ZR_BUILDING_LIGHTNING_TOWER, 1, 21, 25, 10);
             scene()->convertBuilding(tower, ZR_BUILDING_FIRE_TOWER, STEP_CHECK_RESOURCE);
             return tower;
         },
         "building.buildHandler.change", false, 1, "转换失败！"},
        {"obstacle removed",
         [&] {
             ZRMapBuilding* obstacle = place(ZR_BUILDING_OBSTACLE_FIRST, 1, 41, 25, 10);
             scene()->removeBuilding(obstacle, STEP_CHECK_RESOURCE);
             return obstacle;
         },
         "building.buildHandler.remove", false, 0, "清除失败！"},
    };
    // The balances expected after the refusal. Without a player's record the client has to return
    // what it took, which gives the starting figures; with a record the server's figures replace
    // them, whatever was taken.
    struct Refusal {
        const char* reply;
        unsigned gold, elixir, gems, crystal;
    };
    const Refusal refusals[] = {
        {R"({"code": 501, "err": "not enough gold"})", 1000, 1000, 100, 200},
        {R"({"code": 506, "player": {"gold": 321, "elixir": 654, "gem": 7, "crystal": 9, "freeFammer": 1}})", 321, 654, 7, 9},
    };
    // Every change meets both kinds of refusal, each on a new home, so neither reply can profit
    // from what the other one restored.
    for (const Case& c : cases) {
        for (const Refusal& refusal : refusals) {
            SCOPED_TRACE(testing::Message() << c.name << " answered " << refusal.reply);
            makeHome(std::string("[") + kHall + "]");
            ZRBuilderHut* hut = placeHut(50, 5, 5);
            store().setFreeBuilder(1);
            setResources(1000, 1000, 100, 200);
            clearToasts();

            // Retained before the refusal arrives. A refused construction takes its building off
            // the map, and the checks after that still read it.
            const eng::RetainPtr<ZRMapBuilding> building(c.commit());
            ASSERT_NE(building.get(), nullptr);
            EXPECT_EQ(dialogText(), "");
            // Guards the test itself: had the commit taken nothing, the comparison with the
            // starting balances would pass without any refund. Any of the four may have changed,
            // as the flows pay in different resources.
            const bool tookSomething = store().getCurrentGold() != 1000 || store().getCurrentEnergy() != 1000 ||
                                       store().getCurrentDiamond() != 100 || store().getCurrentQuartz() != 200;
            EXPECT_TRUE(tookSomething);
            Sent* sent = lastSent(c.route);
            ASSERT_NE(sent, nullptr);
            // The walkers' tiles are marked afresh meanwhile, as any move does.
            home_->SetupTiles();
            const ZRPathTile* site = home_->getPathFinder()->getTile(25, 10);
            // The tile has to be marked as occupied first, or finding it clear after the refusal
            // would prove nothing. The same tile pointer is read again below.
            EXPECT_NE(site->objectType, 0u);
            answer(*sent, refusal.reply);

            if (c.leavesMap) {
                EXPECT_EQ(building->getScene(), nullptr);
                EXPECT_EQ(buildingAt(25, 10), nullptr);
                // Removing the building is not enough: walkers go by the path finder's own tiles,
                // so the mark has to go as well.
                EXPECT_EQ(site->objectType, 0u);
            } else {
                EXPECT_EQ(building->getScene(), scene());
                EXPECT_EQ(building->getLevel(), c.levelAfter);
                EXPECT_EQ(building->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
            }
            // A refused conversion also has to forget its target. The cast gives null for the
            // other buildings, which have no target to check.
            if (auto* tower = dynamic_cast<ZRMagicTower*>(building.get())) {
                EXPECT_EQ(tower->getToType(), ZR_MAP_OBJECT_BUILDING);
            }
            EXPECT_EQ(hut->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
            EXPECT_EQ(store().getFreeBuilder(), 1u);
            // Read after the refund or the record has been applied. For the cannon that was built,
            // 1000 went to 750 and has to be 1000 again, or 321 if the record says so.
            EXPECT_EQ(store().getCurrentGold(), refusal.gold);
            EXPECT_EQ(store().getCurrentEnergy(), refusal.elixir);
            EXPECT_EQ(store().getCurrentDiamond(), refusal.gems);
            EXPECT_EQ(store().getCurrentQuartz(), refusal.crystal);
            EXPECT_EQ(toasts(), std::vector<std::string>{c.tip});
            // Nothing runs on: no timer of the refused work finishes later.
            for (int second = 0; second < 15; ++second)
                eng::Director::getInstance()->stepFrame(1.0f);
            if (!c.leavesMap) {
                EXPECT_EQ(building->getLevel(), c.levelAfter);
                EXPECT_EQ(building->getScene(), scene());
            }
            home_->release();
            home_ = nullptr;
        }
    }
}

// A quick finish or a cancel the server refuses: the building stands as the refusal's record
// of it says, or as the scene left it without a record.
TEST_F(ZRHomeSceneTest, ARefusedQuickFinishOrCancelStandsTheBuildingAsTheServerHasIt)
{
    auto upgradedCannon = [this] {
        ZRMapBuilding* cannon = place(ZR_BUILDING_CANNON, 1, 41, 25, 10);
        scene()->upgradeBuilding(cannon, STEP_CHECK_RESOURCE);
        // The upgrade is accepted first, so the refusal that follows concerns only the quick
        // finish or the cancel.
        answer(*lastSent("building.buildHandler.upgrade"), R"({"code": 200})");
        return cannon;
    };
    auto builtCannon = [this] {
        ZRMapBuilding* pending = ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_CANNON, 1);
        pending->setCoordinate(ZRMapCoordinate(25, 10));
        scene()->commitCreateBuilding(pending);
        pending->release();
        // The accepted build gives the new cannon its id, 41. The record in the later refusal
        // carries the same id and so refers to this building.
        answer(*lastSent("building.buildHandler.build"), R"({"code": 200, "build": {"id": 41}})");
        return buildingAt(25, 10);
    };
    struct Case {
        const char* name;
        std::function<ZRMapBuilding*()> change;
        const char* route;
        const char* record;  // null: the refusal holds none
        int level;
        ZRMapBuildingState state;
        bool builderOut;
        const char* tip;
    };
    // The two quick finishes show the difference: the record takes the cannon back to level 1 and
    // upgrading, while without a record it stays at level 2 and idle, as the finish left it. In
    // the records, state 2 stands for an upgrade and state 1 for a construction.
    const Case cases[] = {
        {"quick finish of an upgrade",
         [&] {
             ZRMapBuilding* cannon = upgradedCannon();
             scene()->quickFinish(cannon);
             return cannon;
         },
         "building.buildHandler.finishByGem", R"({"id": 41, "kind": 401, "level": 1, "x": 25, "y": 10, "state": 2, "fammer": 50, "rest_time": 8})",
         1, ZR_MAP_BUILDING_STATE_UPGRADING, true, "加速失败！"},
        {"quick finish without a record",
         [&] {
             ZRMapBuilding* cannon = upgradedCannon();
             scene()->quickFinish(cannon);
             return cannon;
         },
         "building.buildHandler.finishByGem", nullptr, 2, ZR_MAP_BUILDING_STATE_IDLE, false, "加速失败！"},
        {"cancel of an upgrade",
         [&] {
             ZRMapBuilding* cannon = upgradedCannon();
             scene()->cancelUpgradeBuilding(cannon);
             return cannon;
         },
         "building.buildHandler.cancle", R"({"id": 41, "kind": 401, "level": 1, "x": 25, "y": 10, "state": 2, "fammer": 50, "rest_time": 8})",
         1, ZR_MAP_BUILDING_STATE_UPGRADING, true, "取消失败！"},
        {"cancel of a construction",
         [&] {
             ZRMapBuilding* cannon = builtCannon();
             scene()->cancelCreateBuilding(cannon);
             return cannon;
         },
         "building.buildHandler.cancle", R"({"id": 41, "kind": 401, "level": 1, "x": 25, "y": 10, "state": 1, "fammer": 50, "rest_time": 8})",
         1, ZR_MAP_BUILDING_STATE_CONSTRUCTING, true, "取消失败！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeHome(std::string("[") + kHall + "]");
        ZRBuilderHut* hut = placeHut(50, 5, 5);
        store().setFreeBuilder(1);
        setResources(5000, 0, 1000, 0);
        const eng::RetainPtr<ZRMapBuilding> building(c.change());
        ASSERT_NE(building.get(), nullptr);
        // The finish or cancel has already brought the builder home. If the hut is busy later,
        // that can only come from the record.
        ASSERT_EQ(hut->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
        clearToasts();
        Sent* sent = lastSent(c.route);
        ASSERT_NE(sent, nullptr);
        const std::string record = c.record ? std::string(R"(, "building": )") + c.record : "";
        // The reply is put together so that the free builder count agrees with the row: 0 when the
        // record still has hut 50 at work, otherwise 1.
        answer(*sent, R"({"code": 506, "player": {"gem": 700, "freeFammer": )" + std::string(c.builderOut ? "0" : "1") +
                          "}" + record + "}");

        // The very same object has to stand there, not a new one made from the record.
        EXPECT_EQ(buildingAt(25, 10), building.get());
        EXPECT_EQ(building->getLevel(), c.level);
        EXPECT_EQ(building->getBuildingState(), c.state);
        // Both conditions are joined, so a hut that is busy with another site, or idle but still
        // tied to this one, does not count as out.
        EXPECT_EQ(hut->getSite() == building.get() && hut->getBuildingState() == ZR_MAP_BUILDING_STATE_BUILDER_BUSY,
                  c.builderOut);
        if (c.record) {
            EXPECT_FLOAT_EQ(building->getRestTime(), 8.0f);
            // 26,11 is not the tile the cannon is filed under but one inside its area, so this
            // shows that the whole footprint blocks walkers again.
            EXPECT_TRUE(home_->getPathFinder()->getTile(26, 11)->blocked);
        }
        // 700 comes from the reply and not from a sum, so it is expected in every row, whatever
        // the client had spent or given back.
        EXPECT_EQ(store().getCurrentDiamond(), 700u);
        EXPECT_EQ(store().getFreeBuilder(), c.builderOut ? 0u : 1u);
        EXPECT_EQ(toasts(), std::vector<std::string>{c.tip});
        // The work the server still runs ends on the map's own timer.
        for (int second = 0; second < 9; ++second)
            eng::Director::getInstance()->stepFrame(1.0f);
        EXPECT_EQ(building->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
        home_->release();
        home_ = nullptr;
    }
}

// --- Army -----------------------------------------------------------------------------------

TEST_F(ZRHomeSceneTest, TheArmyIsDealtOverTheCamps)
{
    // Troops are given by kind but dealt as one total, so {4, 3} counts as seven. An expected 0
    // means an empty list and -1 no list at all, which are different results.
    struct Case {
        const char* name;
        std::vector<int> troopsPerKind;  // empty: no army entry at all
        std::vector<int> capacities;
        std::vector<int> expected;       // -1: the camp gets no list
    };
    // Each camp but the last gets the rounded even share, cut to its capacity, and the last takes
    // the rest. Seven over three is 2.33, so 2, 2 and then 3. With capacities 1, 10 and 10 the
    // first camp holds only 1, the second still gets 2 and the last 4. Two over three rounds 0.67
    // up to 1, so the third camp finds nothing left.
    const Case cases[] = {
        {"seven over three", {4, 3}, {20, 20, 20}, {2, 2, 3}},
        {"twenty-five over three", {10, 15}, {20, 20, 20}, {8, 8, 9}},
        {"capped by capacity", {7}, {1, 10, 10}, {1, 2, 4}},
        {"halves round away from zero", {21}, {5, 30}, {5, 16}},
        {"dealing stops once all are dealt", {2}, {20, 20, 20}, {1, 1, -1}},
        {"an entry without troops", {0}, {20, 20}, {0, -1}},
        {"no army", {}, {20, 20}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeHome("[]");
        std::vector<ZRArmyCamp*> camps;
        // The camps stand five tiles apart along one row, at x 4, 9 and 14, so that their areas do
        // not meet. The order of placing is also the order in which the expected numbers are
        // listed.
        for (std::size_t index = 0; index < c.capacities.size(); ++index)
            camps.push_back(placeCamp(60 + static_cast<int>(index), 4 + 5 * static_cast<int>(index), 30, c.capacities[index]));
        eng::Dictionary* army = eng::Dictionary::create();
        for (std::size_t kind = 0; kind < c.troopsPerKind.size(); ++kind) {
            eng::Array* troops = eng::Array::create();
            for (int unit = 0; unit < c.troopsPerKind[kind]; ++unit)
                troops->addObject(eng::Integer::create(unit));
            // This local variable hides the fixture's entry() for the rest of the block. Kinds are
            // filed under their number as text, counted from 1.
            eng::Dictionary* entry = eng::Dictionary::create();
            entry->setObject(troops, "troops");
            army->setObject(entry, std::to_string(kind + 1));
        }
        store().setArmy(army);

        scene()->dealArmyToCamps();

        for (std::size_t index = 0; index < camps.size(); ++index) {
            const eng::Array* soldiers = camps[index]->getSoldiers();
            // The test for null comes first, since a camp that was not reached has no list whose
            // length could be read.
            if (c.expected[index] < 0) {
                EXPECT_EQ(soldiers, nullptr) << "camp " << index;
                continue;
            }
            ASSERT_NE(soldiers, nullptr) << "camp " << index;
            EXPECT_EQ(soldiers->count(), static_cast<std::size_t>(c.expected[index])) << "camp " << index;
        }
        home_->release();
        home_ = nullptr;
        // The army is held by the store and not by the home, so releasing the home does not remove
        // it.
        store().setArmy(nullptr);
    }
}

// --- Building panels ------------------------------------------------------------------------

// The close button of a building panel of either frame; null without one.
ZRButton* closeButtonOf(eng::Node* panel)
{
    if (auto* standard = dynamic_cast<ZRMediumBasePanel*>(panel))
        return standard->getCloseBtn();
    if (auto* tabbed = dynamic_cast<ZRTabBasePanel*>(panel))
        return tabbed->getCloseBtn();
    return nullptr;
}

// The technology panel's frame claims every touch, so a tap on its close button is the only
// way back to the map; it must lead there as the information panel's does.
TEST_F(ZRHomeSceneTest, TheHallsPanelsCloseBackToItsMenuOnTheMap)
{
    makeHome(std::string("[") + kHall + "]");
    eng::Director::getInstance()->runWithScene(scene());
    // The step of length 0 gives the director a frame in which to take up the scene, without
    // moving any timer on.
    eng::Director::getInstance()->stepFrame(0);
    ZRMapBuilding* hall = buildingAt(20, 20);
    ASSERT_NE(hall, nullptr);
    struct Case {
        ZR_BUILDING_MENU_TYPE button;
        bool technology;
    };
    const Case cases[] = {{ZR_BUILDING_MENU_INFO, false}, {ZR_BUILDING_MENU_TECHNOLOGY, true}};
    // Both rows run on the same home, so the second also shows that closing the first panel left
    // the map in a state from which another can be opened.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Selecting the hall comes first: the menu's choice acts on the selected building, and the
        // node passed below carries only the kind of button in its tag.
        scene()->selectTouchBuilding(hall);
        const eng::RetainPtr<eng::Node> button(eng::Node::create());
        button->setTag(c.button);
        scene()->onBuildingMenuSelected(button.get());

        ASSERT_EQ(popups()->getPanelLayer()->getChildrenCount(), 1u);
        eng::Node* panel = popups()->getPanelLayer()->getChildren().back();
        auto* technology = dynamic_cast<ZRTechnologyPanel*>(panel);
        EXPECT_EQ(technology != nullptr, c.technology);
        if (technology) {
            EXPECT_EQ(technology->getBuilding(), hall);
            // The panel opens busy on its rune list; a refused list lets it go.
            for (const auto& request : takeQueuedRequests()) {
                json_t* refused = json_pack("{s:i}", "code", 500);
                request->getResponse()->setData(refused);
                // json_pack() returns a new reference that belongs to this code, so it is given up
                // once the response has been handed the body.
                json_decref(refused);
                request->getResponse()->deliver();
            }
        }
        ZRButton* close = closeButtonOf(panel);
        ASSERT_NE(close, nullptr);
        // A real tap is sent instead of calling the close handler, because the point is that the
        // touch reaches the button through the panel's frame.
        tap(close);

        // An empty layer that stayed visible would still lie over the map, so its visibility is
        // checked besides the number of panels.
        EXPECT_EQ(popups()->getPanelLayer()->getChildrenCount(), 0u);
        EXPECT_FALSE(popups()->getPanelLayer()->isVisible());
        ASSERT_NE(popups()->getBuildingMenu(), nullptr);
        // The menu has to belong to the hall again, which shows that closing the panel kept the
        // selection.
        EXPECT_EQ(popups()->getBuildingMenu()->getBuilding(), hall);
    }
}

// --- Moves ----------------------------------------------------------------------------------

TEST_F(ZRHomeSceneTest, AnObjectMovedToAPointIsFiledUnderTheTileThere)
{
    makeHome("[]");
    ZRMapBuilding* cannon = place(ZR_BUILDING_CANNON, 1, 3, 10, 10);
    // The point is taken from the map layer's own conversion, so the move has to turn it back into
    // exactly 25,25.
    const eng::Point point = scene()->getMapLayer()->coordinateToPosition(ZRMapCoordinate(25, 25));
    scene()->moveMapObjectToPosition(cannon, point);
    EXPECT_EQ(cannon->getPosition(), point);
    EXPECT_EQ(buildingAt(10, 10), nullptr);
    EXPECT_EQ(buildingAt(25, 25), cannon);
}

}  // namespace
