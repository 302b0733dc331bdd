#pragma once

#include <jansson.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "Data/ZRTypes.h"
#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"

namespace eng {
class Array;
class Dictionary;
}

class ZRMapScene;
class ZROverLayer;

// The client's copy of a player's state as the game server last reported it. Screens read
// it to draw their numbers and to decide whether an action is affordable; every reply that
// carries a player record goes through verify(), and local changes between replies go
// through the update...() operations. Both announce each changed resource on the
// notification centre.
//
// getInstance() is the player's own store; getOtherInstance() holds the base being visited
// or the defender of a battle. Main (GL) thread only, except setTimeDelta.
class ZRResourcesManager : public eng::Object {
public:
    static ZRResourcesManager* getInstance();
    static ZRResourcesManager* getOtherInstance();

    ~ZRResourcesManager() override;

    virtual LOGIN_STEP getLoginStep() const { return loginStep_; }
    virtual void setLoginStep(LOGIN_STEP step) { loginStep_ = step; }
    virtual bool getSwitchAccount() const { return switchAccount_; }
    virtual void setSwitchAccount(bool switching) { switchAccount_ = switching; }
    virtual const std::string& getToken() const { return token_; }
    virtual void setToken(const std::string& token) { token_ = token; }
    virtual unsigned getMaxGoldStorage() const { return maxGoldStorage_; }
    virtual void setMaxGoldStorage(unsigned capacity) { maxGoldStorage_ = capacity; }
    virtual unsigned getMaxEnergyStorage() const { return maxEnergyStorage_; }
    virtual void setMaxEnergyStorage(unsigned capacity) { maxEnergyStorage_ = capacity; }
    // Nothing sets it: always 0.
    virtual unsigned getMaxBuilder() const { return maxBuilder_; }
    virtual unsigned getCurrentTrophies() const { return currentTrophies_; }
    virtual void setCurrentTrophies(unsigned trophies) { currentTrophies_ = trophies; }
    virtual unsigned getCurrentGold() const { return currentGold_; }
    virtual void setCurrentGold(unsigned gold) { currentGold_ = gold; }
    virtual unsigned getCurrentEnergy() const { return currentEnergy_; }
    virtual void setCurrentEnergy(unsigned elixir) { currentEnergy_ = elixir; }
    virtual unsigned getCurrentDiamond() const { return currentDiamond_; }
    virtual void setCurrentDiamond(unsigned gems) { currentDiamond_ = gems; }
    virtual unsigned getCurrentQuartz() const { return currentQuartz_; }
    virtual void setCurrentQuartz(unsigned crystal) { currentQuartz_ = crystal; }
    virtual unsigned getShieldTime() const { return shieldTime_; }
    virtual void setShieldTime(unsigned seconds) { shieldTime_ = seconds; }
    virtual unsigned getFreeBuilder() const { return freeBuilder_; }
    virtual void setFreeBuilder(unsigned builders) { freeBuilder_ = builders; }
    virtual unsigned getTotalBuilder() const { return totalBuilder_; }
    virtual void setTotalBuilder(unsigned builders) { totalBuilder_ = builders; }
    virtual std::string getNickName() const { return nickName_; }
    virtual int getPlayerID() const { return playerID_; }
    // Server time at which VIP ends; 0 without VIP.
    virtual unsigned getVipDate() const { return vipDate_; }
    virtual void setVipDate(unsigned endTime) { vipDate_ = endTime; }
    virtual unsigned getGroupId() const { return groupId_; }
    virtual void setGroupId(unsigned clanId) { groupId_ = clanId; }
    virtual unsigned getgroupUnread() const { return groupUnread_; }
    virtual void setgroupUnread(unsigned unread) { groupUnread_ = unread; }
    // Local clock minus the server's, in seconds. Written by the link's client thread.
    virtual int getTimeDelta() const { return timeDelta_.load(); }
    virtual void setTimeDelta(int seconds) { timeDelta_.store(seconds); }
    virtual bool getShowNews() const { return showNews_; }
    virtual void setShowNews(bool show) { showNews_ = show; }
    virtual int getNewsTime() const { return newsTime_; }
    virtual void setNewsTime(int time) { newsTime_ = time; }
    virtual const std::string& getNewsUrl() const { return newsUrl_; }
    virtual void setNewsUrl(const std::string& url) { newsUrl_ = url; }
    virtual int getClanWarCoolTime() const { return clanWarCoolTime_; }
    virtual void setClanWarCoolTime(int seconds) { clanWarCoolTime_ = seconds; }
    virtual int getclanWarId() const { return clanWarId_; }
    virtual void setclanWarId(int warId) { clanWarId_ = warId; }
    virtual MAP_MODEL getClanWarMapModel() const { return clanWarMapModel_; }
    virtual void setClanWarMapModel(MAP_MODEL model) { clanWarMapModel_ = model; }
    // The map scene on show; not owned.
    virtual ZRMapScene* getMapScene() const { return mapScene_; }
    virtual void setMapScene(ZRMapScene* scene) { mapScene_ = scene; }
    // 100 and above: the tutorial is done.
    virtual int getGuideStep() const { return guideStep_; }
    // Stores the step and reports it to the server, whose reply confirms it; only the reply
    // to the latest report is taken, so a late one cannot take the step back.
    virtual void setGuideStep(int step);
    // The JSON fields hold deep copies; setting releases the old one, null keeps null.
    virtual json_t* getMainTech() const { return mainTech_; }
    virtual void setMainTech(json_t* technologies);
    virtual json_t* getMainRune() const { return mainRune_; }
    // Also completes the rune records from the item configuration.
    virtual void setMainRune(json_t* runes);
    // The inlaid runes with a non-empty text "id"; 0 without a rune array.
    int getRuneTotal() const;
    // Those ids in array order as a new autoreleased array of strings; null when there are none.
    eng::Array* getRuneIds() const;
    virtual json_t* getPackageRunes() const { return packageRunes_; }
    virtual void setPackageRunes(json_t* runes);
    // Element k - 1 is the research level of unit kind k (integer objects). Never null;
    // setting null empties it.
    virtual eng::Array* getTroopsLevel() const { return troopsLevel_.get(); }
    virtual void setTroopsLevel(eng::Array* levels);
    // Unit kind as decimal text -> army entry {"cnt", "level", "type", "troops"}. Never
    // null; setting null empties it.
    virtual eng::Dictionary* getArmy() const { return army_.get(); }
    virtual void setArmy(eng::Dictionary* army);
    // The unit list of that kind's army entry after its "cnt" has risen by `added`; a missing
    // entry is made at `level` first. The caller puts the new units into the list.
    eng::Array* enlistArmyTroops(ZR_ROLE_TYPE kind, int level, int added);
    // The camps' housing space plus the rune bonus.
    virtual int getArmyCampsCapacity() const;
    virtual void setArmyCampsCapacity(int capacity) { armyCampsCapacity_ = capacity; }
    virtual int getCurrTroopCount() const { return currTroopCount_; }
    virtual void setCurrTroopCount(int count) { currTroopCount_ = count; }
    virtual std::string getOtherUserNickName() const { return otherUserNickName_; }
    virtual void setOtherUserNickName(const std::string& name) { otherUserNickName_ = name; }
    virtual int getOtherUserHonor() const { return otherUserHonor_; }
    virtual void setOtherUserHonor(int honour) { otherUserHonor_ = honour; }
    virtual int getOtherUserPid() const { return otherUserPid_; }
    virtual void setOtherUserPid(int playerId) { otherUserPid_ = playerId; }
    virtual unsigned getOtherUserVipDate() const { return otherUserVipDate_; }
    virtual void setOtherUserVipDate(unsigned endTime) { otherUserVipDate_ = endTime; }
    virtual bool getOtherUserIsFriend() const { return otherUserIsFriend_; }
    virtual void setOtherUserIsFriend(bool isFriend) { otherUserIsFriend_ = isFriend; }

