#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/touch/TouchDispatcher.h"

// A finger (id 1) down and up at a point of the screen, as the touch dispatcher hears it.
inline void tap(const eng::Point& point)
{
    eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
    touches.touchesBegan({1}, {point});
    touches.touchesEnded({1}, {point});
}

// The same on the node's position.
inline void tap(const eng::Node* node)
{
    tap(node->getParent()->convertToWorldSpace(node->getPosition()));
}
