#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Selectors.h"

namespace eng {
class ColorNode;
}

// The mark over a building picked as a target: stage after stage of equal length it scales
// to and fades to the stage's values, then makes a call with itself, exactly as a Sequence of
// a Spawn of a ScaleTo and a FadeTo per stage and a CallFuncN would, frame by frame. One
// action instead of seventeen, because every pick shows one. The call's object is retained.
class ZRAttackMarkPulse : public eng::ActionInterval {
public:
    struct Stage {
        float scale;
        unsigned char opacity;
    };

    // Null (logged) without stages or without a call.
    static ZRAttackMarkPulse* create(float stageSeconds, const std::vector<Stage>& stages, eng::Object* callTarget,
                                     eng::NodeSelector call);

    void startWithTarget(eng::Node* target) override;
    void update(float progress) override;
    ZRAttackMarkPulse* clone() const override;

private:
    ZRAttackMarkPulse(float stageSeconds, const std::vector<Stage>& stages, eng::Object* callTarget,
                      eng::NodeSelector call);
    static float totalSeconds(float stageSeconds, std::size_t stageCount);
    void startStage();
    void updateStage(float progress);

    float stageSeconds_;
    std::vector<Stage> stages_;
    std::vector<double> stageEnds_;  // as the sequence adds its steps' lengths up
    eng::RetainPtr<eng::Object> callTarget_;
    eng::NodeSelector call_;
    eng::ColorNode* colorTarget_ = nullptr;
    std::size_t current_ = 0;  // a stage, or the call once past the last
    bool currentStarted_ = false;
    // The stage's scale and fade as they started, and whether they have ended.
    float startScaleX_ = 1;
    float startScaleY_ = 1;
    unsigned char startOpacity_ = 255;
    bool stageEnded_ = false;
};
