/*
 * Builds a rune's icon by stacking the sprite frames named in the bag configuration, and turns a
 * rune type into its display name.
 */
#include "UI/ZRPrizeRuneArt.h"

#include "Building/TechnologyConfigCache.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

eng::Node* createPrizeRuneIcon(const std::string& itemId)
{
    eng::Dictionary* bag = TechnologyConfigCache::getInstance()->getBagConfigDict();
    eng::Dictionary* item = bag ? bag->dictionaryForKey(itemId) : nullptr;
    eng::Array* layers = item ? item->arrayForKey("picture") : nullptr;
    if (!layers || layers->count() != 3)
        return nullptr;
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    // All three frames are checked before a sprite is made, so a missing one gives null and no
    // half-built icon.
    for (std::size_t layer = 0; layer < 3; ++layer) {
        if (!frames.spriteFrameByName(layers->valueAtIndex(layer)))
            return nullptr;
    }
    eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(layers->valueAtIndex(2));
    // Children are placed from the bottom sprite's lower-left corner: a 64 by 64 base gives (32,
    // 32).
    const eng::Point middle(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
    // Later children draw over earlier ones, so layer 0 is added last and ends on top.
    for (std::size_t layer : {1u, 0u}) {
        eng::Sprite* upper = eng::Sprite::createWithSpriteFrameName(layers->valueAtIndex(layer));
        upper->setPosition(middle);
        icon->addChild(upper);
    }
    return icon;
}

std::string prizeRuneName(int runeType)
{
    static const char* const names[] = {"统帅符文", "健壮符文", "急速符文", "神射符文", "强力符文", "炮击符文"};
    if (runeType < 1 || runeType > 6)
        return "未知符文";
    // Types count from 1: type 1 reads index 0 and type 6 index 5.
    return names[runeType - 1];
}
