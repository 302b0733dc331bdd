/*
 * Builds a touch-blocking layer over the visible area with a waiting indicator in its middle; init
 * fails only if the base layer's does.
 */
#include "UI/Kit/ZRLoadingLayer.h"

#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRLoadingSprite.h"
#include "engine/base/Log.h"

ZRLoadingLayer* ZRLoadingLayer::create()
{
    auto* layer = new ZRLoadingLayer();
    return eng::autoreleasedOrNull(layer, layer->init());
}

bool ZRLoadingLayer::init()
{
    if (!eng::Layer::init())
        return false;
    setTouchEnabled(true);
    setTouchPriority(BlockingTouchPriority);
    const eng::Rect visible = VisibleArea::getVisibleRect();
    setContentSize(visible.size);
    setPosition(VisibleArea::leftBottom());
    setTag(LoadingTag);
    // Without its pictures the layer still blocks touches; it only shows nothing.
    if (ZRLoadingSprite* indicator = ZRLoadingSprite::create()) {
        // The position is relative to this layer, which already sits at the visible area's lower
        // left corner, so half the size is the middle without adding that offset.
        indicator->setPosition(eng::Point(visible.size.width / 2, visible.size.height / 2));
        addChild(indicator);
    } else {
        eng::logError("ZRLoadingLayer: the waiting indicator cannot be made");
    }
    return true;
}

bool ZRLoadingLayer::touchBegan(eng::Touch*)
{
    return true;
}
