#include <gtest/gtest.h>

#include <jansson.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Activity/ZRHomeActivity.h"
#include "Building/TechnologyConfigCache.h"
#include "Data/ZRResourcesManager.h"
#include "Scene/ZRHomeScene.h"
#include "UI/Store/ZROpenBoxLayer.h"
#include "UI/Store/ZRPackageViewCell.h"
#include "UI/Store/ZRRuneQuickMenu.h"
#include "UI/Tutorial/ZRGuideDialog.h"
#include "Widget/ZRRuneSprite.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/ItemScreenshotFixture.h"

namespace {

using eng::Director;

constexpr int FrameWidth = ScreenshotStage::Width;
constexpr int FrameHeight = ScreenshotStage::Height;
constexpr const char* BaseFile = ZR_SOURCE_DIR "/tests/servers/home_base.json";

// The tutorial's spotlight over the base, in design points.
const eng::Rect Hole(380, 300, 256, 256);

// The player's tutorial step lies past the home tutorial's last: none of it is shown, and the
// daily gift of a finished tutorial stays away.
json_t* entryReply()
{
    json_error_t error;
    json_t* reply = json_load_file(BaseFile, 0, &error);
    if (!reply)
        return nullptr;
    json_object_set_new(reply, "code", json_integer(200));
    json_object_set_new(reply, "player", json_pack("{s:i, s:s, s:i, s:i, s:i}", "id", 7001, "name", "RoadRunner", "gold",
                                                   1500, "elixir", 1200, "init", 40));
    return reply;
}

json_t* bagItem(const char* id, const char* type, const char* name, int count)
{
    return json_pack("{s:s,s:s,s:s,s:i}", "id", id, "type", type, "name", name, "cnt", count);
}

struct Picture : ScreenshotPicture {
    // The largest channel difference to another picture at a frame pixel.
    int distance(const Picture& other, const eng::Point& pixel) const { return channelDistance(*this, other, pixel); }
    int brightness(const eng::Point& pixel) const
    {
        const std::size_t index = (static_cast<std::size_t>(pixel.y) * FrameWidth + static_cast<std::size_t>(pixel.x)) * 4;
        return rgba[index] + rgba[index + 1] + rgba[index + 2];
    }
};

enum class Overlay { None, ItemWidgets, TutorialDialog };

// The own base the shell's road reaches, drawn off-screen with the shipped asset pack, with
// the item widgets or the tutorial's dialog over it.
class ItemWidgetsScreenshotTest : public ItemScreenshotFixture {
protected:
    void SetUp() override
    {
        openStage("zr-items-shot", {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                    "uihub_normal_rgba8888.plist", "building1.plist", "building2.plist",
                                    "battle_end.plist", "uihub_home.plist"});
    }

    // A row of five tiles with the rune's menu over it, and the list of a box's prizes.
    void addItemWidgets(eng::Node& screen)
    {
        ZRPackageViewCell* row = ZRPackageViewCell::create(eng::Size(765, 220), nullptr, nullptr);
        eng::Dictionary* items = TechnologyConfigCache::getInstance()->getBagConfigDict();
        json_t* records[] = {bagItem("p1003", "soldier", "盗贼卡", 3), bagItem("p2011", "rune", "统帅符文1级", 1),
                             bagItem("p300", "box", "宝箱", 2), bagItem("p101", "gold", "金币", 12),
                             bagItem("p100", "crystal", "水晶", 30)};
        for (int tile = 0; tile < ZRPackageViewCell::TileCount; ++tile) {
            row->resetPropData(tile, records[tile], tile, items);
            json_decref(records[tile]);
        }
        row->setPosition(eng::Point(130, 500));
        screen.addChild(row, 10);
        tiles_ = row;

        ZRRuneQuickMenu* menu = ZRRuneQuickMenu::create("p2011");
        menu->setMenuPosition(eng::Point(460, 520));
        menu->addMenuButton(RUNE_QUICK_MENU_SET, nullptr, nullptr);
        screen.addChild(menu, 11);
        menu_ = menu;

        json_t* prizes = json_pack("[{s:s,s:i},{s:s,s:i},{s:s,s:i},{s:s,s:i}]", "id", "p100", "cnt", 30, "id", "p101",
                                   "cnt", 5000, "id", "p1003", "cnt", 5, "id", "p2021", "cnt", 1);
        ZROpenBoxLayer* list = ZROpenBoxLayer::create(eng::Size(600, 300), prizes, items);
        json_decref(prizes);
        list->setPosition(eng::Point(512, 200));
        screen.addChild(list, 10);
    }

    // The builder-hut step: the spotlight on the hole, the arrow over it and the tip above.
    void addTutorialDialog(eng::Node& screen)
    {
        ZRGuideDialog* dialog = ZRGuideDialog::create();
        // As the shop leaves it at that step: the parts hidden, the layer shown, no dim of its own.
        dialog->hideAll();
        dialog->setVisible(true);
        dialog->setOpacity(0);
        dialog->onSetSpriteAndPosition(Hole.size.width, Hole.size.height, Hole.origin);
        dialog->addEnableRect(Hole);
        eng::Sprite* arrow = dialog->getArrow();
        arrow->setVisible(true);
        arrow->setPosition(eng::Point(Hole.midX(), Hole.maxY()));
        dialog->showTipText("可增加建造队列", eng::Point(Hole.midX(), Hole.maxY() + 80), eng::Size(180, 60));
        screen.addChild(dialog, 20);
    }