    // "level" of one main technology; 0 when it is not known.
    int getTechnologyLevelByType(MAIN_TECHNOLOGY type) const;
    // "per", the success percentage of its next research; 0 when it is not known.
    int getTechnoloygProbablilityByType(MAIN_TECHNOLOGY type) const;

    // Zeroes resources, capacities, builders and the army, and drops the JSON fields;
    // crystal, shield, total builders, identity, VIP, clan, news, clan war, guide step
    // and the visited player's facts are kept.
    void reset();
    // Everything reset keeps of an account goes too, and the pending push payloads: after a
    // log-out nothing of the old account is left for the next one to see.
    void clearAccount();
    // Fills the store from an entry reply or a base-show reply.
    void init(json_t& reply);
    // Applies a player record. Only the fields the record carries (with the right type)
    // change, so a partial or damaged record never wipes what the store knows.
    void verify(json_t& player);

    // Each adds delta to one field and announces the result. Nothing goes below 0 or
    // wraps; gold and elixir stop at their capacity.
    void updateMaxGoldStorage(int delta);
    void updateMaxEnergyStorage(int delta);
    void updateCurrentGold(int delta);
    void updateCurrentEnergy(int delta);
    void updateCurrentDiamond(int delta);
    void updateCurrentQuartz(int delta);
    void updateCurrentTrophies(int delta);
    void updateShieldTime(int delta);
    void updateFreeBuilder(int delta);
    void updateTotalBuilder(int delta);
    void updateArmyCampsCapacity(int delta);
    void updateCurrTroopCount(int delta);

    // In the own base (state 0) takes the level of the scene's first town hall; other states
    // keep the stored level.
    void updateHallLevel(ZRMapScene* scene);
    int getHallLevel() const { return hallLevel_; }
    void setHallLevel(int level) { hallLevel_ = level; }

