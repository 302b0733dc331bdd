#pragma once

#include <jansson.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "Activity/ZRBattleActivity.h"
#include "Building/ZRMapBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRRoleConfigCache.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "tests/support/TestStage.h"

// Whole battles run headless: a base and an army from JSON, timed placements, fixed steps
// until the battle ends by itself or its time is up, and everything it left behind (hit
// points and tiles, loot, percentage, stars, the requests it sent) with a hash of it all.
// A raid's own placement log can be played back through the replay path of the controller.
namespace battle_harness {

// One troop placed at a time counted from the first placement, in simulation steps of 1/60 s.
struct Placement {
    long step = 0;
    int x = 0;
    int y = 0;
    int type = 0;
    int level = 1;
};

struct Options {
    float framesPerSecond = 60;
    eng::Size frameSize{1024, 768};
    // The battle's clock: the fight ends when it runs out.
    double timeLimitSeconds = 180;
    // Called after every frame, outside the frame's timing, for what must hold all through.
    std::function<void(ZRBattleActivity&)> afterEachFrame;
};

struct ObjectState {
    int id = 0;
    int type = 0;
    int hitPoints = 0;
    int x = 0;
    int y = 0;
    bool active = false;
};

struct Outcome {
    std::vector<ObjectState> buildings;
    std::vector<ObjectState> troops;
    unsigned gold = 0;
    unsigned elixir = 0;
    unsigned percent = 0;
    unsigned stars = 0;
    // Route and body of every request the battle sent, in order.
    std::vector<std::string> serverLog;
    // The placements as the server keeps them: [t, x, y, troop code, count, 0, level].
    std::string soldierLog;
    long stepsFought = 0;
    bool endedByItself = false;
    // Buildings, troops, percentage and stars: what a replay must give again.
    uint64_t fightHash = 0;
    // The fight with the loot and the server log.
    uint64_t fullHash = 0;
    unsigned long pathSearches = 0;
    unsigned long cacheHits = 0;
    double worstStepSeconds = 0;
    // The same in processor time of the battle's thread: what the step cost without the
    // time a loaded machine kept the thread waiting.
    double worstStepCpuSeconds = 0;
    // The frames' own wall time (placements, steps, the release pool), summed.
    double wallSeconds = 0;
};

inline json_t* loadJson(const std::string& path)
{
    json_error_t error;
    json_t* value = json_load_file(path.c_str(), 0, &error);
    if (!value)
        std::fprintf(stderr, "battle harness: %s: %s\n", path.c_str(), error.text);
    return value;
}

// The placements of an army file's "placements" ({"t" seconds, "x", "y", "type", "level"}).
inline std::vector<Placement> placementsOf(const json_t* army)
{
    std::vector<Placement> placements;
    std::size_t index = 0;
    const json_t* entry = nullptr;
    json_array_foreach(json_object_get(army, "placements"), index, entry)
    {
        Placement placement;
        placement.step = static_cast<long>(json_number_value(json_object_get(entry, "t")) * ZRBattleClock::StepsPerSecond + 0.5);
        placement.x = static_cast<int>(json_integer_value(json_object_get(entry, "x")));
        placement.y = static_cast<int>(json_integer_value(json_object_get(entry, "y")));
        placement.type = static_cast<int>(json_integer_value(json_object_get(entry, "type")));
        placement.level = static_cast<int>(json_integer_value(json_object_get(entry, "level")));
        placements.push_back(placement);
    }
    return placements;
}

// FNV-1a over the numbers and texts of an outcome.
class Hash {
public:
    void add(int64_t value)
    {
        for (int byte = 0; byte < 8; ++byte)
            mix(static_cast<unsigned char>(static_cast<uint64_t>(value) >> (byte * 8)));
    }
    void add(const std::string& text)
    {
        for (char c : text)
            mix(static_cast<unsigned char>(c));
        add(static_cast<int64_t>(text.size()));
    }
    uint64_t value() const { return value_; }

private:
    void mix(unsigned char byte)
    {
        value_ ^= byte;
        value_ *= 1099511628211ull;
    }
    uint64_t value_ = 14695981039346656037ull;
};

// The stage a battle runs on: the shipped rules, a fresh player store and battle record.
inline void openStage(const Options& options)
{
    TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig", "android-img"});
    for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                              "uihub_normal_rgba8888.plist", "building1.plist", "building2.plist", "battle_overlay.plist",
                              "role_big_img.plist"})
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    eng::Director::getInstance()->setFrameSize(options.frameSize);
    ZRResourcesManager::getInstance()->reset();
    ZRResourcesManager::getOtherInstance()->reset();
    ZRBattleUnitDataSource::getInstance()->resetData();
    ZRNetworkService::getInstance()->takeQueuedRequests();
}

inline void closeStage()
{
    for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests())
        delete request;
    ZRBattleUnitDataSource::getInstance()->resetData();
    ZRResourcesManager::getInstance()->reset();
    ZRResourcesManager::getOtherInstance()->reset();
    eng::Random::setCurrent(nullptr);
    TestStage::close();
}

