/*
 * Draws the battle's closing screens and the attack menu, then judges them by the colour of single
 * pixels. SetUp() builds the asset paths, display, director and battle record by hand, and
 * TearDown() undoes them, because these are process-wide singletons. A test puts a layer on
 * scene_, lets time pass with run(), and calls capture(), which fills rgba_. The colour helpers
 * read that buffer, so they describe the last captured frame and not the live scene.
 */
#include <gtest/gtest.h>

#include <jansson.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "UI/Battle/ZRAttackMainLayer.h"
#include "UI/Battle/ZRBattleEndLayer.h"
#include "UI/Battle/ZRLotteryBox.h"
#include "UI/Battle/ZRLotteryLayer.h"
#include "UI/Battle/ZRRandomAttackLayer.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/gl/GLDisplay.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/ScreenshotStage.h"

namespace {

using eng::Director;

// The picture is indexed with these sizes, so they must match those of the frame that
// captureFrame() stores.
constexpr int FrameWidth = ScreenshotStage::Width;
constexpr int FrameHeight = ScreenshotStage::Height;
constexpr float FrameSeconds = ScreenshotStage::FrameSeconds;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The end screen, the prize draw and the attack menu drawn off-screen at the phone's most
// common size with the shipped asset pack, over a plain green stand-in for the battle map.
// Set ZR_SCREENSHOT_DIR to keep the pictures.
class BattleEndScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* keep = std::getenv("ZR_SCREENSHOT_DIR");
        // A directory named by the variable may already exist and outlives the test. Without it a
        // temporary one is made and marked for removal.
        if (keep) {
            directory_ = keep;
            std::filesystem::create_directories(directory_);
        } else {
            // mkdtemp() overwrites the X characters in place, so this has to be a writable array
            // and not a pointer to a literal.
            char pattern[] = "/tmp/zr-end-shot-XXXXXX";
            ASSERT_NE(mkdtemp(pattern), nullptr);
            directory_ = pattern;
            removeDirectory_ = true;
        }
        // The root and search paths must be in place before the sheets below are looked up by bare
        // file name.
        eng::FileUtils::resetInstance();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot(ZR_SOURCE_DIR "/assets");
        files.setSearchPaths({"ZRConfig", "android-img"});
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                  "uihub_normal_rgba8888.plist", "role_big_img.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        display_ = eng::GLDisplay::create(eng::GLDisplay::Surface::Offscreen, FrameWidth, FrameHeight);
        ASSERT_NE(display_, nullptr);
        // A fresh director is made before the display is attached, so no scene or size of an
        // earlier test carries over.
        Director::resetInstance();
        VisibleArea::reset();
        Director* director = Director::getInstance();
        display_->attach(*director);
        director->setDesignResolutionSize(eng::Size(FrameWidth, FrameHeight));
        scene_ = eng::Scene::create();
        scene_->addChild(eng::LayerColor::create(eng::Color4B(70, 140, 60, 255)));
        director->runWithScene(scene_);
        ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
        record->resetData();
        record->setShouldStealResource(true);
        record->setfid(105);
        // The player's own count is saved before it is overwritten, so that TearDown() can put it
        // back. The tests run with 1000 trophies against an enemy rank of 1100.
        savedTrophies_ = ZRResourcesManager::getInstance()->getCurrentTrophies();
        ZRResourcesManager::getInstance()->setCurrentTrophies(1000);
        record->setEnemyRank(1100);
    }

    // GoogleTest runs this even after a failed assertion in SetUp(), so display_ may still be null
    // here. The display is detached while its director exists; the pool is drained before the
    // frame and texture caches go.
    void TearDown() override
    {
        ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
        record->resetData();
        record->setIsFuben(false);
        record->setEnemyRank(0);
        ZRResourcesManager::getInstance()->setCurrentTrophies(savedTrophies_);
        if (display_)
            display_->detach(*Director::getInstance());
        display_.reset();
        Director::resetInstance();
        VisibleArea::reset();
        ScreenshotStage::dropQueuedRequests();
        eng::AutoreleasePool::current().drain();
        eng::SpriteFrameCache::resetInstance();
        eng::TextureCache::resetInstance();
        eng::FileUtils::resetInstance();
        if (removeDirectory_)
            std::filesystem::remove_all(directory_);
    }

    // Steps whole frames, so a time between two frames is rounded up, and zero seconds runs none.
    // Each step is also presented, which keeps the drawn frame level with the director's clock.
    void run(float seconds)
    {
        for (float elapsed = 0; elapsed < seconds; elapsed += FrameSeconds) {
            Director::getInstance()->stepFrame(FrameSeconds);
            display_->present(FrameSeconds);
        }
    }

    bool capture(const std::string& name)
    {
        return ScreenshotStage::captureFrame(*display_, directory_ + "/" + name + ".png", rgba_);
    }

    // The captured colour where a design point of the node's parent is drawn.
    Rgb colourAt(const eng::Node* node, const eng::Point& point) const
    {
        // The point is in the coordinates of the node's parent, as getPosition() is. A node
        // without a parent has its point taken as a world point.
        const eng::Point world = node->getParent() ? node->getParent()->convertToWorldSpace(point) : point;
        const eng::Point pixels = display_->renderer().designToPixels(world);
        const auto x = static_cast<std::size_t>(pixels.x);
        // Renderer y grows upwards and picture rows run downwards, so y 0 reads row FrameHeight -
        // 1. Nothing is clamped: the point must lie inside the frame, and a capture must have
        // filled rgba_.
        const auto y = static_cast<std::size_t>(FrameHeight - 1 - static_cast<int>(pixels.y));
        const std::size_t index = (y * FrameWidth + x) * 4;
        return {rgba_[index], rgba_[index + 1], rgba_[index + 2]};
    }

    // A node's position is its middle only if it is anchored there; for other nodes use colourAt()
    // with an offset.
    Rgb centreColour(const eng::Node* node) const { return colourAt(node, node->getPosition()); }

    // The backdrop (70, 140, 60) is neither gold nor grey by these tests: its red is below 180,
    // and red and green differ by 70.
    static bool isGold(const Rgb& c) { return c.r > 180 && c.g > 140 && c.b < 120; }
    // Neighbouring channels are compared, not red with blue, so (100, 115, 130) still passes.
    // Black and white count as grey too.
    static bool isGrey(const Rgb& c) { return std::abs(c.r - c.g) < 16 && std::abs(c.g - c.b) < 16; }

    // Fills the record first and creates the screen from it afterwards. Zero stars stands for a
    // defeat with 12 percent destroyed and no loot; any other count gives 100 percent, 1350 gold
    // and 920 elixir. Returns null if the screen can't be created.
    ZRBattleEndLayer* showEndScreen(unsigned stars)
    {
        ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
        record->setDestroyStar(stars);
        record->setDestroyPercent(stars == 0 ? 12 : 100);
        record->setDestroyStar(stars);
        record->setRobGold(stars == 0 ? 0 : 1350);
        record->setRobElixir(stars == 0 ? 0 : 920);
        eng::Array* troops = eng::Array::create();
        for (int kind : {1, 2, 4}) {
            ZRBattleUnitItem* item = ZRBattleUnitItem::create(kind, 12, kind);
            item->count = kind == 4 ? 12 : 3;
            troops->addObject(item);
        }
        record->setDataSource(troops);
        ZRBattleEndLayer* screen = ZRBattleEndLayer::create(eng::Dictionary::create());
        if (screen)
            scene_->addChild(screen);
        return screen;
    }

    std::unique_ptr<eng::GLDisplay> display_;
    // A plain pointer that this class never releases; the director is given the scene to run.
    eng::Scene* scene_ = nullptr;
    std::string directory_;
    bool removeDirectory_ = false;
    // Four bytes per pixel, row by row from the top of the picture.
    std::vector<unsigned char> rgba_;
    unsigned savedTrophies_ = 0;
};

