#pragma once

#include "engine/base/Object.h"

// The kind of base map a map scene shows; it picks the touch controller and the overlay.
enum ZR_MAP_SCENE_STATE : int {
    ZR_MAP_SCENE_STATE_HOME = 0,
    ZR_MAP_SCENE_STATE_VISIT = 1,
    ZR_MAP_SCENE_STATE_BATTLE = 2,
    ZR_MAP_SCENE_STATE_REPLAY = 3,
    ZR_MAP_SCENE_STATE_SINGLE_BATTLE = 4,
    ZR_MAP_SCENE_STATE_GROUP_BATTLE = 5,
    ZR_MAP_SCENE_STATE_GROUP_VISIT = 6,
};

// The process-wide navigation hub. For now it carries only what the application core uses:
// the transition flag, set while one activity hands over to the next. The navigation
// requests and their observers arrive with the hub's own module.
class ZRActivityNaviManager : public eng::Object {
public:
    // Made on first use (the application's first switch), kept for the whole run.
    static ZRActivityNaviManager* sharedNaviManager();

    // A scene change is under way: set by ZRApplication::switchActivity, cleared by the
    // door transition when the new scene is shown.
    virtual bool getOnTransition() const { return onTransition_; }
    virtual void setOnTransition(bool onTransition) { onTransition_ = onTransition; }

private:
    ZRActivityNaviManager() = default;

    bool onTransition_ = false;
};
