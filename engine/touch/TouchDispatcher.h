#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RetainPtr.h"

namespace eng {

class Object;
class StandardTouchDelegate;
class TargetedTouchDelegate;
class Touch;

// Hands the fingers on the screen to the registered delegates.
//
// Targeted delegates are asked in order of priority, lowest number first; among equal
// priorities the one registered last is asked first. A delegate that claims a touch in
// touchBegan gets that touch's moves, end and cancellation; a claimed touch of a swallowing
// delegate is hidden from every delegate after it, in every phase, even if the claimer is gone
// by then. Standard delegates then get, as one set, the touches of the phase that were not
// swallowed. Visibility is not looked at, and the director's pause does not stop dispatch.
//
// Delegates are objects and are retained while registered. Registrations and removals made
// while a touch is being dispatched take effect once that dispatch is over, so a delegate that
// removes itself in touchBegan still claims (and swallows) that touch.
class TouchDispatcher {
public:
    enum class Kind { Targeted, Standard };

    struct Registration {
        Kind kind;
        int priority;
        bool swallowsTouches;
    };

    // One answer to touchBegan, kept while tracing is on.
    struct ClaimRecord {
        int touchId;
        unsigned long delegateId;  // the delegate's objectId()
        bool claimed;
        bool swallowed;
        bool operator==(const ClaimRecord& other) const = default;
    };

    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // A delegate that is not an eng::Object, or that already has a registration of the same
    // kind, is refused with an error.
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    // Drops every registration of the object; its claimed touches no longer reach it.
    void removeDelegate(Object* delegate);
    void removeAllDelegates();
    // The object's registration of the given kind as it stands now (changes waiting for the end
    // of a dispatch not included); null when it has none.
    const Registration* findRegistration(const Object* delegate, Kind kind) const;

    // Injection by the shell and by tests: one entry per finger, ids[i] at points[i] in design
    // space. Unknown ids in later phases, ids already down at began and lists of unequal
    // length are refused with an error.
    void touchesBegan(const std::vector<int>& ids, const std::vector<Point>& points);
    void touchesMoved(const std::vector<int>& ids, const std::vector<Point>& points);
    void touchesEnded(const std::vector<int>& ids, const std::vector<Point>& points);
    void touchesCancelled(const std::vector<int>& ids, const std::vector<Point>& points);
    std::size_t activeTouchCount() const { return activeTouches_.size(); }

    // Records every touchBegan answer while enabled; for tests and debugging.
    void setTraceEnabled(bool enabled) { tracing_ = enabled; }
    const std::vector<ClaimRecord>& claimTrace() const { return trace_; }
    void clearClaimTrace() { trace_.clear(); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };

    struct Handler {
        RetainPtr<Object> object;
        TargetedTouchDelegate* targeted = nullptr;
        StandardTouchDelegate* standard = nullptr;
        Registration registration{Kind::Targeted, 0, false};
        std::vector<int> claimedTouchIds;

        bool hasClaimed(int touchId) const;
        void dropClaim(int touchId);
    };

    struct PendingChange {
        bool add;
        Handler handler;         // for an add
        Object* object;          // for a removal; null removes everyone
    };

    struct ActiveTouch {
        RetainPtr<Touch> touch;
        bool swallowed = false;  // taken by a swallowing delegate at began
    };

    void addHandler(Handler handler);
    void insertHandler(Handler handler);
    void removeHandlers(Object* object);
    void applyPendingChanges();
    std::vector<Handler>& listFor(Kind kind);

    void dispatch(Phase phase, const std::vector<int>& ids, const std::vector<Point>& points);
    std::vector<RetainPtr<Touch>> collectTouches(Phase phase, const std::vector<int>& ids,
                                                 const std::vector<Point>& points);
    void dispatchBeganToTargeted(std::vector<Touch*>& remaining);
    void dispatchLaterToTargeted(Phase phase, std::vector<Touch*>& remaining);
    void dispatchToStandard(Phase phase, const std::vector<Touch*>& remaining);
    void forgetTouches(const std::vector<RetainPtr<Touch>>& touches);

    std::vector<Handler> targeted_;  // in asking order
    std::vector<Handler> standard_;  // in asking order
    std::vector<PendingChange> pending_;
    int dispatchDepth_ = 0;
    std::map<int, ActiveTouch> activeTouches_;
    bool tracing_ = false;
    std::vector<ClaimRecord> trace_;
};

} // namespace eng