TEST_F(BattleEndScreenshotTest, AVictoryShowsItsStarsLit)
{
    ZRBattleEndLayer* screen = showEndScreen(3);
    ASSERT_NE(screen, nullptr);
    run(2.5f);
    ASSERT_TRUE(capture("end_screen_victory"));
    for (int star = 0; star < 3; ++star)
        EXPECT_TRUE(isGold(centreColour(screen->getStar(star)))) << "star " << star;
    EXPECT_FALSE(isGrey(centreColour(screen->getBackButton())));
}

TEST_F(BattleEndScreenshotTest, ADefeatShowsGreyStarsAndTheDefeatTitle)
{
    ZRBattleEndLayer* screen = showEndScreen(0);
    ASSERT_NE(screen, nullptr);
    run(2.5f);
    ASSERT_TRUE(capture("end_screen_defeat"));
    for (int star = 0; star < 3; ++star) {
        const Rgb colour = centreColour(screen->getStar(star));
        // This rules out a lit star but does not require an exact shade.
        EXPECT_FALSE(isGold(colour)) << "star " << star;
    }
    EXPECT_TRUE(screen->getTitle()->isVisible());
}

TEST_F(BattleEndScreenshotTest, TheDrawTurnsTheWonCardAtTheTappedPlace)
{
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    // The flag and the prizes must be set before showEndScreen(), since the draw is looked up on
    // the screen right after it is created.
    record->setIsFuben(true);
    json_t* prize = json_pack("[{s:s,s:i},{s:s,s:i},{s:s,s:i},{s:s,s:i},{s:s,s:i}]", "id", "2011", "cnt", 2, "id",
                              "2021", "cnt", 1, "id", "2033", "cnt", 1, "id", "2042", "cnt", 3, "id", "2053", "cnt", 1);
    record->setJiang(prize);
    json_decref(prize);
    ZRBattleEndLayer* screen = showEndScreen(3);
    ASSERT_NE(screen, nullptr);
    auto* draw = dynamic_cast<ZRLotteryLayer*>(screen->getChildByTag(ZRBattleEndLayer::PrizeDrawTag));
    ASSERT_NE(draw, nullptr);
    run(1.0f);
    ASSERT_TRUE(capture("prize_draw_face_up"));
    // With the second before the first picture, about 4.7 seconds have passed when the draw must
    // accept a tap.
    run(3.7f);
    ASSERT_TRUE(draw->canLottery());
    auto* tapped = static_cast<ZRLotteryBox*>(draw->getBoxes()->objectAtIndex(1));
    const eng::Size card = tapped->getCard()->getContentSize();
    // The box's position is its lower left corner here, so half the card's size is added to reach
    // the middle.
    const eng::Point middle(tapped->getPositionX() + card.width / 2, tapped->getPositionY() + card.height / 2);
    const eng::Point touch = draw->getPanel()->convertToWorldSpace(middle);
    eng::TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    touches.touchesBegan({1}, {touch});
    touches.touchesEnded({1}, {touch});
    // Whatever the tap queued is dropped, and the reply is handed to the layer directly below.
    ScreenshotStage::dropQueuedRequests();
    // Prize 2042 is fourth in the list, index 3, and the reply names it. The tap was on index 1,
    // so the won card differs from the touched one.
    auto* won = static_cast<ZRLotteryBox*>(draw->getBoxes()->objectAtIndex(3));
    json_t* reply = json_pack("{s:i, s:{s:s}}", "code", 200, "data", "id", "2042");
    draw->openJiangDataResult(*reply);
    json_decref(reply);
    run(0.5f);
    ASSERT_TRUE(capture("prize_draw_revealed"));
    // A corner of the won card, at the tapped place, in colour; a corner of another, grey.
    const eng::Point corner(won->getPositionX() + 8, won->getPositionY() + 8);
    EXPECT_FALSE(isGrey(colourAt(won, corner)));
    // Index 0 is neither the tapped box nor the won one.
    auto* other = static_cast<ZRLotteryBox*>(draw->getBoxes()->objectAtIndex(0));
    EXPECT_TRUE(isGrey(colourAt(other, eng::Point(other->getPositionX() + 8, other->getPositionY() + 8))));
}

TEST_F(BattleEndScreenshotTest, TheAttackMenuShowsTheRaidPage)
{
    ZRResourcesManager::getInstance()->setHallLevel(4);
    ZRAttackMainLayer* menu = ZRAttackMainLayer::create();
    ASSERT_NE(menu, nullptr);
    scene_->addChild(menu);
    run(0.5f);
    ASSERT_TRUE(capture("attack_menu"));
    ZRButton* attack = menu->getRandomPage()->getAttackButton();
    const Rgb button = centreColour(attack);
    // The margin keeps the backdrop from passing: its red of 70 is far below 140 + 60.
    EXPECT_GT(button.r, button.g + 60) << "the red raid button";
}

} // namespace
