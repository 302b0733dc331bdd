#include "Role/ZRRoleAttackAction.h"

#include <algorithm>

#include "Role/ZRRole.h"
#include "engine/base/Log.h"
#include "engine/sprites/Animate.h"

namespace {

// A delay action takes a delay that is not a valid duration as none.
float validDelay(float delay)
{
    if (delay >= 0)
        return delay;
    eng::logError("ZRRoleAttackAction: shoot delay %f is not valid; it fires at once", static_cast<double>(delay));
    return 0;
}

// The spawn's duration: the longest of its parts.
float longestOf(float delay, const eng::Animate* animate)
{
    return animate ? std::max(delay, animate->getDuration()) : delay;
}

} // namespace

ZRRoleAttackAction::ZRRoleAttackAction(ZRRole* role, float shootDelay, eng::Animate* animate)
    : ActionInterval(longestOf(shootDelay, animate)), role_(role), shootDelay_(shootDelay), animate_(animate)
{
}

ZRRoleAttackAction* ZRRoleAttackAction::create(ZRRole* role, float shootDelay, eng::Animation* animation)
{
    if (!role) {
        eng::logError("ZRRoleAttackAction: no unit to fire");
        return nullptr;
    }
    auto* action = new ZRRoleAttackAction(role, validDelay(shootDelay), animation ? eng::Animate::create(animation) : nullptr);
    action->autorelease();
    return action;
}

void ZRRoleAttackAction::startWithTarget(eng::Node* target)
{
    ActionInterval::startWithTarget(target);
    firingDone_ = false;
    animationEnded_ = !animate_;
    if (animate_)
        animate_->startWithTarget(target);
}

void ZRRoleAttackAction::stop()
{
    if (!animationEnded_)
        animate_->stop();
    firingDone_ = true;
    animationEnded_ = true;
    ActionInterval::stop();
}

// Whether the waiting and firing part fires at a step of the attack. The delay's end fires it.
// Within the delay it is the sequence of the delay and the call, stepped at the delay's own
// progress (a float): the call comes once that progress is within the tolerance of the end.
inline bool ZRRoleAttackAction::firesAt(float progress, double time, double delay)
{
    if (!partRunsAt(progress, time, delay, delay))
        return true;
    const auto own = static_cast<float>(std::max(0.0, time / delay));
    return !partRunsAt(own, static_cast<double>(own) * delay, delay, delay);
}

// Each part steps as a spawn steps it: at the spawn's time over the part's own duration, and
// at its end once within the tolerance of it. A call that stops the node's actions ends the
// step at once.
inline void ZRRoleAttackAction::updateParts(float progress)
{
    const double time = static_cast<double>(progress) * duration_;
    if (!firingDone_ && firesAt(progress, time, shootDelay_)) {
        firingDone_ = true;
        role_->doAttackNow();
        if (!target_)
            return;
    }
    if (animationEnded_)
        return;
    const double length = animate_->getDuration();
    if (partRunsAt(progress, time, length, length)) {
        animate_->update(static_cast<float>(std::max(0.0, time / length)));
    } else {
        animationEnded_ = true;
        animate_->update(1);
        if (target_)
            animate_->stop();
    }
}

void ZRRoleAttackAction::update(float progress)
{
    updateParts(progress);
}

bool ZRRoleAttackAction::step(float dt)
{
    const Advance next = advance(dt);
    updateParts(next.progress);
    return next.done;
}

ZRRoleAttackAction* ZRRoleAttackAction::clone() const
{
    auto* action = new ZRRoleAttackAction(role_.get(), shootDelay_, animate_ ? animate_->clone() : nullptr);
    action->autorelease();
    return action;
}
