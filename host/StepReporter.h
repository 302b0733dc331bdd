#pragma once

#include <string>
#include <typeinfo>

class ZRBaseActivity;

// Prints the road's steps as the game takes them: every activity switch and scene change,
// and the end of every battle with the step it ended on and the hash of its final state
// (a replay's equals its raid's), stamped with the game time of its frame. Both modes of the
// shell print them, so whatever follows the road (scripts/run --until-home) reads the same
// lines from either.
class StepReporter {
public:
    static constexpr double FrameSeconds = 1.0 / 60;

    // Prints what changed since the last call; call once after each frame.
    void report();

    // Reports the running scene has stayed on screen since it came; 0 on the report it came.
    int reportsOnScene() const { return reportsOnScene_; }
    // The class's name as written in the source, e.g. "eng::Scene".
    static std::string className(const std::type_info& type);

    // The running scene's class, "none" before the first.
    const std::string& sceneName() const { return sceneName_; }

private:
    void reportBattleEnd(const ZRBaseActivity* activity, double seconds);

    const void* shownActivity_ = nullptr;
    bool battleEndShown_ = false;
    const void* shownScene_ = nullptr;
    std::string sceneName_ = "none";
    int reportsOnScene_ = 0;
};
