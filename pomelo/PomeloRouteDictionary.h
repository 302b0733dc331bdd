#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <jansson.h>

namespace pomelo {

// The route compression a server offers in its handshake: routes it knows travel as 2-byte
// codes in both directions.
class RouteDictionary {
public:
    // Reads the handshake's "sys": route to code from "routeToCode" (or "dict"), code to route
    // from "codeToRoute" (or the inverse of the first). "useDict": false turns it off.
    // Entries that are not a route with a code in 0..65535 are skipped with a warning.
    void load(const json_t* sys);

    bool empty() const { return codes_.empty() && routes_.empty(); }
    bool codeForRoute(const std::string& route, uint16_t& code) const;
    // Null when the code is unknown.
    const std::string* routeForCode(uint16_t code) const;

private:
    std::unordered_map<std::string, uint16_t> codes_;
    std::unordered_map<uint16_t, std::string> routes_;
};

} // namespace pomelo
