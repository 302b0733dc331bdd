/*
 * Runs several actions side by side on one target, giving each its own progress from the spawn's
 * shared time. startWithTarget starts every part at once, update advances those not yet finished,
 * and stop ends the rest. The finished flag in each part links the three: a part that is done gets
 * no more updates or stops until the next start clears the flag.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

namespace eng {

Spawn::Spawn(std::vector<Part> parts, float duration) : ActionInterval(duration), parts_(std::move(parts)) {}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    if (actions.empty()) {
        logError("a spawn needs at least one action");
        return nullptr;
    }
    std::vector<Part> kept;
    kept.reserve(actions.size());
    float duration = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            logError("a spawn action is null; no spawn is made");
            return nullptr;
        }
        kept.push_back({RetainPtr<FiniteTimeAction>(action)});
        // The longest action sets the length: 1 s and 3 s give a spawn of 3 s.
        duration = std::max(duration, action->getDuration());
    }
    auto* spawn = new Spawn(std::move(kept), duration);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (Part& part : parts_) {
        part.finished = false;
        part.action->startWithTarget(target);
    }
}

void Spawn::stop()
{
    // Parts that reached their end have been dealt with in update, so only the unfinished ones are
    // stopped. Setting the flag on all of them keeps a repeated stop from reaching an action
    // twice.
    for (Part& part : parts_) {
        if (!part.finished)
            part.action->stop();
        part.finished = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float progress)
{
    // Progress is turned into seconds because each action divides by its own duration. Halfway
    // through a 4 s spawn, time is 2: a 1 s action is past its end, while a 4 s action gets 0.5.
    const double time = static_cast<double>(progress) * duration_;
    for (Part& part : parts_) {
        // A finished action stays finished, even if an easing later takes the progress back below
        // its end.
        if (part.finished)
            continue;
        FiniteTimeAction* action = part.action.get();
        const double duration = action->getDuration();
        if (partRunsAt(progress, time, duration, duration)) {
            action->update(static_cast<float>(std::max(0.0, time / duration)));
        } else {
            part.finished = true;
            action->update(1);
            if (target_)
                action->stop();
        }
        if (!target_)
            return;  // an action stopped this spawn (a call that stopped the node's actions)
    }
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const Part& part : parts_)
        copies.push_back(part.action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reverses;
    for (const Part& part : parts_) {
        FiniteTimeAction* reversed = part.action->reverse();
        if (!reversed) {
            logError("a spawn action has no reverse, so the spawn has none");
            return nullptr;
        }
        // Mirrors the timing as well as the motion. In a 3 s spawn a 1 s action runs from 0 to 1;
        // its 1 s reverse waits 2 s and runs from 2 to 3. The longest needs no wait and is added
        // as it is.
        const float wait = duration_ - reversed->getDuration();
        if (wait > 0)
            reversed = Sequence::create({DelayTime::create(wait), reversed});
        reverses.push_back(reversed);
    }
    return create(reverses);
}

} // namespace eng
