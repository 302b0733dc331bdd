#pragma once

// What the producer and storage tests share: a running map scene of a chosen state, the
// fixture's building configuration, a fresh player store and the requests the buildings send.
#include <gtest/gtest.h>

#include <jansson.h>

#include <memory>
#include <string>
#include <vector>

#include "Building/ZRMapBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRRequest.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RetainPtr.h"
#include "engine/data/PropertyList.h"
#include "engine/scene/Director.h"
#include "tests/support/HomeMapScene.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/TestStage.h"

namespace resource_buildings {

using ::parseJson;

class ResourceBuildingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR, {"tests/fixtures/resource_buildings"});
        config_.reset(eng::PropertyList::dictionaryFromFile("BuildingConfig.plist"));
        ASSERT_TRUE(config_);
        resetStore(*ZRResourcesManager::getInstance());
        resetStore(*ZRResourcesManager::getOtherInstance());
        dropRequests();
    }

    void TearDown() override
    {
        dropRequests();
        ZRResourcesManager::getInstance()->setMapScene(nullptr);
        resetStore(*ZRResourcesManager::getInstance());
        TestStage::close();
    }

    static void resetStore(ZRResourcesManager& store)
    {
        store.reset();
        store.setVipDate(0);
        store.setMainTech(nullptr);
    }

    static void dropRequests() { dropQueuedRequests(); }

    // The requests sent since the last call, oldest first, the daily gift's left out.
    static std::vector<std::unique_ptr<ZRRequest>> takeRequests()
    {
        std::vector<std::unique_ptr<ZRRequest>> requests = takeQueuedRequests();
        std::erase_if(requests, [](const std::unique_ptr<ZRRequest>& request) { return isDailyGiftRecordRequest(*request); });
        return requests;
    }

    // A scene of that state on the stage, with its map layer and object index.
    ZRMapScene* runScene(ZR_MAP_SCENE_STATE state)
    {
        ZRMapScene* scene = nullptr;
        if (state == ZR_MAP_SCENE_STATE_HOME) {
            auto* home = new HomeMapScene();
            home->init();
            home->autorelease();
            scene = home;
        } else {
            scene = ZRMapScene::create();
        }
        scene->setSceneState(state);
        scene->initial();
        eng::Director* director = eng::Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        director->stepFrame(0);
        ZRResourcesManager::getInstance()->setMapScene(scene);
        scene_ = scene;
        return scene;
    }

    // The scene runScene put on the stage last.
    ZRMapScene* runningScene() const { return scene_; }

    eng::Dictionary* entry(const char* key) const { return config_->dictionaryForKey(key); }

    // Initialises the building from the fixture's entry and stands it on the scene's tile.
    template <typename Building>
    Building* place(Building* building, const char* key, int level, ZRMapScene& scene, int x, int y)
    {
        EXPECT_TRUE(building->init(entry(key), level));
        building->setCoordinate(ZRMapCoordinate(x, y));
        scene.addMapObject(building);
        return building;
    }

    static void readRecord(ZRMapBuilding& building, const char* record)
    {
        json_t* parsed = parseJson(record);
        ASSERT_NE(parsed, nullptr);
        building.initData(*parsed);
        json_decref(parsed);
    }

    static void setMainTech(ZRResourcesManager& store, const char* technologies)
    {
        json_t* parsed = parseJson(technologies);
        store.setMainTech(parsed);
        json_decref(parsed);
    }

    eng::RetainPtr<eng::Dictionary> config_;
    ZRMapScene* scene_ = nullptr;
};

}  // namespace resource_buildings
