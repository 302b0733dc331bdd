#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/RoadStage.h"

// A road test of one window that opens its dialogs on the popup layer: the asset pack with
// the window's sheets, a fresh scene holding the popup layer, and the player's store emptied
// before and after. The window shown goes when the test ends.
class PopupRoadFixture : public testing::Test {
protected:
    // Called from SetUp; adds a failure for a sheet that does not load.
    void openStage(std::initializer_list<const char*> sheets)
    {
        stage_.open(sheets);
        ASSERT_FALSE(HasFailure());
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        eng::Director::getInstance()->stepFrame(1.0f / 60);
        eng::Director::getInstance()->getRunningScene()->addChild(ZRPopupPanelLayer::getInstance());
        store()->reset();
    }

    void TearDown() override
    {
        if (window_)
            window_->removeFromParent();
        ZRNetworkService::getInstance()->disconnectServer();
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        eng::Director::getInstance()->stepFrame(1.0f / 60);
        store()->reset();
        stage_.close();
    }

    static ZRResourcesManager* store() { return ZRResourcesManager::getInstance(); }

    bool startServer(const char* scenario) { return server_.start(scenario) && server_.connect(); }

    // Puts the window on the running scene; false for a window that could not be made.
    bool show(eng::Node* window)
    {
        window_ = window;
        if (!window)
            return false;
        eng::Director::getInstance()->getRunningScene()->addChild(window);
        return true;
    }

    RoadStage stage_;
    LocalGameServer server_;

private:
    eng::Node* window_ = nullptr;
};
