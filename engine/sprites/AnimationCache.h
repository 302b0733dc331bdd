#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/RetainPtr.h"
#include "engine/sprites/Animation.h"

namespace eng {

class Dictionary;

// Animations by name. Besides animations made in code it reads the animation dictionary
// layout: "animations" maps each name to a dictionary with "frames" (an array of
// dictionaries naming a "spriteframe" of the frame cache and its "delayUnits"),
// "delayPerUnit" in seconds, and optionally "loops" and "restoreOriginalFrame". A layout
// "format" given under "properties" must be 2. Main thread only.
class AnimationCache {
public:
    static AnimationCache& getInstance();
    // Drops every animation and the singleton (tests, shutdown).
    static void resetInstance();

    // A name already present is replaced.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when the name is unknown.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);

    // Frames missing from the frame cache are skipped with a warning, and an animation left
    // without frames is not added; malformed entries are logged and skipped. Returns how
    // many animations were added.
    unsigned addAnimationsWithDictionary(const Dictionary& dictionary);
    // The same from a property-list file; 0 (logged) when it cannot be read.
    unsigned addAnimationsWithFile(const std::string& plist);

    std::size_t animationCount() const { return animations_.size(); }

    // Moves on whenever a name is added, replaced or removed, or the singleton is dropped, so
    // a caller may keep what a name gave for as long as the count stays the same.
    static std::uint64_t changeCount();

private:
    Animation* animationFromDictionary(const std::string& name, const Dictionary& description) const;

    std::unordered_map<std::string, RetainPtr<Animation>> animations_;
};

} // namespace eng
