#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RetainPtr.h"

namespace eng {

// Runs actions together, all starting at once; it lasts as long as the longest, and the
// shorter ones simply end early.
class Spawn : public ActionInterval {
public:
    // Null when the list is empty or holds a null action (logged).
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Spawn* clone() const override;
    // The reverses together, the shorter ones delayed so that all still end together; null
    // when an action has no reverse.
    Spawn* reverse() const override;

private:
    struct Part {
        RetainPtr<FiniteTimeAction> action;
        bool finished = false;
    };

    Spawn(std::vector<Part> parts, float duration);

    // One vector with the flag beside each action: a spawn is built per attack and per
    // wall jump, and stepped every frame.
    std::vector<Part> parts_;
};

} // namespace eng
