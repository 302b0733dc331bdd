#pragma once

#include <jansson.h>

#include <climits>

// Defensive reads of server JSON. A member that is absent or null is simply not there; one
// of the wrong type is logged and treated as not there, so bad data never reaches a field.

// Integers, and reals truncated toward zero; false when the member cannot be read.
bool jsonReadNumber(const json_t* object, const char* key, long long& value);
// As jsonReadNumber, then clamped (with a logged error) into [low, high].
bool jsonReadClamped(const json_t* object, const char* key, long long low, long long high, long long& value);
bool jsonReadInt(const json_t* object, const char* key, int& value);
bool jsonReadUnsigned(const json_t* object, const char* key, unsigned& value);
// A number, or a boolean read as 0 or 1.
bool jsonReadFlag(const json_t* object, const char* key, bool& value);
// The member's text, or null when it is not a string.
const char* jsonReadString(const json_t* object, const char* key);
