/*
 * Checks the list of prizes shown after a box is opened, from the table's row count down to the
 * picture, name and count on a single tile. Tests about the list build a JSON array, open a layer
 * on it and ask that layer for its rows, while tests about looks fill one tile directly. Both ways
 * look a prize's id up in the shared bag configuration. The JSON is released early on purpose, so
 * the layer has to keep its own hold on the prizes.
 */
#include <jansson.h>

#include "Building/TechnologyConfigCache.h"
#include "UI/Store/ZROpenBoxLayer.h"
#include "UI/Store/ZROpenBoxNode.h"
#include "UI/Store/ZROpenBoxViewCell.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "tests/support/ItemWidgetsFixture.h"

namespace {

// Returns a new reference that the caller must release with json_decref; the array takes over each
// packed object, so these need no release of their own.
json_t* prizes(std::initializer_list<std::pair<const char*, int>> list)
{
    json_t* array = json_array();
    for (const auto& [id, count] : list)
        json_array_append_new(array, json_pack("{s:s,s:i}", "id", id, "cnt", count));
    return array;
}

class ZROpenBoxLayerTest : public ItemWidgetsFixture {
protected:
    ZROpenBoxLayer* openList(json_t* list)
    {
        ZROpenBoxLayer* layer = ZROpenBoxLayer::create(eng::Size(600, 400), list, config());
        EXPECT_NE(layer, nullptr);
        layer->setPosition(eng::Point(512, 384));
        scene_->addChild(layer);
        return layer;
    }

    static eng::Dictionary* config() { return TechnologyConfigCache::getInstance()->getBagConfigDict(); }

    // Asks the layer for the cell as the table would, so a row can be read without scrolling it
    // into sight.
    static ZROpenBoxViewCell* row(ZROpenBoxLayer* layer, unsigned index)
    {
        return static_cast<ZROpenBoxViewCell*>(layer->tableCellAtIndex(layer->getTableView(), index));
    }

    // Gives null for a tile without a prize, which is how the tests recognise an empty one.
    static const eng::Sprite* pictureOf(const ZROpenBoxNode* tile)
    {
        return static_cast<const eng::Sprite*>(tile->getChildByTag(ZROpenBoxNode::PictureTag));
    }

    // A tile filled with one prize.
    ZROpenBoxNode* tileOf(const char* id, int count)
    {
        ZROpenBoxNode* tile = ZROpenBoxNode::create(eng::Size(282, 80));
        json_t* prize = json_pack("{s:s,s:i}", "id", id, "cnt", count);
        tile->resetZROpenBoxNodeData(prize, 0, config());
        // Released as soon as the tile is filled, so what the tests read afterwards cannot lean on
        // this object.
        json_decref(prize);
        return tile;
    }
};

} // namespace

TEST_F(ZROpenBoxLayerTest, PrizesGoTwoToARowAndTheLastTileStaysEmpty)
{
    json_t* list = prizes({{"p200", 1000}, {"p202", 5}, {"p100", 30}});
    ZROpenBoxLayer* layer = openList(list);
    json_decref(list);
    ZRTableView* table = layer->getTableView();
    // Two prizes to a row, rounded up: three prizes need two rows, and the second has one tile to
    // spare.
    EXPECT_EQ(layer->numberOfCellsInTableView(table), 2u);
    EXPECT_EQ(layer->cellSizeForTable(table), eng::Size(600, 140));
    // Minus half of 600 by 400, which centres the table on the layer's origin.
    EXPECT_EQ(table->getPosition(), eng::Point(-300, -200));

    ZROpenBoxViewCell* second = row(layer, 1);
    ZROpenBoxNode* third = second->getTile(0);
    ZROpenBoxNode* fourth = second->getTile(1);
    EXPECT_EQ(third->getContentSize(), eng::Size(287.5f, 80));
    // Two tiles of 287.5 take 575 of the 600 wide row. The second starts at 302.5 and ends at 590,
    // 10 short of the edge; 30 is half of what a tile 80 high leaves in a row of 140.
    EXPECT_EQ(fourth->getPosition(), eng::Point(302.5f, 30));
    EXPECT_NE(pictureOf(third), nullptr);
    EXPECT_TRUE(third->getNameLabel()->isVisible());
    EXPECT_EQ(pictureOf(fourth), nullptr);
    EXPECT_FALSE(fourth->getBackground()->isVisible());
    EXPECT_FALSE(fourth->getNameLabel()->isVisible());
    EXPECT_FALSE(fourth->getCountLabel()->isVisible());

    json_t* none = json_array();
    ZROpenBoxLayer* empty = openList(none);
    json_decref(none);
    EXPECT_EQ(empty->numberOfCellsInTableView(empty->getTableView()), 0u);
}

