#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace eng {

// Moves the target in a straight line to a fixed position.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    MoveTo* clone() const override;

private:
    MoveTo(float duration, const Point& position);

    Point end_;
    Point start_;
};

// Moves the target in a straight line by an offset from where it stands when it starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

private:
    MoveBy(float duration, const Point& delta);

    Point delta_;
    Point start_;
};

} // namespace eng
