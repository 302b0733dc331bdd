/*
 * Builds a node occupant's record, either from JSON or from the member defaults, and looks up its
 * state's name on request.
 */
#include "Map/ZRFBStrongholdDataSource.h"

#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRWarMapJson.h"

ZRFBStrongholdDataSource* ZRFBStrongholdDataSource::create()
{
    // Null is a valid input to initWithJson here: it returns true and leaves the default member
    // values standing.
    return createWithJson(nullptr);
}

ZRFBStrongholdDataSource* ZRFBStrongholdDataSource::createWithJson(json_t* json)
{
    auto* record = new ZRFBStrongholdDataSource();
    return eng::autoreleasedOrNull(record, record->initWithJson(json));
}

bool ZRFBStrongholdDataSource::initWithJson(json_t* json)
{
    if (!json)
        return true;
    nodeId = warMapInt(json, "nodeId");
    name = warMapText(json, "name");
    site = warMapInt(json, "site");
    type = warMapInt(json, "type");
    clevel = warMapInt(json, "clevel");
    state = warMapInt(json, "state");
    picture = warMapText(json, "picture");
    return true;
}

std::string ZRFBStrongholdDataSource::getStateName()
{
    // Looked up on each call because state is public and may have changed since the last one.
    stateName_ = strongholdStateName(state);
    return stateName_;
}
