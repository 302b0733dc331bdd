#pragma once

#include <gtest/gtest.h>
#include <jansson.h>

#include "tests/game/UI/Tutorial/GuideTaps.h"
#include "tests/support/HomeBaseFixture.h"

#include "Building/ZRBarrack.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Tutorial/ZRGuideDialog.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"

// The own base over the shipped building configuration, running with the tutorial's manager
// on it and a control beneath at -130, for the tutorial's home steps. The step is set as the
// server record gives it, without a request.
class GuideHomeFixture : public HomeBaseFixture {
protected:
    void SetUp() override
    {
        HomeBaseFixture::SetUp();
        eng::FileUtils::getInstance().setSearchPaths({"ZRConfig", "android-img"});
        ZRMapBuildingFactory::purgeConfig();
        VisibleArea::reset();
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                  "uihub_normal_rgba8888.plist", "uihub_home.plist", "building1.plist", "building2.plist",
                                  "friends.plist", "battle_overlay.plist"})
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        ZRBarrack::troopCountInQunue = 0;
        store().setCurrTroopCount(0);
        guide()->setInBattle(false);
        // Whatever an earlier test left on the long-lived dialog: nothing let through.
        dialog()->hideAll();
        dialog()->removeAllEnableRect();
        makeHome("[]");
        eng::Director::getInstance()->runWithScene(scene());
        eng::Director::getInstance()->stepFrame(0);
        beneath_ = TouchProbe::create(-130);
        scene()->addChild(beneath_);
        dropRequests();
    }

    void TearDown() override
    {
        ZRGuideManager::resumePausedBattle();
        guide()->setInBattle(false);
        arriveAtStep(100);
        ZRBarrack::troopCountInQunue = 0;
        HomeBaseFixture::TearDown();
    }

    static ZRGuideManager* guide() { return ZRGuideManager::getInstance(); }
    static ZRGuideDialog* dialog() { return guide()->getDialogLayer(); }

    static void arriveAtStep(int step)
    {
        json_t* player = json_pack("{s:i}", "init", step);
        store().verify(*player);
        json_decref(player);
    }

    ZRMapBuilding* place(int type, int level, int x, int y)
    {
        ZRMapBuilding* building = ZRMapBuildingFactory::createMapBuilding(type, level);
        EXPECT_NE(building, nullptr);
        if (!building)
            return nullptr;
        building->setId(nextId_++);
        building->setCoordinate(ZRMapCoordinate(x, y));
        scene()->addMapObject(building);
        building->release();
        return building;
    }

    // The "init" values of the step updates sent since the last call, in order.
    std::vector<int> storedSteps()
    {
        std::vector<int> steps;
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests()) {
            if (std::string(request->getRoute()) == "player.playerHandler.update") {
                if (json_t* init = json_object_get(request->getMsg(), "init"))
                    steps.push_back(static_cast<int>(json_integer_value(init)));
            }
            delete request;
        }
        return steps;
    }

    // A tap at the point; true when it reached the control beneath.
    bool tap(const eng::Point& point) { return tapReaches(*beneath_, point); }
    // True when the tutorial lets a touch at the point through to whatever lies beneath.
    static bool passes(const eng::Point& point)
    {
        eng::Touch touch(1, point);
        return !dialog()->touchBegan(&touch);
    }

    // The step shown and tapped aside: it stays, and nothing is stored.
    void expectShownAndTappedStepStays(int step)
    {
        SCOPED_TRACE(step);
        arriveAtStep(step);
        guide()->showGuide();
        EXPECT_FALSE(tapAside());
        EXPECT_EQ(store().getGuideStep(), step);
        EXPECT_EQ(storedSteps(), std::vector<int>{});
    }

    // A tap where no step ever points.
    bool tapAside() { return tap(VisibleArea::rightTop() + eng::Point(-2, -2)); }

    static eng::Rect holeRect()
    {
        const eng::LayerColor* hole = dialog()->getHoleNode();
        return hole ? eng::Rect(hole->getPosition().x, hole->getPosition().y, hole->getContentSize().width,
                                hole->getContentSize().height)
                    : eng::Rect();
    }

    static eng::Point middle(const eng::Rect& rect) { return eng::Point(rect.midX(), rect.midY()); }

    TouchProbe* beneath_ = nullptr;
    int nextId_ = 100;
};
