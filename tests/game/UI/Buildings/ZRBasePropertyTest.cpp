// Property panels: every kind's rows at its reference level in the information and the
// upgrade form, the technology increase, the technology colour, VIP and rune labels and the
// defence's text lines, over the property_panels fixture (defend technology level 1 unless a
// test says otherwise).
#include <gtest/gtest.h>

#include <jansson.h>

#include <functional>
#include <string>
#include <vector>

#include "Building/TechnologyConfigCache.h"
#include "Building/ZRArmyCamp.h"
#include "Building/ZRBarrack.h"
#include "Building/ZRBuilderHut.h"
#include "Building/ZRCannon.h"
#include "Building/ZRGoldMine.h"
#include "Building/ZRGoldStorage.h"
#include "Building/ZRHall.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Building/ZRMotar.h"
#include "Building/ZRSunWell.h"
#include "Building/ZRWall.h"
#include "Building/ZRWaterStorage.h"
#include "Data/ZRResourcesManager.h"
#include "UI/Buildings/ZRArmyCampProperty.h"
#include "UI/Buildings/ZRBarrackProperty.h"
#include "UI/Buildings/ZRBuilderHutProperty.h"
#include "UI/Buildings/ZRDefenseBuildingPropery.h"
#include "UI/Buildings/ZRHallProperty.h"
#include "UI/Buildings/ZRLaboratoryProperty.h"
#include "UI/Buildings/ZRProductBuildingProperty.h"
#include "UI/Buildings/ZRStorageBuildingProperty.h"
#include "UI/Buildings/ZRWallProperty.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "Widget/ZRHorizontalProgress.h"
#include "Widget/ZRLabelGroup.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/data/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/PanelStatistics.h"

