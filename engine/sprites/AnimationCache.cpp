/*
 * Stores animations by name and builds them from dictionaries in the animation layout. A
 * property-list file is read into a dictionary, each entry is turned into an animation, and the
 * result goes through addAnimation, so loaded animations are stored just like those made in code.
 * Sprite frames are looked up in SpriteFrameCache while an animation is built, so they have to be
 * in that cache before the load. The change counter lives outside the singleton and outlasts it.
 */
#include "engine/sprites/AnimationCache.h"

#include <algorithm>
#include <memory>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace eng {

namespace {

std::unique_ptr<AnimationCache>& instanceSlot()
{
    static std::unique_ptr<AnimationCache> instance;
    return instance;
}

std::uint64_t& changeCounter()
{
    // Not a member, so it does not start again at 0 after resetInstance; a caller comparing an old
    // count could otherwise meet the same number again and keep a stale animation.
    static std::uint64_t changes = 0;
    return changes;
}

} // namespace

AnimationCache& AnimationCache::getInstance()
{
    std::unique_ptr<AnimationCache>& instance = instanceSlot();
    if (!instance)
        instance = std::make_unique<AnimationCache>();
    return *instance;
}

void AnimationCache::resetInstance()
{
    // References from an earlier getInstance dangle after this; the next call builds an empty
    // cache.
    instanceSlot().reset();
    ++changeCounter();
}

std::uint64_t AnimationCache::changeCount()
{
    return changeCounter();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (!animation) {
        logError("animation cache: null animation for %s ignored", name.c_str());
        return;
    }
    animations_[name].reset(animation);
    ++changeCounter();
}

Animation* AnimationCache::animationByName(const std::string& name) const
{
    auto found = animations_.find(name);
    // The cache keeps its own reference, so a caller storing this pointer has to retain it or
    // watch changeCount.
    return found == animations_.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name)
{
    animations_.erase(name);
    // Moves on even when the name was unknown, which costs callers one needless lookup at worst.
    ++changeCounter();
}

unsigned AnimationCache::addAnimationsWithFile(const std::string& plist)
{
    Dictionary* dictionary = PropertyList::dictionaryFromFile(plist);
    if (!dictionary) {
        logError("animation cache: %s could not be read", plist.c_str());
        return 0;
    }
    return addAnimationsWithDictionary(*dictionary);
}

unsigned AnimationCache::addAnimationsWithDictionary(const Dictionary& dictionary)
{
    const Dictionary* properties = dictionary.dictionaryForKey("properties");
    // An empty "format" passes; a given one other than 2 stops the load before anything is added.
    if (properties && !properties->valueForKey("format").empty() && properties->intForKey("format") != 2) {
        logError("animation cache: animation format %d is not read; only format 2",
                 properties->intForKey("format"));
        return 0;
    }
    const Dictionary* animations = dictionary.dictionaryForKey("animations");
    if (!animations) {
        logError("animation cache: no \"animations\" dictionary");
        return 0;
    }
    unsigned added = 0;
    for (const Dictionary::Entry& entry : *animations) {
        const auto* description = dynamic_cast<const Dictionary*>(entry.object);
        if (!description) {
            logError("animation cache: animation %s is not a dictionary", entry.key.c_str());
            continue;
        }
        if (Animation* animation = animationFromDictionary(entry.key, *description)) {
            // A name already in the cache is replaced and still counted as added.
            addAnimation(animation, entry.key);
            ++added;
        }
    }
    return added;
}

Animation* AnimationCache::animationFromDictionary(const std::string& name, const Dictionary& description) const
{
    const Array* frames = description.arrayForKey("frames");
    if (!frames) {
        logError("animation cache: animation %s has no \"frames\" array", name.c_str());
        return nullptr;
    }
    Animation* animation = Animation::create();
    const SpriteFrameCache& frameCache = SpriteFrameCache::getInstance();
    for (std::size_t index = 0; index < frames->count(); ++index) {
        const Dictionary* frame = frames->dictionaryAtIndex(index);
        const std::string& frameName = frame ? frame->valueForKey("spriteframe") : std::string();
        SpriteFrame* spriteFrame = frameCache.spriteFrameByName(frameName);
        if (!spriteFrame) {
            logWarning("animation cache: animation %s, frame %zu: no sprite frame \"%s\"", name.c_str(), index,
                       frameName.c_str());
            continue;
        }
        const std::string& units = frame->valueForKey("delayUnits");
        animation->addSpriteFrame(spriteFrame, units.empty() ? 1.0f : frame->floatForKey("delayUnits"));
    }
    if (animation->getFrames().empty()) {
        logError("animation cache: animation %s has no usable frame and is not added", name.c_str());
        return nullptr;
    }
    // With units 1, 2 and 1 and a delay of 0.1, one pass lasts 0.4 seconds.
    animation->setDelayPerUnit(description.floatForKey("delayPerUnit"));
    const std::string& loops = description.valueForKey("loops");
    // Without "loops" the default of 1 stands. A negative count becomes 0 first, since casting -1
    // to unsigned would give a huge number of loops.
    if (!loops.empty())
        animation->setLoops(static_cast<unsigned>(std::max(0, description.intForKey("loops"))));
    animation->setRestoreOriginalFrame(description.boolForKey("restoreOriginalFrame"));
    return animation;
}

} // namespace eng
