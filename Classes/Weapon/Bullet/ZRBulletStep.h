#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Selectors.h"

// A stage of a shot, its flight or its hit: one action, then a call to the bullet, exactly as
// a Sequence of the action and a CallFunc would step them, frame by frame. One action instead
// of three, because every shot runs two stages. Without an action the call comes on the first
// step, as after a DelayTime of nothing. The called object is retained until the stage goes.
class ZRBulletStep : public eng::ActionInterval {
public:
    static ZRBulletStep* create(eng::FiniteTimeAction* action, eng::Object* callTarget, eng::CallSelector call);

    void startWithTarget(eng::Node* target) override;
    void stop() override;
    // A stage steps every frame of a shot: the update is made here, without a second virtual call.
    bool step(float dt) override;
    void update(float progress) override;
    ZRBulletStep* clone() const override;

private:
    ZRBulletStep(eng::FiniteTimeAction* action, eng::Object* callTarget, eng::CallSelector call);
    // What update() does; step() makes it without a call of its own.
    void updateStage(float progress);

    eng::RetainPtr<eng::FiniteTimeAction> action_;
    eng::RetainPtr<eng::Object> callTarget_;
    eng::CallSelector call_;
    // As a sequence's first step, the action starts on the first update, not with the stage.
    bool actionStarted_ = false;
    bool actionEnded_ = false;
    bool called_ = false;
};
