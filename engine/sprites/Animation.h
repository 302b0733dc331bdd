#pragma once

#include <vector>

#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"
#include "engine/sprites/SpriteFrame.h"

namespace eng {

// Frames shown one after another, each for its delay units times the delay per unit. An
// animation is played `loops` times and stays on its last frame unless asked to restore
// the frame shown before it started.
class Animation : public Object {
public:
    struct Frame {
        RetainPtr<SpriteFrame> spriteFrame;
        float delayUnits = 1;
    };

    static Animation* create();
    // Each frame lasts `delayPerUnit` seconds; null frames are skipped with an error.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    const std::vector<Frame>& getFrames() const { return frames_; }
    // Each frame's start as a fraction of one pass, one per frame; 0 for all when the frames
    // have no delay. Kept with the frames, so that playing the animation computes nothing.
    const std::vector<float>& getFrameStarts() const { return frameStarts_; }

    // Negative values are logged and taken as 0.
    void setDelayPerUnit(float seconds);
    float getDelayPerUnit() const { return delayPerUnit_; }
    float getTotalDelayUnits() const { return totalDelayUnits_; }
    // One pass over the frames.
    float getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }

    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    Animation() = default;

    std::vector<Frame> frames_;
    std::vector<float> frameStarts_;
    float totalDelayUnits_ = 0;  // kept with the frames: every new action reads the duration
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace eng
