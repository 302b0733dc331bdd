#pragma once

#include <jansson.h>

#include <string>

// Reads of the clan war's map messages: a member that is missing or of another type reads
// as 0 (or the empty text), integers are cut to 32 bits as the server's fields are.
int warMapInteger(const json_t* value);
int warMapInt(const json_t* object, const char* key);
std::string warMapText(const json_t* object, const char* key);
