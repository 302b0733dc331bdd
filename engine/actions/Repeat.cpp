/*
 * Runs an inner action pass after pass, a set number of times or until stopped. A pass is a start,
 * some updates, an update at 1 and a stop, in that order. An update may run a call that stops the
 * repeat itself, which clears target_, so that is checked before going on to the next pass.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

// Zero times gives a zero duration, and update() then never starts the action.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times)
{
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    // Checked before construction, since the constructor reads the action's duration.
    if (!action) {
        logError("a repeat needs an action");
        return nullptr;
    }
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    passesDone_ = 0;
    innerStarted_ = false;
}

void Repeat::stop()
{
    // The action is stopped only while a pass is under way; between passes it has already had its
    // stop.
    if (innerStarted_)
        inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float progress)
{
    const double passDuration = inner_->getDuration();
    const double time = static_cast<double>(progress) * duration_;
    // With 3 passes of 2 seconds, progress 0.75 is time 4.5: the first two passes are finished if
    // they were not yet, and the third is updated at (4.5 - 4) / 2 = 0.25.
    while (passesDone_ < times_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        const double passStart = passDuration * passesDone_;
        if (partRunsAt(progress, time, passDuration, passStart + passDuration)) {
            // An easing may swing back before this pass began; finished passes are not reopened,
            // so the action waits at 0.
            inner_->update(static_cast<float>(std::max(0.0, (time - passStart) / passDuration)));
            return;
        }
        inner_->update(1);
        if (!target_)
            return;  // the pass stopped this repeat (a call that stopped the node's actions)
        inner_->stop();
        ++passesDone_;
        innerStarted_ = false;
    }
}

Repeat* Repeat::clone() const
{
    // The action is cloned too, because it holds the state of its running pass, which two repeats
    // cannot share.
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* reversed = inner_->reverse();
    if (!reversed) {
        logError("the repeated action has no reverse, so the repeat has none");
        return nullptr;
    }
    return create(reversed, times_);
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : passDuration_(action->getDuration()), inner_(action) {}

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    if (!action) {
        logError("a repeat-forever needs an action");
        return nullptr;
    }
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0;
    startPass();
}

void RepeatForever::stop()
{
    inner_->stop();
    Action::stop();
}

inline void RepeatForever::updatePass()
{
    // Never negative: the elapsed time within a pass starts at 0 and only grows.
    const float progress = static_cast<float>(elapsed_ / passDuration_);
    // Below the bound the action has said an update would change nothing, so the call is saved.
    if (progress < innerQuietUntil_)
        return;
    inner_->update(progress);
    innerQuietUntil_ = inner_->quietUntil();
}

bool RepeatForever::step(float dt)
{
    // Without a duration there is no progress to divide out, so a step is one whole pass.
    if (passDuration_ <= 0) {
        finishPass();
        return false;
    }
    elapsed_ += std::max(dt, 0.0f);
    if (passEnds())
        finishPassesThenUpdate();
    else
        updatePass();
    return false;
}

void RepeatForever::finishPassesThenUpdate()
{
    do {
        // The remainder carries over so that passes keep time: 5 seconds into passes of 2 finish
        // two and update the next at 0.5. The tolerance can end a pass slightly early, hence the
        // floor at 0.
        elapsed_ = std::max(0.0, elapsed_ - passDuration_);
        if (!finishPass())
            return;
    } while (passEnds());
    updatePass();
}

bool RepeatForever::finishPass()
{
    inner_->update(1);
    if (!target_)
        return false;  // the pass stopped this repeat (a call that stopped the node's actions)
    inner_->stop();
    startPass();
    return true;
}

void RepeatForever::startPass()
{
    // Restarting captures new start values, so a repeated MoveBy goes on from where the last pass
    // ended.
    inner_->startWithTarget(target_);
    innerQuietUntil_ = inner_->quietUntil();
}

RepeatForever* RepeatForever::clone() const
{
    return create(inner_->clone());
}

} // namespace eng
