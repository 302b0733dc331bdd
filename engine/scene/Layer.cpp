/*
 * Ties a window-sized node's touch registration to its time on the stage: touchEnabled_ says
 * whether it wants touches, isRunning() whether a change must reach the dispatcher now. The
 * setters store a new value first; off stage that is all they do, and onEnter() registers with
 * whatever is stored by then.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace eng {

Layer* Layer::create()
{
    Layer* layer = new Layer();
    return autoreleasedOrNull(layer, layer->init());
}

bool Layer::init()
{
    if (!ColorNode::init())
        return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::onEnter()
{
    if (touchEnabled_)
        registerWithTouchDispatcher();
    ColorNode::onEnter();
}

void Layer::onExit()
{
    if (touchEnabled_)
        unregister();
    ColorNode::onExit();
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher& dispatcher = Director::getInstance()->getTouchDispatcher();
    if (touchMode_ == TouchMode::OneByOne)
        dispatcher.addTargetedDelegate(this, touchPriority_, true);
    else
        dispatcher.addStandardDelegate(this, touchPriority_);
}

void Layer::unregister()
{
    // The removal does not look at touchMode_, because setTouchMode() has already stored the new
    // mode when reregister() gets here.
    Director::getInstance()->getTouchDispatcher().removeDelegate(this);
}

void Layer::reregister()
{
    // A layer that is off stage or has touch disabled holds no registration to renew; going on
    // would register a layer that should get no touches.
    if (!touchEnabled_ || !isRunning())
        return;
    unregister();
    registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool enabled)
{
    if (enabled == touchEnabled_)
        return;
    touchEnabled_ = enabled;
    if (!isRunning())
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregister();
}

void Layer::setTouchPriority(int priority)
{
    if (priority == touchPriority_)
        return;
    touchPriority_ = priority;
    reregister();
}

void Layer::setTouchMode(TouchMode mode)
{
    if (mode == touchMode_)
        return;
    touchMode_ = mode;
    reregister();
}

bool Layer::touchBegan(Touch*)
{
    return false;
}

void Layer::touchMoved(Touch*) {}

void Layer::touchEnded(Touch*) {}

void Layer::touchCancelled(Touch*) {}

void Layer::touchesBegan(const std::vector<Touch*>&) {}

void Layer::touchesMoved(const std::vector<Touch*>&) {}

void Layer::touchesEnded(const std::vector<Touch*>&) {}

void Layer::touchesCancelled(const std::vector<Touch*>&) {}

} // namespace eng
