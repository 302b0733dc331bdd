#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Scale9Sprite;
class Touch;
}
class ZRButton;

// The small popup of a player row in the mail and the leaderboards: visit the player's base
// ("访问主城") or the player's clan ("访问公会"). It starts hidden; the owning window shows it
// at the height of a touch on a row and hides it on any other touch. A press posts
// "NOTIFICATION_TAG_UI_SHOW_USER_HOME" or "NOTIFICATION_TAG_UI_SHOW_USER_GROUP" with the id,
// and the receivers open the visit; the popup itself stays as it is.
class ZRVisitSwitchLayer : public eng::Layer {
public:
    static constexpr int kTouchPriority = -130;

    static ZRVisitSwitchLayer* create();
    bool init() override;

    // The base button is off for the player's own (nonzero) id; the clan button shows only
    // for a clan id other than 0.
    void show(int playerId, int clanId, const eng::Touch* touch);
    void hide();
    void btnClicked(eng::Object* button, unsigned event);

    eng::Scale9Sprite* getBackground() const { return background_; }
    ZRButton* getBaseButton() const { return baseButton_; }
    ZRButton* getClanButton() const { return clanButton_; }

private:
    ZRVisitSwitchLayer() = default;

    ZRButton* addButton(const char* frame, const char* text, float heightShare);

    // Children.
    eng::Scale9Sprite* background_ = nullptr;
    ZRButton* baseButton_ = nullptr;
    ZRButton* clanButton_ = nullptr;
};
