#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Interpolation.h"
#include "engine/base/Geometry.h"

namespace eng {
class ColorNode;
}

// A hit's number pops: over the same time it grows by a factor, makes one hop by an offset
// and fades out, exactly as a Spawn of a ScaleBy, a JumpBy and a FadeOut of that time would.
// One action instead of four, because a battle shows one per hit.
class ZRHurtLabelPop final : public eng::ActionInterval {
public:
    static ZRHurtLabelPop* create(float duration, float scale, const eng::Point& hop, float height);

    void startWithTarget(eng::Node* target) override;
    bool step(float dt) override;
    void update(float progress) override;
    ZRHurtLabelPop* clone() const override;

private:
    ZRHurtLabelPop(float duration, float scale, const eng::Point& hop, float height);
    // The frame at this progress of the pop, for update() and step() alike.
    void showAt(float progress);
    // Puts the target where every part is at this progress of theirs, within 0..1.
    void show(float progress);

    float scale_;
    eng::Point hop_;
    float height_;
    float hopRise_ = 0;  // 4 * height_, the parabola's factor
    eng::FixedLerp scaleX_;
    eng::FixedLerp scaleY_;
    bool evenScale_ = true;  // both start scales the same: one lerp serves both
    eng::FixedLerp groundX_;
    eng::FixedLerp groundY_;
    float startY_ = 0;
    bool flatHop_ = true;  // start and end at the same height: the ground needs no lerp
    eng::ColorNode* colorTarget_ = nullptr;
    bool ended_ = false;  // the spawn's parts are finished and stay as they ended
};
