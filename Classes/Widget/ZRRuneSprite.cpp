/*
 * Builds a rune's icon from the layer names that the bag configuration lists for its item id, and
 * turns rune type numbers into display names. The icons share one retained configuration
 * dictionary, fetched when the first icon needs it.
 */
#include "Widget/ZRRuneSprite.h"

#include "Building/TechnologyConfigCache.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RetainPtr.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr std::size_t kLayerCount = 3;
// Indexes into "picture" run from the top layer down, so the last of the three names is the base.
constexpr std::size_t kBaseLayer = 2;
constexpr std::size_t kMiddleLayer = 1;
constexpr std::size_t kTopLayer = 0;

eng::RetainPtr<eng::Dictionary>& heldBagConfig()
{
    static eng::RetainPtr<eng::Dictionary> config;
    return config;
}

// Drawing many icons (a bag page, a list of battles) costs two look-ups each.
const eng::Dictionary& bagConfig()
{
    eng::RetainPtr<eng::Dictionary>& config = heldBagConfig();
    // The holder is also empty after forgetBagConfig, so the next icon fetches the dictionary
    // again.
    if (!config)
        config.reset(TechnologyConfigCache::getInstance()->getBagConfigDict());
    return *config;
}

} // namespace

ZRRuneSprite* ZRRuneSprite::create(const std::string& pid)
{
    auto* sprite = new ZRRuneSprite();
    return eng::autoreleasedOrNull(sprite, sprite->init(pid));
}

bool ZRRuneSprite::init(const std::string& pid)
{
    const eng::Dictionary* item = bagConfig().dictionaryForKey(pid);
    const eng::Array* layers = item ? item->arrayForKey("picture") : nullptr;
    if (!layers || layers->count() != kLayerCount)
        return false;
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    eng::SpriteFrame* base = frames.spriteFrameByName(layers->valueAtIndex(kBaseLayer));
    if (!base || !initWithSpriteFrame(base))
        return false;
    const eng::Size& size = getContentSize();
    // The middle layer is added before the top one so that the top one is drawn over it. A layer
    // without a sprite is left out and the icon is still created.
    for (std::size_t layer : {kMiddleLayer, kTopLayer}) {
        eng::Sprite* upper = eng::Sprite::createWithSpriteFrameName(layers->valueAtIndex(layer));
        if (!upper)
            continue;
        upper->setPosition(eng::Point(size.width / 2, size.height / 2));
        addChild(upper);
    }
    return true;
}

void ZRRuneSprite::forgetBagConfig()
{
    heldBagConfig().reset();
}

const char* getRuneNameByType(int type)
{
    static const char* const names[] = {"统帅符文", "健壮符文", "急速符文", "神射符文", "强力符文", "炮击符文"};
    // Keeps the index inside the six names: type 1 reads names[0], type 6 reads names[5].
    if (type < 1 || type > 6)
        return "未知符文";
    return names[type - 1];
}
