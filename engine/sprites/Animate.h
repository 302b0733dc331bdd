#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RetainPtr.h"
#include "engine/sprites/Animation.h"

namespace eng {

class Sprite;

// Plays an animation on a sprite: over the animation's duration times its loops, each frame
// is shown from its start time on. The last frame stays when the action ends, unless the
// animation restores the frame the sprite showed before. A target that is not a sprite is
// logged and left alone. The animation should not change while it plays: a step before the
// next frame's start is answered from what the action noted at its last frame change.
class Animate : public ActionInterval {
public:
    // Null (logged) when the animation is null.
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    float quietUntil() const override { return quietUntil_; }
    Animate* clone() const override;

private:
    explicit Animate(Animation* animation);
    // Shows the frames due at this progress and notes until when the next one is not: the
    // work of update() once a frame may be due.
    void showDueFrames(float progress);
    // The progress below which, from 0 on, no frame is due: with one loop the progress is the
    // time within the loop, so the next frame's start itself; 0 (never quiet) with other loops.
    float computeQuietUntil() const;

    RetainPtr<Animation> animation_;
    RetainPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr;
    unsigned nextFrame_ = 0;
    unsigned executedLoops_ = 0;
    float quietUntil_ = 0;
};

} // namespace eng
