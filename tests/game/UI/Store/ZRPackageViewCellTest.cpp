/*
 * Checks one five-tile row of the item grid: where its tiles stand, what each shows for a JSON
 * record, and which item index a touch or an info button reports. The fixture keeps a JSON array
 * of items and a cell placed in the scene; tests fill tiles from that array or from a single
 * record, then read back labels, icon, stars and buttons. Star tests set the troop levels before
 * they fill a tile. A tile's number (0 to 4) and its item index are separate values, and several
 * tests make them differ on purpose.
 */
#include <jansson.h>

#include <string>
#include <vector>

#include "Building/TechnologyConfigCache.h"
#include "UI/Store/ZRPackageViewCell.h"
#include "UI/Store/ZRPropNode.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRSoldierStar.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrame.h"
#include "tests/support/ItemWidgetsFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TroopLevels.h"

namespace {

// Target of the cell's info callback. It keeps the received indexes in order, so a test checks
// both the value and the number of calls.
class InfoListener : public eng::Object {
public:
    void onInfo(int itemIndex) { indices.push_back(itemIndex); }
    std::vector<int> indices;
};

// Returns a new reference: the caller hands it to an array with json_array_append_new or drops it
// with json_decref.
json_t* item(const char* id, const char* type, const char* name, int count)
{
    return json_pack("{s:s,s:s,s:s,s:i}", "id", id, "type", type, "name", name, "cnt", count);
}

class ZRPackageViewCellTest : public ItemWidgetsFixture {
protected:
    void SetUp() override
    {
        ItemWidgetsFixture::SetUp();
        items_ = json_array();
        // The cast turns a member of InfoListener into the cell's selector type, which holds only
        // while the target passed with it is an InfoListener.
        cell_ = ZRPackageViewCell::create(eng::Size(765, 220), &listener_,
                                          static_cast<ZRItemIndexSelector>(&InfoListener::onInfo));
        ASSERT_NE(cell_, nullptr);
        scene_->addChild(cell_);
    }
    void TearDown() override
    {
        // The array owns the records appended with json_array_append_new, so this one release
        // frees them too.
        json_decref(items_);
        ItemWidgetsFixture::TearDown();
    }

    static eng::Dictionary* config() { return TechnologyConfigCache::getInstance()->getBagConfigDict(); }

    // What every owner of the grid does for one row of its list.
    void fillRow(int row)
    {
        const int count = static_cast<int>(json_array_size(items_));
        for (int i = 0; i < ZRPackageViewCell::TileCount; ++i) {
            // Row 1, tile 2 gives 1 * 5 + 2 = 7. With seven items, tiles 0 and 1 get records 5 and
            // 6, and the rest get a null record but still their index.
            const int index = row * ZRPackageViewCell::TileCount + i;
            if (index < count)
                cell_->resetPropData(index, json_array_get(items_, index), i, config());
            else
                cell_->resetPropData(index, nullptr, i, nullptr);
        }
    }

    // Takes over the caller's reference to the record, which must not be used afterwards. The tile
    // number doubles as item index, as in row 0.
    void fillTile(int tile, json_t* record)
    {
        cell_->resetPropData(tile, record, tile, config());
        json_decref(record);
    }

    // The holder has either no child or one ZRSoldierStar, whose batch has one child per star.
    // Visibility is not considered: a shown but empty holder also counts 0.
    static int starsOf(const ZRPropNode* tile)
    {
        const std::vector<eng::Node*>& rows = tile->getStarHolder()->getChildren();
        if (rows.empty())
            return 0;
        EXPECT_EQ(rows.size(), 1u);
        return static_cast<int>(static_cast<ZRSoldierStar*>(rows[0])->getBatch()->getChildren().size());
    }

    InfoListener listener_;
    json_t* items_ = nullptr;
    ZRPackageViewCell* cell_ = nullptr;
};

} // namespace

