#pragma once

#include <jansson.h>

#include "Data/ZRTypes.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollView.h"
#include "engine/tilemap/TMXTiledMap.h"

class ZRPlayerStrongholdDataSource;
class ZRPopupPanelLayer;
class ZRStronghold;
class ZRTerrainDialogLayer;
class ZRTerrainPopupLayer;
class ZRTerrainScrollLayer;
class ZRTerrainUILayer;

// Whether a walking figure is under way on the world map; taps select nothing meanwhile.
enum MAP_STATE : int {
    MAP_STATE_IDLE = 0,
    MAP_STATE_WALKING = 1,
};

// The clan war's world map: the strongholds of "clan_war1.tmx" in a scroll view, who holds
// each of them, the two clans, the own node, and what the own player can move to or attack.
// It is made afresh from a placement reply (model 0) or a war map (model 1) every time the
// map opens, and has its own toasts, popup manager and dialog instead of an interface root.
class ZRTerrainScene : public eng::Scene, public eng::ScrollViewDelegate {
public:
    static constexpr int MessageOverlayTag = 30;
    static constexpr const char* TerrainMapFile = "clan_war1.tmx";
    static constexpr const char* PointGroup = "point";
    static constexpr const char* PortraitSheet = "role_big_img.plist";
    static constexpr const char* MapSheet = "clan_war_map.plist";
    static constexpr const char* FirstUseKey = "is_frist_use_clan_war";

    // Null only when the engine's scene cannot be initialised.
    static ZRTerrainScene* create(MAP_MODEL model, json_t* json);
    ~ZRTerrainScene() override;

    virtual bool initWithModel(MAP_MODEL model, json_t* json);
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    virtual MAP_MODEL getMapModel() const { return mapModel_; }
    virtual void setMapModel(MAP_MODEL model) { mapModel_ = model; }
    virtual MAP_STATE getMapState() const { return mapState_; }
    virtual void setMapState(MAP_STATE state) { mapState_ = state; }
    virtual eng::Dictionary* getStrongholds() const { return strongholds_; }
    virtual void setStrongholds(eng::Dictionary* strongholds) { strongholds_ = strongholds; }
    virtual eng::Dictionary* getClans() const { return clans_; }
    virtual void setClans(eng::Dictionary* clans) { clans_ = clans; }
    virtual int getCooldownTime() const { return cooldownTime_; }
    virtual void setCooldownTime(int seconds) { cooldownTime_ = seconds; }
    virtual bool getSignFull() const { return signFull_; }
    virtual void setSignFull(bool full) { signFull_ = full; }
    virtual eng::TMXTiledMap* getTerrainMap() const { return terrainMap_; }
    virtual void setTerrainMap(eng::TMXTiledMap* map) { terrainMap_ = map; }
    virtual eng::Layer* getObjectLayer() const { return objectLayer_; }
    virtual void setObjectLayer(eng::Layer* layer) { objectLayer_ = layer; }
    virtual ZRTerrainPopupLayer* getPopupLayer() const { return popupLayer_; }
    virtual void setPopupLayer(ZRTerrainPopupLayer* layer) { popupLayer_ = layer; }
    virtual ZRTerrainScrollLayer* getScrollLayer() const { return scrollLayer_; }
    virtual void setScrollLayer(ZRTerrainScrollLayer* layer) { scrollLayer_ = layer; }
    virtual ZRTerrainDialogLayer* getDialogLayer() const { return dialogLayer_; }
    virtual void setDialogLayer(ZRTerrainDialogLayer* layer) { dialogLayer_ = layer; }
    virtual ZRTerrainUILayer* getUILayer() const { return uiLayer_; }
    virtual void setUILayer(ZRTerrainUILayer* layer) { uiLayer_ = layer; }
    virtual ZRStronghold* getSelfStronghold() const { return selfStronghold_; }
    virtual void setSelfStronghold(ZRStronghold* node) { selfStronghold_ = node; }

    eng::Dictionary* getMovableStrongholds() const { return movableStrongholds_; }
    eng::Dictionary* getAttackableStrongholds() const { return attackableStrongholds_; }

    // Every node built afresh from the map, its occupants from the reply or war map.
    void loadingStronghold(json_t* json);
    void addStrongholdToScene(ZRStronghold* node);
    // The first node, in map order, that player holds; null when none does.
    ZRStronghold* getStrongholdByPlayerID(int pid) const;

    // Reachability over the nodes' neighbour lists, within the holder's hop limit.
    bool isReachable(ZRStronghold* from, ZRStronghold* to);
    // The route of the mover, first hop first; null when `to` cannot be reached.
    eng::Array* findPath(ZRPlayerStrongholdDataSource* mover, ZRStronghold* from, ZRStronghold* to);
    void checkReachable();
    // With `tip` an empty set is told by a toast.
    void flashMovableStrongholds(bool tip);
    void flashAttackableStrongholds(bool tip);
    void clearOption();