namespace {

// The expected panel sizes derive from this box: 0.45 of 500 is 225 and 0.42 of 400 is 168.
constexpr float kBoxWidth = 500;
constexpr float kBoxHeight = 400;

// Gives a short name so that a mismatch reads clearly in the compared lines. The first match wins,
// and a colour outside the palette comes out as "other" instead of passing for a known one.
std::string colourName(const eng::Color3B& colour)
{
    if (colour == ZRPropertyColor::Label)
        return "brown";
    if (colour == ZRPropertyColor::Technology)
        return "tech";
    if (colour == ZRPropertyColor::Rune)
        return "rune";
    if (colour == ZRPropertyColor::Fact)
        return "fact";
    if (colour == ZRPropertyColor::Vip)
        return "vip";
    return "other";
}

// The panel as lines: a label group as its texts and the colour of its last text, a bar as
// "[percent shown]", a lone label (the VIP bonus) as its text and colour.
std::vector<std::string> describe(const eng::Node& panel)
{
    // Follows the child order, so the tests also fix the order of the rows. Children of other
    // kinds, such as icons, add no line.
    std::vector<std::string> lines;
    for (const eng::Node* child : panel.getChildren()) {
        if (const auto* group = dynamic_cast<const ZRLabelGroup*>(child)) {
            // Joins the pieces of one row, while the colour is overwritten by each label and ends
            // as the last one's. A wrong colour on an earlier piece, for example the title, would
            // go unnoticed here.
            std::string text;
            eng::Color3B last;
            for (const eng::Node* piece : group->getChildren()) {
                if (const auto* label = dynamic_cast<const ZRShadowLabel*>(piece)) {
                    text += label->getString();
                    last = label->getLabel()->getColor();
                }
            }
            lines.push_back(text + " @" + colourName(last));
        } else if (const auto* bar = dynamic_cast<const ZRHorizontalProgress*>(child)) {
            // The bar is reported by its own value, which is a whole percentage; 56 stands for
            // 56.7 in the sun well test.
            lines.push_back("[" + std::to_string(bar->getValue()) + "]");
        } else if (const auto* label = dynamic_cast<const ZRShadowLabel*>(child)) {
            lines.push_back(label->getString() + " @" + colourName(label->getLabel()->getColor()));
        }
    }
    return lines;
}

// Builds the engine singletons anew over the fixture's files. Tests make a building with made(),
// attach it to a panel and compare the output of describe().
class ZRBasePropertyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::resetInstance();
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES);
        eng::FileUtils::getInstance().// The building panel frame takes its title font from the popups fixture.
        eng::FileUtils::getInstance().setSearchPaths({"property_panels", "popups"});
        // Both caches are emptied here and in TearDown, so that neither this fixture nor the next
        // test works with configuration loaded from another directory.
        ZRMapBuildingFactory::purgeConfig();
        TechnologyConfigCache::getInstance()->purge();
        // Kept by the fixture because made() hands its entries to init(), and one test adds a
        // level to it before building.
        config_.reset(eng::PropertyList::dictionaryFromFile("BuildingConfig.plist"));
        ASSERT_TRUE(config_);
        // Must come before the technology is set, since resetStore() clears the technology levels
        // as well.
        resetStore();
        setDefendLevel(1);
        addFrame("bg_box1.png", kBoxWidth, kBoxHeight);
        addFrame("building_value_default.png", 100, 10);
        for (const char* frame : {"building_value_green.png", "building_value_blue.png", "building_value_red.png"})
            addFrame(frame, 100, 10);
        for (const char* icon : {"icon_gold.png", "icon_water.png", "icon_heart.png", "icon_capacity.png",
                                 "icon_lighting.png", "icon_power.png"})
            addFrame(icon, 20, 20);
    }

    void TearDown() override
    {
        // Buildings are let go first, while the engine objects they may refer to still exist.
        kept_.clear();
        resetStore();
        eng::Director::resetInstance();
        // Frees the autoreleased panels before the sprite frame cache is replaced.
        eng::AutoreleasePool::current().drain();
        ZRMapBuildingFactory::purgeConfig();
        TechnologyConfigCache::getInstance()->purge();
        eng::SpriteFrameCache::resetInstance();
        eng::FileUtils::resetInstance();
    }

    // VIP date, technology and runes are cleared by name after reset(), as each of them changes
    // numbers or colours in the rows. Null stands for no technology and no runes.
    static void resetStore()
    {
        ZRResourcesManager& store = *ZRResourcesManager::getInstance();
        store.reset();
        store.setVipDate(0);
        store.setMainTech(nullptr);
        store.setMainRune(nullptr);
    }

    // The lines are told apart by position alone: collect is entry 0 and defend is entry 2.
    // setDefendLevel(1, 1) therefore stores the levels 1, 0, 1, 0, and reordering the array would
    // raise the wrong line.
    static void setDefendLevel(int level, int collectLevel = 0)
    {
        json_t* levels = json_pack("[{s:i},{s:i},{s:i},{s:i}]", "level", collectLevel, "level", 0, "level", level,
                                   "level", 0);
        ZRResourcesManager::getInstance()->setMainTech(levels);
        json_decref(levels);
    }

    // Registers a blank picture of the exact size, because the panel takes its own measurements
    // from the frame.
    static void addFrame(const char* name, float width, float height)
    {
        eng::Texture2D* texture = eng::Texture2D::createBlank(name, static_cast<int>(width), static_cast<int>(height));
        eng::SpriteFrameCache::getInstance().addSpriteFrame(
            eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, width, height)), name);
    }

    // The building, initialised from the fixture's entry, with its technology hit points.
    template <typename Building>
    Building* made(Building* building, int type, const char* key, int level, int technologyHitPoints)
    {
        // Holding the building first keeps the returned raw pointer valid until TearDown, however
        // many panels a test makes.
        kept_.emplace_back(building);
        // The type is set before init(), and the technology hit points after it. They are given by
        // hand and so need not agree with the technology level in the store.
        building->setTypeCode(type);
        EXPECT_TRUE(building->init(config_->dictionaryForKey(key), level));
        building->setTechHp(technologyHitPoints);
        return building;
    }

    // The reference buildings. Their last argument is the technology part of the hit points: the
    // hall's 100 makes 1500 show as 1600, the wall's 40 makes 700 show as 740, and the cannon's 18
    // makes 450 show as 468.
    ZRHall* hall() { return made(ZRHall::create(3), ZR_BUILDING_HALL, "hall", 3, 100); }
    ZRWall* wall() { return made(ZRWall::create(3), ZR_BUILDING_WALL, "wall", 3, 40); }
    ZRGoldMine* goldMine()
    {
        return made(ZRGoldMine::createGoldMine(), ZR_BUILDING_GOLD_MINE, "gold_mine", 1, 30);
    }
    ZRCannon* cannon() { return made(ZRCannon::createCannon(), ZR_BUILDING_CANNON, "cannon", 2, 18); }

    // Feeds a server record to a building already made by made(). The assertion needs a void
    // function and ends just this helper, so the calling test goes on after a failure.
    static void readRecord(ZRMapBuilding& building, const char* text)
    {
        json_error_t error;
        json_t* record = json_loads(text, 0, &error);
        ASSERT_NE(record, nullptr) << error.text;
        building.initData(*record);
        json_decref(record);
    }

    eng::RetainPtr<eng::Dictionary> config_;
    // Holds what made() produced, across all cases of a loop.
    std::vector<eng::RetainPtr<eng::Object>> kept_;
};

