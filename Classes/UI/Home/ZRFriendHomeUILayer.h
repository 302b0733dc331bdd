#pragma once

#include <jansson.h>

#include <string>

#include "engine/scene/Layer.h"

namespace eng {
class Node;
class Sprite;
}
class ZRButton;
class ZRFriendsLayer;

// The overlay of a visited base (scene states 1 and 6): who is visited (name, honour, VIP
// mark, the visited player's inlaid runes and technology levels), the player's own gold,
// water and gems, and the back, attack and friend buttons; it carries the friends panel,
// which performs what the friend button asks for. The friend button's picture follows the
// friendship the panel announces for the visited player.
//
// Back from a visit posts "NOTIFICATION_TAG_NAVI_USER_HOME"; back from a visit opened on the
// clan-war map asks for that map again ("war.cwarHandler.entry", then for the sign-up map
// "war.cwarHandler.index") and opens it, the button staying off after the first press.
// During such a visit there is no attack button.
//
// Everything but the friend button is built once; the visited player's facts are read from
// the player stores when it is made. Main thread only.
class ZRFriendHomeUILayer : public eng::Layer {
public:
    static constexpr int kButtonTouchPriority = -129;
    static constexpr float kMargin = 14;
    static constexpr int kRunesPerRow = 5;

    // Makes a rune's icon from its bag item id, or null when it has none. Until one is set
    // the visited player's runes are left out of the buff strip.
    using RuneIconMaker = eng::Node* (*)(const std::string& itemId);
    static void setRuneIconMaker(RuneIconMaker maker);

    // Null (logged) when one of its pictures is missing.
    static ZRFriendHomeUILayer* create();
    // The interface root's maker of the visit display.
    static eng::Node* createDisplay();
    ~ZRFriendHomeUILayer() override;

    bool init() override;
    void onExit() override;

    void backHomeButtonClicked(eng::Object* button, unsigned event);
    // Posts "NOTIFICATION_TAG_NAVI_ATTACK_USER" with the visited player's id.
    void attackButtonClicked(eng::Object* button, unsigned event);
    // Asks the friends panel to remove the visited player when a friend, else to add them.
    void addFriendButtonClicked(eng::Object* button, unsigned event);
    // Observer of "NOTIFICATION_TAG_FRIEND_RELATIONSHIP_CHANGE": a node carrying the friend
    // record; one about another player changes nothing.
    void relationshipChange(eng::Object* node);

    void resultOfEntryBattle(json_t& reply);

    ZRButton* getBackButton() const { return backButton_; }
    ZRButton* getAttackButton() const { return attackButton_; }
    ZRButton* getFriendButton() const { return friendButton_; }
    // Null when the visited player has neither runes nor technology levels.
    eng::Layer* getBuffStrip() const { return buffStrip_; }
    ZRFriendsLayer* getFriendsPanel() const { return friendsPanel_; }
    eng::Sprite* getVipMark() const { return vipMark_; }

private:
    ZRFriendHomeUILayer() = default;

    bool buildIdentity();
    bool buildResources();
    bool buildButtons();
    void buildBuffStrip(float honourFrameBottom);
    void placeBuffIcon(eng::Node* icon, int index, float& runeGap);
    void showFriendship(bool isFriend);
    void sendClanWarEntry(ZRButton* button);

    // Children.
    ZRButton* backButton_ = nullptr;
    ZRButton* attackButton_ = nullptr;
    ZRButton* friendButton_ = nullptr;
    eng::Layer* buffStrip_ = nullptr;
    ZRFriendsLayer* friendsPanel_ = nullptr;
    eng::Sprite* vipMark_ = nullptr;
    // One use of the home overlay's sheet, given back when the overlay goes.
    bool statusSheetLoaded_ = false;
};
