#pragma once

#include <jansson.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Activity/ZRBattleActivity.h"
#include "Activity/ZRBattleFinalState.h"
#include "Building/ZRMapBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "Role/ZRRoleConfigCache.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRMapScene.h"
#include "UI/Battle/BattleUILayer.h"
#include "UI/Kit/UILayer.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "tests/support/TestStage.h"

// Whole battles run headless: a base and an army from JSON, timed placements, fixed steps
// until the battle ends (by itself, by its time limit or by the end button), and everything it
// left behind (its final state with the state's hash, loot taken, the requests it sent). A
// raid's own server log can be played back through the replay path of the controller, as a
// given player watches it.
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
    // A battle without a time limit of its own (the campaign) is ended after this long.
    double timeLimitSeconds = 180;
    // The raid overlay over the battle, and the seconds the player scouts before the first
    // placement (the overlay starts the fight itself after its 30 seconds).
    bool withOverlay = false;
    double scoutingSeconds = 0;
    // The player ends the battle on this step of the fight; -1: the battle ends by itself.
    long endButtonStep = -1;
    // Called after every frame, outside the frame's timing, for what must hold all through.
    std::function<void(ZRBattleActivity&)> afterEachFrame;
};

// Who watches a replay: the technologies and runes of their own player store.
struct Viewer {
    json_t* technologies = nullptr;
    json_t* runes = nullptr;
};

struct Outcome {
    ZRBattleFinalState finalState;
    uint64_t finalStateHash = 0;
    // What the record credited to the attacker.
    unsigned gold = 0;
    unsigned elixir = 0;
    // Route and body of every request the battle sent, in order.
    std::vector<std::string> serverLog;
    // The placements as the server keeps them: [t, x, y, troop code, count, 0, level].
    std::string soldierLog;
    // The "t" of the end request; -1 without one (a replay).
    long long reportedEndTime = -1;
    long stepsFought = 0;
    bool endedByItself = false;
    // The final state with the loot credited and the server log.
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

// The stage a battle runs on: the shipped rules, a fresh player store and battle record, and
// the raid overlay when asked for (with the tutorial done, so the overlay runs no guide).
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
    if (options.withOverlay) {
        ZRResourcesManager::getInstance()->setGuideStep(100);
        UILayer::setDisplayCreator(UILayer::DISPLAY_BATTLE, &BattleUILayer::createDisplay);
    }
}

inline void closeStage()
{
    for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests())
        delete request;
    UILayer::setDisplayCreator(UILayer::DISPLAY_BATTLE, nullptr);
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
// as a replay does), steps frames until the battle ends, and reads back the outcome. The
// activity is started here and released by the caller.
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
        const long scoutingFrames = std::lround(options_.scoutingSeconds * options_.framesPerSecond);
        const long limit = static_cast<long>(options_.timeLimitSeconds * ZRBattleClock::StepsPerSecond);
        std::size_t next = 0;
        long start = -1;
        // Only the battle's own work is timed: each frame from its placements to its drained
        // pool. The processor clock is a system call that costs about a tenth of a step, so it
        // is read once a frame, outside the timed span; its span between two readings holds
        // one such call, and so errs only high.
        double cpuFrameBegan = threadCpuSeconds();
        Outcome outcome;
        for (long frames = 0; frames < (limit + scoutingFrames) * 4; ++frames) {
            const auto frameBegan = std::chrono::steady_clock::now();
            // A step's cost takes in the placements made before it, as a replay makes them in it.
            if (!replay && frames >= scoutingFrames)
                act(placements, next, start, limit);
            if (battle_.getPhase() == ZRBattleActivity::PhaseEnded)
                break;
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
            if (options_.afterEachFrame) {
                options_.afterEachFrame(battle_);
                // The check's own time is no part of the next frame.
                cpuFrameBegan = threadCpuSeconds();
            }
        }
        read(outcome);
        return outcome;
    }