TEST_F(ZRBasePropertyTest, ThePanelIsAnInvisibleLayerSizedByTheBoxFrame)
{
    ZRWallProperty* panel = ZRWallProperty::create();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->getContentSize().width, 0.45f * kBoxWidth);
    EXPECT_FLOAT_EQ(panel->getContentSize().height, 0.42f * kBoxHeight);
    // 0.042 of 400 is 16.8, a tenth of the panel's height of 168.
    EXPECT_FLOAT_EQ(panel->getRowStep(), 0.042f * kBoxHeight);
    EXPECT_EQ(panel->getOpacity(), 0);
    // A panel has no rows until one of its init calls is given a building.
    EXPECT_EQ(panel->getChildrenCount(), 0u);
}

// Each kind at its reference case, information form (false) and upgrade form (true).
TEST_F(ZRBasePropertyTest, EveryKindShowsItsRowsInBothForms)
{
    ZRResourcesManager& store = *ZRResourcesManager::getInstance();
    struct Case {
        const char* name;
        std::function<eng::Node*(bool)> make;
        std::vector<std::string> information;
        std::vector<std::string> upgrade;
    };
    // Reading the hit point rows: the text includes the technology part, the bar leaves it out but
    // counts the full increase, and fractions are dropped. The wall shows 740 with 700 / 2000 =
    // 35, then 740+215 with 915 / 2000 = 45. The barracks' 600 + 215 against 800 stops at 100.
    const std::vector<Case> cases = {
        {"town hall, 1500 gold and 250 elixir, hit points against level 9",
         [&](bool next) {
             // Gold and elixir are measured against 1000: 1500 is shown as 1000 with a full bar,
             // and 250 fills 25. The store must be set before the panel reads it.
             store.setCurrentGold(1500);
             store.setCurrentEnergy(250);
             ZRHallProperty* panel = ZRHallProperty::create();
             // The increase 350 consists of 300 configured and 50 from the technology; the bar
             // gives 1850 / 3000 = 61.
             panel->initWithHall(hall(), next);
             return panel;
         },
         {"金币：1000 @brown", "[100]", "圣水：250 @brown", "[25]", "生命：1600 @tech", "[50]"},
         {"金币：1000 @brown", "[100]", "圣水：250 @brown", "[25]", "生命：1600+350 @tech", "[61]"}},
        {"builder hut: a full bar",
         [&](bool) {
             ZRBuilderHutProperty* panel = ZRBuilderHutProperty::create();
             // This init call has no upgrade flag, so both expected lists are the same.
             panel->initWithBuilderHut(made(ZRBuilderHut::create(1), ZR_BUILDING_BUILDER_HUT, "builder_hut", 1, 0));
             return panel;
         },
         {"生命：250 @tech", "[100]"},
         {"生命：250 @tech", "[100]"}},
        {"wall of level 3 against the last level's 2000",
         [&](bool next) {
             ZRWallProperty* panel = ZRWallProperty::create();
             // The increase of 215 is 200 configured plus 15 from the defend technology, as the
             // two tests on technology below confirm.
             panel->initWithWall(wall(), next);
             return panel;
         },
         {"生命：740 @tech", "[35]"},
         {"生命：740+215 @tech", "[45]"}},
        {"gold mine holding 2345 of 5000 at 1500 an hour",
         [&](bool next) {
             ZRGoldMine* mine = goldMine();
             // The produced amount of 2345 appears as 1000, and the bar follows the shown figure:
             // 1000 / 5000 = 20.
             readRecord(*mine, R"({"id": 3, "producted": 2345})");
             ZRProductBuildingProperty* panel = ZRProductBuildingProperty::create();
             // Only the hit point row changes in the upgrade form, where 400 + 120 fills the bar
             // to 100.
             panel->initWithBuilding(mine, next);
             return panel;
         },
         {"容量：1000/5000 @brown", "[20]", "产出速度：1500 @brown", "[50]", "生命：430 @tech", "[80]"},
         {"容量：1000/5000 @brown", "[20]", "产出速度：1500 @brown", "[50]", "生命：430+120 @tech", "[100]"}},
        {"gold storage holding 6000 of 10000",
         [&](bool next) {
             ZRGoldStorage* storage = made(ZRGoldStorage::createGoldStorage(), ZR_BUILDING_GOLD_STORAGE,
                                           "gold_storage", 1, 80);
             // The amount held fills 6000 / 10000 = 60 in both forms. The hit points go from 1000
             // / 2000 = 50 to 1220 / 2000 = 61.
             storage->setStorageCount(6000);
             ZRStorageBuildingProperty* panel = ZRStorageBuildingProperty::create();
             panel->initWithBuilding(storage, next);
             return panel;
         },
         {"金币：6000/10000 @brown", "[60]", "生命：1080 @tech", "[50]"},
         {"金币：6000/10000 @brown", "[60]", "生命：1080+220 @tech", "[61]"}},
        {"army of 45 in camps of 60, this camp 20 and next 25",
         [&](bool next) {
             // The capacity row speaks of all camps together, 45 of 60, while the +5 is this one
             // camp's gain, 25 - 20.
             store.setCurrTroopCount(45);
             store.setArmyCampsCapacity(60);
             ZRArmyCamp* camp = made(ZRArmyCamp::createArmyCamp(), ZR_BUILDING_ARMY_CAMP, "army_camp", 1, 20);
             ZRArmyCampProperty* panel = ZRArmyCampProperty::create();
             // Both bars stay put in the upgrade form, at 75 and 80, although the texts name an
             // increase.
             panel->initWithArmyCampProperty(camp, next);
             return panel;
         },
         {"容量：45/60 @brown", "[75]", "生命：320 @tech", "[80]"},
         {"容量：45/60+5 @brown", "[75]", "生命：320+60 @tech", "[80]"}},
        {"barracks of level 2 against the last level's 800",
         [&](bool next) {
             ZRBarrackProperty* panel = ZRBarrackProperty::create();
             // 600 of the last level's 800 gives 75; the technology's 25 appears in the text 625
             // and not in the bar.
             panel->initWithBarrack(made(ZRBarrack::create(2, ZRMapAreaSize()), ZR_BUILDING_BARRACK, "barrack", 2, 25),
                                    next);
             return panel;
         },
         {"生命：625 @tech", "[75]"},
         {"生命：625+215 @tech", "[100]"}},
        {"laboratory of level 2 against the last level's 800",
         [&](bool next) {
             ZRLaboratoryProperty* panel = ZRLaboratoryProperty::create();
             // The laboratory has no class of its own here, so a plain ZRMapBuilding with its type
             // code is used.
             panel->initWithLaboratory(made(ZRMapBuilding::create(ZR_BUILDING_LABORATORY, 2, ZRMapAreaSize()),
                                            ZR_BUILDING_LABORATORY, "laboratory", 2, 10),
                                       next);
             return panel;
         },
         {"生命：610 @tech", "[75]"},
         {"生命：610+205 @tech", "[100]"}},
        {"cannon of level 2: damage 30 of 36, single target on the ground",
         [&](bool next) { return ZRDefenseBuildingPropery::createWithBuilding(cannon(), next); },
         {"威力：30 @brown", "[83]", "生命：468 @tech", "[90]", "射程：900码 @fact", "类型：单个目标 @fact",
          "攻击目标：地面 @fact"},
         {"威力：30+6 @brown", "[100]", "生命：468+56 @tech", "[100]", "射程：900码 @fact", "类型：单个目标 @fact",
          "攻击目标：地面 @fact"}},
    };
    for (const Case& c : cases) {
        for (const bool next : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (next ? ", upgrade form" : ", information form"));
            // A fresh building and panel for each form, so the rows of one cannot leak into the
            // other.
            const eng::Node* panel = c.make(next);
            ASSERT_NE(panel, nullptr);
            // Compares the complete lists, so a missing, extra or misplaced row fails as surely as
            // a wrong number.
            EXPECT_EQ(describe(*panel), next ? c.upgrade : c.information);
        }
    }
}

