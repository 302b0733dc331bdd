/*
 * Compares the current activity and running scene with those seen on the last call and prints a
 * line for each change. A battle's end is checked between the two and printed once per activity.
 * The remembered pointers serve only for comparison and are never followed, so the objects may be
 * gone by the next call.
 */
#include "StepReporter.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Activity/ZRBaseActivity.h"
#include "Activity/ZRBattleActivity.h"
#include "Activity/ZRBattleFinalState.h"
#include "ZRApplication.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

std::string StepReporter::className(const std::type_info& type)
{
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as the deleter; the returned
    // string is a copy.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    // When demangling fails, the raw type name is returned.
    return status == 0 && name ? name.get() : type.name();
}

void StepReporter::report()
{
    const eng::Director* director = eng::Director::getInstance();
    // Game time comes from the frame count, not a clock: frame 90 is stamped 1.500.
    const double seconds = director->getTotalFrames() * FrameSeconds;
    const ZRBaseActivity* activity = ZRApplication::getCurrentActivity();
    if (activity != shownActivity_) {
        shownActivity_ = activity;
        battleEndShown_ = false;
        std::printf("[%7.3fs] activity: %s\n", seconds, activity ? className(typeid(*activity)).c_str() : "none");
    }
    // Comes after the activity check, which clears the flag for a new battle.
    reportBattleEnd(activity, seconds);
    const eng::Scene* scene = director->getRunningScene();
    if (scene != shownScene_) {
        shownScene_ = scene;
        sceneName_ = scene ? className(typeid(*scene)) : "none";
        reportsOnScene_ = 0;
        std::printf("[%7.3fs] scene: %s\n", seconds, sceneName_.c_str());
    } else {
        ++reportsOnScene_;
    }
    std::fflush(stdout);
}

void StepReporter::reportBattleEnd(const ZRBaseActivity* activity, double seconds)
{
    const auto* battle = dynamic_cast<const ZRBattleActivity*>(activity);
    // A null activity or one of another class fails the cast and ends here too.
    if (battleEndShown_ || !battle || battle->getPhase() != ZRBattleActivity::PhaseEnded)
        return;
    battleEndShown_ = true;
    const char* kind = "battle";
    switch (battle->getSceneState()) {
    case ZR_MAP_SCENE_STATE_RAID: kind = "raid"; break;
    case ZR_MAP_SCENE_STATE_REPLAY: kind = "replay"; break;
    case ZR_MAP_SCENE_STATE_CAMPAIGN: kind = "campaign battle"; break;
    case ZR_MAP_SCENE_STATE_CLAN_WAR: kind = "clan-war battle"; break;
    default: break;
    }
    const ZRBattleFinalState state = ZRBattleFinalState::of(*battle);
    std::printf("[%7.3fs] battle: %s ended on step %lld, final state %016llx\n", seconds, kind,
                static_cast<long long>(state.endStep), static_cast<unsigned long long>(state.hash()));
}
