// The replay: the server's placement log read once, then placed on the battle clock before
// the step each entry's time falls on, so every troop lands at the same simulated moment as
// in the raid.
#include "Activity/ZRBattleActivity.h"

#include <algorithm>
#include <cstdint>

#include "Map/HurtCache.h"
#include "Role/ZRSoldier.h"
#include "engine/base/Log.h"

namespace {

constexpr std::size_t kEntryFields = 7;
constexpr std::size_t kTimeField = 0;
constexpr std::size_t kXField = 1;
constexpr std::size_t kYField = 2;
constexpr std::size_t kKindField = 3;
constexpr std::size_t kLevelField = 6;

bool readWhole(const json_t* value, long long low, long long high, long long& result)
{
    if (!json_is_integer(value))
        return false;
    result = json_integer_value(value);
    return result >= low && result <= high;
}

// One entry of the server's log, or false when it is not a placement the battle takes.
bool readEntry(const json_t* entry, ZRBattleActivity::ReplayEntry& placement)
{
    if (!json_is_array(entry) || json_array_size(entry) < kEntryFields)
        return false;
    long long t = 0;
    long long x = 0;
    long long y = 0;
    long long level = 0;
    if (!readWhole(json_array_get(entry, kTimeField), 0, INT64_MAX, t) ||
        !readWhole(json_array_get(entry, kXField), INT32_MIN, INT32_MAX, x) ||
        !readWhole(json_array_get(entry, kYField), INT32_MIN, INT32_MAX, y) ||
        !readWhole(json_array_get(entry, kLevelField), INT32_MIN, INT32_MAX, level))
        return false;
    const json_t* code = json_array_get(entry, kKindField);
    const int kind = json_is_string(code) ? ZRSoldier::convertServerIDToInt(json_string_value(code)) : 0;
    if (!ZRBattleActivity::isPlaceable(static_cast<int>(x), static_cast<int>(y), kind, static_cast<int>(level)))
        return false;
    placement.t = t;
    placement.x = static_cast<int>(x);
    placement.y = static_cast<int>(y);
    placement.type = static_cast<ZR_ROLE_TYPE>(kind);
    placement.level = static_cast<int>(level);
    return true;
}

}  // namespace

void ZRBattleActivity::scheduleSendSoldierLog(const json_t* log)
{
    ENG_ASSERT(json_is_array(log), "数据格式不正确");
    std::size_t index = 0;
    const json_t* entry = nullptr;
    json_array_foreach(log, index, entry)
    {
        ReplayEntry placement;
        if (readEntry(entry, placement))
            replayLog_.push_back(placement);
        else
            eng::logError("ZRBattleActivity: replay entry %zu is no placement (t, x, y, troop code, -, -, level 1-7); "
                          "skipped",
                          index);
    }
    // Entries of the same time keep the log's order, as the raid placed them.
    std::stable_sort(replayLog_.begin(), replayLog_.end(),
                     [](const ReplayEntry& a, const ReplayEntry& b) { return a.t < b.t; });
    nextReplayEntry_ = 0;
    for (const ReplayEntry& placement : replayLog_)
        ZRSoldier::prepare(placement.type, placement.level);
}

void ZRBattleActivity::onTransitionDone()
{
    // Behind doors the map scene runs only now.
    HurtCache::getInstance()->prepare();
    if (state_ == ZR_MAP_SCENE_STATE_REPLAY && phase_ == PhaseWaiting)
        clock_.setBeforeStep([this] { beforeFightStep(); });
}

void ZRBattleActivity::sendSoldierLoop()
{
    if (phase_ == PhaseEnded)
        return;
    if (phase_ == PhaseWaiting)
        perpareBattleStart();
    const int64_t now = clock_.microseconds();
    while (nextReplayEntry_ < replayLog_.size() && replayLog_[nextReplayEntry_].t <= now && phase_ != PhaseEnded) {
        const ReplayEntry& placement = replayLog_[nextReplayEntry_++];
        sendSolider(placement.x, placement.y, placement.type, placement.level);
    }
}

bool ZRBattleActivity::replayHasTroopsToCome() const
{
    if (nextReplayEntry_ < replayLog_.size())
        return true;
    // Until the raid's end step its troops may all be down while the player still had some;
    // without the step, a raid that kept troops it never placed fought on until its time.
    return replayEndStep_ >= 0 ? clock_.steps() < replayEndStep_ : replayKeptTroops_;
}
