/*
 * Fills a war player's record from one JSON object and answers questions about it: its state label
 * and whether a given player id is in its scouted set. Optional keys leave the field defaults in
 * place when they are absent.
 */
#include "Map/ZRPlayerStrongholdDataSource.h"

#include "Map/ZRWarMapJson.h"

const char* strongholdStateName(int state)
{
    if (state == STRONGHOLD_STATE_RECOVERING)
        return "恢复";
    if (state == STRONGHOLD_STATE_IN_BATTLE)
        return "战斗";
    // Any unlisted value lands here, so a state of 0 or 7 reads the same as 1.
    return "正常";
}

ZRPlayerStrongholdDataSource* ZRPlayerStrongholdDataSource::createWithJson(json_t* json)
{
    auto* record = new ZRPlayerStrongholdDataSource();
    return eng::autoreleasedOrNull(record, record->initWithJson(json));
}

bool ZRPlayerStrongholdDataSource::initWithJson(json_t* json)
{
    pid = warMapInt(json, "pid");
    site = warMapInt(json, "site");
    name = warMapText(json, "name");
    clevel = warMapInt(json, "clevel");
    nodeid = warMapInt(json, "nodeid");
    total_time = warMapInt(json, "total_time");
    left_time = warMapInt(json, "left_time");
    G = warMapInt(json, "G");
    S = warMapInt(json, "S");
    Z = warMapInt(json, "Z");
    gem = warMapInt(json, "gem");
    score = warMapInt(json, "score");
    state = warMapInt(json, "state");
    step = warMapInt(json, "step");
    vip = warMapInt(json, "vip") != 0;
    // Any value but a string, null included, leaves the name empty.
    if (json_is_string(json_object_get(json, "attacker")))
        attacker = warMapText(json, "attacker");
    if (json_object_get(json, "defend"))
        defend = warMapInt(json, "defend");
    const json_t* scouted = json_object_get(json, "detected");
    if (json_is_array(scouted)) {
        for (std::size_t i = 0; i < json_array_size(scouted); ++i) {
            const json_t* element = json_array_get(scouted, i);
            // An element that is not an integer goes in as 0, which isDetected refuses, so it can
            // never match a player.
            detected.insert(json_is_integer(element) ? warMapInteger(element) : 0);
        }
    }
    return true;
}

std::string ZRPlayerStrongholdDataSource::getStateName()
{
    // Looked up afresh on each call, since the public state field may have changed since the last
    // one.
    stateName_ = strongholdStateName(state);
    return stateName_;
}

bool ZRPlayerStrongholdDataSource::isDetected(int id) const
{
    return id != 0 && detected.count(id) != 0;
}
