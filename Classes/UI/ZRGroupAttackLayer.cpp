/*
 * Creates a page without children that takes the caller's size after the base layer has
 * initialised, and gives up when that initialisation fails.
 */
#include "UI/ZRGroupAttackLayer.h"

#include "engine/base/Log.h"

ZRGroupAttackLayer* ZRGroupAttackLayer::create(const eng::Size& size)
{
    auto* page = new ZRGroupAttackLayer();
    return eng::autoreleasedOrNull(page, page->initWithSize(size));
}

bool ZRGroupAttackLayer::initWithSize(const eng::Size& size)
{
    if (!eng::Layer::init())
        return false;
    setContentSize(size);
    eng::logWarning("ZRGroupAttackLayer: this build has no clan war; the page stays empty");
    return true;
}
