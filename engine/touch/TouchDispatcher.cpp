/*
 * Routes finger events to two lists of retained delegates, kept in asking order. The four public
 * touch calls meet in dispatch, which turns ids into Touch objects, offers them to the targeted
 * list, takes out the swallowed ones and hands the remainder to the standard list. The map of
 * active touches carries a finger from its start to its end, while each targeted handler remembers
 * the ids it claimed. As long as the depth counter is above zero, list changes go to a queue that
 * the outermost dispatch applies as its last step.
 */
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDelegate.h"

namespace eng {

namespace {

// Indexed by a TouchDispatcher::Phase cast to int, so the names must stay in the order of that
// enum: Ended is 2 and gives "ended". The argument has to be 0 to 3.
const char* phaseName(int phase)
{
    static const char* const names[] = {"began", "moved", "ended", "cancelled"};
    return names[phase];
}

} // namespace

bool TouchDispatcher::Handler::hasClaimed(int touchId) const
{
    return std::find(claimedTouchIds.begin(), claimedTouchIds.end(), touchId) != claimedTouchIds.end();
}

void TouchDispatcher::Handler::dropClaim(int touchId)
{
    // Does nothing when the id is absent, which forgetTouches relies on: it calls this on every
    // targeted handler, claimer or not.
    claimedTouchIds.erase(std::remove(claimedTouchIds.begin(), claimedTouchIds.end(), touchId),
                          claimedTouchIds.end());
}

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() = default;

// --- Registration -------------------------------------------------------------------------

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches)
{
    // A cross-cast at run time, since the delegate interface does not derive from Object. A null
    // delegate also yields null and takes the error path.
    Object* object = dynamic_cast<Object*>(delegate);
    if (!object) {
        logError("TouchDispatcher: a targeted delegate must be an engine object");
        return;
    }
    Handler handler;
    handler.object.reset(object);
    // A plain pointer to the same object that handler.object retains, so it stays valid as long as
    // the handler does.
    handler.targeted = delegate;
    handler.registration = {Kind::Targeted, priority, swallowsTouches};
    addHandler(std::move(handler));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority)
{
    Object* object = dynamic_cast<Object*>(delegate);
    if (!object) {
        logError("TouchDispatcher: a standard delegate must be an engine object");
        return;
    }
    Handler handler;
    handler.object.reset(object);
    handler.standard = delegate;
    handler.registration = {Kind::Standard, priority, false};
    addHandler(std::move(handler));
}

void TouchDispatcher::addHandler(Handler handler)
{
    if (dispatchDepth_ > 0) {
        // Inserting now could move the handlers under the loop that is walking them. The queued
        // handler already holds its reference, and the check for duplicates runs when it is
        // applied.
        pending_.push_back({true, std::move(handler), nullptr});
        return;
    }
    insertHandler(std::move(handler));
}

void TouchDispatcher::insertHandler(Handler handler)
{
    std::vector<Handler>& list = listFor(handler.registration.kind);
    const Object* object = handler.object.get();
    // Looks at one list only, so the same object may be registered once as targeted and once as
    // standard.
    const bool known = std::any_of(list.begin(), list.end(),
                                   [object](const Handler& other) { return other.object == object; });
    if (known) {
        logError("TouchDispatcher: delegate %lu is already registered", object->objectId());
        return;
    }
    // Before the first of equal or greater priority: the newest of a priority is asked first.
    const int priority = handler.registration.priority;
    // With priorities -1, 0, 5 in the list, a new 0 goes to index 1, ahead of the old 0; a new 7
    // finds no match and goes to the end.
    const auto place = std::find_if(list.begin(), list.end(), [priority](const Handler& other) {
        return other.registration.priority >= priority;
    });
    list.insert(place, std::move(handler));
}

void TouchDispatcher::removeDelegate(Object* delegate)
{
    // This check also guards the queue, where a removal with a null object means everyone.
    if (!delegate)
        return;
    if (dispatchDepth_ > 0) {
        pending_.push_back({false, Handler(), delegate});
        return;
    }
    removeHandlers(delegate);
}

// Fingers that are down stay in activeTouches_ with their swallowed mark, so a standard delegate
// added afterwards still does not hear of a swallowed one.
void TouchDispatcher::removeAllDelegates()
{
    if (dispatchDepth_ > 0) {
        pending_.push_back({false, Handler(), nullptr});
        return;
    }
    // The handlers are released only once the lists are consistent again: a delegate's
    // destructor may come back to the dispatcher.
    std::vector<Handler> targeted;
    std::vector<Handler> standard;
    targeted.swap(targeted_);
    standard.swap(standard_);
}

