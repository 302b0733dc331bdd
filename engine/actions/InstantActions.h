#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Geometry.h"

namespace eng {

// Makes the target visible; its reverse is Hide.
class Show : public ActionInstant {
public:
    static Show* create();

    void update(float progress) override;
    Show* clone() const override;
    FiniteTimeAction* reverse() const override;

private:
    Show() = default;
};

// Makes the target invisible; its reverse is Show.
class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float progress) override;
    Hide* clone() const override;
    FiniteTimeAction* reverse() const override;

private:
    Hide() = default;
};

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Point& position);

    void update(float progress) override;
    Place* clone() const override;

private:
    explicit Place(const Point& position) : position_(position) {}

    Point position_;
};

// Takes the target out of its parent with clean-up, which stops its actions; the action
// manager keeps the node alive until the running step is over.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();

    void update(float progress) override;
    RemoveSelf* clone() const override;

private:
    RemoveSelf() = default;
};

} // namespace eng
