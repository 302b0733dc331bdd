#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Activity/ZRAppServices.h"
#include "engine/base/Object.h"
#include "engine/base/Geometry.h"
#include "engine/touch/TouchDelegate.h"

class ZRBaseActivity;

// The one application object of the game. The platform shell creates it once, when the
// drawing surface is ready, and launches it; the shell then reports going to the background
// and coming back. It owns the display and file-lookup settings, the one-time clean-up of
// downloaded files after an update, the switching between activities, the idle logout, the
// dialogs for a login elsewhere and a lost connection, and the notice of a gem purchase.
//
// As a touch delegate at -1000 it sees every touch first, only to note the time, and never
// claims one. Its dialogs always go onto the current activity's scene: during a scene change
// they wait until that scene is on the stage, since the one still shown is about to go.
// Main thread only.
class ZRApplication : public eng::Object, public eng::TargetedTouchDelegate {
public:
    // A connected game with no touch for more than 300 s is logged out.
    static constexpr int idleLogoutSeconds = 301;
    static constexpr int localVersion = 11;
    static constexpr int touchPriority = -1000;
    static constexpr float idleCheckSeconds = 10;

    // One row of the design-resolution table: a design size and its picture directory.
    struct DesignResolution {
        eng::Size size;
        char directory[100];
    };
    static const DesignResolution designResolutions[4];

    ZRApplication();
    ~ZRApplication() override;

    // The application made by the platform's renderer initialisation; null before.
    static ZRApplication* sharedApplication();

    // Once, when the engine has its window (the director knows the frame size).
    void applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // Clears up and drops the current activity, then starts the new one, whose reference
    // passes to the application. A null activity is refused and the current one stays.
    static void switchActivity(ZRBaseActivity* activity);
    // A one-deep stack for activities that do not replace the scene; nothing uses it.
    static void pushActivity(ZRBaseActivity* activity);
    static void popActivity();
    static ZRBaseActivity* getCurrentActivity() { return currentActivity; }
    static ZRBaseActivity* getLastActivity() { return lastActivity; }
    // Clears up and drops both activities (the shell's shutdown, tests); no switch is under
    // way afterwards.
    static void dropActivities();

    // The search paths for a frame of that height, the local directory first, and the row of
    // the design-resolution table whose size is used.
    static std::vector<std::string> searchPathsForFrameHeight(const std::string& localDirectory, float frameHeight,
                                                              int* designRow);

    // Notes now as the time of the last touch.
    void clearTimer();
    std::int32_t getLastTouchTime() const { return lastTouchTime_; }

    // Every 10 s: while connected, logs out a game idle for more than 300 s.
    void timeUpdate(float dt);

    // Observers.
    void onOtherLogin(eng::Object* notification);
    void onDisconnect(eng::Object* notification);
    void alipayPurchaseNotification(eng::Object* notification);

    // Dialog answers.
    void onConfirmReload(eng::Object* sender, void* data);
    void onConfirmExit(eng::Object* sender, void* data);
    void exitGame();
    void onConfirmOtherLogin();

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;

private:
    static std::int32_t nowSeconds();
    void showConnectionDialog(const char* text, const char* reloadLabel, const char* exitLabel);
    // Shows the dialog now when the current scene is on the stage, else once it is.
    void showOnCurrentScene(const ZRDialogRequest& dialog);
    // Every frame while dialogs wait.
    void showWaitingDialogs(float dt);
    static bool isCurrentSceneOnStage();

    static ZRBaseActivity* currentActivity;
    static ZRBaseActivity* lastActivity;

    std::int32_t lastTouchTime_;
    std::vector<ZRDialogRequest> waitingDialogs_;
};