TEST_F(ZRBasePropertyTest, WithoutDefendTechnologyValuesAreBrownAndTheIncreaseIsTheConfiguredOne)
{
    // Replaces the level 1 from SetUp. The increase is then the bare 200, where the reference case
    // shows 215, and the bar is 900 / 2000 = 45.
    setDefendLevel(0);
    ZRWall* plain = wall();
    // wall() gives 40 technology hit points, which have to go for the text to read 700.
    plain->setTechHp(0);
    ZRWallProperty* panel = ZRWallProperty::create();
    panel->initWithWall(plain, true);
    EXPECT_EQ(describe(*panel), (std::vector<std::string>{"生命：700+200 @brown", "[45]"}));
    EXPECT_EQ(panel->getTechnologyDelta(ZR_BUILDING_WALL, MAIN_TECHNOLOGY_DEFEND, 3), 0);
}

TEST_F(ZRBasePropertyTest, TheTechnologyDeltaIsTheDefendLineOnlyAndNothingAtItsLastLevel)
{
    // The collect line is raised too, so its zero below cannot be blamed on a line still at level
    // 0.
    setDefendLevel(1, 1);
    ZRWallProperty* panel = ZRWallProperty::create();
    // The delta is the gain from this building level to the next at the current technology level.
    // It is the 15 within the wall's 215 and, in the following line, the 50 within the hall's 350.
    EXPECT_EQ(panel->getTechnologyDelta(ZR_BUILDING_WALL, MAIN_TECHNOLOGY_DEFEND, 3), 15);
    EXPECT_EQ(panel->getTechnologyDelta(ZR_BUILDING_HALL, MAIN_TECHNOLOGY_DEFEND, 3), 50);
    // The wall's effect lists five levels.
    EXPECT_EQ(panel->getTechnologyDelta(ZR_BUILDING_WALL, MAIN_TECHNOLOGY_DEFEND, 5), 0);
    EXPECT_EQ(panel->getTechnologyDelta(ZR_BUILDING_WALL, MAIN_TECHNOLOGY_COLLECT, 3), 0);
    EXPECT_EQ(panel->getTechnologyDelta(ZR_BUILDING_WALL, MAIN_TECHNOLOGY_TRAIN, 3), 0);
}

