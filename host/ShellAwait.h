#pragma once

#include <chrono>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "ShellScript.h"

namespace eng {
class Node;
class Scene;
}
class StepReporter;

// An until command under way: the class it waits for as the running scene, as the current
// activity or as a visible node on the running scene (or for no such node any more), and its
// bound, which has passed only once its seconds have
// gone by both in game frames and on the wall clock.
class ShellAwait {
public:
    // A wait for a node walks the scene tree when the running scene changes and otherwise
    // once in this many frames (0.1 s of game time), not on every frame.
    static constexpr unsigned long NodeLookupFrames = 6;

    ShellAwait(const ShellScript::Command& command, unsigned long frame);

    bool holds(const StepReporter& steps, unsigned long frame);
    bool hasExpired(unsigned long frame) const;
    // "node ZRBattleEndLayer", as the script names it.
    std::string describe() const;

private:
    bool isNodeShown(unsigned long frame);
    bool isOnStage(const eng::Node& node);
    const std::string& nameOf(const std::type_info& type);

    ShellScript::Awaited awaited_;
    std::string className_;
    double seconds_;
    unsigned long startFrame_;
    std::chrono::steady_clock::time_point startTime_;
    // The outcome of the latest walk, the scene it walked and the frame it ran on.
    bool nodeShown_ = false;
    const eng::Scene* walkedScene_ = nullptr;
    unsigned long walkedAt_ = 0;
    bool walked_ = false;
    // Demangled class names, so a walk of a big scene does not demangle each node again.
    std::unordered_map<std::type_index, std::string> names_;
};
