#include "Building/ZRBarrack.h"

#include "Data/ZRJson.h"
#include "Role/ZRRoleConfigCache.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"

int ZRBarrack::troopCountInQunue = 0;

namespace {

// The queue holds troops of the player's own kinds; a kind without configuration counts as
// taking no space, so a broken file never blocks the map.
int housingSpaceOf(ZR_ROLE_TYPE kind)
{
    eng::Dictionary* config = ZRRoleConfigCache::getInstance()->getRoleConfigDict(kind, 1);
    eng::Dictionary* base = config ? config->dictionaryForKey("property_base") : nullptr;
    if (!base) {
        eng::logError("ZRBarrack: no housing space for troop kind %d", static_cast<int>(kind));
        return 0;
    }
    return base->intForKey("housing_space");
}

}  // namespace

ZRBarrack* ZRBarrack::create(int32_t level, const ZRMapAreaSize& areaSize)
{
    auto* barrack = new ZRBarrack();
    barrack->setTypeCode(ZR_BUILDING_BARRACK);
    barrack->setLevel(level);
    barrack->setAreaSize(areaSize);
    barrack->autorelease();
    return barrack;
}

void ZRBarrack::initData(const json_t& record)
{
    ZRMapBuilding::initData(record);
    queuedHousingSpace_ = 0;
    const json_t* queue = json_object_get(&record, "slist");
    if (!json_is_array(queue))
        return;
    std::size_t index = 0;
    const json_t* entry = nullptr;
    json_array_foreach(queue, index, entry)
    {
        const ZR_ROLE_TYPE kind = soldierTypeOfServerToClient(jsonReadString(entry, "type"));
        int count = 0;
        if (kind == ZR_ROLE_NONE || !jsonReadInt(entry, "cnt", count) || count <= 0)
            continue;
        queuedHousingSpace_ += count * housingSpaceOf(kind);
    }
    troopCountInQunue += queuedHousingSpace_;
}