    // Gold that starting a raid costs at the current town-hall level.
    int getAttackGlod() const;
    // Troops first; gold only when there are troops. Each refusal is shown as a toast.
    bool canAttack();
    bool isEnoughAttackTroop();
    bool isEnoughAttackGlod();

    // Observer of the VIP push: takes the new VIP end time from the stored payload.
    void reciveNotifyVIP(eng::Object* notificationObject);

    // The last payload of each push kind (NOTIFYS_DATA_ID), one reference held by the
    // store. The link stores them; the observers read, then erase them.
    const std::map<int, json_t*>& getPendingNotifyData() const { return pendingNotifyData_; }
    json_t* pendingNotifyDataForKey(int key) const;
    // Takes a reference of its own and releases a payload stored before under the key.
    void storePendingNotifyData(int key, json_t* payload);
    void erasePendingNotifyData(int key);
    // Lets every stored payload go (log-out).
    void clearPendingNotifyData();

    // The touch-blocking overlay laid while one screen hands over to the next; not owned.
    ZROverLayer* getOverLayer() const { return overLayer_; }
    void setOverLayer(ZROverLayer* overlay) { overLayer_ = overlay; }

    // Rune bonuses of this store's inlaid runes; only the first matching hole counts.
    int getArmyCampsCapacityPlus() const;
    int getHPPlusByRoleType(int kind, int level) const;
    int getMovementSpeedPlusByRoleType(int kind) const;
    int getAttackPlusByRoleType(int kind, int level) const;
    int getAttackRangePlusByBuildingType(int type) const;
    int getAttackPlusByBuildingType(int type, int level) const;
    // Writes type, level and names from the item configuration into each set rune.
    void updateCurrentRuneInfo();

    // Housing space of one troop of that kind and level, from its troop configuration.
    static int getSoldierHousingSpace(ZR_ROLE_TYPE kind, int level);
    // Gem prices of missing resources (by the player's town-hall level) and of remaining
    // time. The arithmetic matches the server's, single precision for time included.
    static int conversionGoldToDiamond(int gold);
    static int conversionEnergyToDiamond(int elixir);
    static int conversionTimeToDiamond(int seconds);
    // (int)x, plus 1 when the first decimal digit is above 4.
    static int she(double x);

private:
    explicit ZRResourcesManager(bool isPlayerStore);

    // The reply carries the number of its request in userData; only the latest one counts.
    void responseOfSetGuideStep(json_t& reply, void* requestNumber);
    // The bonus of the first set rune of that type whose effect serves the target: a unit
    // kind for troop runes, a building code for defence runes.
    int runeBonus(int runeType, int target, int level) const;
    void verifyResources(const json_t& player);
    void verifyProfile(const json_t& player);
    void readTroopLevels(const json_t& reply);
    void readArmy(const json_t& reply);
    void readNews(const json_t& reply);
    void rememberPlayerId(int playerId);

    // Only the player's own store writes the player id to the key-value store.
    const bool isPlayerStore_;

    LOGIN_STEP loginStep_ = LOGIN_STEP_NONE;
    bool switchAccount_ = false;
    std::string token_;
    unsigned maxGoldStorage_ = 0;
    unsigned maxEnergyStorage_ = 0;
    unsigned maxBuilder_ = 0;
    unsigned currentTrophies_ = 0;
    unsigned currentGold_ = 0;
    unsigned currentEnergy_ = 0;
    unsigned currentDiamond_ = 0;
    unsigned currentQuartz_ = 0;
    unsigned shieldTime_ = 0;
    unsigned freeBuilder_ = 0;
    unsigned totalBuilder_ = 0;
    std::string nickName_;
    int playerID_ = 0;
    unsigned vipDate_ = 0;
    unsigned groupId_ = 0;
    unsigned groupUnread_ = 0;
    std::atomic<int> timeDelta_{0};
    bool showNews_ = false;
    int newsTime_ = 0;
    std::string newsUrl_;
    int clanWarCoolTime_ = 0;
    int clanWarId_ = 0;
    MAP_MODEL clanWarMapModel_ = MAP_MODEL_CHOOSE_POSITION;
    ZRMapScene* mapScene_ = nullptr;
    int guideStep_ = 0;
    // The number of the latest step update sent; an earlier one's late reply is ignored.
    std::uintptr_t lastGuideStepRequest_ = 0;
    json_t* mainTech_ = nullptr;
    json_t* mainRune_ = nullptr;
    json_t* packageRunes_ = nullptr;
    eng::RetainPtr<eng::Array> troopsLevel_;
    eng::RetainPtr<eng::Dictionary> army_;
    int armyCampsCapacity_ = 0;
    int currTroopCount_ = 0;
    std::string otherUserNickName_;
    int otherUserHonor_ = 0;
    int otherUserPid_ = 0;
    unsigned otherUserVipDate_ = 0;
    bool otherUserIsFriend_ = false;
    std::map<int, json_t*> pendingNotifyData_;
    int hallLevel_ = 0;
    ZROverLayer* overLayer_ = nullptr;
};
