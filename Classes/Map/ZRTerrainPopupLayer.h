#pragma once

#include <jansson.h>

#include <string>

#include "engine/base/Geometry.h"
#include "engine/controls/Control.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Scale9Sprite.h"

namespace eng {
class Touch;
}
class ZRButton;
class ZRPlayerStrongholdDataSource;
class ZRShadowLabel;
class ZRStronghold;
class ZRTerrainScene;

// The layout of a node's panel, by who holds the node and which map is shown.
enum PATTERN_OF_PANEL : int {
    PATTERN_OF_PANEL_EMPTY = 1,         // nobody, war map
    PATTERN_OF_PANEL_ENEMY = 2,         // a player of the other side, war map
    PATTERN_OF_PANEL_PLAYER = 3,        // a player of the own side, or any player in placement
    PATTERN_OF_PANEL_GUARD = 4,         // a non-player occupant
    PATTERN_OF_PANEL_FREE_POSITION = 5, // nobody, placement
};

// The panel's buttons; the value is the button's tag.
enum TAG_OF_BUTTON : int {
    TAG_OF_BUTTON_VISIT = 1,
    TAG_OF_BUTTON_REVIVE = 2,
    TAG_OF_BUTTON_SUPPORT = 3,
    TAG_OF_BUTTON_DETECT = 4,
    TAG_OF_BUTTON_STATION = 5,
    TAG_OF_BUTTON_ATTACK = 6,
    TAG_OF_BUTTON_MOVE = 7,
    TAG_OF_BUTTON_CANCEL = 11,
};

// The world map's node panel: beside a selected node it shows who holds the node and the
// buttons for what the own player can do there, and before the war the note asking for a
// position. Moves and attacks wait for the action cooldown, which the panel offers to end
// for gems before it performs the deferred action. It takes the touches that land on the
// open panel at priority -130, so the map under it does not see them.
class ZRTerrainPopupLayer : public eng::Layer {
public:
    static constexpr int TouchPriority = -130;
    static constexpr int CooldownResetPrice = 10;
    static constexpr int DetectPrice = 30;
    // The panel's frames, in a sheet the layer holds while it lives.
    static constexpr const char* Sheet = "clan_war_node_panel.plist";

    static ZRTerrainPopupLayer* create();
    ~ZRTerrainPopupLayer() override;

    virtual ZRTerrainScene* getTerrainScene() const { return terrainScene_; }
    virtual void setTerrainScene(ZRTerrainScene* scene) { terrainScene_ = scene; }
    virtual ZRStronghold* getCurrentStronghold() const { return currentStronghold_; }
    virtual void setCurrentStronghold(ZRStronghold* node) { currentStronghold_ = node; }
    virtual PATTERN_OF_PANEL getPattern() const { return pattern_; }
    virtual void setPattern(PATTERN_OF_PANEL pattern) { pattern_ = pattern; }

    bool init() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;

    void showStrongholdPanel(ZRStronghold* node);
    void hideStrongholdPanel();
    void showGuidePanel();
    void hideGuidePanel();
    // Places the open panel beside its node and the help panel at the map's centre.
    void scrollAdjust();

    // The panel node for the pattern; its lines and buttons are children of its background.
    eng::Node* createPanel(PATTERN_OF_PANEL pattern, ZRStronghold* node);

    void btnClick(eng::Object* sender, unsigned event);
    void confrimRepairStronghold(eng::Object* sender, unsigned event);
    void confrimDetectStronghold(eng::Object* sender, unsigned event);
    void tipsHadNotCooldown();
    void fastCooldown(eng::Object* sender, unsigned event);
    void responseOfFastCooldown(json_t& reply, void* node);

    eng::Node* getPanel() const { return panel_; }
    eng::Node* getGuidePanel() const { return guidePanel_; }
    TAG_OF_BUTTON getPendingAction() const { return pendingAction_; }

private:
    ZRTerrainPopupLayer() = default;

    // The format's one "%d" filled in.
    static std::string withNumber(const char* format, int value);

    PATTERN_OF_PANEL patternFor(ZRStronghold* node) const;
    // On the war map, an unscouted player of the other side.
    bool isHidden(ZRStronghold* node) const;
    ZRPlayerStrongholdDataSource* ownOccupant() const;
    bool isWarMap() const;

    eng::Scale9Sprite* createPanelBg(ZRStronghold* node, const eng::Size& size);
    ZRShadowLabel* createNameLabel(ZRStronghold* node);
    // Shortens a long name to end before the button at the panel's top right, or before the
    // panel's right margin when there is none.
    static void fitName(ZRShadowLabel* name, const std::string& text, const eng::Node* background);
    eng::Node* createLevelAndStateNode(ZRStronghold* node);
    eng::Node* createInfoNode(ZRStronghold* node);
    eng::Node* createScroeNode(ZRStronghold* node);
    eng::Node* createBottomNode(ZRStronghold* node);
    ZRButton* createButton(TAG_OF_BUTTON tag);
    void addButtons(eng::Node* background, PATTERN_OF_PANEL pattern, ZRStronghold* node);
    void addButton(eng::Node* background, TAG_OF_BUTTON tag, float x, float y);
    // The single caption of patterns 1 and 5.
    void addNote(eng::Node* background, const char* text, float fontSize);

    void confirm(const std::string& text, eng::ControlSelector ok);
    void cancelConfirmation(eng::Object* sender, unsigned event);
    void performDeferredAction(ZRStronghold* node);

    ZRTerrainScene* terrainScene_ = nullptr;
    ZRStronghold* currentStronghold_ = nullptr;
    PATTERN_OF_PANEL pattern_ = PATTERN_OF_PANEL_EMPTY;
    eng::Node* panel_ = nullptr;            // child
    eng::Scale9Sprite* guidePanel_ = nullptr; // child
    TAG_OF_BUTTON pendingAction_ = TAG_OF_BUTTON_MOVE;
    bool sheetLoaded_ = false;
};