TEST_F(ZROpenBoxLayerTest, EachKindShowsItsPictureAtItsPlace)
{
    struct Case {
        const char* id;
        const char* frame;  // null: the rune icon
        float scale;
        float left;
        // Height above the background's own position; among these kinds gold and elixir are
        // lifted, by 12.
        float raise;
    };
    const Case cases[] = {
        {"p100", "icon_crystal_info.png", 0.25f, 30, 0}, {"p1003", "soldier_s3.png", 1, 0, 0},
        {"p200", "icon_golds.png", 1, 30, 12},          {"p201", "icon_waters.png", 1, 30, 12},
        {"p202", "icon_gem_b.png", 1, 35, 0},           {"p2011", nullptr, 0.6f, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ZROpenBoxNode* tile = tileOf(c.id, 2);
        const eng::Sprite* picture = pictureOf(tile);
        ASSERT_NE(picture, nullptr);
        if (c.frame)
            EXPECT_EQ(picture->displayFrame()->getName(), c.frame);
        else
            EXPECT_NE(dynamic_cast<const ZRRuneSprite*>(picture), nullptr);
        EXPECT_FLOAT_EQ(picture->getScale(), c.scale);
        // Anchored at its left middle, so the expected x is the picture's left edge whatever its
        // width or scale.
        EXPECT_EQ(picture->getAnchorPoint(), eng::Point(0, 0.5f));
        EXPECT_EQ(picture->getPosition(), eng::Point(c.left, tile->getBackground()->getPosition().y + c.raise));
    }
}

TEST_F(ZROpenBoxLayerTest, ATroopStandsOnItsShadow)
{
    ZROpenBoxNode* tile = tileOf("p1003", 1);
    const eng::Sprite* picture = pictureOf(tile);
    const auto* shadow = static_cast<const eng::Sprite*>(tile->getChildByTag(ZROpenBoxNode::ShadowTag));
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->displayFrame()->getName(), "role_shadow.png");
    EXPECT_LT(shadow->getZOrder(), picture->getZOrder());
    EXPECT_FLOAT_EQ(shadow->getScale(), 2.3f);
    EXPECT_EQ(shadow->getOpacity(), 165);
    // The troop picture is 80 by 100 at its left middle.
    EXPECT_FLOAT_EQ(shadow->getPosition().x, picture->getPosition().x + 52);
    // The picture reaches 50 below its middle, so the shadow's position lies 22 above the bottom
    // edge; across, it is 12 right of the centre at 40.
    EXPECT_FLOAT_EQ(shadow->getPosition().y, picture->getPosition().y - 28);
    EXPECT_EQ(tileOf("p202", 1)->getChildByTag(ZROpenBoxNode::ShadowTag), nullptr);
}

TEST_F(ZROpenBoxLayerTest, GoldAndElixirNamesSitLowerBesideTheirPictures)
{
    auto nameAbovePicture = [this](const char* id) {
        ZROpenBoxNode* tile = tileOf(id, 1);
        return tile->getNameLabel()->getLabel()->getPosition().y - pictureOf(tile)->getPosition().y;
    };
    // The three pictures are 60 by 40: the name stands 4 above the picture's middle.
    EXPECT_FLOAT_EQ(nameAbovePicture("p202"), 4);
    // Only the picture is raised by 12 and the name stays where it was, which leaves the name 8
    // below the picture's middle.
    EXPECT_FLOAT_EQ(nameAbovePicture("p200"), 4 - 12);
    EXPECT_FLOAT_EQ(nameAbovePicture("p201"), 4 - 12);
    ZROpenBoxNode* gem = tileOf("p202", 1);
    // The picture's left edge, its width and a gap of 10 put the name at 105.
    EXPECT_FLOAT_EQ(gem->getNameLabel()->getLabel()->getPosition().x, 35 + 60 + 10);
    EXPECT_EQ(gem->getNameLabel()->getString(), "宝石");
}

TEST_F(ZROpenBoxLayerTest, TheCountReadsXAndTheNumber)
{
    ZROpenBoxNode* tile = tileOf("p202", 5);
    EXPECT_EQ(tile->getCountLabel()->getString(), "x 5");
    // Anchored at its top left corner, so a longer number grows to the right and its start stays
    // put.
    EXPECT_EQ(tile->getCountLabel()->getLabel()->getAnchorPoint(), eng::Point(0, 1));
}

TEST_F(ZROpenBoxLayerTest, RowsMadeAfterTheReplyIsGoneReadTheHeldPrizes)
{
    json_t* list = prizes({{"p200", 1}, {"p201", 2}, {"p202", 3}, {"p100", 4}, {"p1003", 5}});
    ZROpenBoxLayer* layer = openList(list);
    // The reply is released once its callback is over; the list scrolls on.
    json_decref(list);
    // A tile shows prize row * 2 + place: row 2, tile 0 is the fifth prize, and row 1, tile 1
    // below is the fourth.
    ZROpenBoxViewCell* last = row(layer, 2);
    EXPECT_EQ(last->getTile(0)->getCountLabel()->getString(), "x 5");
    EXPECT_EQ(last->getTile(0)->getNameLabel()->getString(), "三号兵卡");
    EXPECT_EQ(row(layer, 1)->getTile(1)->getCountLabel()->getString(), "x 4");
}
