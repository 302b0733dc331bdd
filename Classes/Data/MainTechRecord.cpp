/*
 * Reads both integers once at construction; a negative technology stops before the cast to size_t
 * could wrap.
 */
#include "Data/MainTechRecord.h"

#include "Data/ZRJson.h"

MainTechRecord::MainTechRecord(const json_t* technologies, int technology)
{
    if (technology < 0)
        return;
    const json_t* element = json_array_get(technologies, static_cast<size_t>(technology));
    jsonReadInt(element, "level", level_);
    jsonReadInt(element, "per", per_);
}