void TouchDispatcher::removeHandlers(Object* object)
{
    std::vector<Handler> removed;
    for (std::vector<Handler>* list : {&targeted_, &standard_}) {
        const auto found = std::find_if(list->begin(), list->end(),
                                        [object](const Handler& handler) { return handler.object == object; });
        if (found == list->end())
            continue;
        // Moved out before the erase, so the reference outlives the change to the list. The claims
        // leave with the handler: an object registered again while its finger is down starts
        // without them.
        removed.push_back(std::move(*found));
        list->erase(found);
    }
    // Released here, after the lists are consistent, as a destructor may come back to us.
}

// Must run at depth 0. Above that, removeAllDelegates would queue itself again and the loop would
// not end.
void TouchDispatcher::applyPendingChanges()
{
    // Applying may release the last reference of a delegate, whose destructor could register
    // or remove others; those land in a fresh list that is applied in turn.
    while (!pending_.empty()) {
        std::vector<PendingChange> changes;
        changes.swap(pending_);
        // Order matters: removing and then adding an object in one dispatch leaves it registered
        // with the new values, while adding and then removing leaves it out.
        for (PendingChange& change : changes) {
            if (change.add)
                insertHandler(std::move(change.handler));
            else if (change.object)
                removeHandlers(change.object);
            else
                removeAllDelegates();
        }
    }
}

// The result points into the handler list, so use it before the next change to that list.
const TouchDispatcher::Registration* TouchDispatcher::findRegistration(const Object* delegate,
                                                                       Kind kind) const
{
    const std::vector<Handler>& list = kind == Kind::Targeted ? targeted_ : standard_;
    for (const Handler& handler : list) {
        if (handler.object == delegate)
            return &handler.registration;
    }
    return nullptr;
}

std::vector<TouchDispatcher::Handler>& TouchDispatcher::listFor(Kind kind)
{
    return kind == Kind::Targeted ? targeted_ : standard_;
}

// --- Dispatch -----------------------------------------------------------------------------

void TouchDispatcher::touchesBegan(const std::vector<int>& ids, const std::vector<Point>& points)
{
    dispatch(Phase::Began, ids, points);
}

void TouchDispatcher::touchesMoved(const std::vector<int>& ids, const std::vector<Point>& points)
{
    dispatch(Phase::Moved, ids, points);
}

void TouchDispatcher::touchesEnded(const std::vector<int>& ids, const std::vector<Point>& points)
{
    dispatch(Phase::Ended, ids, points);
}

void TouchDispatcher::touchesCancelled(const std::vector<int>& ids, const std::vector<Point>& points)
{
    dispatch(Phase::Cancelled, ids, points);
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<int>& ids,
                               const std::vector<Point>& points)
{
    if (ids.size() != points.size()) {
        logError("TouchDispatcher: touches %s with %zu ids but %zu points",
                 phaseName(static_cast<int>(phase)), ids.size(), points.size());
        return;
    }
    // Held here so that a touch stays alive even if a delegate ends it in a nested dispatch.
    const std::vector<RetainPtr<Touch>> batch = collectTouches(phase, ids, points);
    if (batch.empty())
        return;

    std::vector<Touch*> remaining;
    for (const RetainPtr<Touch>& touch : batch)
        remaining.push_back(touch.get());

    // A counter and not a flag, because a delegate may inject touches from its callback; the inner
    // dispatch must not apply changes while the outer one still walks the lists.
    ++dispatchDepth_;
    if (phase == Phase::Began)
        dispatchBeganToTargeted(remaining);
    else
        dispatchLaterToTargeted(phase, remaining);
    // A touch swallowed at its start stays hidden even when its claimer has gone since.
    std::erase_if(remaining, [this](const Touch* touch) {
        // Matters after began: once the claimer is removed, no handler holds the claim and
        // dispatchLaterToTargeted leaves the touch in the set, so the mark on the active touch has
        // to decide.
        const auto active = activeTouches_.find(touch->getId());
        return active != activeTouches_.end() && active->second.swallowed;
    });
    if (!remaining.empty())
        dispatchToStandard(phase, remaining);
    --dispatchDepth_;

    // Comes after both lists are served, because the claims and the swallowed mark decide who
    // hears of the end.
    if (phase == Phase::Ended || phase == Phase::Cancelled)
        forgetTouches(batch);
    if (dispatchDepth_ == 0)
        applyPendingChanges();
}

