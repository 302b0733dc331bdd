#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Object;

// Holds one reference of each autoreleased object until the next drain. The director drains
// the pool once per frame, after drawing; tests drain it by hand.
class AutoreleasePool {
public:
    // Inline, with add(): every autoreleased object passes through both.
    static AutoreleasePool& current()
    {
        static AutoreleasePool pool;
        return pool;
    }

    void add(Object* object) { objects_.push_back(object); }
    // Releases every held reference; objects autoreleased during the drain wait for the next one.
    void drain();
    bool contains(const Object* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Object*> objects_;
    // The buffer of the last drain, kept empty: the next frame's pool fills it without growing
    // a fresh vector again.
    std::vector<Object*> spare_;
};

} // namespace eng
