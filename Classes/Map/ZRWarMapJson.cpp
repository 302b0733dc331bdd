/*
 * Reads JSON members through jansson accessors that accept null, so lookups need no check.
 */
#include "Map/ZRWarMapJson.h"

#include <cstdint>

int warMapInteger(const json_t* value)
{
    if (!json_is_integer(value))
        return 0;
    // Keeps the low 32 bits: 4294967295 becomes -1.
    return static_cast<int>(static_cast<std::uint32_t>(json_integer_value(value)));
}

int warMapInt(const json_t* object, const char* key)
{
    return warMapInteger(json_object_get(object, key));
}

std::string warMapText(const json_t* object, const char* key)
{
    const char* text = json_string_value(json_object_get(object, key));
    return text ? text : "";
}
