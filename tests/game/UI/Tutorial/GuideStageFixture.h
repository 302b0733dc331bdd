#pragma once

#include <gtest/gtest.h>
#include <jansson.h>

#include <deque>

#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "UI/Kit/VisibleArea.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/TestStage.h"
#include "tests/support/TouchProbe.h"

// The shipped pictures (the spotlight's corners, the dialog's sheets) on a running scene
// with a button beneath at -130, and the tutorial step set as the server record gives it.
class GuideStageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig", "android-img"});
        VisibleArea::reset();
        dropRequests();
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
        beneath_ = TouchProbe::create(-130);
        scene_->addChild(beneath_);
    }

    void TearDown() override
    {
        dropRequests();
        arriveAtStep(100);
        TestStage::close();
        VisibleArea::reset();
    }

    static void arriveAtStep(int step)
    {
        json_t* player = json_pack("{s:i}", "init", step);
        ZRResourcesManager::getInstance()->verify(*player);
        json_decref(player);
    }

    // How many requests were queued since the last call.
    static int dropRequests()
    {
        std::deque<ZRRequest*> requests = ZRNetworkService::getInstance()->takeQueuedRequests();
        const int count = static_cast<int>(requests.size());
        for (ZRRequest* request : requests)
            delete request;
        return count;
    }

    // A tap at the point; true when it reached the button beneath.
    bool tapReachesBeneath(const eng::Point& point)
    {
        const int before = beneath_->began;
        eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({nextTouch_}, {point});
        touches.touchesEnded({nextTouch_}, {point});
        ++nextTouch_;
        return beneath_->began > before;
    }

    eng::Scene* scene_ = nullptr;
    TouchProbe* beneath_ = nullptr;
    int nextTouch_ = 1;
};
