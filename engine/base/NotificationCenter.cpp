/*
 * Delivers named notifications to observers through member function pointers, in order of
 * registration. Each name has its own list; removal only flags an observation, and dropRemoved
 * erases the flagged ones when no post is running. Callbacks may therefore add, remove or post
 * again while an outer post is still walking a list. Nothing here retains an observer, so it must
 * be removed before it is deleted.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/base/Object.h"

namespace eng {

NotificationCenter& NotificationCenter::getInstance()
{
    static NotificationCenter center;
    return center;
}

// The center itself stays, so references from getInstance remain valid; only its observations go.
void NotificationCenter::resetInstance()
{
    NotificationCenter& center = getInstance();
    for (auto& entry : center.observations_)
        markRemoved(entry.second, nullptr);
    center.finishRemoval();
}

void NotificationCenter::addObserver(Object* observer, ObjectSelector selector,
                                     const std::string& name, Object* filter)
{
    if (!observer || !selector || name.empty()) {
        logError("NotificationCenter: observer of \"%s\" without an observer, a selector or a "
                 "tag is ignored", name.c_str());
        return;
    }
    std::vector<Observation>& list = observations_[name];
    // One live observation per observer and name: a second registration is ignored even with
    // another selector or filter. Flagged ones do not count, so an observer can remove itself and
    // register again within one callback.
    const bool known = std::any_of(list.begin(), list.end(), [observer](const Observation& o) {
        return !o.removed && o.observer == observer;
    });
    if (!known)
        list.push_back({observer, selector, filter});
}

void NotificationCenter::removeObserver(Object* observer, const std::string& name)
{
    const auto found = observations_.find(name);
    // Null has to stop here, because markRemoved would take it to mean every observer.
    if (!observer || found == observations_.end())
        return;
    markRemoved(found->second, observer);
    finishRemoval();
}

void NotificationCenter::removeAllObservers(Object* observer)
{
    if (!observer)
        return;
    for (auto& entry : observations_)
        markRemoved(entry.second, observer);
    // Called after the loop, since it may erase entries from the map being walked.
    finishRemoval();
}

void NotificationCenter::postNotification(const std::string& name)
{
    postNotification(name, nullptr);
}

void NotificationCenter::postNotification(const std::string& name, Object* object)
{
    const auto found = observations_.find(name);
    if (found == observations_.end())
        return;
    // Lists are only compacted once no post is running, so indices below stay meaningful;
    // the bound leaves out observers that register while this post runs.
    std::vector<Observation>& list = found->second;
    const std::size_t count = list.size();
    // A post made from a callback raises the depth from 1 to 2 and brings it back to 1, so
    // compaction waits for the outermost post.
    ++postDepth_;
    for (std::size_t i = 0; i < count; ++i) {
        // Copied because a callback may register an observer and make the list reallocate.
        const Observation observation = list[i];
        // The flag is read at each turn, so an observer removed by an earlier callback is no
        // longer called. Without a filter an observer hears every post of the name; with one, only
        // posts carrying that object, and so none posted without an object.
        if (observation.removed || (observation.filter && observation.filter != object))
            continue;
        (observation.observer->*observation.selector)(object);
    }
    if (--postDepth_ == 0 && removedDuringPost_)
        dropRemoved();
}

std::size_t NotificationCenter::observerCount(const std::string& name) const
{
    const auto found = observations_.find(name);
    if (found == observations_.end())
        return 0;
    // Flagged observations are left out, so the count is right even in the middle of a post.
    return static_cast<std::size_t>(std::count_if(
        found->second.begin(), found->second.end(),
        [](const Observation& o) { return !o.removed; }));
}

// A null observer marks every observation of the list.
void NotificationCenter::markRemoved(std::vector<Observation>& list, const Object* observer)
{
    for (Observation& observation : list) {
        if (!observer || observation.observer == observer)
            observation.removed = true;
    }
}

// A running post still walks the lists by index, so they are compacted only after it.
void NotificationCenter::finishRemoval()
{
    removedDuringPost_ = true;
    if (postDepth_ == 0)
        dropRemoved();
}

void NotificationCenter::dropRemoved()
{
    removedDuringPost_ = false;
    for (auto it = observations_.begin(); it != observations_.end();) {
        std::erase_if(it->second, [](const Observation& o) { return o.removed; });
        // Names left without observers are erased too, which would pull the list from under a
        // running post; hence the wait for depth 0.
        it = it->second.empty() ? observations_.erase(it) : std::next(it);
    }
}

} // namespace eng
