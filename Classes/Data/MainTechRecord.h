#pragma once

#include <jansson.h>

// One main technology of the player, an element of the store's "main_tech" array (indexed
// by MAIN_TECHNOLOGY): "level" (0 before the first research) and "per", the success
// percentage of the next research. A view of the element, which it does not own.
class MainTechRecord {
public:
    // The element of that technology in the array; a missing array or element reads as 0s.
    MainTechRecord(const json_t* technologies, int technology);

    int getLevel() const { return level_; }
    int getPer() const { return per_; }

private:
    int level_ = 0;
    int per_ = 0;
};
