/*
 * Turns one scripted command into a touch spread over frames. A press reports Began at once and
 * sets a frame count; each later move counts one frame down and reports Ended on the last.
 */
#include "ShellFinger.h"

#include <algorithm>
#include <cmath>
#include <utility>

ShellFinger::ShellFinger(Touch touch) : touch_(std::move(touch))
{
}

bool ShellFinger::press(const ShellScript::Command& command)
{
    switch (command.kind) {
    case ShellScript::Kind::Tap:
        putDown(command.from, command.from, 1);
        return true;
    case ShellScript::Kind::Drag:
        putDown(command.from, command.to, DragFrames);
        return true;
    case ShellScript::Kind::Hold:
        // Zero seconds make zero frames; at least one is kept so the next move lifts the finger.
        putDown(command.from, command.from, static_cast<int>(std::max(1L, framesFor(command.seconds))));
        return true;
    default:
        return false;
    }
}

void ShellFinger::putDown(const eng::Point& from, const eng::Point& to, int frames)
{
    down_ = true;
    id_ = nextId_++;
    from_ = from;
    to_ = to;
    framesLeft_ = frames;
    framesTotal_ = frames;
    touch_(Phase::Began, id_, from);
}

void ShellFinger::move()
{
    if (!down_)
        return;
    --framesLeft_;
    // A 10-frame drag is at 0.1 of its way after the first move and exactly at its end after the
    // tenth.
    const float done = 1 - static_cast<float>(framesLeft_) / framesTotal_;
    const eng::Point at = from_ + (to_ - from_) * done;
    if (!(to_ == from_))
        touch_(Phase::Moved, id_, at);
    if (framesLeft_ <= 0) {
        touch_(Phase::Ended, id_, at);
        down_ = false;
    }
}

long ShellFinger::framesFor(double seconds)
{
    return static_cast<long>(std::ceil(seconds * 60 - 1e-9));
}
