/*
 * Reads a troop kind's property list, adapts it to one level and speed bonus, and shares the
 * result among all requests with the same key. A hit returns the stored entry; a miss loads the
 * file, parses its statistics, then rewrites its animations. Facing tables and statistics are
 * found the other way round, from a configuration pointer back to its entry. That second map holds
 * bare pointers into the first, so the two must be filled and cleared together.
 */
#include "Role/ZRRoleConfigCache.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "Data/ZRResourcesManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/data/PropertyList.h"
#include "engine/sprites/AnimationCache.h"

namespace {

constexpr std::string_view kRunAnimations[] = {"run_up",   "run_down",      "run_left",       "run_right",
                                                 "run_down_left", "run_down_right", "run_up_left", "run_up_right"};

bool isRunAnimation(std::string_view name)
{
    for (std::string_view run : kRunAnimations) {
        if (name == run)
            return true;
    }
    return false;
}

// The frame name with its art-level placeholder filled. Data never becomes a format string:
// only the first "%d" is replaced, any other text stays as it is.
std::string withArtLevel(const std::string& frameName, int artLevel)
{
    const std::size_t at = frameName.find("%d");
    if (at == std::string::npos)
        return frameName;
    std::string filled = frameName;
    // Two characters go, the length of the placeholder: "a_%d_%d" at art level 3 becomes "a_3_%d".
    filled.replace(at, 2, std::to_string(artLevel));
    return filled;
}

void fillFrameNames(eng::Dictionary& animation, int artLevel)
{
    const eng::Array* frames = animation.arrayForKey("frames");
    if (!frames)
        return;
    for (eng::Object* object : *frames) {
        auto* frame = dynamic_cast<eng::Dictionary*>(object);
        if (!frame)
            continue;
        const std::string name = withArtLevel(frame->valueForKey("spriteframe"), artLevel);
        frame->setObject(eng::String::create(name), "spriteframe");
    }
}

} // namespace

ZRRoleConfigCache* ZRRoleConfigCache::getInstance()
{
    // Made on the first call and never deleted, so the configurations it retains are not released
    // by a destructor at program exit.
    static ZRRoleConfigCache* instance = new ZRRoleConfigCache;
    return instance;
}

ZRRoleConfigCache::Entry* ZRRoleConfigCache::entryFor(int kind, int level)
{
    // The bonus is asked for on every request, so a changed rune leads to another key. The copy
    // made for the old bonus stays in the map and is found again if the bonus returns.
    const Key key{kind, level, ZRResourcesManager::getInstance()->getMovementSpeedPlusByRoleType(kind)};
    const auto found = configs_.find(key);
    if (found == configs_.end())
        return getRoleConfig(key);
    // An entry without a configuration is a remembered refusal and gives null without touching the
    // file. A file that could not be read leaves no entry, so it is tried again on each request.
    return found->second.config ? &found->second : nullptr;
}

eng::Dictionary* ZRRoleConfigCache::getRoleConfigDict(int kind, int level)
{
    Entry* entry = entryFor(kind, level);
    return entry ? entry->config.get() : nullptr;
}

eng::Dictionary* ZRRoleConfigCache::getRoleConfigWithAnimations(int kind, int level)
{
    Entry* entry = entryFor(kind, level);
    if (!entry)
        return nullptr;
    // The count is empty until the animations were first added, and an empty optional equals no
    // number, so the first request always goes on to the check below.
    if (entry->animationsSeen == eng::AnimationCache::changeCount())
        return entry->config.get();
    eng::AnimationCache& animations = eng::AnimationCache::getInstance();
    char standName[48];
    std::snprintf(standName, sizeof standName, "stand_%d_%d", kind, level);
    // The count also moves when other animations change, so the stand animation serves as the
    // witness for the whole set: the same address means this copy's animations are still in place.
    // A copy of the same kind and level with another bonus uses the same names but its own
    // animation objects, which is why the address is compared and not just the presence of the
    // name.
    if (!entry->addedStand || animations.animationByName(standName) != entry->addedStand.get()) {
        animations.addAnimationsWithDictionary(*entry->config);
        entry->addedStand.reset(animations.animationByName(standName));
    }
    // Taken after the adding, which may itself move the count; a number read before it would send
    // the next request through the check again.
    entry->animationsSeen = eng::AnimationCache::changeCount();
    return entry->config.get();
}

ZRRoleConfigCache::Entry* ZRRoleConfigCache::entryHolding(ZR_ROLE_TYPE kind, int level,
                                                          const eng::Dictionary* config) const
{
    // A null configuration is turned into a miss here, so callers may pass one.
    const auto found = config ? entriesByConfig_.find(config) : entriesByConfig_.end();
    // The pointer alone is not enough: a configuration adapted to level 2 but asked about at level
    // 3 must not hand out the level 2 table or statistics.
    if (found == entriesByConfig_.end() || found->second->kind != kind || found->second->level != level)
        return nullptr;
    return found->second;
}

