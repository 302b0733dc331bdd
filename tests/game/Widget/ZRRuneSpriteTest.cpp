/*
 * Checks how a rune icon is assembled from the frame names its id leads to, when creation yields
 * null, and how rune types map to display names. The fixture base class supplies the resources,
 * and the tests inspect the finished node tree through frame names, positions and child order.
 */
#include <string>

#include "Building/TechnologyConfigCache.h"
#include "Widget/ZRRuneSprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrame.h"
#include "tests/support/ItemWidgetsFixture.h"

namespace {

class ZRRuneSpriteTest : public ItemWidgetsFixture {};

// The cast is unchecked: the node passed in must be a sprite, which holds for the rune itself and
// for its layer children.
const std::string& frameOf(const eng::Node* node)
{
    return static_cast<const eng::Sprite*>(node)->displayFrame()->getName();
}

} // namespace

TEST_F(ZRRuneSpriteTest, ThreeLayersStackOnTheBaseFrameWithTheFirstOnTop)
{
    ZRRuneSprite* rune = ZRRuneSprite::create("p2011");
    ASSERT_NE(rune, nullptr);
    EXPECT_EQ(rune->getContentSize(), eng::Size(60, 50));
    EXPECT_EQ(rune->getAnchorPoint(), eng::Point(0.5f, 0.5f));
    EXPECT_EQ(frameOf(rune), "rune_base.png");
    // The rune sprite shows the base frame itself, so three names make two children. Both sit at
    // (30, 25), the middle of the 60 x 50 base.
    const std::vector<eng::Node*>& layers = rune->getChildren();
    ASSERT_EQ(layers.size(), 2u);
    // Drawn in order of adding at one depth: the middle layer, then the top one over it.
    EXPECT_EQ(frameOf(layers[0]), "rune_middle.png");
    EXPECT_EQ(frameOf(layers[1]), "rune_top.png");
    for (const eng::Node* layer : layers) {
        EXPECT_EQ(layer->getPosition(), eng::Point(30, 25));
        EXPECT_EQ(layer->getZOrder(), 0);
    }
}

TEST_F(ZRRuneSpriteTest, NoIconWithoutThreeNamesOrItsBaseFrame)
{
    // Creation fails as a whole for these ids; no icon with missing layers is handed out.
    const char* ids[] = {"p_two", "p_four", "p_text", "p_unknown", "p_nobase", ""};
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        EXPECT_EQ(ZRRuneSprite::create(id), nullptr);
    }
}

TEST_F(ZRRuneSpriteTest, TheCatalogueIsTakenOnceAndKept)
{
    ASSERT_NE(ZRRuneSprite::create("p2011"), nullptr);
    // The cache forgets its file; icons still draw from the catalogue taken first.
    TechnologyConfigCache::getInstance()->purge();
    // Purging alone would let the cache read its file again, so the search path is also pointed
    // elsewhere. The first create must come before both steps, as it is what takes the catalogue.
    eng::FileUtils::getInstance().setSearchPaths({"tests/fixtures/none"});
    EXPECT_NE(ZRRuneSprite::create("p2011"), nullptr);
}

TEST_F(ZRRuneSpriteTest, RuneTypesHaveTheirNames)
{
    // Types 1 to 6 have names of their own; 0, 7 and -1 lie outside that range and share one
    // fallback name.
    const char* const names[] = {"未知符文", "统帅符文", "健壮符文", "急速符文", "神射符文", "强力符文", "炮击符文", "未知符文"};
    for (int type = 0; type <= 7; ++type) {
        SCOPED_TRACE(type);
        EXPECT_STREQ(getRuneNameByType(type), names[type]);
    }
    EXPECT_STREQ(getRuneNameByType(-1), "未知符文");
}
