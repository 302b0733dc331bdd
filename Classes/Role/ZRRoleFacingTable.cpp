/*
 * Looks up offsets and animations by facing, filling each slot when it is first needed. Offsets
 * and names come from the configuration and, once read, stay for the table's life. Animations come
 * from the animation cache by those names and are asked for again whenever its change count moves,
 * because the table does not retain them.
 */
#include "Role/ZRRoleFacingTable.h"

#include <cstdio>

#include "Role/ZRFaceDirection.h"
#include "engine/base/Dictionary.h"
#include "engine/sprites/AnimationCache.h"

namespace {

// The engine's point text: two numbers in braces; (0, 0) when it is not one.
eng::Point pointFromText(const std::string& text)
{
    float x = 0.0f;
    float y = 0.0f;
    // Both numbers must be read: "{12,-30}" gives (12, -30), while "{12}" yields one number and
    // falls back to the origin.
    if (std::sscanf(text.c_str(), " { %f , %f }", &x, &y) != 2)
        return eng::Point();
    return eng::Point(x, y);
}

} // namespace

ZRRoleFacingTable* ZRRoleFacingTable::create(eng::Dictionary* config, ZR_ROLE_TYPE kind, int level)
{
    auto* table = new ZRRoleFacingTable(config, kind, level);
    table->autorelease();
    return table;
}

ZRRoleFacingTable::ZRRoleFacingTable(eng::Dictionary* config, ZR_ROLE_TYPE kind, int level)
    : config_(config), kind_(kind), level_(level)
{
}

const ZRRoleFacingTable::Values& ZRRoleFacingTable::valuesOf(int facing)
{
    // The facing is used as an index unchecked, so callers must pass 0 to 7.
    std::optional<Values>& values = values_[static_cast<std::size_t>(facing)];
    if (!values)
        values = read(facing);
    return *values;
}

eng::Animation* ZRRoleFacingTable::runAnimationOf(int facing)
{
    return animationNamed(animations_[static_cast<std::size_t>(facing)].run, facing, &Values::runAnimation);
}

eng::Animation* ZRRoleFacingTable::attackAnimationOf(int facing)
{
    return animationNamed(animations_[static_cast<std::size_t>(facing)].attack, facing, &Values::attackAnimation);
}

eng::Animation* ZRRoleFacingTable::animationNamed(KnownAnimation& known, int facing, std::string Values::*name)
{
    const std::uint64_t changes = eng::AnimationCache::changeCount();
    // An empty count equals no number, so the first call always asks. A null answer is kept like
    // any other until the count moves.
    if (known.cacheChanges != changes) {
        known.animation = eng::AnimationCache::getInstance().animationByName(valuesOf(facing).*name);
        known.cacheChanges = changes;
    }
    return known.animation;
}

ZRRoleFacingTable::Values ZRRoleFacingTable::read(int facing) const
{
    Values values;
    const eng::Dictionary* offsetConfig = config_ ? config_->dictionaryForKey("offset_config") : nullptr;
    // A facing without a section leaves both offsets empty. A section with unreadable text gives
    // (0, 0) instead, which counts as a present offset.
    if (const eng::Dictionary* offsets = offsetConfig ? offsetConfig->dictionaryForKey(faceDirectionName(facing)) : nullptr) {
        values.hitOffset = pointFromText(offsets->valueForKey("hit"));
        values.shotOffset = pointFromText(offsets->valueForKey("shot"));
    }
    values.runAnimation = animationName("run", facing);
    values.attackAnimation = animationName("attack", facing);
    return values;
}

std::string ZRRoleFacingTable::animationName(const char* name, int facing) const
{
    const std::string kindAndLevel = "_" + std::to_string(static_cast<int>(kind_)) + "_" + std::to_string(level_);
    const std::string facingName = std::string(name) + "_" + faceDirectionName(facing) + kindAndLevel;
    const eng::Dictionary* animations = config_ ? config_->dictionaryForKey("animations") : nullptr;
    // The name is looked up in the configuration, not in the animation cache, and with kind and
    // level appended, so it is found only after the cache has added the long names. The left name
    // is returned without a check of its own.
    if (!animations || !animations->objectForKey(facingName))
        return std::string(name) + "_left" + kindAndLevel;
    return facingName;
}
