#pragma once

#include <jansson.h>

#include "Map/ZRMapSceneInterface.h"
#include "engine/base/Object.h"

// Posted (no payload) when a search for a random opponent is refused or declined before any
// battle comes of it, so the raid overlay that asked can lift its touch blocker.
inline constexpr const char* NOTIFICATION_TAG_NAVI_ATTACK_USER_REFUSED = "NOTIFICATION_TAG_NAVI_ATTACK_USER_REFUSED";

// The process-wide navigation hub. Screens never build the controller of another map: they
// post a navigation notification, the hub sends the matching game-server request and, on the
// reply, hands a new home or battle controller to ZRApplication::switchActivity. A campaign
// battle is built locally. The hub also takes a finished store purchase's receipt to the
// server.
//
// Two flags guard navigation. Busy: a home, visit, raid, replay or revenge request is out;
// it is cleared by the reply, and also when the link drops that request unanswered (a lost
// connection, a reload), so navigation never stays locked. Transition: a scene change is
// under way (set by switchActivity, cleared by the door transition); home, visit and raid
// requests wait for its end. Replies that lack what a controller is built from are refused
// with a toast. Main thread only.
class ZRActivityNaviManager : public eng::Object {
public:
    // Made on first use (the application's first switch), kept for the whole run.
    static ZRActivityNaviManager* sharedNaviManager();

    // Six further load flags; nothing in the game sets them.
    virtual bool getOnLoadSelfHomeData() const { return onLoadSelfHomeData_; }
    virtual void setOnLoadSelfHomeData(bool value) { onLoadSelfHomeData_ = value; }
    virtual bool getOnLoadUserHomeData() const { return onLoadUserHomeData_; }
    virtual void setOnLoadUserHomeData(bool value) { onLoadUserHomeData_ = value; }
    virtual bool getOnLoadSingleBattleData() const { return onLoadSingleBattleData_; }
    virtual void setOnLoadSingleBattleData(bool value) { onLoadSingleBattleData_ = value; }
    virtual bool getOnLoadBattleData() const { return onLoadBattleData_; }
    virtual void setOnLoadBattleData(bool value) { onLoadBattleData_ = value; }
    virtual bool getOnLoadWarData() const { return onLoadWarData_; }
    virtual void setOnLoadWarData(bool value) { onLoadWarData_ = value; }
    virtual bool getOnLoadRevengeData() const { return onLoadRevengeData_; }
    virtual void setOnLoadRevengeData(bool value) { onLoadRevengeData_ = value; }
    // The busy flag: a navigation request is out.
    virtual bool getOnLoadData() const { return onLoadData_; }
    virtual void setOnLoadData(bool busy);
    // A scene change is under way.
    virtual bool getOnTransition() const { return onTransition_; }
    virtual void setOnTransition(bool onTransition) { onTransition_ = onTransition; }

    // Observes the eight navigation notifications; observing again changes nothing.
    void initObservers();

    // Observers of the navigation notifications.
    void naviToUserHome(eng::Object* object);
    // Object: an Integer, the player's id.
    void naviToUserHomeByUserID(eng::Object* object);
    // Object: a campaign level dictionary (CampaignLevelConfig).
    void naviToSingleBattleGame(eng::Object* object);
    // No object: a random opponent; any object: the visited player.
    void naviToBattle(eng::Object* object);
    // Object: a RevengeWarInfo dictionary.
    void naviToBattleReplay(eng::Object* object);
    void naviToRevengeBattle(eng::Object* object);
    // Object: an Integer, the clan-war node id.
    void naviToGroupBattle(eng::Object* object);
    // Object: an Integer, the player's id.
    void naviToUserHomeFromGroupBattle(eng::Object* object);

    // Reply handlers.
    void resultOfSelfHomeData(json_t& reply);
    void resultOfVisitUserHomeData(json_t& reply);
    void resultOfRandomBattle(json_t& reply);
    void resultOfFriendBattleData(json_t& reply);
    void resultOfRevengeBattleDate(json_t& reply);
    void resultOfWarData(json_t& reply);
    void resultOfGroupBattle(json_t& reply);
    void resultOfVisitFromGroupBattle(json_t& reply);

    // Dialog answers. The shield dialog passes the notification's object (or null); the
    // repeat-attack dialog passes the reply it keeps.
    void onConfirmToBattle(eng::Object* sender, void* object);
    // The shield dialog declined.
    void onCancelToBattle(eng::Object* sender, void* object);
    void onConfirmToFriendBattle(eng::Object* sender, void* reply);
    void onCancelToFriendBattle(eng::Object* sender, void* data);

    // Observer of "NOTIFICATION_TAG_STORE_IAP_SUCCESS"; the object is the receipt as a String.
    // The receipt never reaches the log.
    void iapBuyProductSuccess(eng::Object* receipt);
    void resultOfBuyGem(json_t& reply);

private:
    class BusyResponse;

    ZRActivityNaviManager();

    void sendHomeShow(int playerId, void (ZRActivityNaviManager::*handler)(json_t&));
    // Sets busy and sends the request; its reply clears busy, answered or dropped.
    void sendWhileBusy(const char* route, const char* field, int value,
                       void (ZRActivityNaviManager::*handler)(json_t&));
    // The friend and revenge replies: asks first when the friend was raided today already.
    void startRaidOnPlayer(json_t& reply);
    void startRaid(json_t& reply);
    void switchToHome(json_t& reply, ZR_MAP_SCENE_STATE state);
    void switchToBattle(json_t& reply, ZR_MAP_SCENE_STATE state, bool randomOpponent);

    bool onLoadSelfHomeData_ = false;
    bool onLoadUserHomeData_ = false;
    bool onLoadSingleBattleData_ = false;
    bool onLoadBattleData_ = false;
    bool onLoadWarData_ = false;
    bool onLoadRevengeData_ = false;
    bool onLoadData_ = false;
    bool onTransition_ = false;
    // The reply the busy flag waits for; it clears the flag if it is dropped unanswered.
    BusyResponse* busyResponse_ = nullptr;
};
