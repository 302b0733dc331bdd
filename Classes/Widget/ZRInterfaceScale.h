#pragma once

#include "engine/scene/Director.h"

// The interface scale factor: design width over the standard 1024. Widget lengths are
// given in standard design units and multiplied by it.
inline float interfaceScale()
{
    return eng::Director::getInstance()->getDesignResolutionSize().width / 1024.0f;
}
