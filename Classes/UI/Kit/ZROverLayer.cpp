/*
 * Claims touches while on stage and keeps the store's record from outliving the layer: the
 * destructor clears that record only if it names this very layer.
 */
#include "UI/Kit/ZROverLayer.h"

#include "Data/ZRResourcesManager.h"
#include "engine/base/RetainPtr.h"

ZROverLayer* ZROverLayer::create()
{
    auto* layer = new ZROverLayer();
    return eng::autoreleasedOrNull(layer, layer->init());
}

ZROverLayer::~ZROverLayer()
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    if (store->getOverLayer() == this)
        store->setOverLayer(nullptr);
}

bool ZROverLayer::init()
{
    if (!eng::Layer::init())
        return false;
    setTouchEnabled(true);
    setTouchPriority(BlockerTouchPriority);
    return true;
}

bool ZROverLayer::touchBegan(eng::Touch*)
{
    return true;
}

void ZROverLayer::removeRecordedOverLayer()
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // Held because the record is cleared first; the layer must stay alive for the removal below.
    eng::RetainPtr<ZROverLayer> recorded(store->getOverLayer());
    store->setOverLayer(nullptr);
    if (recorded)
        recorded->removeFromParent();
}
