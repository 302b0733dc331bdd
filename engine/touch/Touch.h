#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace eng {

// One finger on the screen, from the moment it goes down until it is lifted or cancelled.
// Locations are in design space (the director's world space).
class Touch : public Object {
public:
    Touch(int id, const Point& location);

    // The platform's pointer id; unique among the fingers down at the same time.
    int getId() const { return id_; }
    const Point& getLocation() const { return location_; }
    // Where the finger was before its latest move; the start location until it moves.
    const Point& getPreviousLocation() const { return previousLocation_; }
    const Point& getStartLocation() const { return startLocation_; }
    // The latest move: location minus previous location.
    Point getDelta() const { return location_ - previousLocation_; }

    // Records a move of the finger.
    void moveTo(const Point& location);

private:
    int id_;
    Point startLocation_;
    Point previousLocation_;
    Point location_;
};

} // namespace eng
