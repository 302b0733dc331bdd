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
    void update(float progress) override;
    ZRRoleAttackAction* clone() const override;

private:
    ZRRoleAttackAction(ZRRole* role, float shootDelay, eng::Animate* animate);

    // The waiting and firing part at its own progress.
    void updateFiring(float progress);

    eng::RetainPtr<ZRRole> role_;
    float shootDelay_;
    eng::RetainPtr<eng::Animate> animate_;
    bool fired_ = false;
    bool firingEnded_ = false;
    bool animationEnded_ = false;
};
