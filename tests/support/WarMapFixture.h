#pragma once

#include <gtest/gtest.h>
#include <jansson.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/Kit/VisibleArea.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/TestStage.h"

// The world map's tests: the shipped asset pack, settings in a fresh folder, the own player
// 7, and the reference war W of the shipped map. W: the own red player P on node 3, a red
// ally on 2, the blue B on 10 and the recovering blue C on 11; the non-players are the map's.
class WarMapFixture : public ::testing::Test {
public:
    static constexpr int OwnId = 7;
    static constexpr int AllyId = 8;
    static constexpr int BlueId = 20;
    static constexpr int RecoveringId = 21;

    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zr-war-map-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        settings_ = pattern;
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig", "android-img"});
        eng::FileUtils::getInstance().setWritablePath(settings_.string() + "/");
        eng::UserDefault::resetInstance();
        // The help a first visit opens would cover the map the tests tap.
        eng::UserDefault::getInstance().setBoolForKey(ZRTerrainScene::FirstUseKey, true);
        VisibleArea::reset();
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                  "uihub_normal_rgba8888.plist", "building1.plist"})
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        json_t* player = json_pack("{s:i}", "id", OwnId);
        ZRResourcesManager::getInstance()->verify(*player);
        json_decref(player);
    }

    void TearDown() override
    {
        TestStage::close();
        eng::UserDefault::resetInstance();
        std::filesystem::remove_all(settings_);
    }

    static json_t* playerEntryFor(int pid, int site, int node, int step, int state)
    {
        return json_pack("{s:i,s:i,s:i,s:i,s:i,s:s,s:i,s:i}", "pid", pid, "site", site, "nodeId", node, "step", step,
                         "state", state, "name", "player", "total_time", 600, "left_time", 300);
    }

    // A war map of these players and no server non-players.
    static json_t* warMapOf(const std::vector<json_t*>& players, int tickTime = 30)
    {
        json_t* list = json_array();
        for (json_t* entry : players)
            json_array_append_new(list, entry);
        return json_pack("{s:{s:{s:{s:s,s:i,s:i},s:{s:s,s:i,s:i}},s:o,s:[]},s:i}", "data", "clan", "1", "clan_name",
                         "红", "clan_flag", 2, "total_G", 3, "2", "clan_name", "蓝", "clan_flag", 5, "total_G", 4,
                         "player", list, "nodes", "tick_time", tickTime);
    }

    // War W with the own player's hop limit and state.
    static json_t* warW(int ownStep, int ownState = STRONGHOLD_STATE_NORMAL, int blueStep = 2)
    {
        return warMapOf({playerEntryFor(OwnId, 1, 3, ownStep, ownState), playerEntryFor(AllyId, 1, 2, 1, 1),
                         playerEntryFor(BlueId, 2, 10, blueStep, 1), playerEntryFor(RecoveringId, 2, 11, 1, 2)});
    }

    // The scene made and put on the stage, as the activity's switch does.
    ZRTerrainScene* open(MAP_MODEL model, json_t* json)
    {
        ZRTerrainScene* scene = ZRTerrainScene::create(model, json);
        json_decref(json);
        eng::Director* director = eng::Director::getInstance();
        if (scene && director->getRunningScene())
            director->replaceScene(scene);
        else if (scene)
            director->runWithScene(scene);
        director->stepFrame(0);
        return scene;
    }

    static ZRStronghold* node(ZRTerrainScene* scene, int id)
    {
        return static_cast<ZRStronghold*>(scene->getStrongholds()->objectForKey(std::to_string(id)));
    }

    static std::vector<int> ids(const eng::Dictionary* set)
    {
        std::vector<int> found;
        for (const eng::Dictionary::Entry& entry : *set)
            found.push_back(std::stoi(entry.key));
        std::sort(found.begin(), found.end());
        return found;
    }

    static std::vector<int> reached(ZRTerrainScene* scene)
    {
        std::vector<int> found;
        for (const eng::Dictionary::Entry& entry : *scene->getStrongholds()) {
            if (static_cast<ZRStronghold*>(entry.object)->getReachAble())
                found.push_back(std::stoi(entry.key));
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    std::filesystem::path settings_;
};
