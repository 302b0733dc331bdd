#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace eng {
class ColorNode;
}

// A hit's number pops: over the same time it grows by a factor, makes one hop by an offset
// and fades out, exactly as a Spawn of a ScaleBy, a JumpBy and a FadeOut of that time would.
// One action instead of four, because a battle shows one per hit.
class ZRHurtLabelPop : public eng::ActionInterval {
public:
    static ZRHurtLabelPop* create(float duration, float scale, const eng::Point& hop, float height);

    void startWithTarget(eng::Node* target) override;
    void update(float progress) override;
    ZRHurtLabelPop* clone() const override;

private:
    ZRHurtLabelPop(float duration, float scale, const eng::Point& hop, float height);
    eng::Point hopAt(float progress) const;

    float scale_;
    eng::Point hop_;
    float height_;
    float startScaleX_ = 1;
    float startScaleY_ = 1;
    float endScaleX_ = 1;
    float endScaleY_ = 1;
    bool evenScale_ = true;  // both start scales the same: one lerp serves both
    eng::Point start_;
    eng::Point end_;
    bool flatHop_ = true;  // start and end at the same height: the ground needs no lerp
    eng::ColorNode* colorTarget_ = nullptr;
    bool ended_ = false;  // the spawn's parts are finished and stay as they ended
};
