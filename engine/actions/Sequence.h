#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RetainPtr.h"

namespace eng {

// Runs steps one after another; its duration is the sum of theirs. A step starts (and
// captures its start values) when the one before it has ended. However far one frame
// reaches, every step it passes is run to its end, in order, and every instant step fires
// exactly once per pass.
class Sequence : public ActionInterval {
public:
    // Null when the list is empty or holds a null step (logged).
    static Sequence* create(const std::vector<FiniteTimeAction*>& steps);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Sequence* clone() const override;
    // The reverses of the steps in the opposite order; null when a step has none.
    Sequence* reverse() const override;

private:
    struct Step {
        RetainPtr<FiniteTimeAction> action;
        double end = 0;  // when the step ends, from the start of the sequence
    };

    Sequence(std::vector<Step> steps, float duration);

    // One vector for the steps and their ends: a walk builds a sequence per path.
    std::vector<Step> steps_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace eng
