#pragma once

#include <jansson.h>

#include "Activity/ZRBaseActivity.h"
#include "Map/ZRPathFinderDelegate.h"

class ZRMapScene;

// The base of the activities that show a base map (home and visits, battles). It fills the
// map scene with the buildings of a server record, gives them the owner's technology glow,
// and when the activity is left freezes everything on the map that still runs, so nothing
// of the old map acts during the door transition.
class ZRBaseMapActivity : public ZRBaseActivity, public ZRPathFinderDelegate {
public:
    // Stops every building's timers, and every unit's and bullet's timers and actions.
    void clearUpActivity() override;

    // buildings: the record's array of building records. mainTech: the four technology
    // records (collect, train, defend, attack) with their "level"; anything else counts as
    // all levels 0. Records that are null or name no building are skipped.
    virtual void initMapScene(const json_t* buildings, const json_t* mainTech);

    ZRMapScene* getMapScene() const;

protected:
    ZRBaseMapActivity() = default;
};
