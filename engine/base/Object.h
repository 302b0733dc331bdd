#pragma once

namespace eng {

// The reference-counted base of everything the engine holds: nodes, actions, containers,
// activities, records. A new object starts with one reference owned by its creator.
// Holders (parents, arrays, dictionaries, the scheduler, the action manager, the touch
// dispatcher) retain what they keep; the notification centre does not.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Inline: holders retain and release on every hand-over, many times a frame.
    void retain()
    {
        if (references_ == 0)
            reportReleasedUse("retain of a released object");
        ++references_;
    }
    // Deletes the object when the last reference goes.
    void release()
    {
        if (references_ == 0)
            reportReleasedUse("release of a released object");
        if (--references_ == 0)
            delete this;
    }
    // Hands the caller's reference to the current release pool, drained once per frame.
    Object* autorelease();

    unsigned referenceCount() const { return references_; }
    // A stable identifier for logs and tests: the order of creation within the process.
    unsigned long objectId() const { return id_; }

    // Driven by the scheduler for targets that asked for per-frame or timed updates.
    virtual void update(float dt);

private:
    // Logs the misuse where it was caught; out of line, off the hot path.
    static void reportReleasedUse(const char* message);

    unsigned references_ = 1;
    unsigned long id_;
};

// Ends a two-phase creation: an object whose init failed is deleted and null comes back;
// a good one is handed to the release pool and returned.
template <typename T>
T* autoreleasedOrNull(T* object, bool initialised)
{
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace eng