    bool capture(Overlay overlay, Picture& picture)
    {
        Director* director = stage_.beginDirector();
        if (!director)
            return false;
        json_t* reply = entryReply();
        if (!reply)
            return false;
        ZRResourcesManager::getInstance()->reset();
        auto* home = new ZRHomeActivity(*reply, ZR_MAP_SCENE_STATE_HOME);
        json_decref(reply);
        director->runWithScene(home->getScene());
        if (overlay == Overlay::ItemWidgets)
            addItemWidgets(*home->getScene());
        if (overlay == Overlay::TutorialDialog)
            addTutorialDialog(*home->getScene());
        stage_.runFrames(30);
        const bool captured = stage_.captureFrame("shot.png", picture.rgba);
        if (overlay == Overlay::ItemWidgets)
            rememberWidgetPoints();
        if (const char* keep = std::getenv("ZR_KEEP_SHOTS"))
            std::filesystem::copy_file(stage_.directory() + "/shot.png",
                                       std::string(keep) + "/" + std::to_string(static_cast<int>(overlay)) + ".png",
                                       std::filesystem::copy_options::overwrite_existing);

        stage_.display()->detach(*director);
        Director::resetInstance();
        home->release();
        ScreenshotStage::dropQueuedRequests();
        eng::AutoreleasePool::current().drain();
        return captured;
    }

    // Frame pixel (y from the top) of a design point.
    eng::Point pixelOf(const eng::Point& design) const
    {
        const eng::Point pixels = stage_.display()->renderer().designToPixels(design);
        return eng::Point(pixels.x, static_cast<float>(FrameHeight) - pixels.y);
    }

    void rememberWidgetPoints()
    {
        iconPixels_.clear();
        for (int tile = 0; tile < ZRPackageViewCell::TileCount; ++tile) {
            const eng::Node* icon = tiles_->getTile(tile)->getChildByTag(ZRPropNode::IconTag);
            iconPixels_.push_back(icon ? pixelOf(icon->convertToWorldSpace(eng::Point(
                                             icon->getContentSize().width / 2, icon->getContentSize().height / 2)))
                                       : eng::Point(-1, -1));
        }
        menuPixel_ = pixelOf(eng::Point(460 + 115, 520));
    }

    ZRPackageViewCell* tiles_ = nullptr;
    ZRRuneQuickMenu* menu_ = nullptr;
    std::vector<eng::Point> iconPixels_;
    eng::Point menuPixel_;
};

TEST_F(ItemWidgetsScreenshotTest, FiveTilesTheRuneMenuAndAPrizeListDrawOverTheBase)
{
    Picture base;
    Picture widgets;
    ASSERT_TRUE(capture(Overlay::None, base));
    ASSERT_TRUE(capture(Overlay::ItemWidgets, widgets));
    ASSERT_EQ(iconPixels_.size(), 5u);
    const char* const kinds[] = {"troop", "rune", "box", "gold", "crystal"};
    for (int tile = 0; tile < 5; ++tile) {
        SCOPED_TRACE(kinds[tile]);
        ASSERT_GE(iconPixels_[tile].x, 0) << "no icon";
        EXPECT_GT(widgets.distance(base, iconPixels_[tile]), 24);
    }
    EXPECT_GT(widgets.distance(base, menuPixel_), 24);
}

TEST_F(ItemWidgetsScreenshotTest, TheSpotlightLeavesItsHoleClearAndDarkensTheRest)
{
    Picture base;
    Picture guided;
    ASSERT_TRUE(capture(Overlay::None, base));
    ASSERT_TRUE(capture(Overlay::TutorialDialog, guided));
    const eng::Point inside = pixelOf(eng::Point(Hole.midX(), Hole.midY() - 40));
    EXPECT_LE(guided.distance(base, inside), 8);
    // Away from the hole and the pointers the base shows at about half its brightness.
    for (const eng::Point& design : {eng::Point(100, 100), eng::Point(900, 650), eng::Point(150, 600)}) {
        SCOPED_TRACE(design.toString());
        const eng::Point pixel = pixelOf(design);
        EXPECT_LT(guided.brightness(pixel), base.brightness(pixel) * 3 / 4 + 6);
    }
    // The rounded corner keeps the hole's very corner dark.
    const eng::Point corner = pixelOf(eng::Point(Hole.minX() + 1, Hole.maxY() - 1));
    EXPECT_LT(guided.brightness(corner), base.brightness(corner) * 9 / 10 + 6);
    // The arrow above the hole and the tip over it.
    EXPECT_GT(guided.distance(base, pixelOf(eng::Point(Hole.midX(), Hole.maxY() + 30))), 24);
    EXPECT_GT(guided.distance(base, pixelOf(eng::Point(Hole.midX() - 70, Hole.maxY() + 100))), 24);
}

} // namespace
