#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Turns the target to an angle in degrees (clockwise positive) the shorter way round. The
// node ends on the angle equal to the destination modulo 360 that lies nearest its start,
// so it never jumps: from 350 to 10 it turns 20 degrees and ends at 370.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateTo* clone() const override;

private:
    RotateTo(float duration, float angle);

    float angle_;
    float start_ = 0;
    float end_ = 0;
};

// Turns the target by an angle in degrees from where it stands when it starts.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float angle);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    RotateBy(float duration, float angle);

    float angle_;
    float start_ = 0;
};

} // namespace eng
