/*
 * Tests the panel shown at the end of a clan war: its headline, reward slots, player list,
 * scrolling and the way it closes. Most tests build it through show, which turns plain values into
 * the JSON the panel takes and puts the panel on the overlay. Rewards come in a fixed order, first
 * the prizes, then clan points, then honour, and several tests work out a slot's place from that.
 * Slots start at 45 and follow every 150 units, times the interface scale. Closing depends on
 * where the panel was opened from, so those tests set the origin or the scene and overlay first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Building/TechnologyConfigCache.h"
#include "UI/ClanWar/ZRClanWarResultPanel.h"
#include "UI/ClanWar/ZRWarReportTabelCell.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRScrollView.h"
#include "Widget/ZRSoldierStar.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "tests/game/UI/ClanWar/WarPanelsFixture.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/TroopLevels.h"

namespace {

class ZRClanWarResultPanelTest : public WarPanelsFixture {
protected:
    void SetUp() override
    {
        WarPanelsFixture::SetUp();
        // Kinds count from 1, so the second entry gives troops of kind 2 level 3, which the star
        // count below relies on. The ten entries cover kinds 1 to 10.
        setTroopLevels({1, 3, 2, 1, 1, 1, 1, 1, 1, 1});
    }

    // A null prize text passes no prize list at all, and a null player array is replaced by a
    // single record. A score of 0 leaves out the clan points and an honour of -1 leaves out the
    // honour, which tests use to get the prizes alone.
    ZRClanWarResultPanel* show(const char* prize, int score, int honour, bool win = true,
                               eng::Array* players = nullptr)
    {
        json_t* prizes = prize ? parseJson(prize) : nullptr;
        json_t* scoreJson = json_integer(score);
        json_t* honourJson = json_integer(honour);
        ZRClanWarResultPanel* panel = ZRClanWarResultPanel::createWithData(
            players ? players : arrayOf({record(1, 1, "甲")}), prizes, scoreJson, honourJson, win);
        // Releases the arguments before the panel is shown, so the panel cannot lean on the
        // caller's references. json_decref accepts the null that stands for no prizes.
        json_decref(prizes);
        json_decref(scoreJson);
        json_decref(honourJson);
        EXPECT_NE(panel, nullptr);
        overlay_->addChild(panel, 17);
        step();
        return panel;
    }

    // Gives only the texts of filled slots. A slot without a label adds nothing, so an index here
    // need not match an index into getSlots.
    static std::vector<std::string> rewards(ZRClanWarResultPanel* panel)
    {
        std::vector<std::string> texts;
        for (ZRShadowLabel* label : panel->getRewardLabels())
            texts.push_back(label->getString());
        return texts;
    }

    // Finds direct children of the scrolled container by type, subclasses included, in child
    // order.
    template <typename T>
    static std::vector<T*> containerNodes(ZRClanWarResultPanel* panel)
    {
        std::vector<T*> found;
        for (eng::Node* child : panel->getContainer()->getChildren()) {
            if (auto* node = dynamic_cast<T*>(child))
                found.push_back(node);
        }
        return found;
    }
};

TEST_F(ZRClanWarResultPanelTest, TheHeadlineSaysWhoWon)
{
    // The first panel stays on the overlay when the second is added; each headline is read through
    // its own panel.
    EXPECT_EQ(show(nullptr, 0, 0, true)->getHeadline()->getString(), "你赢了");
    EXPECT_EQ(show(nullptr, 0, 0, false)->getHeadline()->getString(), "你输了");
}

TEST_F(ZRClanWarResultPanelTest, PlayersStackUpwardsTheLastUnderTheColumnHeads)
{
    ZRClanWarResultPanel* panel = show(nullptr, 0, 0, true, arrayOf({record(1, 1, "A"), record(2, 1, "B"), record(3, 2, "C")}));
    std::vector<std::pair<float, std::string>> rows;
    for (eng::Node* child : panel->getPlayerList()->getChildren()) {
        if (auto* row = dynamic_cast<ZRWarReportTabelCell*>(child))
            rows.emplace_back(row->getPosition().y, row->getNameLabel()->getString());
    }
    const float s = interfaceScale();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], std::make_pair(0.0f, std::string("A")));
    // Rows are 60 scaled units apart and the first player is at the bottom: A at 0, B at 60, C at
    // 120 for scale 1. The pairs are compared exactly, not with the tolerance of EXPECT_FLOAT_EQ.
    EXPECT_EQ(rows[2], std::make_pair(120 * s, std::string("C")));
    EXPECT_TRUE(shows(panel->getPlayerList(), "本轮积分"));
}

TEST_F(ZRClanWarResultPanelTest, TwoItemsWithoutClanPointsPutTheHonourInTheThirdSlot)
{
    ZRClanWarResultPanel* panel = show(R"([{"id": "p101", "cnt": 5000}, {"id": "p103", "cnt": 20}])", 0, 0);
    EXPECT_EQ(rewards(panel), (std::vector<std::string>{"金币 x 5000", "宝石 x 20", "荣誉 + 0"}));
    const std::vector<ZRShadowLabel*>& labels = panel->getRewardLabels();
    const float s = interfaceScale();
    const float slotWidth = panel->getSlots()[0]->getContentSize().width;
    // Two items fill slots 0 and 1, and a score of 0 takes none, so the honour lands in slot 2. At
    // scale 1 that slot starts at 45 + 2 * 150 = 345, and the label is centred half a slot's width
    // further on.
    EXPECT_FLOAT_EQ(labels[2]->getLabel()->getPosition().x, 45 * s + 300 * s + 0.5f * slotWidth);
    EXPECT_EQ(panel->getSlots().size(), 3u);
}

// A score and an honour with the reward texts they should produce; the length of the list is also
// the expected number of slots.
struct PointsCase {
    const char* name;
    int score;
    int honour;
    std::vector<std::string> rewards;
};

class ZRClanWarResultPointsTest : public ZRClanWarResultPanelTest, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(ZRClanWarResultPointsTest, ClanPointsAboveZeroAndHonourOfZeroOrMoreHaveSlots)
{
    ZRClanWarResultPanel* panel = show(nullptr, GetParam().score, GetParam().honour);
    EXPECT_EQ(rewards(panel), GetParam().rewards);
    EXPECT_EQ(panel->getSlots().size(), GetParam().rewards.size());
}

// The limits differ: clan points need more than 0, while an honour of 0 still gets a slot and only
// a negative one is left out.
INSTANTIATE_TEST_SUITE_P(
    Points, ZRClanWarResultPointsTest,
    ::testing::Values(PointsCase{"ClanPointsAndHonour", 12, 30, {"公会积分 + 12", "荣誉 + 30"}},
                      PointsCase{"NegativeHonour", 12, -1, {"公会积分 + 12"}},
                      PointsCase{"NoClanPoints", 0, 7, {"荣誉 + 7"}}),
    [](const ::testing::TestParamInfo<PointsCase>& info) { return std::string(info.param.name); });

TEST_F(ZRClanWarResultPanelTest, WarPrizesShowTheirNameAloneTroopsTheirLevelAndRunesTheirIcon)
{
    ZRClanWarResultPanel* panel =
        show(R"([{"id": "p501", "cnt": 1}, {"id": "p1002", "cnt": 5}, {"id": "p2021", "cnt": 1}])", 0, -1);
    // The count is dropped for the title even though the rune's count is also 1, so it depends on
    // the item and not on the number.
    EXPECT_EQ(rewards(panel), (std::vector<std::string>{"冠军称号", "火枪手卡 x 5", "健壮符文1级 x 1"}));
    std::vector<ZRSoldierStar*> stars = containerNodes<ZRSoldierStar>(panel);
    // One star group in all, so neither the title nor the rune gets one.
    ASSERT_EQ(stars.size(), 1u);
    // Kind 2 of the levels {1, 3, ...}.
    EXPECT_EQ(stars[0]->getBatch()->getChildren().size(), 3u);
    std::vector<ZRRuneSprite*> runes = containerNodes<ZRRuneSprite>(panel);
    ASSERT_EQ(runes.size(), 1u);
    EXPECT_FLOAT_EQ(runes[0]->getScale(), 0.8f);
    const eng::Node* slot = panel->getSlots()[2];
    // A slot's x is its left edge, so half its width is added to reach the centre where the rune
    // sits.
    EXPECT_FLOAT_EQ(runes[0]->getPosition().x, slot->getPosition().x + 0.5f * slot->getContentSize().width);
}

struct BadPrizeCase {
    const char* name;
    const char* prize;
    std::vector<std::string> rewards;
};

class ZRClanWarResultBadPrizeTest : public ZRClanWarResultPanelTest, public ::testing::WithParamInterface<BadPrizeCase> {};

// A troop of a kind outside the levels has no stars; an unknown id keeps an empty slot and
// the later slots where they were.
TEST_P(ZRClanWarResultBadPrizeTest, BadPrizesShowWhatTheyCan)
{
    ZRClanWarResultPanel* panel = show(GetParam().prize, 0, 0);
    EXPECT_EQ(rewards(panel), GetParam().rewards);
    EXPECT_TRUE(containerNodes<ZRSoldierStar>(panel).empty());
    // The bad prize keeps slot 0 and the honour takes slot 1, although there is just one label.
    // That is why the honour is fetched with back() and its slot by index.
    EXPECT_EQ(panel->getSlots().size(), 2u);
    const float s = interfaceScale();
    const eng::Node* honour = panel->getRewardLabels().back();
    // The second slot's centre: 45 + 150 = 195 at scale 1, plus half the slot's width. If the bad
    // prize gave up its slot, the honour would be 150 further left.
    EXPECT_FLOAT_EQ(static_cast<const ZRShadowLabel*>(honour)->getLabel()->getPosition().x,
                    45 * s + 150 * s + 0.5f * panel->getSlots()[1]->getContentSize().width);
}

INSTANTIATE_TEST_SUITE_P(
    Prizes, ZRClanWarResultBadPrizeTest,
    ::testing::Values(BadPrizeCase{"UnknownId", R"([{"id": "p9999", "cnt": 2}])", {"荣誉 + 0"}},
                      BadPrizeCase{"NoId", R"([{"cnt": 2}])", {"荣誉 + 0"}}),
    [](const ::testing::TestParamInfo<BadPrizeCase>& info) { return std::string(info.param.name); });

struct TroopKindCase {
    const char* name;
    const char* subType;
};

class ZRClanWarResultTroopKindTest : public ZRClanWarResultPanelTest,
                                     public ::testing::WithParamInterface<TroopKindCase> {};

// A troop item whose kind names no research level shows its name and count without stars.
TEST_P(ZRClanWarResultTroopKindTest, AKindOutsideTheLevelsHasNoStars)
{
    eng::Dictionary* item = eng::Dictionary::create();
    item->setObject(eng::String::create("soldier"), "type");
    item->setObject(eng::String::create(GetParam().subType), "subType");
    item->setObject(eng::String::create("怪兵卡"), "name");
    item->setObject(eng::String::create("soldier_s1.png"), "picture");
    // Puts the item into the shared configuration under an id of its own. This must happen before
    // show, because the panel looks prizes up by id while it is being built.
    TechnologyConfigCache::getInstance()->getBagConfigDict()->setObject(item, "p1099");
    ZRClanWarResultPanel* panel = show(R"([{"id": "p1099", "cnt": 2}])", 0, -1);
    EXPECT_EQ(rewards(panel), std::vector<std::string>{"怪兵卡 x 2"});
    EXPECT_TRUE(containerNodes<ZRSoldierStar>(panel).empty());
}

// Just outside both ends of the ten levels. Kind 0 would come before the first entry and kind 11
// after the last, so a lookup without a range check would read past the list.
INSTANTIATE_TEST_SUITE_P(SubTypes, ZRClanWarResultTroopKindTest,
                         ::testing::Values(TroopKindCase{"Zero", "0"}, TroopKindCase{"Eleven", "11"}),
                         [](const ::testing::TestParamInfo<TroopKindCase>& info) { return std::string(info.param.name); });

TEST_F(ZRClanWarResultPanelTest, ARuneWithoutAnIconKeepsAnEmptySlotAndTheLaterSlotsInPlace)
{
    eng::Dictionary* rune = eng::Dictionary::create();
    rune->setObject(eng::String::create("rune"), "type");
    rune->setObject(eng::String::create("断裂符文"), "name");
    eng::Array* layers = eng::Array::create();
    // A single layer is not enough for a rune sprite, so the slot stays without an icon while the
    // name and count still show.
    layers->addObject(eng::String::create("rune_sign_1.png"));
    rune->setObject(layers, "picture");
    TechnologyConfigCache::getInstance()->getBagConfigDict()->setObject(rune, "p2099");
    ZRClanWarResultPanel* panel = show(R"([{"id": "p2099", "cnt": 1}, {"id": "p103", "cnt": 20}])", 0, -1);
    EXPECT_TRUE(containerNodes<ZRRuneSprite>(panel).empty());
    EXPECT_EQ(rewards(panel), (std::vector<std::string>{"断裂符文 x 1", "宝石 x 20"}));
    ASSERT_EQ(panel->getSlots().size(), 2u);
    // The gems stay in the second slot, at 195 for scale 1, instead of moving up into the place of
    // the missing icon.
    EXPECT_FLOAT_EQ(panel->getSlots()[1]->getPosition().x, 45 * interfaceScale() + 150 * interfaceScale());
    // Only the gems' slot has an icon.
    EXPECT_EQ(panel->getSlotIcons().size(), 1u);
}

TEST_F(ZRClanWarResultPanelTest, TheTitleBarTopsTheContainerAndTheViewOpensOnIt)
{
    const int players = 4;
    ZRClanWarResultPanel* panel = show(nullptr, 12, 30, true,
                                       arrayOf({record(1, 1, "a"), record(2, 1, "b"), record(3, 1, "c"), record(4, 1, "d")}));
    const float s = interfaceScale();
    eng::Node* bar = panel->getContainer()->getChildren()[0];
    // The bar's position is its centre, so half its height is added to get its top edge. For four
    // players at scale 1 the sum is 55 + 60 * 5 + 195 = 550, the fifth row being the column heads.
    EXPECT_FLOAT_EQ(bar->getPosition().y + 0.5f * bar->getContentSize().height, 55 * s + 60 * s * (players + 1) + 195 * s);
    const float height = panel->getContainer()->getContentSize().height;
    // The view is 500 scaled units high. A container of 600 at scale 1 opens at offset -100, which
    // lines its top up with the view's top; offset 0 would show the bottom instead.
    EXPECT_FLOAT_EQ(panel->getScrollView()->getContentOffset().y, 500 * s - height);
    EXPECT_EQ(panel->getScrollView()->getPriority(), ZRClanWarResultPanel::ScrollPriority);
}

TEST_F(ZRClanWarResultPanelTest, WithoutAnyRewardTheListStandsUnderTheTitleBar)
{
    ZRClanWarResultPanel* panel = show(nullptr, 0, -1);
    EXPECT_TRUE(panel->getRewardLabels().empty());
    eng::Node* bar = panel->getContainer()->getChildren()[0];
    // Compares with the bar's lower edge, its centre less half its height, since no reward slots
    // stand between the bar and the list.
    EXPECT_LT(panel->getPlayerList()->getPosition().y, bar->getPosition().y - 0.5f * bar->getContentSize().height);
}

TEST_F(ZRClanWarResultPanelTest, ClosingOnTheHomeBaseRemovesThePanel)
{
    ZRClanWarResultPanel* panel = show(nullptr, 0, 0);
    // Keeps the panel alive past its removal from the overlay, so that its parent can still be
    // asked for.
    eng::RetainPtr<ZRClanWarResultPanel> kept(panel);
    panel->setFrom(CLAN_WAR_RESULT_FROM_HOME);
    panel->closeBtnClick(nullptr, 0);
    EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(ZRClanWarResultPanelTest, ClosingOnTheMapAsksToGoHomeAndCancelKeepsThePanel)
{
    ZRClanWarResultPanel* panel = show(nullptr, 0, 0);
    panel->setTerrainScene(scene_);
    panel->setUILayer(overlay_);
    // No test step has set the origin, so the map is the default; a panel for the home base has to
    // be told so before it closes.
    EXPECT_EQ(panel->getFrom(), CLAN_WAR_RESULT_FROM_MAP);
    // The second round shows that cancelling leaves the panel able to ask again. Each time exactly
    // one box may be up, and none after the cancel.
    for (int round = 0; round < 2; ++round) {
        panel->closeBtnClick(nullptr, 0);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"公会战已结束，回到主城？"}) << round;
        pressBoxButton("取消");
        EXPECT_TRUE(boxTexts().empty());
        EXPECT_EQ(panel->getParent(), overlay_);
    }
}

TEST_F(ZRClanWarResultPanelTest, OkOnTheMapTakesTheRoadHome)
{
    ZRClanWarResultPanel* panel = show(nullptr, 0, 0);
    panel->setTerrainScene(scene_);
    panel->setUILayer(overlay_);
    panel->closeBtnClick(nullptr, 0);
    pressBoxButton("确定");
    std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
    // Exactly one request may go out. The queue was emptied in SetUp, so it can only come from
    // this test's own steps.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_STREQ(sent[0]->getRoute(), "player.playerHandler.show");
    EXPECT_EQ(requestBody(*sent[0]), R"({"from_war":1})");
}

TEST_F(ZRClanWarResultPanelTest, TouchesOutsideItsControlsReachNothingBeneath)
{
    // Goes in before the panel with priority -130. The tap near the corner misses the panel's
    // controls, and the panel must both swallow it and stay open.
    TouchProbe* below = TouchProbe::create(-130);
    overlay_->addChild(below);
    ZRClanWarResultPanel* panel = show(nullptr, 0, 0);
    tapAt(eng::Point(3, 3));
    EXPECT_EQ(below->began, 0);
    EXPECT_EQ(panel->getParent(), overlay_);
}

TEST_F(ZRClanWarResultPanelTest, TheEndOfWarPayloadGivesTheSameArguments)
{
    json_t* payload = parseJson(R"({"route": "cwar.end", "data": {"info": [{"pid": 1, "site": 1, "name": "甲"},
        {"pid": 2, "site": 2, "name": "乙"}], "prize": [{"id": "p501", "cnt": 1}], "prize_score": 12,
        "prize_rank": 30, "result": 1}})");
    // The panel takes its arguments from the payload's data: info gives the players, prize_score
    // the clan points, prize_rank the honour, and result 1 a victory. The panel is read without
    // being added to the overlay.
    ZRClanWarResultPanel* panel = ZRClanWarResultPanel::createWithEndData(payload);
    json_decref(payload);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getHeadline()->getString(), "你赢了");
    EXPECT_EQ(rewards(panel), (std::vector<std::string>{"冠军称号", "公会积分 + 12", "荣誉 + 30"}));
    // Unlike the attack notice, a null payload still gives a panel. It falls back to a defeat with
    // no prizes, no clan points and an honour of 0, which has its slot because only negative
    // honour is left out.
    ZRClanWarResultPanel* empty = ZRClanWarResultPanel::createWithEndData(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getHeadline()->getString(), "你输了");
    EXPECT_EQ(rewards(empty), std::vector<std::string>{"荣誉 + 0"});
}

} // namespace
