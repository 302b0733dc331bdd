#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Data/ZRTypes.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"

namespace eng {
class Animation;
class Dictionary;
}

// What a unit kind's configuration at a level gives each facing: the offsets of its hit and
// shot points and the names of its run and attack animations. The units made from one
// configuration share a table, so each facing's offsets are parsed once, not once a unit.
class ZRRoleFacingTable : public eng::Object {
public:
    struct Values {
        // Offsets from the ground; none where the configuration has no offsets for the facing.
        std::optional<eng::Point> hitOffset;
        std::optional<eng::Point> shotOffset;
        std::string runAnimation;
        std::string attackAnimation;
    };
    // The eight facings, clockwise from up, as ZRRole numbers them.
    static constexpr std::size_t FacingCount = 8;

    // Autoreleased; the table holds the configuration. Without one there are no offsets and
    // every facing plays the left animations.
    static ZRRoleFacingTable* create(eng::Dictionary* config, ZR_ROLE_TYPE kind, int level);

    // The facing's values, read from the configuration on the facing's first use.
    const Values& valuesOf(int facing);
    // What the animation cache holds under the facing's run or attack animation name; null
    // when it holds none. Every step of a walk and every attack asks, so the answer is kept
    // and asked for again only once the cache has changed.
    eng::Animation* runAnimationOf(int facing);
    eng::Animation* attackAnimationOf(int facing);
    const eng::Dictionary* getConfig() const { return config_.get(); }

private:
    // An answer of the animation cache with the cache's change count when it was given; the
    // cache holds the animation while the count stays.
    struct KnownAnimation {
        std::optional<std::uint64_t> cacheChanges;
        eng::Animation* animation = nullptr;
    };
    struct KnownAnimations {
        KnownAnimation run;
        KnownAnimation attack;
    };

    ZRRoleFacingTable(eng::Dictionary* config, ZR_ROLE_TYPE kind, int level);
    Values read(int facing) const;
    // The animation of `name` in the facing, kind and level; the left one when the
    // configuration has no such facing.
    std::string animationName(const char* name, int facing) const;
    // The cache's animation under the facing's name of that member.
    eng::Animation* animationNamed(KnownAnimation& known, int facing, std::string Values::*name);

    eng::RetainPtr<eng::Dictionary> config_;
    ZR_ROLE_TYPE kind_;
    int level_;
    std::array<std::optional<Values>, FacingCount> values_;
    std::array<KnownAnimations, FacingCount> animations_;
};