std::vector<RetainPtr<Touch>> TouchDispatcher::collectTouches(Phase phase, const std::vector<int>& ids,
                                                              const std::vector<Point>& points)
{
    std::vector<RetainPtr<Touch>> batch;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Looked up afresh for each entry, so a began with ids 4, 4 creates one touch and refuses
        // the second.
        const auto active = activeTouches_.find(ids[i]);
        if (phase == Phase::Began) {
            if (active != activeTouches_.end()) {
                logError("TouchDispatcher: touch %d began while already down", ids[i]);
                continue;
            }
            Touch* touch = new Touch(ids[i], points[i]);
            activeTouches_[ids[i]].touch.reset(touch);
            // Gives back the creating reference, after the map has taken its own.
            touch->release();
            batch.emplace_back(touch);
            continue;
        }
        if (active == activeTouches_.end()) {
            logError("TouchDispatcher: touch %d %s without having begun", ids[i],
                     phaseName(static_cast<int>(phase)));
            continue;
        }
        // The position changes before delegates hear of the phase, for an end or cancellation as
        // well as a move.
        active->second.touch->moveTo(points[i]);
        batch.push_back(active->second.touch);
    }
    return batch;
}

void TouchDispatcher::dispatchBeganToTargeted(std::vector<Touch*>& remaining)
{
    // Changes during the dispatch are deferred, so the list stays as it is while it is walked.
    for (Handler& handler : targeted_) {
        // One handler answers for all remaining touches before the next is asked. With fingers 1
        // and 2 down and the first handler swallowing 1, the second handler is asked about 2
        // alone.
        for (auto touch = remaining.begin(); touch != remaining.end();) {
            const int id = (*touch)->getId();
            const bool claimed = handler.targeted->touchBegan(*touch);
            // Swallowing takes effect only with a claim. A claim without it leaves the touch for
            // later handlers, so several can claim the same finger.
            const bool swallowed = claimed && handler.registration.swallowsTouches;
            if (tracing_)
                trace_.push_back({id, handler.object->objectId(), claimed, swallowed});
            if (claimed)
                handler.claimedTouchIds.push_back(id);
            if (swallowed) {
                activeTouches_[id].swallowed = true;
                touch = remaining.erase(touch);
            } else {
                ++touch;
            }
        }
        if (remaining.empty())
            return;
    }
}

void TouchDispatcher::dispatchLaterToTargeted(Phase phase, std::vector<Touch*>& remaining)
{
    for (Handler& handler : targeted_) {
        for (auto touch = remaining.begin(); touch != remaining.end();) {
            // A handler added while a finger is down has no claim on it and is passed over until a
            // new touch begins.
            if (!handler.hasClaimed((*touch)->getId())) {
                ++touch;
                continue;
            }
            if (phase == Phase::Moved)
                handler.targeted->touchMoved(*touch);
            else if (phase == Phase::Ended)
                handler.targeted->touchEnded(*touch);
            else
                handler.targeted->touchCancelled(*touch);
            if (handler.registration.swallowsTouches)
                touch = remaining.erase(touch);
            else
                ++touch;
        }
        if (remaining.empty())
            return;
    }
}

void TouchDispatcher::dispatchToStandard(Phase phase, const std::vector<Touch*>& remaining)
{
    // Standard delegates have no claims: each gets the same set, and one added in mid-touch
    // receives moves without having seen the start.
    for (Handler& handler : standard_) {
        switch (phase) {
        case Phase::Began:
            handler.standard->touchesBegan(remaining);
            break;
        case Phase::Moved:
            handler.standard->touchesMoved(remaining);
            break;
        case Phase::Ended:
            handler.standard->touchesEnded(remaining);
            break;
        case Phase::Cancelled:
            handler.standard->touchesCancelled(remaining);
            break;
        }
    }
}

void TouchDispatcher::forgetTouches(const std::vector<RetainPtr<Touch>>& touches)
{
    for (const RetainPtr<Touch>& touch : touches) {
        const int id = touch->getId();
        activeTouches_.erase(id);
        // Ids can come back for new fingers. If a claim on id 0 stayed, the next finger with id 0
        // would be reported to the old claimer even if it had refused it.
        for (Handler& handler : targeted_)
            handler.dropClaim(id);
    }
}

} // namespace eng
