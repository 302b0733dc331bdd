#pragma once

#include <jansson.h>

#include "Activity/ZRActivityNaviManager.h"
#include "Activity/ZRBaseActivity.h"

// The controller of a home base, the player's own (state 0) or a visited one (states 1 and
// 6), made from the entry reply or a base-show reply. For now it fills the stores from the
// reply and shows a plain scene; the home scene with its buildings arrives with the home
// base's own module.
class ZRHomeActivity : public ZRBaseActivity {
public:
    ZRHomeActivity(json_t& reply, ZR_MAP_SCENE_STATE state);

    ZR_MAP_SCENE_STATE getSceneState() const { return state_; }

private:
    void fillVisitedPlayer(const json_t& reply);

    ZR_MAP_SCENE_STATE state_;
};
