#pragma once

#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Scene.h"

// The controller of one screen: it owns one scene, shows it when started and tidies up when
// the application leaves it (ZRApplication::switchActivity).
//
// Starting over a running scene closes two doors over it (0.3 s) with a blocking layer under
// them, waits 0.2 s, then replaces the scene through a ZRTransitionScene of 0.1 s that opens
// the doors over the new one. The very first activity of the run shows its scene directly.
class ZRBaseActivity : public eng::Object {
public:
    static constexpr float DoorCloseSeconds = 0.3f;
    static constexpr float DoorPauseSeconds = 0.2f;
    static constexpr float TransitionSeconds = 0.1f;

    ZRBaseActivity() = default;

    // Shows the activity's scene.
    virtual void startActivity();
    // Called by the application just before it drops the activity.
    virtual void clearUpActivity();
    // The second half of the door animation: takes the doors and the blocking layer off the
    // running scene and hands over to the transition scene around the new one.
    virtual void replaceScene(eng::Scene* scene);
    // Only activities that do not replace the scene may be pushed; every activity replaces.
    virtual bool getReplace() const { return replace_; }
    virtual void setReplace(bool replace) { replace_ = replace; }

    eng::Scene* getScene() const { return scene_.get(); }

protected:
    // The activity keeps its scene alive for as long as it lives.
    void setScene(eng::Scene* scene) { scene_.reset(scene); }

private:
    void onDoorsClosed();

    bool replace_ = true;
    eng::RetainPtr<eng::Scene> scene_;
    // The scene on its way in, held while the doors close.
    eng::RetainPtr<eng::Scene> incomingScene_;
};