TEST_F(ZRPackageViewCellTest, FiveTilesFillTheRowBetweenItsMargins)
{
    for (int i = 0; i < ZRPackageViewCell::TileCount; ++i) {
        SCOPED_TRACE(i);
        const ZRPropNode* tile = cell_->getTile(i);
        EXPECT_EQ(tile->getContentSize(), eng::Size(145, 180));
        // Tiles 145 wide at a pitch of 150 leave gaps of 5: tile 1 covers x 160 to 305 and tile 2
        // starts at 310.
        EXPECT_EQ(tile->getPosition(), eng::Point(10 + 150 * i, 20));
        EXPECT_EQ(tile->getAnchorPoint(), eng::Point(0, 0));
    }
    // The last tile ends 10 points before the right edge.
    EXPECT_EQ(cell_->getTile(4)->getPosition().x + 145, 765 - 10);
    EXPECT_EQ(cell_->getTile(5), nullptr);
}

TEST_F(ZRPackageViewCellTest, TheLastRowOfSevenItemsHidesItsEmptyTiles)
{
    for (int i = 0; i < 7; ++i)
        json_array_append_new(items_, item("p3001", "box", "宝箱", i));
    fillRow(1);
    EXPECT_TRUE(cell_->getTile(0)->isVisible());
    EXPECT_TRUE(cell_->getTile(1)->isVisible());
    EXPECT_EQ(cell_->getTile(1)->getItemIndex(), 6);
    for (int i = 2; i < 5; ++i) {
        EXPECT_FALSE(cell_->getTile(i)->isVisible()) << i;
        EXPECT_EQ(cell_->getTile(i)->getChildByTag(ZRPropNode::IconTag), nullptr) << i;
    }
}

TEST_F(ZRPackageViewCellTest, ATouchGivesTheIndexKeptByTheTileUnderIt)
{
    // With one item, row 1 lies wholly past the end of the list, so all five tiles are hidden but
    // keep indexes 5 to 9.
    json_array_append_new(items_, item("p3001", "box", "宝箱", 1));
    fillRow(1);
    // Tile i's frame is 100 by 90, centred at (10 + 150 i + 72.5, 20 + 126).
    struct Case {
        eng::Point point;
        int index;
    };
    // Tile 0's frame spans x 32.5 to 132.5 and y 101 to 191, and tile 1's starts at x 182.5, so x
    // 150 falls between them.
    const Case cases[] = {
        {{82.5f, 146}, 5},
        {{32.5f, 101}, 5},        // the frame's lower-left corner
        {{232.5f, 146}, 6},       // hidden tiles answer too, past the end of the list
        {{682.5f, 190}, 9},
        {{150, 146}, -1},         // between two frames
        {{82.5f, 20}, -1},        // below the frame, on the tile's name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.toString());
        EXPECT_EQ(cell_->selectItem(c.point), c.index);
    }
}

TEST_F(ZRPackageViewCellTest, TroopTilesShowThePlayersLevelOfTheirKind)
{
    // The digits after p10 give the place in this list, counted from one: p1003 reads the third
    // entry, 3, and p1002 the second, 2.
    setTroopLevels({1, 2, 3, 1, 1, 1, 1, 1, 1, 1});
    ZRPropNode* tile = cell_->getTile(0);
    fillTile(0, item("p1003", "soldier", "三号兵卡", 1));
    EXPECT_TRUE(tile->getStarHolder()->isVisible());
    EXPECT_EQ(starsOf(tile), 3);
    EXPECT_TRUE(tile->getInfoButton()->isVisible());

    // Refilling the same tile must replace the earlier stars, not add to them.
    fillTile(0, item("p1002", "soldier", "二号兵卡", 1));
    EXPECT_EQ(starsOf(tile), 2);

    fillTile(0, item("p2011", "rune", "统帅符文1级", 1));
    EXPECT_FALSE(tile->getStarHolder()->isVisible());
    EXPECT_EQ(starsOf(tile), 0);
}