// The boundary lies between 0 and 1, and a negative level is treated like none.
TEST_F(ZRBasePropertyTest, TheTechnologyColourIsBlueOnlyAboveLevelZero)
{
    EXPECT_EQ(getMainTechColorByLevel(1), ZRPropertyColor::Technology);
    EXPECT_EQ(getMainTechColorByLevel(12), ZRPropertyColor::Technology);
    EXPECT_EQ(getMainTechColorByLevel(0), ZRPropertyColor::Label);
    EXPECT_EQ(getMainTechColorByLevel(-1), ZRPropertyColor::Label);
}

TEST_F(ZRBasePropertyTest, ATownHallOfLittleGoldShowsAQuarterBar)
{
    // Stays below the 1000 at which the hall row stops, so text and bar show the real amount: 250
    // / 1000 = 25.
    ZRResourcesManager::getInstance()->setCurrentGold(250);
    ZRHallProperty* panel = ZRHallProperty::create();
    panel->initWithHall(hall(), false);
    const std::vector<std::string> lines = describe(*panel);
    // Guards the indexing below; a short list ends the test here.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "金币：250 @brown");
    EXPECT_EQ(lines[1], "[25]");
}

TEST_F(ZRBasePropertyTest, AVipProducerShowsHalfItsRateBesideTheProduction)
{
    // Any date other than the 0 of resetStore() would do only if the store treats it so; 1 is
    // enough to bring up the VIP rows.
    ZRResourcesManager::getInstance()->setVipDate(1);
    ZRSunWell* well = made(ZRSunWell::createSunWell(), ZR_BUILDING_SUN_WELL, "sun_well", 1, 0);
    readRecord(*well, R"({"id": 4, "producted": 567})");
    ZRProductBuildingProperty* panel = ZRProductBuildingProperty::create();
    panel->initWithBuilding(well, false);
    const std::vector<std::string> lines = describe(*panel);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "容量：567/1000 @brown");
    // 567 / 1000 is 56.7, and the fraction is dropped instead of being rounded to 57.
    EXPECT_EQ(lines[1], "[56]");
    EXPECT_EQ(lines[2], "产出速度：125 @brown");
    // Half of 125 is 62.5, shown as 62. The bonus stands between the rate and its bar, which moves
    // the bar from index 3 to index 4.
    EXPECT_EQ(lines[3], "VIP +62 @vip");
    EXPECT_EQ(lines[4], "[4]");
}

