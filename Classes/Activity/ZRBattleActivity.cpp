#include "Activity/ZRBattleActivity.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

ZRBattleActivity::ZRBattleActivity(json_t& battle, ZR_MAP_SCENE_STATE state, bool randomOpponent)
    : battle_(json_incref(&battle)), state_(state), randomOpponent_(randomOpponent)
{
    if (state < ZR_MAP_SCENE_STATE_RAID || state > ZR_MAP_SCENE_STATE_CLAN_WAR)
        eng::logError("ZRBattleActivity: scene state %d is not a battle", static_cast<int>(state));
    setScene(eng::Scene::create());
}

ZRBattleActivity::~ZRBattleActivity()
{
    json_decref(battle_);
}
