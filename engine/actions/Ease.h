#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RetainPtr.h"

namespace eng {

// Runs an interval action over the same time with its progress reshaped by a curve that
// starts at 0 and ends at exactly 1. Curves may overshoot in between.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

    ActionInterval* getInnerAction() const { return inner_.get(); }
    // The curve: eased progress for linear progress.
    virtual float ease(float progress) const = 0;

protected:
    explicit ActionEase(ActionInterval* action);

private:
    RetainPtr<ActionInterval> inner_;
};

// Overshoots the end by about a tenth and settles back onto it.
class EaseBackOut : public ActionEase {
public:
    // Null when the action is null (logged).
    static EaseBackOut* create(ActionInterval* action);

    float ease(float progress) const override;
    EaseBackOut* clone() const override;

private:
    using ActionEase::ActionEase;
};

// Reaches the end early and bounces on it three times, each bounce lower.
class EaseBounceOut : public ActionEase {
public:
    // Null when the action is null (logged).
    static EaseBounceOut* create(ActionInterval* action);

    float ease(float progress) const override;
    EaseBounceOut* clone() const override;

private:
    using ActionEase::ActionEase;
};

} // namespace eng
