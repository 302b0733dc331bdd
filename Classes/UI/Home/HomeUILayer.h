#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace eng {
class LabelAtlas;
class LabelBMFont;
class LabelTTF;
class Node;
class Object;
class Sprite;
}
class ZRButton;
class ZRUIProgressBar;

// The overlay of the player's own base: name and VIP mark, honour, builders, shield, gold and
// elixir against their capacities, gems, the thirteen buttons that open the other screens,
// and the notices of the base (unread badges, clan notices, the clan-war cool-down and
// result, the report of raids suffered while away, the account tip or the daily gift).
//
// It reads the player store once when it is made and then follows the store's resource tags
// and the pushes' tags, but only while it is on the stage: an overlay that leaves the scene
// stops listening and counting, so no tag reaches an overlay that is gone. It sends no
// request of its own. Screens it opens go to the interface root by notification; screens of
// modules this build does not carry yet are logged and nothing else happens.
//
// The notices are in HomeUILayerNotices.cpp. Main thread only.
class HomeUILayer : public eng::Layer {
public:
    // The badge of the messages, missions and clan buttons: the button's child of this tag.
    static constexpr int kBadgeTag = 1010109;
    static constexpr int kButtonTouchPriority = -129;

    enum ButtonTag {
        BUTTON_ATTACK = 1,
        BUTTON_SHOP = 2,
        BUTTON_MISSIONS = 3,
        BUTTON_VIP = 4,
        BUTTON_MESSAGES = 5,
        BUTTON_SETTINGS = 6,
        BUTTON_LEADERBOARDS = 7,
        BUTTON_BUILDERS = 8,
        BUTTON_SHIELD = 9,
        BUTTON_GEMS = 10,
        BUTTON_BAG = 11,
        BUTTON_NEWS = 12,
        BUTTON_CLAN = 13,
    };

    // The shop pages the overlay opens.
    enum StoreType { STORE_RESOURCE_BUILDINGS = 2, STORE_SHIELDS = 6 };

    // Null when the layer cannot be made.
    static HomeUILayer* create();
    // The interface root's maker of the home display.
    static eng::Node* createDisplay();
    ~HomeUILayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The one target of all buttons; the sender's tag tells which.
    void buttonClickedHandler(eng::Object* sender, unsigned event);
    void showHallShopLayer(StoreType type);
    void showSettingLayer();

    // Observers of the store's tags; each takes the posted integer (a string for the name).
    void updateCurrentGold(eng::Object* value);
    void updateCurrentElixir(eng::Object* value);
    void updateMaxGold(eng::Object* value);
    void updateMaxElixir(eng::Object* value);
    void updateCurrentFarmerCount(eng::Object* value);
    void updateMaxFarmerCount(eng::Object* value);
    // The first update shows its value at once; later ones count toward it, a fifth of the
    // gap every 0.03 s and the rest at once when it is 10 or less.
    void updateDiamond(eng::Object* value);
    void updateDiamondAction();
    // Reads the store's shield time; the object is not read.
    void updateShieldTime(eng::Object* unused);
    void updateHonor(eng::Object* value);
    void updateNickName(eng::Object* name);
    // Reads the store's VIP date; the object is not read.
    void updateVip(eng::Object* unused);
    void showBuyLayer(eng::Object* unused);
    void showBuyLayer_otherMode(eng::Object* unused);
    void hideBuyLayer_otherMode(eng::Object* unused);
    void showUserGroup(eng::Object* clanId);

    // The notices' observers.
    void updateUnreadMsg(eng::Object* unused = nullptr);
    void updateNewChat(eng::Object* unused);
    void updateGroupJoined(eng::Object* unused);
    void updateGroupDestory(eng::Object* unused);
    void updateGroupKicked(eng::Object* unused);
    // Draws the clan badge from the store's unread clan count.
    void resetChatNumber();

    // Registering twice changes nothing.
    void initAllObserver();
    void removeAllObserver();

    ZRUIProgressBar* getGoldBar() const { return goldBar_; }
    ZRUIProgressBar* getElixirBar() const { return elixirBar_; }
    eng::LabelTTF* getNameLabel() const { return nameLabel_; }
    eng::LabelTTF* getNameShadowLabel() const { return nameShadowLabel_; }
    eng::Sprite* getVipMark() const { return vipMark_; }
    eng::LabelBMFont* getBuilderLabel() const { return builderLabel_; }
    eng::LabelBMFont* getShieldLabel() const { return shieldLabel_; }
    eng::LabelAtlas* getGemLabel() const { return gemLabel_; }
    eng::LabelAtlas* getHonourLabel() const { return honourLabel_; }
    // The button of that tag; null for a tag the overlay has no button of.
    ZRButton* getButton(ButtonTag tag) const;
    int getShownGems() const { return shownGems_; }
    int getTargetGems() const { return targetGems_; }

private:
    HomeUILayer() = default;

    // The creation steps, in their order.
    void removeRecordedOverLayer();
    void buildNameFrame();
    void buildBuildersFrame();
    void buildShieldFrame();
    void buildHonourFrame();
    void buildLeftButtons();
    void buildBottomButtons();
    void buildRightButtons();
    void buildResourceBars();
    void buildGems();
    void addFriendsPanel();
    // The notices raised once at creation (HomeUILayerNotices.cpp).
    void showOfflineAttackReport();
    void showClanWarCooldown();
    void showClanWarResult();
    void showAccountTipOrDailyGift();
    void onAccountTipYes(eng::Object* sender, void* data);
    // The attack menu as the modal screen, on the campaign tab during the tutorial.
    void openAttackMenu();

    // A button of the overlay on a picture, added to parent; null (logged) without the picture.
    ZRButton* addButton(eng::Node* parent, const char* picture, ButtonTag tag, const eng::Point& anchor,
                        const eng::Point& position);
    // A hidden badge at that fraction of the button's size.
    static void addBadge(ZRButton* button, float widthFraction);
    static void showBadgeCount(ZRButton* button, int count);
    static void hideBadge(ZRButton* button);
    void showBuilders();
    void showGems(int gems);
    // A screen this build does not carry yet: the press is written to the log, nothing opens.
    static void logScreenNotBuilt(const char* screen);

    int freeBuilders_ = 0;
    int totalBuilders_ = 0;
    bool firstGemUpdatePending_ = true;
    int targetGems_ = 0;
    int shownGems_ = 0;
    bool observing_ = false;
    // The overlay's sheet is released with it.
    bool sheetLoaded_ = false;
    // Children of the overlay's tree.
    ZRUIProgressBar* goldBar_ = nullptr;
    ZRUIProgressBar* elixirBar_ = nullptr;
    eng::LabelTTF* nameLabel_ = nullptr;
    eng::LabelTTF* nameShadowLabel_ = nullptr;
    eng::Sprite* vipMark_ = nullptr;
    eng::LabelBMFont* builderLabel_ = nullptr;
    eng::LabelBMFont* shieldLabel_ = nullptr;
    eng::LabelAtlas* gemLabel_ = nullptr;
    eng::LabelAtlas* honourLabel_ = nullptr;
    ZRButton* messagesButton_ = nullptr;
    ZRButton* missionsButton_ = nullptr;
    ZRButton* clanButton_ = nullptr;
    ZRButton* vipButton_ = nullptr;
    ZRButton* attackButton_ = nullptr;
    eng::Sprite* nameFrame_ = nullptr;
    eng::Sprite* honourFrame_ = nullptr;
};
