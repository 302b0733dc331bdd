#pragma once

#include <chrono>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "ShellScript.h"

namespace eng {
class Node;
}
class StepReporter;

// An until command under way: the class it waits for as the running scene, as the current
// activity or as a visible node on the running scene (or for no such node any more), and its
// bound, which has passed only once its seconds have
// gone by both in game frames and on the wall clock.
class ShellAwait {
public:
    ShellAwait(const ShellScript::Command& command, unsigned long frame);

    bool holds(const StepReporter& steps);
    bool hasExpired(unsigned long frame) const;
    // "node ZRBattleEndLayer", as the script names it.
    std::string describe() const;

private:
    bool isOnStage(const eng::Node& node);
    const std::string& nameOf(const std::type_info& type);

    ShellScript::Awaited awaited_;
    std::string className_;
    double seconds_;
    unsigned long startFrame_;
    std::chrono::steady_clock::time_point startTime_;
    // Demangled class names, so a walk of a big scene does not demangle each node again.
    std::unordered_map<std::type_index, std::string> names_;
};