TEST_F(ZRBasePropertyTest, AVipStorageShowsItsCapacityWithoutTheVipPartAndThatPartBeside)
{
    // Set before the storages are made, so that building and panel see the same VIP state.
    ZRResourcesManager::getInstance()->setVipDate(1);
    struct Case {
        int type;
        const char* key;
        int held;
        const char* resource;
        const char* bar;
    };
    // Configured capacities 10000 and 10001, 15000 and 15001 while VIP.
    const Case cases[] = {
        {ZR_BUILDING_GOLD_STORAGE, "gold_storage", 12000, "金币：12000/10000 @brown", "[100]"},
        {ZR_BUILDING_WATER_STORAGE, "water_storage", 2500, "圣水：2500/10001 @brown", "[24]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The cast gives both branches one type; the two storage classes share just the base that
        // the code below needs.
        ZRResourceStorage* storage = c.type == ZR_BUILDING_GOLD_STORAGE
                                         ? static_cast<ZRResourceStorage*>(ZRGoldStorage::createGoldStorage())
                                         : ZRWaterStorage::createWaterStorage();
        made(storage, c.type, c.key, 1, 0);
        storage->setStorageCount(c.held);
        ZRStorageBuildingProperty* panel = ZRStorageBuildingProperty::create();
        panel->initWithBuilding(storage, false);
        const std::vector<std::string> lines = describe(*panel);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], c.resource);
        EXPECT_EQ(lines[1], "VIP +5000 @vip");
        EXPECT_EQ(lines[2], c.bar);
    }
}

