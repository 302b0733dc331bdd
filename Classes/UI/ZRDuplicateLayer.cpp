/*
 * Creates a page without children whose content size is the one passed in, set only once the base
 * layer has initialised.
 */
#include "UI/ZRDuplicateLayer.h"

#include "engine/base/Log.h"

ZRDuplicateLayer* ZRDuplicateLayer::create(const eng::Size& size)
{
    auto* page = new ZRDuplicateLayer();
    return eng::autoreleasedOrNull(page, page->initWithSize(size));
}

bool ZRDuplicateLayer::initWithSize(const eng::Size& size)
{
    if (!eng::Layer::init())
        return false;
    setContentSize(size);
    eng::logWarning("ZRDuplicateLayer: this build has no campaign list; the page stays empty");
    return true;
}
