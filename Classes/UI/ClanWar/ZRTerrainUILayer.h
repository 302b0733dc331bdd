#pragma once

#include <jansson.h>

#include "Data/ZRTypes.h"
#include "engine/base/RetainPtr.h"
#include "engine/controls/Control.h"
#include "engine/scene/Layer.h"

namespace eng {
class Array;
class ControlButton;
class LabelBMFont;
class LabelTTF;
class Node;
class Scale9Sprite;
class Sprite;
}
class ZRButton;
class ZRClanWarAttackedTipPanel;
class ZRClanWarGuidePanel;
class ZRClanWarResultPanel;
class ZRLabelBMTimer;
class ZRPlayerStrongholdDataSource;
class ZRShadowLabel;
class ZRTerrainPopupLayer;
class ZRTerrainScene;
class ZRWarMessagePanel;
class ZRWarReportPanel;

// The fixed interface over the clan war's world map: the name plate, the way home and the
// help button, and either the placement caption with random placement (placement view, map
// model 0) or the timer, the info drawer and the option row (war view). It opens and closes
// the war panels at z 17, shows the result when the war ends while the map is up, and
// refreshes itself from the scene whenever the scene asks (upsetView).
//
// Node fields are plain references to children; the layer itself takes no touches, so a
// touch outside its buttons and panels reaches the map. Main thread only.
class ZRTerrainUILayer : public eng::Layer {
public:
    static constexpr int PopupDepth = 8;
    static constexpr int PopupTag = 11;
    static constexpr int PanelDepth = 17;
    static constexpr const char* Sheet = "clan_war_overlay.plist";
    static constexpr const char* CaptionFont = "fonts/font_24_building_soldier.fnt";

    // Null only when the engine's layer cannot be initialised; the data is not read.
    static ZRTerrainUILayer* create(MAP_MODEL model, json_t* data);
    ~ZRTerrainUILayer() override;

    using eng::Layer::init;
    virtual bool init(MAP_MODEL model, json_t* data);
    virtual MAP_MODEL getMapModel() const { return mapModel_; }
    virtual void setMapModel(MAP_MODEL model) { mapModel_ = model; }
    virtual ZRTerrainScene* getTerrainScene() const { return terrainScene_; }
    // Not retained: the scene owns the overlay.
    virtual void setTerrainScene(ZRTerrainScene* scene) { terrainScene_ = scene; }
    virtual ZRLabelBMTimer* getCooldownLabel() const { return cooldownLabel_; }
    virtual void setCooldownLabel(ZRLabelBMTimer* label) { cooldownLabel_ = label; }

    // Hears "NOTIFICATION_TAG_CLAN_WAR_END" while on stage.
    void onEnter() override;
    void cleanup() override;

    // The scene's node panel, at z 8 with tag 11.
    void addPopupLayer(ZRTerrainPopupLayer* panel);
    // Counters, timer, clan scores and option row (war view), or the waiting banner once the
    // player holds a position (placement view). Without an own node on the war map the
    // counters read "--", the timer 0 and the option row is empty.
    void upsetView();

    // The war panels: each opens once and closes through its hide operation.
    void showMsgPanel();
    void hideMsgPanel();
    void showReportPanel();
    void hideReportPanel();
    // The support button's action as well.
    void showSupportPanel(eng::Object* sender = nullptr, unsigned event = 0);
    // The rescue list closes through hideReportPanel.
    void hideSupportPanel() {}
    void showGuidePanel();
    void hideGuidePanel();
    // Replaces a notice on show; none for an empty attacker name or without an own node.
    void showAttackedPanel();
    void hideAttackedPanel();
    // Observer of the war's end: consumes the payload stored under key 30.
    void showClanWarResultPanel(eng::Object* notification = nullptr);

    // Placement view: asks the server for a random position.
    void randomBtnClick(eng::Object* sender, unsigned event);
    // The road home: the pressed button stays disabled while the request is on its way.
    void backBtnClick(eng::Object* sender, unsigned event);
    void guideBtnClick(eng::Object* sender, unsigned event);
    // Reply to the home request: a refusal or a reply without its player shows a toast,
    // enables the pressed button again and stays on the map.
    void onLoadHomeData(json_t& reply);

    // The info drawer (war view): built once, collapsed at once; each press of its toggle
    // strip slides it the other way and swaps the strip's action.
    void createInfoPanel();
    void collapseInfoPanel(eng::Object* sender = nullptr, unsigned event = 0);
    void expandInfoPanel(eng::Object* sender = nullptr, unsigned event = 0);
    // The option row: revive while the own node recovers, otherwise move, battle and support.
    void createOptionArea();

    void msgBtnClick(eng::Object* sender, unsigned event);
    void reportBtnClick(eng::Object* sender, unsigned event);
    // Back to the own node.
    void resetBtnClick(eng::Object* sender, unsigned event);
    void movableBtnClick(eng::Object* sender, unsigned event);
    void attackableBtnClick(eng::Object* sender, unsigned event);
    // Revive for the own occupant's "gem", confirmed first; refused when gems are short.
    void repairBtnClick(eng::Object* sender, unsigned event);

