#pragma once

#include <string>

#include "engine/base/Selectors.h"
#include "engine/scene/Scene.h"

namespace eng {
class Layer;
class String;
}

class ZRProgress;
class ZRSplashSceneDelegate;

// The scene of the login road: the splash picture, a progress bar the road moves forward and
// one tip, plus two overlays the road may ask for: the wait while the player's base is under
// attack and the prompt to download a newer client. It decides nothing about the road; it
// only calls back into the login activity.
//
// The scene may stay on the stage after its activity has gone (a reload during the wait, the
// doors of the next scene): the activity calls forgetActivity as it goes, and from then on the
// wait, the bar and the prompt call nothing.
//
// Each scene shows the next tip of "TipsConfig.plist" (key "tips"), remembering where it is
// under "CCUSERDEFAULT_TIP_IDX", so the tips cycle from one login to the next.
class ZRSplashScene : public eng::Scene {
public:
    static constexpr int ContentLayerTag = 1;
    static constexpr int WaitLayerTag = 2;
    static constexpr int ProgressTag = 10;
    static constexpr float ProgressRunSeconds = 1.0f;
    static constexpr const char* TipIndexKey = "CCUSERDEFAULT_TIP_IDX";

    static ZRSplashScene* create();

    bool init() override;

    // Runs the bar from where it stands to the target in one second; a run still going
    // gives way to the newer one.
    void setProgress(int percentage);
    // Called when a run ends at 100. The target is not retained: it calls forgetActivity
    // before it goes.
    void progressCompleteCallback(eng::Object* target, eng::CallSelector selector);

    // Shows the wait over everything, counting down the seconds; at zero completeWait runs.
    // A negative count from the server is taken as 0, so the wait always ends.
    void showAttackedTips(ZRSplashSceneDelegate* activity, int seconds, const std::string& attackerName);
    // Shows the prompt that sends the player to the download page. It never closes.
    void showNewVersionTips(ZRSplashSceneDelegate* activity, eng::String* address);
    // Takes the wait away and asks the activity for the entry again.
    void completeWait();
    // The activity is going: neither it nor the bar's completion target is called again.
    void forgetActivity(const ZRSplashSceneDelegate* activity);

    ZRProgress* getProgress() const;
    // The tip shown, "" when there is none.
    const std::string& getTip() const { return tip_; }

protected:
    ZRSplashScene() = default;

private:
    void addSplashPicture(eng::Layer* content);
    void addProgressBar(eng::Layer* content);
    void addTip(eng::Layer* content);
    std::string nextTip();
    void onNewVersionClick(eng::Object* sender, unsigned event);

    // The login activity that opened an overlay; cleared by forgetActivity.
    ZRSplashSceneDelegate* activity_ = nullptr;
    std::string tip_;
};
