#include "UI/Kit/ZREmptyLayer.h"

ZREmptyLayer* ZREmptyLayer::create()
{
    auto* layer = new ZREmptyLayer();
    return eng::autoreleasedOrNull(layer, layer->init());
}

bool ZREmptyLayer::init()
{
    if (!Layer::init())
        return false;
    // One by one, swallowing what it claims: the layer's default touch mode.
    setTouchPriority(TouchPriority);
    setTouchEnabled(true);
    return true;
}

bool ZREmptyLayer::touchBegan(eng::Touch*)
{
    return true;
}
