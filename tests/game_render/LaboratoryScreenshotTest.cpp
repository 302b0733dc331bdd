/*
 * Renders the laboratory panel off-screen on its inlay, research and fusion pages and checks the
 * result by comparing pixels, either between two pictures or between two points of one. A capture
 * builds a scene, answers the queued requests with one fixed reply, opens the wanted page, runs
 * frames and then notes where the widgets stand in the picture. The tests read those points from
 * fixture members that later captures overwrite, so the order of the captures decides which page a
 * point belongs to.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRRequest.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Store/ZRPackageViewCell.h"
#include "UI/Store/ZRRuneFusion.h"
#include "UI/Store/ZRTechnologyPanel.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRTableView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/ItemScreenshotFixture.h"

namespace {


// The first three holes give the inlay test its cases: one with a rune, one open, one locked at a
// price of 100. In the packages p2041 stands third, and its count of 5 just covers the main slot
// and the four sacrifice slots.
const char* const RuneList = R"({"code": 200, "ret": {"runes": [{"actived": 1, "id": "p2021", "price": 0},
    {"actived": 1, "id": "", "price": 0}, {"actived": 0, "id": "", "price": 100},
    {"actived": 0, "id": "", "price": 200}, {"actived": 0, "id": "", "price": 300}],
    "packages": [{"id": "p2011", "cnt": 1, "type": "rune", "name": "统帅符文1级"},
                 {"id": "p2031", "cnt": 2, "type": "rune", "name": "急速符文1级"},
                 {"id": "p2041", "cnt": 5, "type": "rune", "name": "神射符文1级"}]}})";

// The order must match the file names in capture, which are indexed by the enumerator's value:
// FusionFilled is 3 and gives fusion_filled.png.
enum class Page { Inlay, Research, Fusion, FusionFilled };

// The laboratory panel drawn off-screen with the shipped asset pack, centred as the popup
// manager shows it, on its rune inlay page (the five-hole list answered) or its research page.
class LaboratoryScreenshotTest : public ItemScreenshotFixture {
protected:
    void SetUp() override
    {
        openStage("zr-laboratory-shot",
                  {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                   "uihub_normal_rgba8888.plist", "battle_overlay.plist", "battle_end.plist"});
    }

    bool capture(Page page, ScreenshotPicture& picture)
    {
        eng::Scene* scene = stage_.beginScene();
        if (!scene)
            return false;
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        // The store is one shared instance, so it is reset to start each capture from the same
        // data.
        store->reset();
        // The four objects take the arguments in order: level 2 with per 60, then levels 1, 2 and
        // 1.
        json_t* technologies = json_pack("[{s:i, s:i}, {s:i}, {s:i}, {s:i}]", "level", 2, "per", 60, "level", 1,
                                         "level", 2, "level", 1);
        store->setMainTech(technologies);
        json_decref(technologies);
        ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
        scene->addChild(popups);
        ZRTechnologyPanel* panel = ZRTechnologyPanel::createWithConfig();
        if (!panel)
            return false;
        popups->showBuildingPanel(panel);
        stage_.runFrames(2);
        // The reply goes out before any tab switch, so the candidate table is read after the rune
        // list has been answered.
        ScreenshotStage::answerAll(RuneList);
        if (page == Page::Research)
            panel->switchTabBtnHandler(panel->getTabButton(ZRTechnologyPanel::ResearchPageTag), 0);
        // Both fusion captures open the same page, so the runes set below are what tells their
        // pictures apart.
        if (page == Page::Fusion || page == Page::FusionFilled)
            panel->switchTabBtnHandler(panel->getTabButton(ZRTechnologyPanel::RuneFusionPageTag), 0);
        if (page == Page::FusionFilled)
            setFiveRunes(*panel);
        stage_.runFrames(30);
        rememberPoints(*panel);
        const char* const names[] = {"inlay.png", "research.png", "fusion.png", "fusion_filled.png"};
        return stage_.endScene(names[static_cast<int>(page)], picture.rgba);
    }

    // p2041, the third rune of both candidate lists, in the main slot and the four sacrifice
    // slots, chosen by taps on its tile as a player would.
    void setFiveRunes(ZRTechnologyPanel& panel)
    {
        auto* fusion = dynamic_cast<ZRRuneFusion*>(panel.getContentLayer(ZRTechnologyPanel::RuneFusionPageTag));
        if (!fusion)
            return;
        const int slots[] = {ZRRuneFusion::MainSlot, 0, 1, 2, 3};
        for (const int slot : slots) {
            eng::Node* parent = slot == ZRRuneFusion::MainSlot
                                    ? fusion->getSlotLayer()->getChildByTag(ZRRuneFusion::ChooseGroupTag)
                                    : fusion->getSlotLayer();
            // The slot is selected first, because the tap that follows chooses a rune for the
            // selected slot. The row is fetched again on each turn, as the main and the sacrifice
            // slots have separate lists.
            fusion->selectRuneButtonClicked(parent->getChildByTag(ZRRuneFusion::SlotButtonTagBase + slot));
            auto* row = dynamic_cast<ZRPackageViewCell*>(fusion->getCandidateTable()->cellAtIndex(0));
            if (!row)
                return;
            // Tiles count from zero, so 2 is the third one, p2041.
            const eng::Sprite* frame = row->getTile(2)->getFrame();
            // A node's position is relative to its parent, so the parent converts it.
            const eng::Point at = frame->getParent()->convertToWorldSpace(frame->getPosition());
            eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
            // Both calls carry the same touch id and point, which makes them one tap without a
            // drag.
            touches.touchesBegan({1}, {at});
            touches.touchesEnded({1}, {at});
            fusion->runeMenuButtonClicked();
        }
        for (int slot = 0; slot < ZRRuneFusion::SlotCount; ++slot) {
            const eng::Node* frame = fusion->getSlotLayer()->getChildByTag(ZRRuneFusion::SlotFrameTagBase + slot);
            // A missing frame gives (-1, -1), which onFrame rejects, so the test fails there
            // before any pixel is read.
            slots_[slot] = frame ? pixelOf(frame->getParent()->convertToWorldSpace(frame->getPosition()))
                                 : eng::Point(-1, -1);
        }
    }

    // Frame pixel (y from the top) of a design point.
    eng::Point pixelOf(const eng::Point& world) const
    {
        const eng::Point pixels = stage_.display()->renderer().designToPixels(world);
        // The renderer counts y from the bottom and the picture from the top: a y of 10 becomes
        // Height - 10.
        return eng::Point(pixels.x, static_cast<float>(ScreenshotStage::Height) - pixels.y);
    }

    eng::Point pixelOfCentre(const eng::Node& node) const
    {
        return pixelOf(
            node.convertToWorldSpace(eng::Point(node.getContentSize().width / 2, node.getContentSize().height / 2)));
    }

    // Runs for every page, so the panel must have its research table and start button even while
    // another page is showing.
    void rememberPoints(ZRTechnologyPanel& panel)
    {
        for (int hole = 0; hole < 3; ++hole) {
            const ZRButton* button = panel.getHoleButton(hole);
            holes_[hole] = button ? pixelOfCentre(*button) : eng::Point(-1, -1);
        }
        // A table's rows have no size of their own: the table gives it.
        ZRTableView* table = panel.getResearchTable();
        if (const eng::TableViewCell* row = table->cellAtIndex(0)) {
            const eng::Size size = panel.cellSizeForTable(table);
            row_ = pixelOf(row->convertToWorldSpace(eng::Point(size.width / 2, size.height / 2)));
        }
        start_ = pixelOfCentre(*panel.getStartButton());
    }

    static bool onFrame(const eng::Point& pixel)
    {
        // The margins keep the 120 by 100 rectangle around row_ inside the picture: a centre at x
        // = 60 starts it at column 0.
        return pixel.x >= 60 && pixel.y >= 50 && pixel.x < ScreenshotStage::Width - 60 &&
               pixel.y < ScreenshotStage::Height - 50;
    }

    // The largest colour channel difference between two pixels of one picture.
    static int distanceWithin(const ScreenshotPicture& picture, const eng::Point& a, const eng::Point& b)
    {
        auto index = [](const eng::Point& pixel) {
            // Four bytes per pixel, row after row: at a width of 1024, pixel (10, 2) starts at (2
            // * 1024 + 10) * 4 = 8232. There is no bounds check, so callers test the point with
            // onFrame first.
            return (static_cast<std::size_t>(pixel.y) * ScreenshotStage::Width + static_cast<std::size_t>(pixel.x)) * 4;
        };
        int largest = 0;
        // Alpha is left out. Colours (10, 20, 30) and (15, 60, 28) differ by 5, 40 and 2, which
        // gives 40.
        for (std::size_t channel = 0; channel < 3; ++channel)
            largest = std::max(largest, std::abs(picture.rgba[index(a) + channel] - picture.rgba[index(b) + channel]));
        return largest;
    }

    eng::Point holes_[3];
    eng::Point row_;
    eng::Point start_;
    // Filled only by a FusionFilled capture, unlike the points above.
    eng::Point slots_[ZRRuneFusion::SlotCount];
};

TEST_F(LaboratoryScreenshotTest, TheInlayPageShowsARuneAnEmptyHoleAndALock)
{
    ScreenshotPicture inlay;
    ASSERT_TRUE(capture(Page::Inlay, inlay));
    // Copied because the research capture below writes holes_ again.
    const eng::Point holes[] = {holes_[0], holes_[1], holes_[2]};
    for (const eng::Point& hole : holes)
        ASSERT_TRUE(onFrame(hole)) << "no hole button on the frame";
    // The rune icon and the lock each cover the middle of their hole's box; the open hole
    // shows the box alone.
    EXPECT_GT(distanceWithin(inlay, holes[0], holes[1]), 24);
    EXPECT_GT(distanceWithin(inlay, holes[2], holes[1]), 24);
    ScreenshotPicture research;
    ASSERT_TRUE(capture(Page::Research, research));
    EXPECT_GT(channelDistance(inlay, research, holes[0]), 24);
    EXPECT_GT(channelDistance(inlay, research, holes[2]), 24);
}

TEST_F(LaboratoryScreenshotTest, TheResearchPageShowsTheRowsAndTheStartButton)
{
    ScreenshotPicture inlay;
    ScreenshotPicture research;
    ASSERT_TRUE(capture(Page::Inlay, inlay));
    ASSERT_TRUE(capture(Page::Research, research));
    // Both points come from the research capture, the later of the two.
    ASSERT_TRUE(onFrame(row_) && onFrame(start_));
    EXPECT_GT(channelDistance(inlay, research, row_), 24);
    EXPECT_GT(channelDistance(inlay, research, start_), 24);
    // The collect row, selected, sits in the table's first place.
    EXPECT_GT(differingShare(inlay, research, static_cast<int>(row_.x) - 60, static_cast<int>(row_.y) - 50, 120, 100),
              0.5);
}

TEST_F(LaboratoryScreenshotTest, TheFusionPageShowsFiveRunesSet)
{
    ScreenshotPicture empty;
    ScreenshotPicture filled;
    ASSERT_TRUE(capture(Page::Fusion, empty));
    // This capture sets slots_, and the same points are then looked up in the empty page's
    // picture.
    ASSERT_TRUE(capture(Page::FusionFilled, filled));
    for (const eng::Point& slot : slots_) {
        ASSERT_TRUE(onFrame(slot)) << "a slot off the frame";
        EXPECT_GT(channelDistance(empty, filled, slot), 24);
    }
}

} // namespace
