/*
 * Forwards prize rune icons and names to the shared rune widget code.
 */
#include "UI/Battle/ZRPrizeRuneArt.h"

#include "Widget/ZRRuneSprite.h"

eng::Node* createPrizeRuneIcon(const std::string& itemId)
{
    return ZRRuneSprite::create(itemId);
}

std::string prizeRuneName(int runeType)
{
    return getRuneNameByType(runeType);
}
