/*
 * Plays an optional action on a node and then makes one call, all as a single action. Both step()
 * and update() end in updateStage(), which starts the action late, feeds it its progress, finishes
 * it and calls. Three flags record how far the stage has come, and startWithTarget() resets them
 * so it can run again.
 */
#include "Weapon/Bullet/ZRBulletStep.h"

#include <algorithm>

#include "engine/base/Log.h"

ZRBulletStep::ZRBulletStep(eng::FiniteTimeAction* action, eng::Object* callTarget, eng::CallSelector call)
    : ActionInterval(action ? action->getDuration() : 0.0f), action_(action), callTarget_(callTarget), call_(call)
{
}

ZRBulletStep* ZRBulletStep::create(eng::FiniteTimeAction* action, eng::Object* callTarget, eng::CallSelector call)
{
    if (!callTarget || !call) {
        eng::logError("ZRBulletStep: no call to make after the action");
        return nullptr;
    }
    auto* step = new ZRBulletStep(action, callTarget, call);
    step->autorelease();
    return step;
}

void ZRBulletStep::startWithTarget(eng::Node* target)
{
    ActionInterval::startWithTarget(target);
    actionStarted_ = false;
    // Without an action its part counts as over, so the first update goes straight to the call.
    actionEnded_ = !action_;
    called_ = false;
}

void ZRBulletStep::stop()
{
    if (actionStarted_ && !actionEnded_)
        action_->stop();
    actionEnded_ = true;
    // A stage stopped early must not make its call afterwards.
    called_ = true;
    ActionInterval::stop();
}

// The action runs at the stage's own progress until the step within the tolerance of its
// end, which ends it; the call follows at once. A call or an action that stops the node's
// actions ends the step there.
inline void ZRBulletStep::updateStage(float progress)
{
    if (!actionEnded_) {
        if (!actionStarted_) {
            action_->startWithTarget(target_);
            actionStarted_ = true;
        }
        const double time = static_cast<double>(progress) * duration_;
        const double length = action_->getDuration();
        if (partRunsAt(progress, time, length, length)) {
            action_->update(static_cast<float>(std::max(0.0, time / length)));
            return;
        }
        action_->update(1);
        if (!target_)
            return;
        actionEnded_ = true;
        // Marked as ended first, so that a later stop() does not stop the action twice.
        action_->stop();
    }
    if (called_)
        return;
    // Set before the call because the called method may stop the node's actions and so re-enter
    // stop().
    called_ = true;
    (callTarget_.get()->*call_)();
}

void ZRBulletStep::update(float progress)
{
    updateStage(progress);
}

bool ZRBulletStep::step(float dt)
{
    const Advance next = advance(dt);
    updateStage(next.progress);
    return next.done;
}

ZRBulletStep* ZRBulletStep::clone() const
{
    return create(action_ ? action_->clone() : nullptr, callTarget_.get(), call_);
}