    // Zooms in on the node, centres it as far as the map allows and selects it.
    void moveToStronghold(ZRStronghold* node);
    void moveToSelfLocation();

    void onEnter() override;
    void onExitTransitionDidStart() override;
    void cleanup() override;

    // The player's actions on the map. The node panel checks the cooldown and asks for the
    // gem confirmations before it calls them.
    // Opens the base of the node's player as a clan-war visit.
    void visitStronghold(ZRStronghold* node);
    // Starts the clan-war battle against the node.
    void attackStonghold(ZRStronghold* node);
    // Scouts the node's player; too few gems are told by a notice and nothing is sent.
    void detectStronghold(ZRStronghold* node);
    // Revives the node's player (the own one) or rescues it (an ally).
    void repairStronghold(ZRStronghold* node);
    void repairSelfStronghold();
    // Takes a starting node in placement; 0 lets the server pick one.
    void stationInStronghold(int nodeId);
    void playerMove(int nodeId);
    // Leaves the map for the own base once the server has sent it.
    void backToHome();
    // True once the overlay's action countdown shows no whole seconds left.
    bool isCooldown() const;
    // The end of every walk.
    void moveDone();

    // Observers of the war's pushes while on stage; each applies and erases its stored payload.
    void onMapDataChanged(eng::Object* payload = nullptr);
    void onSupportSelf(eng::Object* payload = nullptr);
    void showBroadcastMsg(eng::Object* payload = nullptr);
    // Applies one "cwar.update" payload: occupants, walks, the own node's notices, reach.
    void onStrongholdDataChanged(json_t* json);

private:
    // Puts a layer every scene shares (popup manager, toasts) on this scene, from wherever it is.
    void adopt(eng::Node* shared, int tag);
    ZRTerrainScene();

    void setUpScrollLayer();
    void centreMap();
    void placeNodes();
    void loadClans(json_t* json);
    void loadPlayers(json_t* players);
    void loadGuards(json_t* guards);
    // The node an entry names, or null when the map has none of that id.
    ZRStronghold* strongholdForEntry(json_t* entry) const;
    // One line for all the entries of a list that named no node of the map, however many.
    static void reportUnknownNodes(std::size_t count, const char* list);
    // The breadth-first search from `from` for a player of `side`; a negative limit has none.
    // The distances it stored, by node id.
    eng::Dictionary* search(ZRStronghold* from, ZRStronghold* to, int side, int limit);
    bool isPassable(ZRStronghold* node, int side) const;

    // Replies of the actions.
    void onDetectReply(json_t& reply, void* scouted);
    void onRepairReply(json_t& reply);
    void onStationReply(json_t& reply, void* placement);
    void onMoveReply(json_t& reply);
    // The node among the map's, or null when it is none of them.
    ZRStronghold* liveStronghold(const void* node) const;
    // "tick_time", a negative one read as 0.
    void setCooldownFrom(json_t* json);
    void showNotice(const char* text);
    // A notice whose OK leads home.
    void showNoticeThenHome(const char* text);
    void backToHomeClicked(eng::Object* sender, unsigned event);
    void reviveClicked(eng::Object* sender, unsigned event);
    // One player entry of an update: the new occupant, and a walk when the player moved.
    // False when the entry names a node the map does not have.
    bool applyPlayerUpdate(json_t* entry);
    void startWalk(ZRPlayerStrongholdDataSource* record, ZRStronghold* from, ZRStronghold* to, bool own);
    // The own node's under-attack notice and defence notices.
    void applyOwnUpdate(ZRStronghold* node, const ZRPlayerStrongholdDataSource* record);

    MAP_MODEL mapModel_ = MAP_MODEL_CHOOSE_POSITION;
    MAP_STATE mapState_ = MAP_STATE_IDLE;
    eng::Dictionary* strongholds_ = nullptr;
    eng::Dictionary* clans_ = nullptr;
    int cooldownTime_ = 0;
    bool signFull_ = false;
    eng::TMXTiledMap* terrainMap_ = nullptr;       // in the scroll container
    eng::Layer* objectLayer_ = nullptr;            // in the scroll container
    ZRTerrainPopupLayer* popupLayer_ = nullptr;    // child of the overlay
    ZRTerrainScrollLayer* scrollLayer_ = nullptr;  // child
    ZRTerrainDialogLayer* dialogLayer_ = nullptr;  // child
    ZRTerrainUILayer* uiLayer_ = nullptr;          // child
    ZRStronghold* selfStronghold_ = nullptr;
    eng::Dictionary* movableStrongholds_ = nullptr;
    eng::Dictionary* attackableStrongholds_ = nullptr;
    ZRPopupPanelLayer* popups_ = nullptr;          // child while on stage
    bool portraitsLoaded_ = false;
    bool mapSheetLoaded_ = false;
};
