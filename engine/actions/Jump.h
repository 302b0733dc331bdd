#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace eng {

// Moves the target by an offset in a number of parabolic hops of a given height; every hop
// takes the same time and the target lands exactly on the offset.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Point& delta, float height, unsigned jumps);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

private:
    JumpBy(float duration, const Point& delta, float height, unsigned jumps);

    Point delta_;
    float height_;
    unsigned jumps_;
    Point start_;
};

// Hops to a fixed position, as JumpBy does by an offset.
class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, const Point& position, float height, unsigned jumps);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    JumpTo* clone() const override;

private:
    JumpTo(float duration, const Point& position, float height, unsigned jumps);

    Point end_;
    float height_;
    unsigned jumps_;
    Point start_;
};

} // namespace eng
