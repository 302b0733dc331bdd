/*
 * Fills two maps from the handshake, route to code and code to route, and answers lookups from
 * them. Each load clears both first, so nothing of an earlier handshake remains, and a bad entry
 * costs only itself.
 */
#include "pomelo/PomeloRouteDictionary.h"

#include <cerrno>
#include <cstdlib>

#include "pomelo/PomeloLog.h"

namespace pomelo {

namespace {

// The range makes the later cast to uint16_t lossless.
bool isCode(const json_t* value)
{
    return json_is_integer(value) && json_integer_value(value) >= 0 &&
           json_integer_value(value) <= 0xffff;
}

// Object keys are always text, so "codeToRoute" carries its codes as decimal strings.
bool parseCodeKey(const char* key, uint16_t& code)
{
    // strtoul would accept leading spaces and a sign; asking for a digit first rules those out,
    // and the empty key too.
    if (*key < '0' || *key > '9')
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(key, &end, 10);
    if (errno != 0 || *end != '\0' || value > 0xffff)
        return false;
    code = static_cast<uint16_t>(value);
    return true;
}

} // namespace

void RouteDictionary::load(const json_t* sys)
{
    codes_.clear();
    routes_.clear();
    // Only a literal false turns compression off; a missing "useDict" leaves it on.
    if (!json_is_object(sys) || json_is_false(json_object_get(sys, "useDict")))
        return;

    const json_t* routeToCode = json_object_get(sys, "routeToCode");
    if (!json_is_object(routeToCode))
        routeToCode = json_object_get(sys, "dict");
    const char* route = nullptr;
    json_t* value = nullptr;
    if (json_is_object(routeToCode)) {
        json_object_foreach(const_cast<json_t*>(routeToCode), route, value) {
            if (!isCode(value)) {
                log(LogLevel::Warning, "handshake: route \"%s\" has no valid code", route);
                continue;
            }
            codes_[route] = static_cast<uint16_t>(json_integer_value(value));
        }
    }

    const json_t* codeToRoute = json_object_get(sys, "codeToRoute");
    if (!json_is_object(codeToRoute)) {
        // If two routes share a code, the one visited last is kept, and the map's order is
        // unspecified.
        for (const auto& [text, code] : codes_)
            routes_[code] = text;
        return;
    }
    const char* key = nullptr;
    json_object_foreach(const_cast<json_t*>(codeToRoute), key, value) {
        uint16_t code = 0;
        if (!parseCodeKey(key, code) || !json_is_string(value)) {
            log(LogLevel::Warning, "handshake: code \"%s\" has no valid route", key);
            continue;
        }
        routes_[code] = json_string_value(value);
    }
}

bool RouteDictionary::codeForRoute(const std::string& route, uint16_t& code) const
{
    const auto found = codes_.find(route);
    if (found == codes_.end())
        return false;
    code = found->second;
    return true;
}

// The pointer reaches into the map and is good only until the next load.
const std::string* RouteDictionary::routeForCode(uint16_t code) const
{
    const auto found = routes_.find(code);
    return found == routes_.end() ? nullptr : &found->second;
}

} // namespace pomelo