    eng::Sprite* getTopBar() const { return topBar_; }
    eng::Sprite* getBottomBar() const { return bottomBar_; }
    eng::Scale9Sprite* getInfoPanel() const { return infoPanel_; }
    eng::Sprite* getRedFlag() const { return redFlag_; }
    eng::Sprite* getBlueFlag() const { return blueFlag_; }
    eng::Sprite* getDrawerArrow() const { return drawerArrow_; }
    eng::LabelTTF* getDrawerCaption() const { return drawerCaption_; }
    eng::ControlButton* getDrawerToggle() const { return drawerToggle_; }
    eng::LabelBMFont* getPlacementCaption() const { return placementCaption_; }
    eng::LabelBMFont* getWaitingBanner() const { return waitingBanner_; }
    eng::Sprite* getTimerTitle() const { return timerTitle_; }
    ZRButton* getRandomButton() const { return randomButton_; }
    ZRButton* getBackButton() const { return backButton_; }
    ZRButton* getHelpButton() const { return helpButton_; }
    ZRShadowLabel* getCapturedLabel() const { return capturedLabel_; }
    ZRShadowLabel* getLostLabel() const { return lostLabel_; }
    ZRShadowLabel* getRescuedLabel() const { return rescuedLabel_; }
    ZRShadowLabel* getRedScoreLabel() const { return redScoreLabel_; }
    ZRShadowLabel* getBlueScoreLabel() const { return blueScoreLabel_; }
    ZRShadowLabel* getNameLabel() const { return nameLabel_; }
    eng::Sprite* getVipMark() const { return vipMark_; }
    eng::Node* getOptionArea() const { return optionArea_; }
    ZRClanWarAttackedTipPanel* getAttackedPanel() const { return attackedPanel_; }
    ZRWarMessagePanel* getMessagePanel() const { return messagePanel_; }
    // The war report or the rescue list, whichever is open.
    ZRWarReportPanel* getReportPanel() const { return reportPanel_; }
    ZRClanWarResultPanel* getResultPanel() const { return resultPanel_; }
    ZRClanWarGuidePanel* getGuidePanel() const { return guidePanel_; }

private:
    ZRTerrainUILayer() = default;

    void buildBars();
    void buildNamePlate();
    void buildWarTimer();
    void buildPlacementCaption();
    void buildCornerButtons();
    // Drawer rows, each returning the height it took.
    void buildCounterRow(float y);
    float buildClanRow(float y);
    void buildScoreRow(float y);
    float buildPanelButtonRow(float y);
    float buildBackToNodeBar(float y);
    void buildToggleStrip(float y);
    float slideDistance() const;
    void swapToggleAction(eng::ControlSelector from, eng::ControlSelector to);

    void refreshWarView();
    void refreshPlacementView();
    void showCounters(const ZRPlayerStrongholdDataSource* own);
    void showTimer(const ZRPlayerStrongholdDataSource* own);
    void showClan(const char* side, eng::Sprite* flag, ZRShadowLabel* score);
    void fillOptionRow(int ownState);
    // Pulses the nodes in reach (a toast when none is) and closes the node panel.
    void pointOutStrongholds(void (ZRTerrainScene::*flash)(bool tip));
    void confirmRepair(eng::Object* sender, unsigned event);

    // The own node's player occupant, null when the player holds no node.
    ZRPlayerStrongholdDataSource* ownOccupant() const;
    // The own side's occupants, in the order of the scene's node dictionary.
    eng::Array* ownSidePlayers() const;
    // The own side's report in that mode, unless a report or rescue list is open already.
    bool openReportPanel(int mode);

    MAP_MODEL mapModel_ = MAP_MODEL_CHOOSE_POSITION;
    ZRTerrainScene* terrainScene_ = nullptr;
    ZRLabelBMTimer* cooldownLabel_ = nullptr;
    eng::Sprite* topBar_ = nullptr;
    eng::Sprite* bottomBar_ = nullptr;
    eng::Scale9Sprite* infoPanel_ = nullptr;
    eng::Sprite* redFlag_ = nullptr;
    eng::Sprite* blueFlag_ = nullptr;
    eng::Sprite* drawerArrow_ = nullptr;
    eng::LabelTTF* drawerCaption_ = nullptr;
    eng::ControlButton* drawerToggle_ = nullptr;
    eng::LabelBMFont* placementCaption_ = nullptr;
    eng::LabelBMFont* waitingBanner_ = nullptr;
    eng::Sprite* timerTitle_ = nullptr;
    ZRButton* randomButton_ = nullptr;
    ZRButton* backButton_ = nullptr;
    ZRButton* helpButton_ = nullptr;
    ZRShadowLabel* capturedLabel_ = nullptr;
    ZRShadowLabel* lostLabel_ = nullptr;
    ZRShadowLabel* rescuedLabel_ = nullptr;
    ZRShadowLabel* redScoreLabel_ = nullptr;
    ZRShadowLabel* blueScoreLabel_ = nullptr;
    ZRShadowLabel* nameLabel_ = nullptr;
    eng::Sprite* vipMark_ = nullptr;
    eng::Node* optionArea_ = nullptr;
    ZRClanWarAttackedTipPanel* attackedPanel_ = nullptr;
    ZRWarMessagePanel* messagePanel_ = nullptr;
    ZRWarReportPanel* reportPanel_ = nullptr;
    // Kept once shown: the map goes home from it.
    ZRClanWarResultPanel* resultPanel_ = nullptr;
    ZRClanWarGuidePanel* guidePanel_ = nullptr;
    // The button that asked for the home data, enabled again when the reply refuses.
    eng::RetainPtr<eng::ControlButton> homeButton_;
    bool sheetLoaded_ = false;
};
