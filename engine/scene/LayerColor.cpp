/*
 * Fills a layer's rectangle with one colour; the create() and init variants all end in the
 * three-argument initWithColor(), with the window's size as the default.
 */
#include "engine/scene/LayerColor.h"

#include "engine/scene/Director.h"

namespace eng {

LayerColor* LayerColor::create()
{
    LayerColor* layer = new LayerColor();
    return autoreleasedOrNull(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color)
{
    LayerColor* layer = new LayerColor();
    return autoreleasedOrNull(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    LayerColor* layer = new LayerColor();
    return autoreleasedOrNull(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init()
{
    return initWithColor(Color4B{0, 0, 0, 0});
}

bool LayerColor::initWithColor(const Color4B& color)
{
    const Size& window = Director::getInstance()->getWinSize();
    return initWithColor(color, window.width, window.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // The call names Layer because a plain init() is virtual: it would land in LayerColor::init()
    // and come back here without end.
    if (!Layer::init())
        return false;
    // Colour and alpha are stored apart: {255, 0, 0, 128} becomes colour {255, 0, 0} and opacity
    // 128.
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld)
{
    if (getDisplayedOpacity() > 0)
        visitor.drawNode(*this, nodeToWorld);
}

} // namespace eng
