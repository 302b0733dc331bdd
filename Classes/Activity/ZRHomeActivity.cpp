#include "Activity/ZRHomeActivity.h"

#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

ZRHomeActivity::ZRHomeActivity(json_t& reply, ZR_MAP_SCENE_STATE state) : state_(state)
{
    if (state == ZR_MAP_SCENE_STATE_HOME) {
        ZRResourcesManager::getInstance()->init(reply);
    } else if (state == ZR_MAP_SCENE_STATE_VISIT || state == ZR_MAP_SCENE_STATE_CLAN_WAR_VISIT) {
        ZRResourcesManager::getOtherInstance()->init(reply);
        fillVisitedPlayer(reply);
    } else {
        eng::logError("ZRHomeActivity: scene state %d is not a home base", static_cast<int>(state));
    }
    setScene(eng::Scene::create());
}

void ZRHomeActivity::fillVisitedPlayer(const json_t& reply)
{
    const json_t* player = json_object_get(&reply, "player");
    if (!json_is_object(player)) {
        eng::logError("ZRHomeActivity: the visited base's reply has no player");
        return;
    }
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    if (const char* name = jsonReadString(player, "name"))
        store->setOtherUserNickName(name);
    int number = 0;
    if (jsonReadInt(player, "rank", number))
        store->setOtherUserHonor(number);
    if (jsonReadInt(player, "id", number))
        store->setOtherUserPid(number);
    unsigned vipEnd = 0;
    if (jsonReadUnsigned(player, "vip", vipEnd))
        store->setOtherUserVipDate(vipEnd);
    bool isFriend = false;
    if (jsonReadFlag(player, "is_friend", isFriend))
        store->setOtherUserIsFriend(isFriend);
}