TEST_F(ZRPackageViewCellTest, ATroopKindOutsideTheLevelListShowsNoStars)
{
    setTroopLevels({1, 2, 3, 1, 1, 1, 1, 1, 1, 1});
    LogCapture log;
    // p1011 asks for an eleventh entry in a list of ten; that must give no stars and log no error.
    fillTile(0, item("p1011", "soldier", "未知卡", 1));
    EXPECT_EQ(starsOf(cell_->getTile(0)), 0);
    // Before the base reply the store holds no levels at all.
    setTroopLevels({});
    fillTile(1, item("p1003", "soldier", "三号兵卡", 1));
    EXPECT_EQ(starsOf(cell_->getTile(1)), 0);
    EXPECT_TRUE(cell_->getTile(1)->getStarHolder()->isVisible());
    EXPECT_TRUE(log.errors().empty()) << log.all();
}

TEST_F(ZRPackageViewCellTest, EachKindOfItemShowsItsPictureAndOnlyBoxesAndTroopsTheirInfoButton)
{
    struct Case {
        const char* id;
        const char* type;
        const char* frame;  // null: the rune icon
        bool infoButton;
    };
    const Case cases[] = {
        {"p2011", "rune", nullptr, false},      {"p200", "gold", "gold_card.png", false},
        {"p201", "elixir", "elixir_card.png", false}, {"p202", "gem", "gem_card.png", false},
        {"p3001", "box", "box_card.png", true},  {"p1003", "soldier", "troop_card.png", true},
    };
    ZRPropNode* tile = cell_->getTile(2);
    // All the cases refill one tile, so an icon or button state left over from the previous kind
    // would show up in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        fillTile(2, item(c.id, c.type, "物品", 3));
        const auto* icon = dynamic_cast<const eng::Sprite*>(tile->getChildByTag(ZRPropNode::IconTag));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getPosition(), eng::Point(72.5f, 126));
        if (c.frame) {
            EXPECT_EQ(icon->displayFrame()->getName(), c.frame);
            EXPECT_EQ(icon->getScale(), 1.0f);
        } else {
            EXPECT_NE(dynamic_cast<const ZRRuneSprite*>(icon), nullptr);
            EXPECT_FLOAT_EQ(icon->getScale(), 0.8f);
        }
        EXPECT_EQ(tile->getInfoButton()->isVisible(), c.infoButton);
        EXPECT_EQ(tile->getNameLabel()->getString(), "物品");
    }
    // One icon at a time, whatever the refills.
    int icons = 0;
    // getChildByTag returns a single match and would miss a leftover icon, hence the count over
    // all children.
    for (const eng::Node* child : tile->getChildren())
        icons += child->getTag() == ZRPropNode::IconTag;
    EXPECT_EQ(icons, 1);
}

TEST_F(ZRPackageViewCellTest, CountsReadXAndTheNumber)
{
    fillTile(0, item("p3001", "box", "宝箱", 0));
    EXPECT_EQ(cell_->getTile(0)->getCountLabel()->getString(), "X 0");
    fillTile(0, item("p3001", "box", "宝箱", 12));
    EXPECT_EQ(cell_->getTile(0)->getCountLabel()->getString(), "X 12");
    // Changes name and count in place, without a record.
    cell_->modifyCountLabel(0, "宝箱二", 4);
    EXPECT_EQ(cell_->getTile(0)->getCountLabel()->getString(), "X 4");
    EXPECT_EQ(cell_->getTile(0)->getNameLabel()->getString(), "宝箱二");
}

TEST_F(ZRPackageViewCellTest, TheInfoButtonReachesTheOwnerWithTheItemIndex)
{
    // The tile is emptied first, so the button must work again after a refill. Index 8 in tile 3
    // tells the item index apart from the tile number.
    cell_->resetPropData(8, nullptr, 3, nullptr);
    json_t* box = item("p3001", "box", "宝箱", 2);
    cell_->resetPropData(8, box, 3, config());
    json_decref(box);
    const ZRButton* button = cell_->getTile(3)->getInfoButton();
    const eng::Point centre = button->convertToWorldSpace(
        eng::Point(button->getContentSize().width / 2, button->getContentSize().height / 2));
    tap(1, centre);
    EXPECT_EQ(listener_.indices, std::vector<int>{8});
}
