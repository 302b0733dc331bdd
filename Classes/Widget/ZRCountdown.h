#pragma once

#include <string>

#include "engine/base/Selectors.h"

namespace eng {
class Node;
class Object;
}

// The count shared by the countdown labels: whole seconds left, how many units the text may
// hold, the tick interval, the label's tick timer and the completion. The label only shows
// the text; this decides when it ticks and what the text reads.
class ZRCountdown {
public:
    // `nothingLeftText` is what the label reads at zero ("0秒" or "无"). `owner` is the label
    // that runs `tick` on its timer; it owns this count, so it is not retained. A count made
    // without an owner only converts texts and must not be started.
    ZRCountdown(const char* nothingLeftText, eng::Node* owner, eng::ScheduleSelector tick);

    // The time text of a count: at most `length` non-zero units, largest first.
    std::string convertSecond(int seconds, int length) const;
    // The tick interval for a count: as coarse as the smallest unit the text shows.
    static int calculateDelta(int seconds, int length);

    // Sets the count and the interval that fits it, and (re)starts the owner's tick at it.
    void start(int seconds);
    // Ends the tick and the count without the completion.
    void stop();
    // Takes the whole seconds of dt off the count; it never goes below zero, so a long
    // stall of the main thread ends the count instead of showing a negative time.
    void subtract(float dt);
    bool isFinished() const { return remaining_ <= 0; }
    // Closes a tick once the label shows the new text: at zero the tick ends and the
    // completion is called; otherwise the tick narrows when the text shows smaller units.
    void finishTick();
    // The text of the current count.
    std::string text() const { return convertSecond(remaining_, length_); }
    // The prefix, when set, goes directly before any text the label shows.
    std::string withPrefix(const std::string& text) const { return prefix_ + text; }

    int getRemaining() const { return remaining_; }
    int getInterval() const { return interval_; }
    int getLength() const { return length_; }
    void setLength(int length) { length_ = length; }
    const std::string& getPrefix() const { return prefix_; }
    void setPrefix(const std::string& prefix) { prefix_ = prefix; }
    // The target is not retained: its owner outlives the count or stops it.
    void setCompleteSelector(eng::Object* target, eng::CallSelector selector);

private:
    // Takes a finer interval when the count has come down to smaller units; true when the
    // interval changed. The interval never grows during a count.
    bool shrinkInterval();
    // Calls the completion, when one is set.
    void complete() const;

    const char* nothingLeftText_;
    eng::Node* owner_;
    eng::ScheduleSelector tick_;
    std::string prefix_;
    int length_ = 2;
    int remaining_ = 0;
    int interval_ = 1;
    eng::Object* completeTarget_ = nullptr;
    eng::CallSelector completeSelector_ = nullptr;
};
