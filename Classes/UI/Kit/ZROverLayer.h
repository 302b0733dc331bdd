#pragma once

#include "engine/scene/Layer.h"

// A full-screen touch blocker laid over a battle while it is being ended or the next opponent
// searched: at -133 it takes every touch that begins anywhere before dialogs, buttons and
// the map. The battle overlay may record it in the player store for the next display to
// remove; a blocker that goes away first clears that record, so it never points at a freed
// layer.
class ZROverLayer : public eng::Layer {
public:
    static constexpr int BlockerTouchPriority = -133;

    static ZROverLayer* create();
    ~ZROverLayer() override;

    bool init() override;
    bool touchBegan(eng::Touch* touch) override;

    // Removes the blocker recorded in the player store, if any, and clears the record.
    static void removeRecordedOverLayer();

private:
    ZROverLayer() = default;
};
