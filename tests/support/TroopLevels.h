#pragma once

#include <vector>

#include "Data/ZRResourcesManager.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"

// Gives the player those research levels, kind 1 first, as the base reply would.
inline void setTroopLevels(const std::vector<int>& levels)
{
    eng::Array* array = eng::Array::create();
    for (int level : levels)
        array->addObject(eng::Integer::create(level));
    ZRResourcesManager::getInstance()->setTroopsLevel(array);
}
