#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

class ProgressTarget;

// Runs a progress target's percentage from what it shows when the action starts to a value.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    ProgressTo* clone() const override;

private:
    ProgressTo(float duration, float percentage);

    float end_;
    float start_ = 0;
    ProgressTarget* progressTarget_ = nullptr;
};

// Runs a progress target's percentage from one value to another.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

private:
    ProgressFromTo(float duration, float fromPercentage, float toPercentage);

    float from_;
    float to_;
    ProgressTarget* progressTarget_ = nullptr;
};

} // namespace eng
