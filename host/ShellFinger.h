#pragma once

#include <functional>

#include "ShellScript.h"
#include "engine/base/Geometry.h"

// The scripted finger both shells play: a tap, drag or hold goes down at once, then moves on
// a frame at a time and lifts at its last frame. Each press takes the next touch id from 1.
class ShellFinger {
public:
    enum class Phase { Began, Moved, Ended };
    // Hands one touch (at a frame pixel) to the game.
    using Touch = std::function<void(Phase phase, int id, const eng::Point& framePoint)>;

    explicit ShellFinger(Touch touch);

    // Puts the finger down for a tap, drag or hold command; false, doing nothing, for any other.
    bool press(const ShellScript::Command& command);
    // One frame of a pressed finger.
    void move();
    bool isDown() const { return down_; }

    // The frames a span of seconds lasts at 60 a second, rounded up.
    static long framesFor(double seconds);

private:
    static constexpr int DragFrames = 10;

    void putDown(const eng::Point& from, const eng::Point& to, int frames);

    Touch touch_;
    bool down_ = false;
    int id_ = 0;
    int nextId_ = 1;
    eng::Point from_;
    eng::Point to_;
    int framesLeft_ = 0;
    int framesTotal_ = 0;
};
