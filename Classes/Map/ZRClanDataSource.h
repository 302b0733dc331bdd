#pragma once

#include <jansson.h>

#include <string>

#include "engine/base/Object.h"

// One of the two clans at war: the value under "1" or "2" of a map message's "clan" object.
class ZRClanDataSource : public eng::Object {
public:
    // Null for a null value.
    static ZRClanDataSource* createWithJson(json_t* json);

    // A flag of 0 is read as the first flag.
    virtual bool initWithJson(json_t* json);

    std::string clan_name;
    int clan_flag = 1;
    int total_G = 0;
    // 1 won the finished war; anything else lost it.
    int result = 0;

private:
    ZRClanDataSource() = default;
};
