#pragma once

#include <functional>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Interpolation.h"
#include "engine/base/Geometry.h"
#include "engine/base/RetainPtr.h"

namespace eng {

// Moves the target through a list of points, one leg after another, exactly as a Sequence of
// a MoveTo per leg would: same times, same progress, same ends. A leg may be a single hop
// instead (as a JumpTo of one jump). Before each leg a member of a listener may be called
// with the leg's end, and after the last one a function: the places a Sequence would hold
// calls. One action instead of a sequence of small ones, because a walk makes one per path.
class PathMove final : public ActionInterval {
public:
    struct Leg {
        Point end;
        float duration = 0;
        float hopHeight = 0;  // above 0: the leg is one hop of that height
    };
    using LegSelector = void (Object::*)(const Point& legEnd);

    // The listener (retained) and its member are optional, as is the function at the end.
    static PathMove* create(std::vector<Leg> legs, Object* listener, LegSelector onLeg,
                            std::function<void()> onEnd);

    void startWithTarget(Node* target) override;
    // A walk steps its path every frame: the update is made here, without a second virtual call.
    bool step(float dt) override;
    void update(float progress) override;
    PathMove* clone() const override;

private:
    // Times from the start of the path, in double as a step uses them: the leg's start is the
    // value every step would compute from its duration and end, kept so that a step only reads
    // it. The leg's length is its duration, exact in double.
    struct Span {
        Leg leg;
        double start = 0;
        double end = 0;

        double length() const { return leg.duration; }
    };

    PathMove(std::vector<Span> spans, float duration, Object* listener, LegSelector onLeg,
             std::function<void()> onEnd);

    // The update, written once for step() and update() and inlined into step(), which a walk
    // runs every frame.
    void moveTo(float progress);
    // Moves along the leg when the step falls within it; false when the step ends it.
    bool moveWithin(const Span& span, float progress, double time);
    // Ends legs until one holds the step, starting each; calls the end function after the last.
    void followLegs(float progress, double time);
    // Captures the leg's start after its call; false when the call stopped this action.
    bool startLeg(const Span& span);
    void moveAlong(const Leg& leg, float progress);
    void hopAlong(const Leg& leg, float progress);

    // What a step reads comes first, next to the base's times, so that a walk's step touches
    // as few lines of memory as it can; the path itself is read only as legs start.
    // The current leg, copied from spans_ as it starts: spans_ never changes after the path is made.
    Span leg_;
    // The straight line of the leg under way, from start_ to its end, set when it starts.
    FixedLerp alongX_;
    FixedLerp alongY_;
    bool started_ = false;     // leg_ holds the current leg
    bool landed_ = false;      // the current hop has reached its end
    bool ended_ = false;       // the end function was called
    Point start_;
    std::size_t current_ = 0;  // spans_.size() once the last leg is done
    std::vector<Span> spans_;
    RetainPtr<Object> listener_;
    LegSelector onLeg_;
    std::function<void()> onEnd_;
};

} // namespace eng
