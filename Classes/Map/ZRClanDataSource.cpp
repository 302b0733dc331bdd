/*
 * Fills a clan record from a JSON value, refusing null before any field is touched.
 */
#include "Map/ZRClanDataSource.h"

#include "Map/ZRWarMapJson.h"

ZRClanDataSource* ZRClanDataSource::createWithJson(json_t* json)
{
    auto* record = new ZRClanDataSource();
    return eng::autoreleasedOrNull(record, record->initWithJson(json));
}

bool ZRClanDataSource::initWithJson(json_t* json)
{
    if (!json)
        return false;
    clan_name = warMapText(json, "clan_name");
    clan_flag = warMapInt(json, "clan_flag");
    result = warMapInt(json, "result");
    // Flag 0 becomes 1, so clan_flag is never 0 after a successful read.
    if (clan_flag == 0)
        clan_flag = 1;
    total_G = warMapInt(json, "total_G");
    return true;
}
