#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RetainPtr.h"

namespace eng {
class Animate;
class Animation;
}

class ZRRole;

// One attack of a unit: the attack animation plays while, after the shoot delay, the unit's
// weapon fires (ZRRole::doAttackNow), exactly as a Spawn of a Sequence of a DelayTime and a
// CallFunc with an Animate would, frame by frame. One action instead of five, because every
// troop plays one per attack and each is stepped every frame it runs.
class ZRRoleAttackAction : public eng::ActionInterval {
public:
    // The animation may be null: then the action only waits and fires. The role is retained.
    static ZRRoleAttackAction* create(ZRRole* role, float shootDelay, eng::Animation* animation);

    void startWithTarget(eng::Node* target) override;
    void stop() override;
    // An attack steps every frame it runs: the update is made here, without a second virtual call.
    bool step(float dt) override;
    void update(float progress) override;
    ZRRoleAttackAction* clone() const override;

private:
    ZRRoleAttackAction(ZRRole* role, float shootDelay, eng::Animate* animate);

    // What update() does; step() makes it without a call of its own.
    void updateParts(float progress);
    // Whether the waiting and firing part fires at a step of the attack.
    static bool firesAt(float progress, double time, double delay);

    eng::RetainPtr<ZRRole> role_;
    float shootDelay_;
    eng::RetainPtr<eng::Animate> animate_;
    // The part fires once and then has nothing left to do; a stop ends it unfired.
    bool firingDone_ = false;
    bool animationEnded_ = false;
};
