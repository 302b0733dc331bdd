#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Base of actions without duration: the first step runs update(1) once and the action is
// done. Containers call update(1) themselves, once per pass.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    bool step(float dt) override;
    ActionInstant* clone() const override = 0;
    // Applies the effect at this point of the action.
    void update(float progress) override = 0;

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

} // namespace eng
