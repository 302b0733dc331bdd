#pragma once

#include <utility>

namespace eng {

// An owning pointer to a reference-counted object: retains what it is given, releases on
// reset or destruction. Engine classes keep retained members in it instead of pairing
// retain and release by hand.
template <typename T>
class RetainPtr {
public:
    RetainPtr() = default;
    RetainPtr(T* object) : object_(object) { if (object_) object_->retain(); }
    RetainPtr(const RetainPtr& other) : RetainPtr(other.object_) {}
    RetainPtr(RetainPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RetainPtr() { if (object_) object_->release(); }

    RetainPtr& operator=(const RetainPtr& other) { reset(other.object_); return *this; }
    RetainPtr& operator=(RetainPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(object_, std::exchange(other.object_, nullptr));
            if (old) old->release();
        }
        return *this;
    }

    // Retains the new object before releasing the old one, so resetting to the same object is safe.
    void reset(T* object = nullptr)
    {
        if (object) object->retain();
        T* old = std::exchange(object_, object);
        if (old) old->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const T* other) const { return object_ == other; }

private:
    T* object_ = nullptr;
};

} // namespace eng