ZRRoleFacingTable* ZRRoleConfigCache::getFacingTable(ZR_ROLE_TYPE kind, int level, eng::Dictionary* config)
{
    Entry* entry = entryHolding(kind, level, config);
    // A table made here is not stored, so the caller has to retain it to keep it beyond the
    // autorelease.
    if (!entry)
        return ZRRoleFacingTable::create(config, kind, level);
    if (!entry->facings)
        entry->facings.reset(ZRRoleFacingTable::create(config, kind, level));
    return entry->facings.get();
}

std::optional<ZRRoleStatistics> ZRRoleConfigCache::getStatistics(ZR_ROLE_TYPE kind, int level,
                                                                 const eng::Dictionary* config) const
{
    const Entry* entry = entryHolding(kind, level, config);
    return entry ? entry->statistics : ZRRoleStatistics::read(config, level);
}

void ZRRoleConfigCache::purge()
{
    // The bare pointers go before the entries they point to. A configuration still retained
    // elsewhere stays alive, but lookups by it now miss and its values are read afresh.
    entriesByConfig_.clear();
    configs_.clear();
}

float ZRRoleConfigCache::runFrameDelay(int movementSpeed, int speedBonus)
{
    const int speed = movementSpeed + speedBonus;
    // Avoids dividing by zero and negative delays. A speed of 16 with a bonus of 4 gives 10 / 20,
    // half a second a frame.
    if (speed <= 0)
        return 0.0f;
    return static_cast<float>(10.0 / speed);
}

ZRRoleConfigCache::Entry* ZRRoleConfigCache::getRoleConfig(const Key& key)
{
    const int kind = key.kind;
    const int level = key.level;
    const int speedBonus = key.speedBonus;
    char filename[48];
    // The name depends on the kind alone: one file describes all levels, and the level picks its
    // part of it further on.
    std::snprintf(filename, sizeof filename, "role_%d_config.plist", kind);
    eng::Dictionary* config = eng::PropertyList::dictionaryFromFile(filename);
    if (!config) {
        eng::logError("ZRRoleConfigCache: no troop configuration for kind %d level %d (%s)", kind, level, filename);
        return nullptr;
    }
    const eng::Dictionary* base = config->dictionaryForKey("property_base");
    // A missing "property_base" counts as speed 0, so such a configuration passes only with a
    // positive bonus.
    const int speed = (base ? base->intForKey("movement_speed") : 0) + speedBonus;
    if (speed <= 0) {
        // A walk takes 10 / speed seconds a tile: a unit of this speed could never move. The
        // refusal is kept, so the file is read and reported once.
        eng::logError("ZRRoleConfigCache: kind %d level %d walks at speed %d; its configuration is refused", kind,
                      level, speed);
        configs_[key] = Entry();
        return nullptr;
    }
    // References to elements of a std::map stay valid while others are inserted, so the address
    // stored below and returned to callers holds until the purge.
    Entry& entry = configs_[key];
    entry.config.reset(config);
    entry.kind = static_cast<ZR_ROLE_TYPE>(kind);
    entry.level = level;
    entry.statistics = ZRRoleStatistics::read(config, level);
    entriesByConfig_[config] = &entry;
    adaptAnimations(*config, kind, level, speedBonus);
    return &entry;
}

void ZRRoleConfigCache::adaptAnimations(eng::Dictionary& config, int kind, int level, int speedBonus)
{
    eng::Dictionary* animations = config.dictionaryForKey("animations");
    if (!animations)
        return;
    char levelKey[24];
    std::snprintf(levelKey, sizeof levelKey, "level_%d", level);
    const eng::Dictionary* animationConfig = config.dictionaryForKey("animation_config");
    const eng::Dictionary* artLevels = animationConfig ? animationConfig->dictionaryForKey("level") : nullptr;
    // Without an entry for the level the art level is 0, and the placeholders are filled with "0".
    const int artLevel = artLevels ? artLevels->intForKey(levelKey) : 0;

    const eng::Dictionary* base = config.dictionaryForKey("property_base");
    const int movementSpeed = base ? base->intForKey("movement_speed") : 0;
    char delayText[32];
    // The delay is stored as text with six decimals: a speed of 16 without a bonus gives
    // "0.625000".
    std::snprintf(delayText, sizeof delayText, "%f", static_cast<double>(runFrameDelay(movementSpeed, speedBonus)));

    // The names before any is added twice.
    for (const std::string& name : animations->allKeys()) {
        auto* animation = dynamic_cast<eng::Dictionary*>(animations->objectForKey(name));
        if (!animation)
            continue;
        // The comparison needs the short name, before kind and level are appended.
        if (isRunAnimation(name))
            animation->setObject(eng::String::create(delayText), "delayPerUnit");
        fillFrameNames(*animation, artLevel);
        char longName[96];
        std::snprintf(longName, sizeof longName, "%s_%d_%d", name.c_str(), kind, level);
        // Both names lead to the same dictionary object, so its filled frames and its delay show
        // under either. "run_up" for kind 3 at level 2 is added as "run_up_3_2".
        animations->setObject(animation, longName);
    }
}
