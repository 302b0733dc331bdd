/*
 * Feeds one questionable record at a time through the map set-up and checks which buildings end up
 * standing. The fixture opens a visited map, and its helper wraps the record between a town hall
 * and a wall that are both valid, so a fault that stops the whole list shows up as a missing
 * neighbour. One test goes through records that have to be refused, the other through records at
 * the limits that have to be accepted. Both rebuild the stage and scene for each record, since
 * buildings from an earlier pass would spoil the count.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>

#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapObjectManager.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/Array.h"
#include "engine/base/RetainPtr.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OpenMapActivity.h"
#include "tests/support/TestStage.h"

namespace {

// Server building records whose kind, level or place cannot stand on the 44 by 44 map: the
// map set-up skips each with an error line and builds its neighbours.
class ZRBuildingRecordRangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig"});
        scene_.reset(ZRMapScene::create());
        scene_->setSceneState(ZR_MAP_SCENE_STATE_VISIT);
        scene_->initial();
    }
    void TearDown() override
    {
        // The scene goes before the stage closes, so it is released while what it was built on is
        // still open.
        scene_.reset();
        TestStage::close();
    }

    // Builds a town hall at (5, 5), the record under test, and a wall at (38, 38).
    void buildAround(const std::string& record)
    {
        // The record under test is spliced in second, so its zero-based index is 1, the number the
        // skip message is expected to carry. It must be valid JSON by itself, even when its values
        // are not acceptable.
        const std::string text = R"([{"id":1,"kind":100,"level":1,"x":5,"y":5},)" + record +
                                 R"(,{"id":3,"kind":400,"level":1,"x":38,"y":38}])";
        json_error_t error;
        json_t* buildings = json_loads(text.c_str(), 0, &error);
        ASSERT_NE(buildings, nullptr) << error.text << " in " << text;
        json_t* technologies = json_array();
        OpenMapActivity activity(scene_.get());
        activity.initMapScene(buildings, technologies);
        json_decref(buildings);
        json_decref(technologies);
    }

    unsigned buildingCount() const
    {
        return scene_->getObjectManager()->allMapObjectByType(ZR_MAP_OBJECT_BUILDING)->count();
    }

    eng::RetainPtr<ZRMapScene> scene_;
};

// The big numbers catch narrowing to 32 bits. 4294967316 is 2^32 + 20 and would pass as x = 20,
// 4294967297 would pass as level 1, and 4294967697 as kind 401. An x of 42 is on the map, but
// three tiles from there end at 45, past 44.
struct BadRecord {
    const char* record;
    const char* reason;  // a fragment of the error line
};

// The cannon is 3 by 3 tiles and has 10 levels, as the town hall.
const BadRecord BadRecords[] = {
    {R"({"id":2,"kind":401,"level":1,"x":44,"y":20})", "\"x\" = 44"},
    {R"({"id":2,"kind":401,"level":1,"x":42,"y":20})", "\"x\" = 42"},
    {R"({"id":2,"kind":401,"level":1,"x":-1,"y":20})", "\"x\" = -1"},
    {R"({"id":2,"kind":401,"level":1,"x":20,"y":44})", "\"y\" = 44"},
    {R"({"id":2,"kind":401,"level":1,"x":1e12,"y":20})", "\"x\" = 1000000000000"},
    {R"({"id":2,"kind":401,"level":1,"x":20,"y":-1e12})", "\"y\" = -1000000000000"},
    {R"({"id":2,"kind":401,"level":1,"x":4294967316,"y":20})", "\"x\" = 4294967316"},
    {R"({"id":2,"kind":401,"level":1,"x":9223372036854775807,"y":20})", "\"x\" = 9223372036854775807"},
    {R"({"id":2,"kind":401,"level":1,"x":20,"y":9223372036854775806})", "\"y\" = 9223372036854775806"},
    {R"({"id":2,"kind":401,"level":1,"x":"20","y":20})", "\"x\""},
    {R"({"id":2,"kind":401,"level":1,"y":20})", "\"x\""},
    {R"({"id":2,"kind":401,"level":-3,"x":20,"y":20})", "level -3"},
    {R"({"id":2,"kind":401,"level":0,"x":20,"y":20})", "level 0"},
    {R"({"id":2,"kind":401,"level":11,"x":20,"y":20})", "level 11"},
    {R"({"id":2,"kind":100,"level":11,"x":20,"y":20})", "level 11"},
    {R"({"id":2,"kind":401,"level":4294967297,"x":20,"y":20})", "level 4294967297"},
    {R"({"id":2,"kind":999,"level":1,"x":20,"y":20})", "kind 999"},
    {R"({"id":2,"kind":4294967697,"level":1,"x":20,"y":20})", "kind 4294967697"},
    {R"({"id":2,"kind":"401","level":1,"x":20,"y":20})", "\"kind\""},
};

TEST_F(ZRBuildingRecordRangeTest, ABadRecordIsSkippedWithAnErrorAndItsNeighboursAreBuilt)
{
    for (const BadRecord& bad : BadRecords) {
        SCOPED_TRACE(bad.record);
        // The framework has already run SetUp once, so each pass closes that stage first and then
        // opens a new one with an empty map.
        TearDown();
        SetUp();
        LogCapture log;
        buildAround(bad.record);
        EXPECT_EQ(buildingCount(), 2u);
        ASSERT_NE(scene_->getObjectManager()->buildingInCoordinate(ZRMapCoordinate(5, 5)), nullptr);
        ASSERT_NE(scene_->getObjectManager()->buildingInCoordinate(ZRMapCoordinate(38, 38)), nullptr);
        bool named = false;
        // One matching error line is enough, as the set-up may log others; the reason ties the
        // skip to the field that caused it.
        for (const std::string& line : log.errors())
            named = named || line.find(bad.reason) != std::string::npos;
        EXPECT_TRUE(named) << log.all();
        EXPECT_TRUE(log.contains("building record 1 makes no building")) << log.all();
    }
}

// The last tiles of the map and the top level still make a building.
TEST_F(ZRBuildingRecordRangeTest, RecordsAtTheEdgesOfTheRangesAreBuilt)
{
    // A cannon at 41 covers tiles 41 to 43, the last that fit, while a wall takes one tile and can
    // stand at 43.
    const char* const goodRecords[] = {
        R"({"id":2,"kind":401,"level":10,"x":41,"y":41})",
        R"({"id":2,"kind":401,"level":1,"x":0,"y":20})",
        R"({"id":2,"kind":400,"level":9,"x":43,"y":0})",
        R"({"id":2,"kind":610,"level":1,"x":20,"y":20})",
    };
    for (const char* record : goodRecords) {
        SCOPED_TRACE(record);
        TearDown();
        SetUp();
        LogCapture log;
        buildAround(record);
        // The town hall, the record's building and the wall make three.
        EXPECT_EQ(buildingCount(), 3u) << log.all();
        EXPECT_FALSE(log.contains("building record")) << log.all();
    }
}

} // namespace
