#pragma once

#include <string>

#include "engine/base/RetainPtr.h"
#include "engine/scene/Layer.h"

namespace eng {
class LabelTTF;
}
class ZRButton;
class ZRCheckBox;
class ZRMediumBasePanel;

// The "player.pushHandler.setStatus" values.
enum PushStatus { PUSH_STATUS_ON = 0, PUSH_STATUS_OFF = 1, PUSH_STATUS_LOGGED_OUT = 2 };

// The modal settings window of the own base. Its main page shows the player's name with
// the switch-account button, the music and push switches (kept in the key-value store, where
// the sound helpers and the login read them), three contact lines, the game information and
// log-out. Log-out and account switch clear the stored login and the player store, tell the
// server this device takes no more pushes, close the link and return to the start screen.
// The game information page is in ZRSettingLayerGameInfo.cpp. Main thread only.
class ZRSettingLayer : public eng::Layer {
public:
    static constexpr const char* kMusicOffKey = "CCUSERDEFAULT_IS_TURN_OFF_MUSIC";
    static constexpr const char* kPushOffKey = "CCUSERDEFAULT_IS_TURN_OFF_PUSH_MESSAGE";
    static constexpr const char* kLoginModeKey = "CCUSERDEFAULT_LOGIN_MODE";
    static constexpr const char* kTokenKey = "CCUSERDEFAULT_TOKEN";
    static constexpr const char* kDeviceTokenKey = "devicetoken";
    static constexpr const char* kHomeMusic = "music/background-hometown.mp3";
    // How long log-out waits for its status request to leave before the link closes.
    static constexpr int kLogoutFlushMilliseconds = 300;

    // Null when the layer cannot be made; shows the main page.
    static ZRSettingLayer* create();
    ~ZRSettingLayer() override;
    bool init() override;

    void showSettingLayer(eng::Object* sender = nullptr, unsigned event = 0);
    void initSettingLayer();
    void cleanBasePanel();
    void closeButtonClicked(eng::Object* sender = nullptr, unsigned event = 0);
    // Account switch: the log-out sequence without asking.
    void btn1Checked(eng::Object* button = nullptr, unsigned event = 0);
    // Log-out: asks first.
    void btn2CheckedConfirm(eng::Object* button = nullptr, unsigned event = 0);
    void btn2Checked(eng::Object* button = nullptr, void* data = nullptr);
    // True means music off / pushes off.
    void musicBtnChecked(eng::Object* sender, bool value);
    void pushBtnChecked(eng::Object* sender, bool value);
    void gameInfoChecked(eng::Object* button = nullptr, unsigned event = 0);
    void initGameInfoLayer();

    ZRMediumBasePanel* getMainPanel() const { return mainPanel_.get(); }
    ZRMediumBasePanel* getGameInfoPanel() const { return gameInfoPanel_.get(); }
    ZRCheckBox* getMusicSwitch() const { return musicSwitch_; }
    ZRCheckBox* getPushSwitch() const { return pushSwitch_; }
    eng::LabelTTF* getNameLabel() const { return nameLabel_; }
    ZRButton* getSwitchAccountButton() const { return switchAccountButton_; }
    ZRButton* getGameInfoButton() const { return gameInfoButton_; }
    ZRButton* getLogoutButton() const { return logoutButton_; }

private:
    ZRSettingLayer() = default;

    void addSwitches(float m);
    void addContactLines(float m);
    void addButtons(float m);
    // Takes the panel off the window and lets it go once the current click is over.
    void discardPanel(eng::RetainPtr<ZRMediumBasePanel>& panel);
    static void sendPushStatus(int status);
    void logOut();

    bool sheetLoaded_ = false;
    // Held from their making; at most one of them is a child at a time.
    eng::RetainPtr<ZRMediumBasePanel> mainPanel_;
    eng::RetainPtr<ZRMediumBasePanel> gameInfoPanel_;
    // Children of the main panel.
    ZRCheckBox* musicSwitch_ = nullptr;
    ZRCheckBox* pushSwitch_ = nullptr;
    eng::LabelTTF* nameLabel_ = nullptr;
    ZRButton* switchAccountButton_ = nullptr;
    ZRButton* gameInfoButton_ = nullptr;
    ZRButton* logoutButton_ = nullptr;
};

// A TTF text over a light copy of itself 2 units lower, as the settings pages draw their
// texts; the main label is returned. A box width of 0 leaves the width free.
eng::LabelTTF* addSettingText(eng::Node* parent, const std::string& text, const char* font, float size,
                              float boxWidth, const eng::Point& anchor, const eng::Point& position,
                              const eng::Color3B& colour);
