/*
 * Compares pictures of the bag layer pixel by pixel around its first tile. Every test takes two
 * shots through capture(), which builds a scene, gives the layer canned replies, runs frames and
 * hands back the picture. The Grid shot also stores the tile's place in tile_, so it has to be
 * taken before a check reads that field.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRRequest.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Store/ZRPackageLayer.h"
#include "UI/Store/ZRPackageViewCell.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRTableView.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/ItemScreenshotFixture.h"

namespace {


// BoxResult picks the box by its place in this list: p302 is the third entry, index 2. Reordering
// the items would open something else.
const char* const Items = R"({"code": 200, "bag": [{"id": "p101", "name": "金币", "type": "gold", "cnt": 3},
    {"id": "p103", "name": "宝石", "type": "gem", "cnt": 6}, {"id": "p302", "name": "金宝箱", "type": "box", "cnt": 2},
    {"id": "p1004", "name": "重甲兵卡", "type": "soldier", "cnt": 2},
    {"id": "p2011", "name": "统帅符文1级", "type": "rune", "cnt": 1}]})";
const char* const Prizes = R"({"code": 200, "data": [{"id": "p100", "cnt": 30}, {"id": "p2011", "cnt": 1}]})";

enum class Shot { Empty, Grid, BoxResult };

// The bag drawn off-screen with the shipped asset pack over a bare scene: empty, with five
// items, and with the results of a box it opened.
class BagScreenshotTest : public ItemScreenshotFixture {
protected:
    void SetUp() override
    {
        openStage("zr-bag-shot", {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                  "uihub_normal_rgba8888.plist"});
    }

    bool capture(Shot shot, ScreenshotPicture& picture)
    {
        eng::Scene* scene = stage_.beginScene();
        if (!scene)
            return false;
        // The manager is a singleton, so it is reset to keep one shot's state out of the next.
        ZRResourcesManager::getInstance()->reset();
        scene->addChild(ZRPopupPanelLayer::getInstance());
        ZRPackageLayer* bag = ZRPackageLayer::create();
        if (!bag)
            return false;
        scene->addChild(bag);
        stage_.runFrames(2);
        ScreenshotStage::answerAll(shot == Shot::Empty ? R"({"code": 200, "bag": []})" : Items);
        if (shot == Shot::BoxResult) {
            bag->infoBtnClick(2);
            bag->openOneBox();
            ScreenshotStage::answerAll(Prizes);
            // The second reply is the same list again, so it still counts two boxes after one was
            // opened.
            ScreenshotStage::answerAll(Items);
        }
        stage_.runFrames(30);
        // The tile is located while the scene still stands, before endScene() closes it.
        if (shot == Shot::Grid)
            rememberTile(*bag);
        const bool captured = stage_.endScene("bag.png", picture.rgba);
        return captured;
    }

    // If the row, tile or frame is missing, tile_ keeps its old value, at first (-1, -1), which
    // the grid test's range check rejects.
    void rememberTile(ZRPackageLayer& bag)
    {
        auto* row = dynamic_cast<ZRPackageViewCell*>(bag.getTableView()->cellAtIndex(0));
        ZRPropNode* tile = row ? row->getTile(0) : nullptr;
        if (!tile || !tile->getFrame())
            return;
        const eng::Sprite* frame = tile->getFrame();
        const eng::Point world = frame->getParent()->convertToWorldSpace(frame->getPosition());
        const eng::Point pixels = stage_.display()->renderer().designToPixels(world);
        // Renderer pixels count up from the bottom and picture rows down from the top, so y is
        // flipped.
        tile_ = eng::Point(pixels.x, static_cast<float>(ScreenshotStage::Height) - pixels.y);
    }

    eng::Point tile_{-1, -1};
};

TEST_F(BagScreenshotTest, TheGridDrawsItsTilesWhereTheEmptyBagShowsNone)
{
    ScreenshotPicture empty;
    ScreenshotPicture grid;
    ASSERT_TRUE(capture(Shot::Empty, empty));
    ASSERT_TRUE(capture(Shot::Grid, grid));
    ASSERT_GE(tile_.x, 0);
    ASSERT_LT(tile_.x, ScreenshotStage::Width);
    EXPECT_GT(channelDistance(empty, grid, tile_), 24);
}

TEST_F(BagScreenshotTest, ABoxResultReplacesTheGrid)
{
    ScreenshotPicture grid;
    ScreenshotPicture result;
    ASSERT_TRUE(capture(Shot::Grid, grid));
    ASSERT_TRUE(capture(Shot::BoxResult, result));
    // The square is centred on the tile: a tile at x 300 is compared from 260 to 340.
    EXPECT_GT(differingShare(grid, result, static_cast<int>(tile_.x) - 40, static_cast<int>(tile_.y) - 40, 80, 80),
              0.3);
}

} // namespace
