#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RetainPtr.h"

class ZRMapObject;

// Hides a map object's hit-point bar once a wait has passed, exactly as a Sequence of a
// DelayTime and a CallFunc would, frame by frame. One action instead of three, because every
// hit shows the bar again and starts the wait anew. The object is retained until the
// action goes.
class ZRHitPointBarTimer final : public eng::ActionInterval {
public:
    static ZRHitPointBarTimer* create(float seconds, ZRMapObject* object, int barTag);

    void startWithTarget(eng::Node* target) override;
    bool step(float dt) override;
    void update(float progress) override;
    ZRHitPointBarTimer* clone() const override;

private:
    ZRHitPointBarTimer(float seconds, ZRMapObject* object, int barTag);
    // Hides the bar at the step that ends the wait, for update() and step() alike.
    void hideAt(float progress);

    eng::RetainPtr<ZRMapObject> object_;
    int barTag_;
    bool hidden_ = false;
    double quietBelow_ = 0;  // a step below this progress surely leaves the wait running
};
