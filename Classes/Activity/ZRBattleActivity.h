#pragma once

#include <jansson.h>

#include "Activity/ZRActivityNaviManager.h"
#include "Activity/ZRBaseActivity.h"

// The controller of a battle on a base map: a raid (state 2), a replay (3), a campaign battle
// (4) or a clan-war battle (5), made from the battle JSON the navigation hub received or built.
// For now it keeps that JSON and shows a plain scene; the battle scene with its troops and
// overlays arrives with the battle engine's own module.
class ZRBattleActivity : public ZRBaseActivity {
public:
    // randomOpponent: the battle JSON is the reply to a random-opponent search.
    ZRBattleActivity(json_t& battle, ZR_MAP_SCENE_STATE state, bool randomOpponent);
    ~ZRBattleActivity() override;

    ZR_MAP_SCENE_STATE getSceneState() const { return state_; }
    bool isRandomOpponent() const { return randomOpponent_; }
    // The JSON the battle is built from, held for the controller's lifetime.
    const json_t* getBattleData() const { return battle_; }

private:
    json_t* battle_;
    ZR_MAP_SCENE_STATE state_;
    bool randomOpponent_;
};