private:
    // Between frames, as a player's touches come: the placements due, the end button, and the
    // end of a battle whose kind has no time limit.
    void act(const std::vector<Placement>& placements, std::size_t& next, long& start, long limit)
    {
        const eng::Director* director = eng::Director::getInstance();
        const long fought = start < 0 ? 0 : static_cast<long>(director->getSimulationSteps()) - start;
        while (next < placements.size() && placements[next].step <= fought) {
            const Placement& placement = placements[next++];
            if (start < 0)
                start = static_cast<long>(director->getSimulationSteps());
            place(placement);
        }
        if (battle_.getPhase() != ZRBattleActivity::PhaseFighting)
            return;
        if (options_.endButtonStep >= 0 && battle_.getBattleClock().steps() >= options_.endButtonStep) {
            endedFromOutside_ = true;
            eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_BATTLE_END_BATTLE");
        } else if (battle_.getTimeLimitSteps() < 0 && battle_.getBattleClock().steps() >= limit) {
            endedFromOutside_ = true;
            battle_.showBattleEndInfo();
        }
    }

    // As the player does, from the troop bar's entry of the kind and level, which then holds
    // one fewer; a troop the bar does not hold goes down through the battle's entry directly.
    void place(const Placement& placement)
    {
        ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
        const eng::Array* bar = record->getDataSource();
        for (std::size_t index = 0; bar && index < bar->count(); ++index) {
            const auto* item = static_cast<const ZRBattleUnitItem*>(bar->objectAtIndex(index));
            if (item->roleType == placement.type && static_cast<int>(item->level) == placement.level && item->count > 0) {
                record->selectedIndex = static_cast<int>(index);
                battle_.placeSolider(eng::Point(), ZRMapCoordinate(placement.x, placement.y));
                return;
            }
        }
        battle_.sendSolider(placement.x, placement.y, static_cast<ZR_ROLE_TYPE>(placement.type), placement.level);
    }

    void read(Outcome& outcome)
    {
        outcome.finalState = ZRBattleFinalState::of(battle_);
        outcome.finalStateHash = outcome.finalState.hash();
        outcome.stepsFought = static_cast<long>(battle_.getEndStep());
        outcome.endedByItself = !endedFromOutside_ && battle_.getEndStep() >= 0 &&
                                battle_.getEndStep() < ZRBattleActivity::TimeLimitSteps;
        const ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
        outcome.gold = record->getRobGold();
        outcome.elixir = record->getRobElixir();
        outcome.pathSearches = battle_.getPathSearchCount();
        outcome.cacheHits = battle_.getPathCacheHitCount();

        json_t* log = json_array();
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests()) {
            std::unique_ptr<ZRRequest> owned(request);
            const std::string route = request->getRoute();
            const json_t* body = request->getMsg();
            outcome.serverLog.push_back(route + " " + compact(body));
            if (route == "war.warHandler.end")
                outcome.reportedEndTime = json_integer_value(json_object_get(body, "t"));
            if (route.find("soldierSend") == std::string::npos)
                continue;
            json_array_append_new(log, json_pack("[IIIsiii]", json_integer_value(json_object_get(body, "t")),
                                                 json_integer_value(json_object_get(body, "x")),
                                                 json_integer_value(json_object_get(body, "y")),
                                                 json_string_value(json_object_get(body, "st")), 1, 0,
                                                 static_cast<int>(json_integer_value(json_object_get(body, "level")))));
        }
        outcome.soldierLog = compact(log);
        json_decref(log);

        Hash full;
        full.add(static_cast<int64_t>(outcome.finalStateHash));
        full.add(outcome.gold);
        full.add(outcome.elixir);
        for (const std::string& line : outcome.serverLog)
            full.add(line);
        outcome.fullHash = full.value();
    }

    ZRBattleActivity& battle_;
    Options options_;
    bool endedFromOutside_ = false;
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

// The "war.warHandler.get" reply of a raid of the army on the base, with the raid's own log
// and, when asked for, its reported end time, replayed as the viewer watches it.
inline Outcome runReplay(const json_t& base, const json_t& army, const Outcome& raid, const Viewer& viewer,
                         bool withEndTime, const Options& options = {})
{
    const QuietLog quiet;
    openStage(options);
    ZRResourcesManager* viewerStore = ZRResourcesManager::getInstance();
    viewerStore->setMainTech(viewer.technologies);
    viewerStore->setMainRune(viewer.runes);
    json_t* log = json_loads(raid.soldierLog.c_str(), 0, nullptr);
    json_t* data = json_pack("{s:o,s:o}", "sence", battleJson(base, army), "soldier_log", log);
    if (withEndTime)
        json_object_set_new(data, "end_time", json_integer(raid.reportedEndTime));
    json_t* reply = json_pack("{s:o}", "data", data);
    auto* activity = new ZRBattleActivity(*reply, ZR_MAP_SCENE_STATE_REPLAY, false);
    Outcome outcome = Runner(*activity, options).run({}, true);
    activity->clearUpActivity();
    activity->release();
    json_decref(reply);
    closeStage();
    return outcome;
}

}  // namespace battle_harness
