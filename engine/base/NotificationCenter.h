#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Selectors.h"

namespace eng {

class Object;

// Synchronous broadcasts by tag on the main thread. Observers are not retained: an observer
// removes itself (by tag or all at once) before it goes away.
class NotificationCenter {
public:
    static NotificationCenter& getInstance();
    // Forgets every observer, for tests that need a clean centre.
    static void resetInstance();

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // One registration per observer and tag: adding it again changes nothing. A null filter
    // hears every post of the tag; a non-null one only posts carrying that very object.
    void addObserver(Object* observer, ObjectSelector selector, const std::string& name,
                     Object* filter = nullptr);
    void removeObserver(Object* observer, const std::string& name);
    void removeAllObservers(Object* observer);

    // Calls the tag's observers in the order they registered, each with the posted object.
    // One removed during the post is skipped; one added during it waits for the next post.
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Object* object);

    std::size_t observerCount(const std::string& name) const;

private:
    struct Observation {
        Object* observer;
        ObjectSelector selector;
        Object* filter;
        bool removed = false;
    };

    static void markRemoved(std::vector<Observation>& list, const Object* observer);
    void finishRemoval();
    void dropRemoved();

    std::unordered_map<std::string, std::vector<Observation>> observations_;
    int postDepth_ = 0;
    bool removedDuringPost_ = false;
};

} // namespace eng