// The fixture's gold storage ends at level 3, of 2000 hit points; level 1 has 1000.
TEST_F(ZRBasePropertyTest, AStorageMeasuresItsHitPointsAgainstLevel11WhenItsKindHasOneElseItsLastLevel)
{
    struct Case {
        const char* name;
        const char* levelElevenHitPoints;  // null: no level 11
        const char* bar;
    };
    // Level 1 has 1000 hit points without the technology's 80: 1000 / 2000 = 50, and 1000 / 4000 =
    // 25 once level 11 exists.
    const Case cases[] = {{"no level 11", nullptr, "[50]"}, {"a level 11 of 4000", "4000", "[25]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.levelElevenHitPoints) {
            eng::Dictionary* eleventh = eng::Dictionary::create();
            eleventh->setObject(eng::String::create(c.levelElevenHitPoints), "hitpoints");
            // Added before the storage is built, because made() passes this dictionary to init().
            // The entry stays for the rest of the test, so the case without level 11 has to come
            // first.
            config_->dictionaryForKey("gold_storage")->dictionaryForKey("property")->setObject(eleventh, "11");
        }
        ZRGoldStorage* storage = made(ZRGoldStorage::createGoldStorage(), ZR_BUILDING_GOLD_STORAGE, "gold_storage", 1, 80);
        ZRStorageBuildingProperty* panel = ZRStorageBuildingProperty::create();
        panel->initWithBuilding(storage, false);
        const std::vector<std::string> lines = describe(*panel);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[2], "生命：1080 @tech");
        // The 80 shown in the text above must not count here; 1080 / 2000 would give 54.
        EXPECT_EQ(lines[3], c.bar);
    }
}

TEST_F(ZRBasePropertyTest, ADamageRuneTurnsTheDamagePurpleAndOnlyTheInformationFormAddsIt)
{
    json_t* runes = json_loads(R"([{"id": "attack_cannon_12"}])", 0, nullptr);
    // The rune must be in the store before the cannons and panels below are made.
    ZRResourcesManager::getInstance()->setMainRune(runes);
    json_decref(runes);
    const std::vector<std::string> information = describe(*ZRDefenseBuildingPropery::createWithBuilding(cannon(), false));
    const std::vector<std::string> upgrade = describe(*ZRDefenseBuildingPropery::createWithBuilding(cannon(), true));
    ASSERT_FALSE(information.empty());
    ASSERT_FALSE(upgrade.empty());
    // 30 plus the rune's 12. The upgrade form leaves the 12 out and shows 30+6, yet keeps the rune
    // colour.
    EXPECT_EQ(information[0], "威力：42 @rune");
    EXPECT_EQ(upgrade[0], "威力：30+6 @rune");
}

TEST_F(ZRBasePropertyTest, TheRangeRuneCountsInWholeUnitsAndTheTargetTextFollowsThePreference)
{
    struct Case {
        float runeRange;
        const char* range;
    };
    // The fraction is cut off before use: 0.9 counts as 0, leaving 900 in the plain colour, while
    // 1.5 counts as 1 and gives 901 in the rune colour. The colour thus follows the whole units
    // and not the raw value.
    const Case cases[] = {{0.9f, "射程：900码 @fact"}, {1.5f, "射程：901码 @rune"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runeRange);
        ZRCannon* defence = cannon();
        // Set before the panel is created, since the rows are written at that moment.
        defence->setPlusRange(c.runeRange);
        const std::vector<std::string> lines = describe(*ZRDefenseBuildingPropery::createWithBuilding(defence, false));
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[4], c.range);
    }
    ZRMotar* mortar = made(ZRMotar::createMotar(), ZR_BUILDING_MORTAR, "motar", 1, 0);
    const std::vector<std::string> lines = describe(*ZRDefenseBuildingPropery::createWithBuilding(mortar, false));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5], "类型：多个目标 @fact");
    EXPECT_EQ(lines[6], "攻击目标：地面、空中 @fact");

    ZRCannon* unknown = cannon();
    // An unknown preference leaves the title with no target behind it. The row itself stays, so
    // there are still seven lines. This edits the building's entry, which is why it comes after
    // the other cases.
    unknown->getEntry()->setObject(eng::String::create("water"), "target_prefer");
    const std::vector<std::string> none = describe(*ZRDefenseBuildingPropery::createWithBuilding(unknown, false));
    ASSERT_EQ(none.size(), 7u);
    EXPECT_EQ(none[6], "攻击目标： @fact");
}

