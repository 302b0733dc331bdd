/*
 * Reads single members of server JSON into plain C++ values. The narrower readers pass through
 * jsonReadClamped to jsonReadNumber, so absence, wrong type and range are settled in one place,
 * and presentMember makes a JSON null look absent. An output is written on success alone, which
 * lets a caller hand in a live field and keep its old value when the read fails.
 */
#include "Data/ZRJson.h"

#include <cmath>

#include "engine/base/Log.h"

namespace {

// The member to read, or null when it is absent or null.
const json_t* presentMember(const json_t* object, const char* key)
{
    // A null or non-object parent counts as an absent member, so callers can chain lookups
    // unchecked.
    const json_t* member = json_is_object(object) ? json_object_get(object, key) : nullptr;
    return json_is_null(member) ? nullptr : member;
}

void logWrongType(const char* key, const char* expected)
{
    eng::logError("server data: \"%s\" is not %s; ignored", key, expected);
}

} // namespace

bool jsonReadNumber(const json_t* object, const char* key, long long& value)
{
    const json_t* member = presentMember(object, key);
    if (!member)
        return false;
    if (json_is_integer(member)) {
        value = json_integer_value(member);
        return true;
    }
    if (json_is_real(member)) {
        const double real = json_real_value(member);
        // Beyond this the truncation to an integer would be undefined.
        constexpr double limit = 9.0e18;
        // -3.7 becomes -3; an infinite or larger real falls through to the wrong-type log.
        if (std::isfinite(real) && std::fabs(real) < limit) {
            value = static_cast<long long>(real);
            return true;
        }
    }
    logWrongType(key, "a number");
    return false;
}

bool jsonReadClamped(const json_t* object, const char* key, long long low, long long high, long long& value)
{
    long long read = 0;
    if (!jsonReadNumber(object, key, read))
        return false;
    if (read < low || read > high) {
        eng::logError("server data: \"%s\" = %lld is out of range [%lld, %lld]; clamped", key, read, low, high);
        // A clamped read still succeeds: -5 read into [0, 100] gives 0 and true.
        read = read < low ? low : high;
    }
    value = read;
    return true;
}

bool jsonReadInt(const json_t* object, const char* key, int& value)
{
    long long read = 0;
    if (!jsonReadClamped(object, key, INT_MIN, INT_MAX, read))
        return false;
    value = static_cast<int>(read);
    return true;
}

bool jsonReadUnsigned(const json_t* object, const char* key, unsigned& value)
{
    long long read = 0;
    if (!jsonReadClamped(object, key, 0, UINT_MAX, read))
        return false;
    value = static_cast<unsigned>(read);
    return true;
}

bool jsonReadFlag(const json_t* object, const char* key, bool& value)
{
    const json_t* member = presentMember(object, key);
    // Booleans are taken first because jsonReadNumber would log and refuse them.
    if (json_is_boolean(member)) {
        value = json_is_true(member);
        return true;
    }
    long long number = 0;
    if (!jsonReadNumber(object, key, number))
        return false;
    value = number != 0;
    return true;
}

const char* jsonReadString(const json_t* object, const char* key)
{
    const json_t* member = presentMember(object, key);
    if (!member)
        return nullptr;
    if (!json_is_string(member)) {
        logWrongType(key, "a text");
        return nullptr;
    }
    // The text belongs to the JSON value; copy it before that value is released.
    return json_string_value(member);
}
