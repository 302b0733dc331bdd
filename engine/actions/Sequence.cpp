/*
 * Plays a list of steps in order by mapping the sequence's progress to seconds and finding the
 * step that covers that moment. create checks and retains the steps, and the constructor notes
 * where each one ends. startWithTarget only rewinds: update starts a step when it is reached,
 * finishes and stops it when time has passed its end, then goes on to the next in the same call.
 * current_ and currentStarted_ carry this place from frame to frame, and stop relies on them.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

Sequence::Sequence(std::vector<Step> steps, float duration) : ActionInterval(duration), steps_(std::move(steps))
{
    // Each end is the running sum of the durations: steps of 1 s and 3 s get the ends 1 and 4.
    double end = 0;
    for (Step& step : steps_) {
        end += step.action->getDuration();
        step.end = end;
    }
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& steps)
{
    if (steps.empty()) {
        logError("a sequence needs at least one step");
        return nullptr;
    }
    std::vector<Step> kept;
    kept.reserve(steps.size());
    float duration = 0;
    for (FiniteTimeAction* step : steps) {
        if (!step) {
            logError("a sequence step is null; no sequence is made");
            return nullptr;
        }
        kept.push_back({RetainPtr<FiniteTimeAction>(step)});
        duration += step->getDuration();
    }
    auto* sequence = new Sequence(std::move(kept), duration);
    sequence->autorelease();
    return sequence;
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    // Only the current step can be started and not yet stopped: update stopped the earlier ones,
    // and later ones have not begun. After the last step current_ equals the size, hence the
    // bounds check.
    if (currentStarted_ && current_ < steps_.size())
        steps_[current_].action->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float progress)
{
    // With steps of 1 s and 3 s, progress 0.5 is time 2: the first step is finished, and the
    // second gets (2 - 1) / 3, about 0.33.
    const double time = static_cast<double>(progress) * duration_;
    while (current_ < steps_.size()) {
        FiniteTimeAction* step = steps_[current_].action.get();
        if (!currentStarted_) {
            step->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double stepDuration = step->getDuration();
        const double stepEnd = steps_[current_].end;
        if (partRunsAt(progress, time, stepDuration, stepEnd)) {
            // An easing may swing back before the step began; the step then waits at its start.
            const double local = std::max(0.0, (time - (stepEnd - stepDuration)) / stepDuration);
            step->update(static_cast<float>(local));
            return;
        }
        step->update(1);
        if (!target_)
            return;  // the step stopped this sequence (a call that stopped the node's actions)
        // Reached only while the target is still set; otherwise stop() has already ended this
        // step, and a second stop here would repeat it.
        step->stop();
        ++current_;
        currentStarted_ = false;
    }
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const Step& step : steps_)
        copies.push_back(step.action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reverses;
    // Steps A, B, C become the reverses of C, B, A. One step without a reverse makes the whole
    // result null, never a shorter sequence.
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
        FiniteTimeAction* reversed = step->action->reverse();
        if (!reversed) {
            logError("a sequence step has no reverse, so the sequence has none");
            return nullptr;
        }
        reverses.push_back(reversed);
    }
    return create(reverses);
}

} // namespace eng
