#pragma once

#include "engine/base/RetainPtr.h"
#include "engine/scene/Scene.h"

namespace eng {

// A scene that stands between the running (outgoing) scene and the next (incoming) one while
// it animates the change. Subclasses drive the animation and call finish() at its end.
//
// Hook order for  running A  ->  replaceScene(Transition(B)):
//   next frame:        A onExitTransitionDidStart, B onEnter (B starts hidden), then the
//                      transition's own children enter (so they are asked for touches
//                      before B's delegates of equal priority);
//   ... the transition runs; finish() makes B the scene that replaces the transition ...
//   next frame:        the transition's children exit, A onExit, B onEnterTransitionDidFinish,
//                      A cleanup (unless A is still in the scene stack, as after a push).
// B is entered once only. If another scene replaces the transition before it finishes, A and B
// both leave the stage, and a later finish() changes nothing.
class TransitionScene : public Scene {
public:
    // Takes the director's running scene as the outgoing one. Fails for a missing incoming
    // scene or one that is already running.
    virtual bool initWithDuration(float duration, Scene* incoming);

    float getDuration() const { return duration_; }
    Scene* getInScene() const { return incoming_.get(); }
    Scene* getOutScene() const { return outgoing_.get(); }
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Draws the outgoing scene, then the incoming one over it.
    void draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld) override;

    // Shows the incoming scene and hides the outgoing one; usable as a call step of an action.
    void hideOutShowIn();
    // Shows the incoming scene and asks the director to make it the running scene (from the
    // next frame). Calls after the first, or once the transition has been replaced, do nothing.
    virtual void finish();

protected:
    TransitionScene() = default;

private:
    float duration_ = 0;
    RetainPtr<Scene> incoming_;
    RetainPtr<Scene> outgoing_;
    bool finished_ = false;
};

} // namespace eng
