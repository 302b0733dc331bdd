#pragma once

#include <string>

#include "engine/scene/Scene.h"

namespace eng {
class Layer;
class Sprite;
}

class ZRButton;

// The start screen: the splash picture, the start button and a support line. Signing in is
// the platform's, on the Java side: the start button asks for it, and ZRNaviActivity moves
// on to the login activity once the Java side reports it done ("start_login").
//
// The screen's layers live in a stack whose top child is the only one shown; the start
// button stands on the scene itself, above the stack.
//
// Every entrance asks the Java side for an account switch. While the sign-in runs the start
// button is disabled, so it cannot be asked for twice; when the game comes back to the
// foreground without a sign-in having been reported (the player cancelled it) the button is
// enabled again, so the screen is no dead end.
class ZRNaviScene : public eng::Scene {
public:
    static constexpr int StartButtonPriority = -130;
    static constexpr int StartLayerTag = 2;
    // Posted by the application when it comes back to the foreground.
    static constexpr const char* EnterForegroundNotification = "NOTIFICATION_TAG_ENTER_FOREGROUND";
    static constexpr const char* StartLoginNotification = "start_login";

    // The support contacts of the support line are settings in the key-value store; an absent
    // or empty entry means the default.
    static constexpr const char* SupportEmailSettingKey = "SUPPORT_EMAIL_ADDRESS";
    static constexpr const char* SupportTelephoneSettingKey = "SUPPORT_TELEPHONE_NUMBER";
    static constexpr const char* DefaultSupportEmail = "support@example.com";
    static constexpr const char* DefaultSupportTelephone = "400-000-0000";

    // The background and the empty layer stack.
    static ZRNaviScene* create();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Builds a start layer and shows it on top of the stack.
    void showNaviLayer();
    // A new start layer with the support line, and a new start button in place of the old
    // one. Sets the login step to the start screen's.
    eng::Layer* initNaviLayer();
    // Hides the top layer and puts the given one on top.
    void switchLayer(eng::Layer* layer);
    // Removes the top layer and shows the one below; on the last layer it shows a fresh
    // start layer instead.
    void backView();

    // Disables the sender and starts the platform sign-in.
    void onQucikStartClick(eng::Object* sender, unsigned event);

    ZRButton* getStartButton() const { return startButton_; }
    eng::Layer* getLayerStack() const { return layerStack_; }
    eng::Layer* getStartLayer() const { return startLayer_; }
    // "如果您登录遇到问题..." with the support contacts from the settings.
    static std::string supportText();

protected:
    ZRNaviScene() = default;

private:
    void onEnterForeground(eng::Object* notification);
    void onStartLogin(eng::Object* notification);

    eng::Sprite* background_ = nullptr;   // child
    eng::Layer* layerStack_ = nullptr;    // child
    eng::Layer* startLayer_ = nullptr;    // child of the stack
    ZRButton* startButton_ = nullptr;     // child
    // The Java side has reported the sign-in done; the activity is about to move on.
    bool signedIn_ = false;
};
