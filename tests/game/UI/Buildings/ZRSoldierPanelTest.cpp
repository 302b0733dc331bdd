/*
 * Builds the troop panel over small fixture tables and compares what it shows with tables of
 * expected texts, colours and percentages, then checks what closing and removing it do. Troop
 * levels, technologies and runes live in shared state that the panel draws on, so the tests set
 * them before they create a panel through panelFor. The helpers then read the panel back from the
 * direct children of its content layer, telling rows, bars, facts, cost and time apart by widget
 * class and relying on child order. Because the resources manager is a single shared instance, the
 * fixture clears it both before and after every test.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Building/ZRMapBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "UI/Buildings/ZRSoldierPanel.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRHorizontalProgress.h"
#include "Widget/ZRIconLabel.h"
#include "Widget/ZRLabelGroup.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/TestStage.h"
#include "tests/support/TroopLevels.h"

namespace {

// Brown marks captions and rows that nothing has raised, Blue a row raised by a rune or the attack
// technology, FactRed an ordinary fact value, and Purple the speed under a speed rune.
const eng::Color3B Brown{62, 44, 14};
const eng::Color3B Blue{0, 81, 119};
const eng::Color3B FactRed{138, 0, 0};
const eng::Color3B Purple{88, 0, 155};

// Hears when its panel closes.
class PanelOwner : public ZRMapBuilding {
public:
    // The building is handed to the autorelease pool, so a caller that needs it for longer must
    // retain it, as the closing test does with a RetainPtr.
    static PanelOwner* make()
    {
        auto* building = new PanelOwner();
        building->autorelease();
        return building;
    }
    // Counts instead of calling the base class, so a test can tell one notice from two.
    void onCloseBuildingPanel() override { ++closes; }
    int closes = 0;
};

// One fact: its caption and value and the value's colour.
struct Fact {
    std::string caption;
    std::string value;
    eng::Color3B colour;
};

// The troop configurations, technologies and runes of tests/fixtures/troop_widgets. Kind 1
// (infantry) has three levels and attack bonuses 1, 3, 6 at the attack technology's first
// level; kind 2 two levels; kind 3 configures no damage, hit points nor cost at all.
class ZRSoldierPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {ZR_TEST_FIXTURES "/troop_widgets", "android-img"});
        // The store is a singleton and may still hold what an earlier test left. Technologies and
        // runes are cleared by calls of their own besides the reset.
        store()->reset();
        store()->setMainTech(nullptr);
        store()->setMainRune(nullptr);
        // Blank frames are registered under the picture names the panel uses, with fixed sizes, so
        // the tests do not depend on the real artwork.
        TestStage::addBlankFrame("bg_box1.png", 800, 600);
        for (const char* name : {"button_close.png", "btn_back.png", "button_confirm.png", "icon_crystal_b.png",
                                 "icon_water_b.png", "icon_timer.png", "icon_power.png", "icon_heart.png",
                                 "icon_water.png"})
            TestStage::addBlankFrame(name, 20, 20);
        TestStage::addBlankFrame("bg_soldier_infobox.png", 500, 100);
        for (const char* name : {"building_value_default.png", "building_value_green.png", "building_value_red.png",
                                 "building_value_blue.png"})
            TestStage::addBlankFrame(name, 200, 12);
        // Kinds 1 to 3 are the ones the tests show. Do not extend this to kind 8: the last test
        // needs soldier_b8.png to be absent at the start, as its sign of whether the sheet of big
        // pictures is loaded.
        for (int kind = 1; kind <= 3; ++kind)
            TestStage::addBlankFrame("soldier_b" + std::to_string(kind) + ".png", 150, 200);
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
        // The popup layer is a shared instance, so it is attached to this test's own scene. Its
        // order of 100 puts it above children added with the default order.
        popups_ = ZRPopupPanelLayer::getInstance();
        scene_->addChild(popups_, 100);
    }

    void TearDown() override
    {
        store()->reset();
        store()->setMainTech(nullptr);
        store()->setMainRune(nullptr);
        TestStage::close();
    }

    static ZRResourcesManager* store() { return ZRResourcesManager::getInstance(); }

    // The player's train and attack technology levels.
    static void technologies(int train, int attack)
    {
        // The position in the list decides the technology: the second entry is train and the
        // fourth attack, while the others stay at level 0. technologies(0, 1), for example, gives
        // the levels 0, 0, 0, 1.
        json_t* list = json_pack("[{s:i},{s:i},{s:i},{s:i}]", "level", 0, "level", train, "level", 0, "level", attack);
        store()->setMainTech(list);
        json_decref(list);
    }

    // Takes a JSON array of objects with an id; "[]" means no runes. A fatal failure here leaves
    // this helper only, and the calling test runs on.
    static void runes(const char* ids)
    {
        json_error_t error;
        json_t* list = json_loads(ids, 0, &error);
        ASSERT_NE(list, nullptr) << error.text;
        store()->setMainRune(list);
        json_decref(list);
    }

    // The mode is set before the kind, so the kind arrives at a panel that already knows whether
    // it shows research. By default the panel is for information and belongs to no building. A
    // failed creation is recorded and returned as null, for the caller to stop on.
    static ZRSoldierPanel* panelFor(ZR_ROLE_TYPE kind, bool research = false, ZRMapBuilding* building = nullptr)
    {
        ZRSoldierPanel* panel = ZRSoldierPanel::create(building);
        EXPECT_NE(panel, nullptr);
        if (!panel)
            return nullptr;
        panel->setUpgrade(research);
        panel->setSoldier(kind);
        return panel;
    }

    // Returns the children in the order they were added to the content, and later checks index by
    // that order. Nested nodes are not searched. The pointers are borrowed and last no longer than
    // the panel.
    template <typename T>
    static std::vector<T*> contentOf(const ZRSoldierPanel& panel)
    {
        std::vector<T*> found;
        for (eng::Node* child : panel.getContentLayer()->getChildren()) {
            if (auto* node = dynamic_cast<T*>(child))
                found.push_back(node);
        }
        return found;
    }

    // The rows come as damage, hit points and cost, which is why other tests read the damage at
    // index 0.
    static std::vector<std::string> rowTexts(const ZRSoldierPanel& panel)
    {
        std::vector<std::string> texts;
        for (const ZRIconLabel* row : contentOf<ZRIconLabel>(panel))
            texts.push_back(row->getLabel()->getString());
        return texts;
    }

    static std::vector<eng::Color3B> rowColours(const ZRSoldierPanel& panel)
    {
        std::vector<eng::Color3B> colours;
        // The colour sits on the inner label of the shadow label, hence the second getLabel.
        for (const ZRIconLabel* row : contentOf<ZRIconLabel>(panel))
            colours.push_back(row->getLabel()->getLabel()->getColor());
        return colours;
    }

    static std::vector<int> barValues(const ZRSoldierPanel& panel)
    {
        std::vector<int> values;
        for (const ZRHorizontalProgress* bar : contentOf<ZRHorizontalProgress>(panel))
            values.push_back(bar->getValue());
        return values;
    }

    // Expects a group to hold the caption first and the value second. A group with another number
    // of pieces is reported and left out, so the list comes back shorter and the callers' size
    // checks catch it. The caption colour is checked here once for all tests.
    static std::vector<Fact> facts(const ZRSoldierPanel& panel)
    {
        std::vector<Fact> found;
        for (const ZRLabelGroup* group : contentOf<ZRLabelGroup>(panel)) {
            const auto& pieces = group->getChildren();
            EXPECT_EQ(pieces.size(), 2u);
            if (pieces.size() != 2)
                continue;
            const auto* caption = dynamic_cast<const ZRShadowLabel*>(pieces[0]);
            const auto* value = dynamic_cast<const ZRShadowLabel*>(pieces[1]);
            EXPECT_EQ(caption->getLabel()->getColor(), Brown);
            found.push_back({caption->getString(), value->getString(), value->getLabel()->getColor()});
        }
        return found;
    }

    static std::string title(const ZRSoldierPanel& panel) { return panel.getTitleLabel()->getString(); }

    eng::Scene* scene_ = nullptr;
    ZRPopupPanelLayer* popups_ = nullptr;
};

} // namespace

TEST_F(ZRSoldierPanelTest, TheRowsAndFactsOfAKindAtTheLevelOnShow)
{
    struct Case {
        const char* name;
        ZR_ROLE_TYPE kind;
        // Levels by kind, starting with kind 1: {1, 2} puts the wall breaker, kind 2, at level 2.
        std::vector<int> levels;
        bool research;
        const char* title;
        std::vector<std::string> rows;
        std::vector<std::string> factValues;
    };
    // In research mode the title names the level to come, so infantry at level 2 reads 3, and each
    // row adds its gain: 50 hit points plus 30 make the 80 of the top level. Kind 3 has no
    // configured damage, hit points or cost and shows zeros instead of dropping the rows.
    const Case cases[] = {
        {"infantry at level 1", ZR_ROLE_INFANTRY, {1}, false, "步兵1级",
         {"威力：9", "生命：40", "能源消耗：20"},
         {"所有", "地面", "单个", "1", "1分30秒", "16"}},
        {"infantry researched from level 2", ZR_ROLE_INFANTRY, {2}, true, "确认将步兵升至3级",
         {"威力：11+2", "生命：50+30", "能源消耗：25+10"},
         {"所有", "地面", "单个", "1", "1分30秒", "16"}},
        {"the wall breaker at level 2", ZR_ROLE_MUSKETEER, {1, 2}, false, "爆破鼠2级",
         {"威力：50", "生命：150", "能源消耗：100"},
         {"城墙", "", "群体", "5", "1小时", "24"}},
        {"words outside the lists", ZR_ROLE_TYPE(3), {1, 1, 1}, false, "医师1级",
         {"威力：0", "生命：0", "能源消耗：0"},
         {"", "地面、空中", "", "14", "10分钟", "12"}},
    };
    // The order of the facts on the panel. Other tests count on it when they read index 4 for the
    // training time and index 5 for the speed.
    const char* const captions[] = {"优先攻打：", "目标：", "伤害类型：", "占地面积：", "训练时间：", "移动速度："};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTroopLevels(c.levels);
        ZRSoldierPanel* panel = panelFor(c.kind, c.research);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(title(*panel), c.title);
        EXPECT_EQ(rowTexts(*panel), c.rows);
        const std::vector<Fact> shown = facts(*panel);
        // Fatal, because the loop indexes captions and factValues, which hold six entries each, by
        // the number of facts shown.
        ASSERT_EQ(shown.size(), 6u);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].caption, captions[i]);
            EXPECT_EQ(shown[i].value, c.factValues[i]) << captions[i];
            EXPECT_EQ(shown[i].colour, FactRed) << captions[i];
        }
    }
}

TEST_F(ZRSoldierPanelTest, BarsCompareTheConfiguredValuesWithTheTopLevel)
{
    struct Case {
        const char* name;
        ZR_ROLE_TYPE kind;
        int level;
        int attackTechnology;
        std::vector<int> bars;
    };
    // Bars are percentages of the kind's top level. The wall breaker is measured against its level
    // 2, with 50, 150 and 100, and its 66 is two thirds truncated, not rounded. Where the top
    // value is 0, as for kind 3, the bar is 0.
    const Case cases[] = {
        // 9 of 13 damage, 40 of 80 hit points, 20 of 35 elixir, each truncated.
        {"infantry at level 1", ZR_ROLE_INFANTRY, 1, 0, {69, 50, 57}},
        {"infantry at the top level", ZR_ROLE_INFANTRY, 3, 0, {100, 100, 100}},
        // The technology's damage shows in the text, not in the bar.
        {"with the attack technology", ZR_ROLE_INFANTRY, 1, 1, {69, 50, 57}},
        {"a top level of nothing", ZR_ROLE_TYPE(3), 1, 0, {0, 0, 0}},
        {"the wall breaker at level 1", ZR_ROLE_MUSKETEER, 1, 0, {40, 66, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three kinds are given a level each time; those not under test stay at 1.
        setTroopLevels({c.kind == ZR_ROLE_INFANTRY ? c.level : 1, c.kind == ZR_ROLE_MUSKETEER ? c.level : 1, 1});
        technologies(0, c.attackTechnology);
        ZRSoldierPanel* panel = panelFor(c.kind);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(barValues(*panel), c.bars);
    }
}

TEST_F(ZRSoldierPanelTest, TechnologyAndRunesRaiseTheTextsAndTurnThemBlue)
{
    struct Case {
        const char* name;
        int level;
        int attackTechnology;
        const char* runeIds;
        std::vector<std::string> rows;
        std::vector<eng::Color3B> colours;
        const char* speed;
        eng::Color3B speedColour;
    };
    // The effects differ by source: the attack technology lifts damage from 9 to 10, the attack
    // rune to 16, the hit-point rune lifts 50 to 55 at level 2, and the speed rune 16 to 18. A
    // rune colours just the row or fact it raises.
    const Case cases[] = {
        {"neither", 1, 0, "[]", {"威力：9", "生命：40", "能源消耗：20"}, {Brown, Brown, Brown}, "16", FactRed},
        {"attack technology", 1, 1, "[]", {"威力：10", "生命：40", "能源消耗：20"}, {Brown, Brown, Brown}, "16", FactRed},
        {"attack rune", 1, 0, R"([{"id":"attack_infantry"}])", {"威力：16", "生命：40", "能源消耗：20"},
         {Blue, Brown, Brown}, "16", FactRed},
        // The hit-point rune serves level 2 only.
        {"hit-point rune at its level", 2, 0, R"([{"id":"hp_infantry"}])", {"威力：11", "生命：55", "能源消耗：25"},
         {Brown, Blue, Brown}, "16", FactRed},
        {"hit-point rune at another level", 1, 0, R"([{"id":"hp_infantry"}])", {"威力：9", "生命：40", "能源消耗：20"},
         {Brown, Brown, Brown}, "16", FactRed},
        {"speed rune", 1, 0, R"([{"id":"speed_infantry"}])", {"威力：9", "生命：40", "能源消耗：20"},
         {Brown, Brown, Brown}, "18", Purple},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTroopLevels({c.level});
        // Technologies and runes are written in every round, zero and "[]" included, because the
        // store would otherwise keep those of the round before.
        technologies(0, c.attackTechnology);
        runes(c.runeIds);
        ZRSoldierPanel* panel = panelFor(ZR_ROLE_INFANTRY);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(rowTexts(*panel), c.rows);
        // The table lists the colours without the technology's part, so the copy is adjusted below
        // for the cases that have it.
        std::vector<eng::Color3B> expected = c.colours;
        // With the attack technology the damage is blue even where it adds nothing.
        if (c.attackTechnology > 0)
            expected[0] = Blue;
        EXPECT_EQ(rowColours(*panel), expected);
        const std::vector<Fact> shown = facts(*panel);
        ASSERT_EQ(shown.size(), 6u);
        EXPECT_EQ(shown[5].value, c.speed);
        EXPECT_EQ(shown[5].colour, c.speedColour);
    }
}

TEST_F(ZRSoldierPanelTest, TheAttackTechnologyAloneHasADeltaAndNoneAtTheLastTroopLevel)
{
    struct Case {
        const char* name;
        int attackTechnology;
        ZR_ROLE_TYPE kind;
        MAIN_TECHNOLOGY technology;
        int level;
        int delta;
    };
    // The delta is the next level's bonus minus the current one. With the bonuses 1, 3 and 6,
    // level 1 gives 3 - 1 = 2 and level 2 gives 6 - 3 = 3, while level 3 has no next level and
    // gives 0. A kind without bonuses in the table gives 0 as well.
    const Case cases[] = {
        {"no attack technology", 0, ZR_ROLE_INFANTRY, MAIN_TECHNOLOGY_ATTACK, 1, 0},
        {"level 1 to 2", 1, ZR_ROLE_INFANTRY, MAIN_TECHNOLOGY_ATTACK, 1, 2},
        {"level 2 to 3", 1, ZR_ROLE_INFANTRY, MAIN_TECHNOLOGY_ATTACK, 2, 3},
        {"the last level of the table", 1, ZR_ROLE_INFANTRY, MAIN_TECHNOLOGY_ATTACK, 3, 0},
        {"equal bonuses", 1, ZR_ROLE_MUSKETEER, MAIN_TECHNOLOGY_ATTACK, 1, 0},
        {"a kind the table lacks", 1, ZR_ROLE_TYPE(3), MAIN_TECHNOLOGY_ATTACK, 1, 0},
        {"collect", 1, ZR_ROLE_INFANTRY, MAIN_TECHNOLOGY_COLLECT, 1, 0},
        {"train", 1, ZR_ROLE_INFANTRY, MAIN_TECHNOLOGY_TRAIN, 1, 0},
        {"defend", 1, ZR_ROLE_INFANTRY, MAIN_TECHNOLOGY_DEFEND, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Train stays at level 1 throughout, so its 0 comes from the technology asked for and not
        // from an unlearned one. The function is static and needs no panel, just the technologies
        // in the store.
        technologies(1, c.attackTechnology);
        EXPECT_EQ(ZRSoldierPanel::getTechnologyDelta(c.kind, c.technology, c.level), c.delta);
    }
}

TEST_F(ZRSoldierPanelTest, ResearchShowsTheNextLevelsCostTimeAndTheTechnologysDamageGain)
{
    struct Case {
        const char* name;
        int level;
        int attackTechnology;
        const char* damageRow;
        const char* cost;
        const char* digits;
        const char* time;
    };
    // The currency shows in the digit picture as well as in the amount, so both are compared:
    // number_7 goes with elixir and number_11 with crystal.
    const Case cases[] = {
        {"elixir research", 1, 0, "威力：9+2", "50000", "number/number_7.png", "12小时"},
        // Damage 8 + 1 of the technology; gain 2 configured + 2 of the technology.
        {"with the attack technology", 1, 1, "威力：10+4", "50000", "number/number_7.png", "12小时"},
        {"crystal research", 2, 0, "威力：11+2", "300", "number/number_11.png", "1天12小时"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTroopLevels({c.level});
        technologies(0, c.attackTechnology);
        ZRSoldierPanel* panel = panelFor(ZR_ROLE_INFANTRY, true);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(rowTexts(*panel).at(0), c.damageRow);
        const std::vector<eng::LabelAtlas*> costs = contentOf<eng::LabelAtlas>(*panel);
        // The cost is recognised as the one LabelAtlas in the content, as the time below is by
        // being the one LabelBMFont. Another label of either class placed there would break these
        // counts.
        ASSERT_EQ(costs.size(), 1u);
        EXPECT_EQ(costs[0]->getString(), c.cost);
        EXPECT_EQ(costs[0]->getCharMapFile(), c.digits);
        const std::vector<eng::LabelBMFont*> times = contentOf<eng::LabelBMFont>(*panel);
        ASSERT_EQ(times.size(), 1u);
        EXPECT_EQ(times[0]->getString(), c.time);
    }
    // Information mode shows neither.
    setTroopLevels({1});
    // Infantry at level 1 does have a research cost and time, as the first case shows, so their
    // absence here comes from the mode and not from the level.
    ZRSoldierPanel* information = panelFor(ZR_ROLE_INFANTRY);
    EXPECT_TRUE(contentOf<eng::LabelAtlas>(*information).empty());
    EXPECT_TRUE(contentOf<eng::LabelBMFont>(*information).empty());
}

TEST_F(ZRSoldierPanelTest, TheTrainTechnologysTimeReplacesTheConfiguredOneWhereItHasOne)
{
    setTroopLevels({1, 1, 1});
    technologies(1, 0);
    // Index 4 is the training time. The infantry's configured 1分30秒 gives way to 15秒, and the wall
    // breaker's hour to half an hour.
    EXPECT_EQ(facts(*panelFor(ZR_ROLE_INFANTRY)).at(4).value, "15秒");
    EXPECT_EQ(facts(*panelFor(ZR_ROLE_MUSKETEER)).at(4).value, "30分钟");
    // Kind 3 has no time at that technology level and keeps its own.
    EXPECT_EQ(facts(*panelFor(ZR_ROLE_TYPE(3))).at(4).value, "10分钟");
}

TEST_F(ZRSoldierPanelTest, TheConfirmButtonCarriesTheKind)
{
    setTroopLevels({1, 1});
    ZRSoldierPanel* panel = panelFor(ZR_ROLE_MUSKETEER, true);
    ASSERT_NE(panel, nullptr);
    // The kind must already be set when the button is added, as panelFor has done. The button is
    // not pressed here, so the handler passed is just one with a fitting signature.
    panel->addConfirmBtn(panel, eng::controlSelector(&ZRSoldierPanel::onPanelClose), nullptr);
    ASSERT_NE(panel->getConfirmBtn(), nullptr);
    EXPECT_EQ(panel->getConfirmBtn()->getTag(), ZR_ROLE_MUSKETEER);
}

TEST_F(ZRSoldierPanelTest, ClosingTellsTheBuildingOnceAndABaglessPanelNoBuilding)
{
    setTroopLevels({1});
    // Retained for the whole test, since the same building serves several panels one after
    // another.
    eng::RetainPtr<PanelOwner> barracks(PanelOwner::make());
    // Shown over another panel of the same building, and alone.
    for (bool stacked : {true, false}) {
        SCOPED_TRACE(stacked ? "stacked" : "alone");
        // Each round counts from zero, so a second notice in one round cannot hide behind the
        // other.
        barracks->closes = 0;
        if (stacked) {
            ZRMediumBasePanel* training = ZRMediumBasePanel::create();
            // Both panels belong to the same building. Closing the upper one empties the whole
            // popup layer, yet the building must hear of it once, not once per panel.
            training->setBuilding(barracks.get());
            popups_->showBuildingPanel(training);
        }
        ZRSoldierPanel* panel = panelFor(ZR_ROLE_INFANTRY, false, barracks.get());
        popups_->showBuildingPanel(panel);
        panel->onPanelClose(panel->getCloseBtn(), 0);
        EXPECT_EQ(barracks->closes, 1);
        EXPECT_EQ(popups_->getPanelLayer()->getChildrenCount(), 0u);
    }
    // Not shown by the popup manager (the bag's own layer) with a building: told once too.
    barracks->closes = 0;
    // This panel is a child of the scene and not of the popup layer, so the notice has to come
    // without the popup layer holding it.
    ZRSoldierPanel* placed = panelFor(ZR_ROLE_INFANTRY, false, barracks.get());
    scene_->addChild(placed);
    placed->onPanelClose(placed->getCloseBtn(), 0);
    EXPECT_EQ(barracks->closes, 1);

    // With no building there is nobody to tell; the panel must still close and leave the popup
    // layer empty.
    ZRSoldierPanel* fromBag = panelFor(ZR_ROLE_INFANTRY);
    popups_->showBuildingPanel(fromBag);
    fromBag->onPanelClose(fromBag->getCloseBtn(), 0);
    EXPECT_EQ(popups_->getPanelLayer()->getChildrenCount(), 0u);
}

TEST_F(ZRSoldierPanelTest, TheBigPicturesGoWithThePanelOnlyWhenItLoadedThem)
{
    const char* const frame = "soldier_b8.png";
    // The sheet must not be loaded at the start, or the next check would prove nothing about the
    // panel loading it.
    ASSERT_EQ(eng::SpriteFrameCache::getInstance().spriteFrameByName(frame), nullptr);
    setTroopLevels({1});
    ZRSoldierPanel* first = panelFor(ZR_ROLE_INFANTRY);
    EXPECT_NE(eng::SpriteFrameCache::getInstance().spriteFrameByName(frame), nullptr);
    scene_->addChild(first);
    // The frames have to be gone as soon as the panel leaves the scene, with no further frame run
    // in between.
    first->removeFromParent();
    EXPECT_EQ(eng::SpriteFrameCache::getInstance().spriteFrameByName(frame), nullptr);

    // Loaded for the whole game before the panel came: they stay.
    ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(ZRSoldierPanel::BigPictureSheet));
    ZRSoldierPanel* second = panelFor(ZR_ROLE_INFANTRY);
    scene_->addChild(second);
    second->removeFromParent();
    // The sheet was there before this panel, so the panel does not own it, and other users of the
    // pictures must not lose them when it goes.
    EXPECT_NE(eng::SpriteFrameCache::getInstance().spriteFrameByName(frame), nullptr);
}
