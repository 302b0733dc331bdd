/*
 * Checks how mail rows lay themselves out and what they show for given entries. The layout tests
 * build system rows directly by layout number, while the others open the mail window, feed a tab
 * JSON entries through showList and read the cell its table produced. Showing another list on the
 * same tab can return the same cell refilled, so a row must be read before the next list is shown.
 * The reuse tests depend on exactly that, looking for leftovers of the earlier entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "Data/ZRResourcesManager.h"
#include "UI/Social/ZRMessageBattleTableViewCell.h"
#include "UI/Social/ZRMessageFriendTableViewCell.h"
#include "UI/Social/ZRMessageSystemTableViewCell.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRSoldierStar.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelTTF.h"
#include "tests/game/UI/Social/MailFixture.h"

namespace {

// --- The system mail row ----------------------------------------------------------------------

struct SystemLayoutCase {
    // Becomes the last part of the test name, so it may hold only characters that GoogleTest
    // accepts there, such as letters and digits, and no spaces.
    const char* name;
    int layout;
    float height;
    // Both shares are fractions of the row height that give the centre of a label. In the plain
    // row the title stands at 0.725 * 150 = 108.75 and the text at 0.175 * 150 = 26.25.
    float titleShare;
    float textShare;

    // The lowest the text may reach: the separator's middle in the plain row, the prize strip's
    // top under a text at `textY` in the tall one.
    float textFoot(float textY, float lineHeight) const
    {
        return layout == 1 ? 0.05f * height : textY - 0.4f * lineHeight;
    }
};

// Runs each test below once per layout case. The rows come straight from createWithType, so no
// window or table takes part in the geometry.
class SystemRowLayoutTest : public FriendsFixture, public ::testing::WithParamInterface<SystemLayoutCase> {};

// Horizontal places don't depend on the layout: the title is at 0.065 * 810 = 52.65 and the age at
// 0.955 * 810 = 773.55, on the same line. The text label exists from the start but is empty until
// it is set.
TEST_P(SystemRowLayoutTest, PlacesTitleAgeAndTextForItsLayout)
{
    const SystemLayoutCase& c = GetParam();
    ZRMessageSystemTableViewCell* row = ZRMessageSystemTableViewCell::createWithType(c.layout);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getType(), c.layout);
    const eng::Point title = row->getTitleLabel()->getLabel()->getPosition();
    EXPECT_FLOAT_EQ(title.x, 0.065f * 810);
    EXPECT_FLOAT_EQ(title.y, c.titleShare * c.height);
    EXPECT_FLOAT_EQ(row->getAgeLabel()->getLabel()->getPositionX(), 0.955f * 810);
    EXPECT_FLOAT_EQ(row->getAgeLabel()->getLabel()->getPositionY(), title.y);
    EXPECT_FLOAT_EQ(row->getTextLabel()->getLabel()->getPositionY(), c.textShare * c.height);
    EXPECT_EQ(row->getTextLabel()->getString(), "");
}

TEST_P(SystemRowLayoutTest, ALongTextEndsInAnEllipsisAboveWhatStandsUnderIt)
{
    const SystemLayoutCase& c = GetParam();
    ZRMessageSystemTableViewCell* row = ZRMessageSystemTableViewCell::createWithType(c.layout);
    ASSERT_NE(row, nullptr);
    // A text that fits must come back unchanged, without an ellipsis.
    row->setText("维护");
    EXPECT_EQ(row->getTextLabel()->getString(), "维护");

    std::string text;
    // Twenty copies of a 13-character sentence make 260 characters, far more than either layout
    // has room for.
    for (int i = 0; i < 20; ++i)
        text += "服务器将于今晚维护一小时。";
    row->setText(text);
    const eng::LabelTTF* label = row->getTextLabel()->getLabel();
    const std::string shown = label->getString();
    // Guards the subtraction in the next check: size() is unsigned and would wrap round for a
    // shorter string.
    ASSERT_GT(shown.size(), 3u);
    // The ellipsis is a single character but takes three bytes in UTF-8, hence the last three
    // bytes of the string.
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
    // The shadow is a second label behind the text. It has to be cut at the same place, or the
    // uncut words would show past the end.
    EXPECT_EQ(row->getTextLabel()->getShadowLabel()->getString(), shown);
    EXPECT_GE(label->getLines().size(), 2u);
    const float top = label->getPositionY() + label->getContentSize().height / 2;
    // The lower edge is worked out from the number of lines and not from the label's box, which
    // may be taller than the text drawn in it. Lines are counted down from the top edge.
    const float bottom = top - static_cast<float>(label->getLines().size()) * label->getLineHeight();
    EXPECT_GE(bottom, c.textFoot(label->getPositionY(), label->getLineHeight()));
}

// Layout 5 has no geometry of its own: the row keeps 5 as its type but must be laid out like
// layout 2.
INSTANTIATE_TEST_SUITE_P(Layouts, SystemRowLayoutTest,
                         ::testing::Values(SystemLayoutCase{"Plain", 1, 150, 0.725f, 0.175f},
                                           SystemLayoutCase{"Prizes", 2, 270, 0.88f, 0.57f},
                                           SystemLayoutCase{"AnyOtherValue", 5, 270, 0.88f, 0.57f}),
                         [](const ::testing::TestParamInfo<SystemLayoutCase>& info) { return std::string(info.param.name); });

// The geometry is fixed when the row is created. After setType(1) the title is still at 0.88 * 270
// = 237.6, not at the plain row's 108.75, so setType can't turn one layout into the other.
TEST_F(FriendsFixture, SystemRowSetTypeChangesTheLayoutNumberOnly)
{
    ZRMessageSystemTableViewCell* row = ZRMessageSystemTableViewCell::createWithType(2);
    ASSERT_NE(row, nullptr);
    row->setType(1);
    EXPECT_EQ(row->getType(), 1);
    EXPECT_FLOAT_EQ(row->getTitleLabel()->getLabel()->getPositionY(), 0.88f * 270);
    EXPECT_FLOAT_EQ(row->getTextLabel()->getLabel()->getPositionY(), 0.57f * 270);
}

// --- Battle-log rows ------------------------------------------------------------------------

std::string battleEntry(int id, const std::string& data)
{
    // The data goes in as it is, so it must be a complete JSON object. The age of 3700 seconds is
    // one hour plus 100 seconds, which the row shows as 1 hour 1 minute.
    return R"({"id": )" + std::to_string(id) + R"(, "pass_time": 3700, "data": )" + data + "}";
}

// The extra text lands after statInfo but still inside data, so it must be empty or start with a
// comma. There are two ranks: the one under user is the attacker's honour, the one under statInfo
// is the change made by this battle.
std::string battleData(int stars, int honourChange, const std::string& extra)
{
    return R"({"user": {"id": 8100, "name": "Brin", "rank": 1460, "clan_id": 0}, "wid": 55,
               "statInfo": {"soldier_cnt": {"s01": 12, "s03": 4}, "gold": 1200, "elixir": 900,
                            "rank": )" +
           std::to_string(honourChange) + R"(, "ruins_cnt": "64%", "star_cnt": )" + std::to_string(stars) + "}" +
           extra + "}";
}

// Opens the mail window for every test, so a test body can start with showList.
class MailRowsTest : public MailWindowFixture {
protected:
    void SetUp() override
    {
        MailWindowFixture::SetUp();
        open();
    }

    // Puts a single entry in the battle tab and returns its row. The next call may refill the same
    // cell, so checks on one row must be finished before asking for another.
    ZRMessageBattleTableViewCell* battleRowWith(const std::string& data)
    {
        showList(MESSAGE_TYPE_BATTLE, battleEntry(1, data));
        return row<ZRMessageBattleTableViewCell>(MESSAGE_TYPE_BATTLE, 0);
    }

    // Counts stars by the picture they display, since a dark star is also a child of the star row.
    static int litStars(const ZRMessageBattleTableViewCell* row)
    {
        int lit = 0;
        for (eng::Node* star : row->getStarRow()->getChildren())
            lit += displays(dynamic_cast<eng::Sprite*>(star), "bg_damage_star.png") ? 1 : 0;
        return lit;
    }
};

// The stars are the attacker's. With 0 the village held and the win title shows; from 1 star up
// the fail title shows. The row always has three stars and only their pictures change.
TEST_F(MailRowsTest, AStarlessAttackShowsTheHeldTitleAndDarkStarsAndWonStarsShowTheLostTitle)
{
    for (int stars = 0; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        ZRMessageBattleTableViewCell* row = battleRowWith(battleData(stars, 5, R"(, "ver": "11")"));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getStarRow()->getChildrenCount(), 3u);
        EXPECT_EQ(litStars(row), stars);
        EXPECT_EQ(displays(row->getTitle(), "warlog_title_win.png"), stars == 0);
        EXPECT_EQ(displays(row->getTitle(), "warlog_title_fail.png"), stars > 0);
    }
}

// The entry's change is turned round for the player: 12 reads as a loss of 12 and -12 as a gain.
TEST_F(MailRowsTest, HonourChangesUseThePlusOrMinusDigits)
{
    // The label draws its glyphs from a picture by character, so the plus sign is written as a
    // full stop and comes from the other digit picture. Zero has no sign and shares the picture
    // used for losses.
    const struct {
        int change;
        const char* text;
        const char* atlas;
    } cases[] = {{12, "-12", "number/number_6.png"}, {-12, ".12", "number/number_8.png"}, {0, "0", "number/number_6.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ZRMessageBattleTableViewCell* row = battleRowWith(battleData(1, c.change, ""));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getHonourChangeLabel()->getString(), c.text);
        EXPECT_EQ(row->getHonourChangeLabel()->getCharMapFile(), c.atlas);
    }
}

TEST_F(MailRowsTest, TheRowShowsNameHonourAgeLootAndDestruction)
{
    ZRMessageBattleTableViewCell* row = battleRowWith(battleData(2, -7, R"(, "ver": "11")"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getNameLabel()->getString(), "Brin");
    EXPECT_EQ(row->getHonourLabel()->getString(), "1460");
    EXPECT_EQ(row->getAgeLabel()->getString(), "1小时1分");
    EXPECT_EQ(row->getGoldLabel()->getString(), "1200");
    EXPECT_EQ(row->getElixirLabel()->getString(), "900");
    // The percent sign of 64% is replaced by a comma, the character under which the digit picture
    // holds that glyph.
    EXPECT_EQ(row->getDestructionLabel()->getString(), "64,");
    // The honour follows the name, and the elixir follows the gold.
    EXPECT_GT(row->getHonourIcon()->getPositionX(), row->getNameLabel()->getContentSize().width);
    EXPECT_GT(row->getElixirIcon()->getPositionX(), row->getGoldLabel()->getPositionX());
}

// Replay depends on the recorded version and revenge on is_revenge, each without regard to the
// other. A missing version counts as not replayable, just like version 10.
TEST_F(MailRowsTest, OnlyVersionElevenIsReplayableAndALoneRevengeMovesRight)
{
    const struct {
        const char* name;
        const char* extra;
        bool replay;
        bool revenge;
    } cases[] = {
        {"no version", "", false, true},
        {"version 10", R"(, "ver": "10")", false, true},
        {"version 11", R"(, "ver": "11")", true, true},
        {"revenged", R"(, "ver": "11", "is_revenge": 1)", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZRMessageBattleTableViewCell* row = battleRowWith(battleData(1, 3, c.extra));
        ASSERT_NE(row, nullptr);
        ZRButton* replay = row->getReplayButton();
        ZRButton* revenge = row->getRevengeButton();
        EXPECT_EQ(replay->isVisible(), c.replay);
        EXPECT_EQ(revenge->isVisible(), c.revenge);
        // Without replay, revenge moves to a fixed place. With both on show it stands three
        // quarters of a replay button's width to the right of replay. Rows are reused, so the
        // place has to be set again for each entry, or a lone revenge button's place would carry
        // over to the next one.
        if (!c.replay) {
            EXPECT_FLOAT_EQ(revenge->getPositionX(), 671.49f);
            EXPECT_FLOAT_EQ(revenge->getPositionY(), 34.5f);
        } else if (c.revenge) {
            EXPECT_FLOAT_EQ(revenge->getPositionX(), replay->getPositionX() + replay->getContentSize().width * 0.75f);
        }
    }
}

// The first entry has two troop codes and the second has one, so an icon left behind from the
// first would make the count 2 or 3 where 1 is expected.
TEST_F(MailRowsTest, AReusedRowShowsOnlyTheTroopsOfItsNewEntry)
{
    ZRMessageBattleTableViewCell* first = battleRowWith(battleData(1, 3, ""));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTroopRow()->getChildrenCount(), 2u);
    // Leaves out the stars, gold, war id and version on purpose, to show that a sparse entry still
    // fills a row.
    const std::string oneTroop = R"({"user": {"id": 8100, "name": "Cato", "rank": 5}, "statInfo": {"soldier_cnt": {"s99": 3}}})";
    ZRMessageBattleTableViewCell* reused = battleRowWith(oneTroop);
    // The rest of the test means something only if the table handed back the same cell, so it
    // stops here otherwise.
    ASSERT_EQ(reused, first);
    ASSERT_EQ(reused->getTroopRow()->getChildrenCount(), 1u);
    // An unknown troop code shows the kind-1 picture.
    const eng::Node* icon = reused->getTroopRow()->getChildren()[0];
    // The troop picture is the icon's first child; the check keeps the index below in range.
    ASSERT_FALSE(icon->getChildren().empty());
    EXPECT_TRUE(displays(dynamic_cast<eng::Sprite*>(icon->getChildren()[0]), "battle_h1.png"));
    // Missing numbers read as 0: no stars, the held title.
    EXPECT_EQ(litStars(reused), 0);
    EXPECT_TRUE(reused->isShownHeld());
    EXPECT_EQ(reused->getGoldLabel()->getString(), "0");
}

// --- Friend-log rows --------------------------------------------------------------------------

TEST_F(MailRowsTest, AFriendAlreadyShowsNoButtonAndAReusedRowForANewOneShowsItAgain)
{
    // This entry hides the button, which sets up the reuse check further down.
    showList(MESSAGE_TYPE_FRIEND, R"({"id": 1, "is_friend": 1, "data": {"id": 8200, "name": "Dara", "clan_id": 0}})");
    auto* row = this->row<ZRMessageFriendTableViewCell>(MESSAGE_TYPE_FRIEND, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getNameLabel()->getString(), "Dara");
    EXPECT_FALSE(row->getAddButton()->isVisible());
    EXPECT_EQ(row->getRelationLabel()->getString(), "已与您成为好友");

    // The same cell now holds somebody who is not yet a friend, so filling it must turn the button
    // back on and change the wording, not just leave them as they were.
    showList(MESSAGE_TYPE_FRIEND, R"({"id": 2, "is_friend": 0, "data": {"id": 8201, "name": "Eska", "clan_id": 4}})");
    auto* reused = this->row<ZRMessageFriendTableViewCell>(MESSAGE_TYPE_FRIEND, 0);
    ASSERT_EQ(reused, row);
    EXPECT_TRUE(reused->getAddButton()->isVisible());
    // The tag matches the row's index 0, not the entry's id 2 or the player's id 8201.
    EXPECT_EQ(reused->getAddButton()->getTag(), 0);
    EXPECT_FLOAT_EQ(reused->getAddButton()->getScale(), 0.75f);
    EXPECT_EQ(reused->getRelationLabel()->getString(), "添加您为好友");
}

// --- System-mail rows -------------------------------------------------------------------------

// The prize strip's captions, in the order they were added.
std::vector<std::string> prizeCaptions(const ZRMessageSystemTableViewCell* row)
{
    std::vector<std::string> captions;
    // The strip is found by its tag, 30. A plain row has none and gives an empty list, which lets
    // callers check for no prizes without a separate test.
    const eng::Node* strip = row->getChildByTag(30);
    if (!strip)
        return captions;
    for (eng::Node* child : strip->getChildren())
        if (auto* label = dynamic_cast<ZRShadowLabel*>(child))
            captions.push_back(label->getString());
    return captions;
}

// Prizes in the entry decide the layout. The tall row adds one caption for each listed item, then
// one for clan points and one for honour, so one item plus both extras gives three.
TEST_F(MailRowsTest, SystemMailWithPrizesGetsTheTallRowWithACaptionPerPrize)
{
    showList(MESSAGE_TYPE_SYSTEM, R"({"id": 1, "pass_time": 60, "data": {"title": "奖励", "content": "谢谢",
                                       "prize": [{"id": "p101", "cnt": 3}], "prize_score": 40, "prize_rank": 15}},
                                      {"id": 2, "pass_time": 60, "data": {"title": "公告", "content": "维护"}})");
    auto* prized = row<ZRMessageSystemTableViewCell>(MESSAGE_TYPE_SYSTEM, 0);
    auto* plain = row<ZRMessageSystemTableViewCell>(MESSAGE_TYPE_SYSTEM, 1);
    ASSERT_NE(prized, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(prized->getType(), 2);
    EXPECT_EQ(plain->getType(), 1);
    EXPECT_EQ(prized->getTitleLabel()->getString(), "奖励");
    EXPECT_EQ(prized->getAgeLabel()->getString(), "1分钟");
    EXPECT_EQ(plain->getTextLabel()->getString(), "维护");
    const std::vector<std::string> captions = prizeCaptions(prized);
    ASSERT_EQ(captions.size(), 3u);
    // The first caption belongs to the item p101 and is covered only by the count above; the clan
    // points follow the items, and the honour comes last.
    EXPECT_EQ(captions[1], "公会积分 + 40");
    EXPECT_EQ(captions[2], "荣誉 + 15");
    EXPECT_TRUE(prizeCaptions(plain).empty());
    // The window's own answer for an index must agree with the type of the row built there, with
    // prizes giving 2 and no prizes giving 1.
    EXPECT_EQ(window_->getSystemMessageTypeByIndex(0), 2);
    EXPECT_EQ(window_->getSystemMessageTypeByIndex(1), 1);
}

TEST_F(MailRowsTest, HonourWithoutClanPointsKeepsItsPlaceAfterAnEmptySlot)
{
    showList(MESSAGE_TYPE_SYSTEM, R"({"id": 1, "data": {"title": "t", "content": "c",
                                       "prize": [{"id": "p101", "cnt": 1}], "prize_rank": 9}})");
    auto* row = this->row<ZRMessageSystemTableViewCell>(MESSAGE_TYPE_SYSTEM, 0);
    ASSERT_NE(row, nullptr);
    const eng::Node* strip = row->getChildByTag(30);
    ASSERT_NE(strip, nullptr);
    const float textX = row->getTextLabel()->getLabel()->getPositionX();
    // No slot is expected at a negative x, so -1 marks a picture that was not found and the check
    // after the loop stops the test.
    float honourSlotX = -1;
    // Captions are children of the strip too. They are not sprites, so the cast gives null for
    // them and displays has to accept that.
    for (eng::Node* child : strip->getChildren())
        if (displays(dynamic_cast<eng::Sprite*>(child), "soldier_h19.png"))
            honourSlotX = child->getPositionX();
    ASSERT_GE(honourSlotX, 0);
    // Slot 2 (after the one prize and the empty clan-points slot), at its centre.
    const float slotWidth = eng::SpriteFrameCache::getInstance().spriteFrameByName("soldier_h.png")->getOriginalSize().width * 0.7f;
    // Slots are 155 apart, starting at the text's x. With one item in slot 0 and the clan points
    // missing from slot 1, honour stays in slot 2; for a frame 100 wide, drawn at 0.7, its centre
    // would be textX + 310 + 35.
    EXPECT_FLOAT_EQ(honourSlotX, textX + 2 * 155 + slotWidth / 2);
}

TEST_F(MailRowsTest, ATroopPrizesStarsStandOnItsCardUnderTheText)
{
    eng::Array* levels = eng::Array::create();
    for (int kind = 1; kind <= 10; ++kind)
        levels->addObject(eng::Integer::create(2));
    // The levels must be in place before the list is shown, because the stars of a troop prize are
    // added while the row is filled. Each of the ten kinds gets level 2.
    ZRResourcesManager::getInstance()->setTroopsLevel(levels);
    showList(MESSAGE_TYPE_SYSTEM, R"({"id": 1, "data": {"title": "t", "content": "恭喜您的公会获得胜利！",
                                       "prize": [{"id": "p1001", "cnt": 5}]}})");
    auto* row = this->row<ZRMessageSystemTableViewCell>(MESSAGE_TYPE_SYSTEM, 0);
    ASSERT_NE(row, nullptr);
    const eng::Node* strip = row->getChildByTag(30);
    ASSERT_NE(strip, nullptr);
    const eng::Node* stars = nullptr;
    const eng::Node* slot = nullptr;
    const ZRShadowLabel* caption = nullptr;
    // With a single prize the strip holds one set of stars, one card and one caption, so keeping
    // the last match of each is enough.
    for (eng::Node* child : strip->getChildren()) {
        if (dynamic_cast<ZRSoldierStar*>(child))
            stars = child;
        else if (displays(dynamic_cast<eng::Sprite*>(child), "soldier_h.png"))
            slot = child;
        else if (auto* label = dynamic_cast<ZRShadowLabel*>(child))
            caption = label;
    }
    ASSERT_NE(stars, nullptr);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(caption, nullptr);
    // The lower edge of the stars may touch the top of the caption but not cover it.
    EXPECT_GE(stars->boundingBox().minY(), caption->getLabel()->boundingBox().maxY());
    const eng::Rect card = slot->boundingBox();
    // Only the middle of the stars has to lie on the card; their ends may reach past its edges.
    const eng::Point middle(stars->boundingBox().midX(), stars->boundingBox().midY());
    EXPECT_TRUE(card.containsPoint(middle));
    const eng::LabelTTF* text = row->getTextLabel()->getLabel();
    const float textTop = text->getPositionY() + text->getContentSize().height / 2;
    EXPECT_LE(stars->boundingBox().maxY(), textTop - text->getLineHeight());
}

// Three lists in a row on one tab: tall, tall again, then plain. The second takes over the first
// one's cell and its old strip must go, so two captions become one.
TEST_F(MailRowsTest, ARowOfTheOtherLayoutIsNeverReusedAndAReusedPrizeRowShowsOnlyItsNewPrizes)
{
    showList(MESSAGE_TYPE_SYSTEM, R"({"id": 1, "data": {"title": "a", "content": "a", "prize": [{"id": "p101", "cnt": 1}, {"id": "p102", "cnt": 2}]}})");
    auto* tall = row<ZRMessageSystemTableViewCell>(MESSAGE_TYPE_SYSTEM, 0);
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(prizeCaptions(tall).size(), 2u);

    showList(MESSAGE_TYPE_SYSTEM, R"({"id": 2, "data": {"title": "b", "content": "b", "prize": [{"id": "p101", "cnt": 5}]}})");
    auto* reused = row<ZRMessageSystemTableViewCell>(MESSAGE_TYPE_SYSTEM, 0);
    ASSERT_EQ(reused, tall);
    EXPECT_EQ(prizeCaptions(reused).size(), 1u);

    showList(MESSAGE_TYPE_SYSTEM, R"({"id": 3, "data": {"title": "c", "content": "c"}})");
    auto* plain = row<ZRMessageSystemTableViewCell>(MESSAGE_TYPE_SYSTEM, 0);
    ASSERT_NE(plain, nullptr);
    // A tall cell can't serve a plain entry, since changing its type would leave the geometry as
    // it was; the table has to supply a cell of the other layout.
    EXPECT_NE(plain, tall);
    EXPECT_EQ(plain->getType(), 1);
}

} // namespace