TEST_F(ZRBasePropertyTest, ThePanelStandsInTheBuildingPanelsContent)
{
    ZRMediumBasePanel* frame = ZRMediumBasePanel::create();
    ASSERT_NE(frame, nullptr);
    ZRWallProperty* panel = ZRWallProperty::create();
    panel->addToPanel(frame);
    const eng::Size& content = frame->getContentLayer()->getContentSize();
    // The panel belongs to the content layer and not to the frame itself, and its position is a
    // fraction of that layer's size.
    EXPECT_EQ(panel->getParent(), frame->getContentLayer());
    EXPECT_FLOAT_EQ(panel->getPosition().x, 0.44f * content.width);
    EXPECT_FLOAT_EQ(panel->getPosition().y, 0.24f * content.height);
}

// The statistics a building panel embeds, found by their kind.
template <typename Property>
const Property* embedded(const ZRMediumBasePanel* panel)
{
    // Null covers both a panel that was not created and one without a block of this kind. If there
    // are several, the first is returned; it belongs to the panel, so it must not be kept beyond
    // it.
    if (!panel)
        return nullptr;
    const std::vector<const Property*> blocks = statisticsBlocksIn<Property>(*panel);
    return blocks.empty() ? nullptr : blocks.front();
}

TEST_F(ZRBasePropertyTest, BuildingPanelsEmbedTheirStatisticsInBothForms)
{
    ZRHall* town = hall();
    const auto* information = embedded<ZRHallProperty>(town->onCreateInfoPanel());
    const auto* upgrade = embedded<ZRHallProperty>(town->onCreateUpdateConfirmPanel());
    ASSERT_NE(information, nullptr);
    ASSERT_NE(upgrade, nullptr);
    // The last line is the hit point bar, with the same 50 and 61 as the hall's reference case;
    // this shows that the building passes the right form to its panel.
    EXPECT_EQ(describe(*information).back(), "[50]");
    EXPECT_EQ(describe(*upgrade).back(), "[61]");

    ZRBuilderHut* hut = made(ZRBuilderHut::create(1), ZR_BUILDING_BUILDER_HUT, "builder_hut", 1, 0);
    EXPECT_NE(embedded<ZRBuilderHutProperty>(hut->onCreateInfoPanel()), nullptr);

    ZRGoldMine* mine = goldMine();
    // Rows 0 to 3 are capacity and rate with their bars, so the hit points are at index 4. at()
    // throws if rows are missing.
    EXPECT_EQ(describe(*embedded<ZRProductBuildingProperty>(mine->onCreateUpdateConfirmPanel())).at(4),
              "生命：430+120 @tech");
    ZRGoldStorage* storage = made(ZRGoldStorage::createGoldStorage(), ZR_BUILDING_GOLD_STORAGE, "gold_storage", 1, 80);
    // A storage has one resource row and its bar in front, which puts the hit points at index 2.
    EXPECT_EQ(describe(*embedded<ZRStorageBuildingProperty>(storage->onCreateInfoPanel())).at(2), "生命：1080 @tech");
}

}  // namespace
