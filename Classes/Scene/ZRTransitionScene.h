#pragma once

#include "engine/scene/TransitionScene.h"

namespace eng {
class Sprite;
}

// The second half of the door animation between two activities: the doors stand closed at
// the centre of the visible area over the next scene, which is shown at once; after the
// duration they slide out to the edges in 0.3 s. While it runs a blocking layer takes every
// touch, and at its end the navigation hub's transition flag is cleared.
class ZRTransitionScene : public eng::TransitionScene {
public:
    static constexpr int LeftDoorTag = 1001;
    static constexpr int RightDoorTag = 1002;
    static constexpr int BlockingLayerTag = 1003;
    static constexpr float DoorMoveSeconds = 0.3f;

    // Null when the scene is missing or already running.
    static ZRTransitionScene* create(float duration, eng::Scene* scene);

    // A door picture ("transition_left.jpg" or "transition_right.jpg" from the sprite-frame
    // cache) scaled to the visible height, tagged; null (logged) when the frame is missing.
    static eng::Sprite* createDoor(const char* frameName, const eng::Point& anchor, const eng::Point& position,
                                   int tag);

    bool initWithDuration(float duration, eng::Scene* scene) override;
    void onEnter() override;

private:
    ZRTransitionScene() = default;

    void openDoors();
    void finishTransition();
};