// glibc merges the small blocks freed so far when a larger block is next asked for; after
// setting up (and after the battle before) that is thousands of blocks, which would land on the
// first step. The steps are what is measured, so the merge is done here, with setting up.
inline void tidyAllocator()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

inline double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Battles log every hit; while one runs headless its lines go nowhere unless a test asks.
class QuietLog {
public:
    QuietLog() : previous_(eng::setLogSink(eng::discardingLogSink())) {}
    ~QuietLog() { eng::setLogSink(std::move(previous_)); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    eng::LogSink previous_;
};

inline std::string compact(const json_t* value)
{
    char* text = json_dumps(value, JSON_SORT_KEYS | JSON_COMPACT);
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

// Runs one battle already made: places troops on their steps (before the step they fall on,
// as a replay does), steps frames until the battle ends or its clock runs out, and reads back
// the outcome. The activity is started here and released by the caller.
class Runner {
public:
    Runner(ZRBattleActivity& battle, const Options& options) : battle_(battle), options_(options) {}

    Outcome run(const std::vector<Placement>& placements, bool replay)
    {
        eng::Director* director = eng::Director::getInstance();
        battle_.startActivity();
        if (replay)
            battle_.onTransitionDone();
        // What setting up left in the release pool goes with the frame that set up, as in the
        // game, not with the first step.
        eng::AutoreleasePool::current().drain();
        tidyAllocator();
        const float frame = 1.0f / options_.framesPerSecond;
        const long limit = static_cast<long>(options_.timeLimitSeconds * ZRBattleClock::StepsPerSecond);
        std::size_t next = 0;
        long start = -1;
        // Only the battle's own work is timed: each frame from its placements to its drained
        // pool. The processor clock is a system call that costs about a tenth of a step, so it
        // is read once a frame, outside the timed span; its span between two readings holds
        // one such call, and so errs only high.
        double cpuFrameBegan = threadCpuSeconds();
        Outcome outcome;
        for (long frames = 0; frames < limit * 4; ++frames) {
            const auto frameBegan = std::chrono::steady_clock::now();
            // A step's cost takes in the placements made before it, as a replay makes them in it.
            if (!replay) {
                const long fought = start < 0 ? 0 : static_cast<long>(director->getSimulationSteps()) - start;
                while (next < placements.size() && placements[next].step <= fought) {
                    const Placement& placement = placements[next++];
                    if (start < 0)
                        start = static_cast<long>(director->getSimulationSteps());
                    place(placement);
                }
                if (start >= 0 && fought >= limit && battle_.getPhase() != ZRBattleActivity::PhaseEnded)
                    battle_.showBattleEndInfo();
            }
            if (battle_.getPhase() == ZRBattleActivity::PhaseEnded) {
                outcome.endedByItself = start < 0 || static_cast<long>(director->getSimulationSteps()) - start < limit;
                break;
            }
            director->stepFrame(frame);
            eng::AutoreleasePool::current().drain();
            const auto frameEnded = std::chrono::steady_clock::now();
            const double cpuFrameEnded = threadCpuSeconds();
            const double seconds = std::chrono::duration<double>(frameEnded - frameBegan).count();
            const double cpuSeconds = cpuFrameEnded - cpuFrameBegan;
            cpuFrameBegan = cpuFrameEnded;
            outcome.wallSeconds += seconds;
            // A long frame runs several steps; its share per step is what one step costs.
            const double stepsInFrame = std::max(1.0, static_cast<double>(frame) * ZRBattleClock::StepsPerSecond);
            outcome.worstStepSeconds = std::max(outcome.worstStepSeconds, seconds / stepsInFrame);
            outcome.worstStepCpuSeconds = std::max(outcome.worstStepCpuSeconds, cpuSeconds / stepsInFrame);
            remember();
            if (options_.afterEachFrame) {
                options_.afterEachFrame(battle_);
                // The check's own time is no part of the next frame.
                cpuFrameBegan = threadCpuSeconds();
            }
        }
        outcome.stepsFought = battle_.getBattleClock().microseconds() * ZRBattleClock::StepsPerSecond / 1000000;
        read(outcome);
        return outcome;
    }

private:
    void place(const Placement& placement)
    {
        battle_.sendSolider(placement.x, placement.y, static_cast<ZR_ROLE_TYPE>(placement.type), placement.level);
        remember();
    }

    // Troops leave the controller's list when they die; the harness keeps every one placed,
    // in the order of placement (new troops join the end of the list).
    void remember()
    {
        const std::vector<eng::RetainPtr<ZRSoldier>>& soldiers = battle_.getSoldiers();
        for (std::size_t index = soldiers.size(); index > 0; --index) {
            if (known_.count(soldiers[index - 1].get()))
                break;
            fresh_.push_back(soldiers[index - 1]);
        }
        for (std::size_t index = fresh_.size(); index > 0; --index) {
            known_.insert(fresh_[index - 1].get());
            placed_.push_back(fresh_[index - 1]);
        }
        fresh_.clear();
    }

    static ObjectState stateOf(const ZRMapObject& object)
    {
        ObjectState state;
        state.id = object.getId();
        state.type = object.getTypeCode();
        state.hitPoints = object.getHP();
        state.x = object.getCoordinate().x;
        state.y = object.getCoordinate().y;
        state.active = object.getActive();
        return state;
    }

    void read(Outcome& outcome)
    {
        remember();
        const ZRMapScene* scene = battle_.getMapScene();
        for (eng::Object* object : *scene->getObjectManager()->allMapObjectByType(ZR_MAP_OBJECT_BUILDING))
            outcome.buildings.push_back(stateOf(*static_cast<ZRMapObject*>(object)));
        std::sort(outcome.buildings.begin(), outcome.buildings.end(),
                  [](const ObjectState& a, const ObjectState& b) { return a.id < b.id; });
        for (const eng::RetainPtr<ZRSoldier>& soldier : placed_)
            outcome.troops.push_back(stateOf(*soldier));
        const ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
        outcome.gold = record->getRobGold();
        outcome.elixir = record->getRobElixir();
        outcome.percent = record->getDestroyPercent();
        outcome.stars = record->getDestroyStar();
        outcome.pathSearches = battle_.getPathSearchCount();
        outcome.cacheHits = battle_.getPathCacheHitCount();

        json_t* log = json_array();
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests()) {
            std::unique_ptr<ZRRequest> owned(request);
            outcome.serverLog.push_back(std::string(request->getRoute()) + " " + compact(request->getMsg()));
            if (std::string(request->getRoute()).find("soldierSend") == std::string::npos)
                continue;
            const json_t* body = request->getMsg();
            json_array_append_new(log, json_pack("[IIIsiii]", json_integer_value(json_object_get(body, "t")),
                                                 json_integer_value(json_object_get(body, "x")),
                                                 json_integer_value(json_object_get(body, "y")),
                                                 json_string_value(json_object_get(body, "st")), 1, 0,
                                                 static_cast<int>(json_integer_value(json_object_get(body, "level")))));
        }
        outcome.soldierLog = compact(log);
        json_decref(log);

        Hash fight;
        for (const std::vector<ObjectState>* list : {&outcome.buildings, &outcome.troops}) {
            for (const ObjectState& state : *list) {
                for (int value : {state.id, state.type, state.hitPoints, state.x, state.y, static_cast<int>(state.active)})
                    fight.add(value);
            }
        }
        fight.add(outcome.percent);
        fight.add(outcome.stars);
        outcome.fightHash = fight.value();
        Hash full = fight;
        full.add(outcome.gold);
        full.add(outcome.elixir);
        for (const std::string& line : outcome.serverLog)
            full.add(line);
        outcome.fullHash = full.value();
    }

    ZRBattleActivity& battle_;
    Options options_;
    std::vector<eng::RetainPtr<ZRSoldier>> placed_;
    std::vector<eng::RetainPtr<ZRSoldier>> fresh_;
    std::unordered_set<const ZRSoldier*> known_;
};

// The battle JSON of a raid (or campaign battle) on the base with the army's troop bar.
inline json_t* battleJson(const json_t& base, const json_t& army)
{
    json_t* battle = json_deep_copy(&base);
    json_object_set(battle, "army", json_object_get(&army, "army"));
    return battle;
}

// A raid (state 2) or campaign battle (4) of the army on the base.
inline Outcome runBattle(const json_t& base, const json_t& army, ZR_MAP_SCENE_STATE state, const Options& options = {})
{
    const QuietLog quiet;
    openStage(options);
    json_t* battle = battleJson(base, army);
    auto* activity = new ZRBattleActivity(*battle, state, false);
    Outcome outcome = Runner(*activity, options).run(placementsOf(&army), false);
    activity->clearUpActivity();
    activity->release();
    json_decref(battle);
    closeStage();
    return outcome;
}

// The "war.warHandler.get" reply of a raid's log, replayed; it ends at endSeconds.
inline Outcome runReplay(const json_t& base, const std::string& soldierLog, double endSeconds, const Options& options = {})
{
    const QuietLog quiet;
    openStage(options);
    // A replay is watched by the defender: the base stands with the viewer's own technologies.
    ZRResourcesManager::getInstance()->setMainTech(json_object_get(&base, "enemy_tech"));
    json_error_t error;
    json_t* log = json_loads(soldierLog.c_str(), 0, &error);
    json_t* reply = json_pack("{s:{s:O,s:o,s:I}}", "data", "sence", &base, "soldier_log", log, "end_time",
                              static_cast<json_int_t>(endSeconds * 1000000));
    auto* activity = new ZRBattleActivity(*reply, ZR_MAP_SCENE_STATE_REPLAY, false);
    Options replayOptions = options;
    replayOptions.timeLimitSeconds = endSeconds + 1;
    Outcome outcome = Runner(*activity, replayOptions).run({}, true);
    activity->clearUpActivity();
    activity->release();
    json_decref(reply);
    closeStage();
    return outcome;
}

}  // namespace battle_harness
