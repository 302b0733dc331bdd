#pragma once

#include <jansson.h>

#include "Data/ZRTypes.h"
#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"

class ZRBattleUnitItem;

// Tags the record posts when the raid overlay and troop bar must redraw.
inline constexpr const char* NOTIFICATION_TAG_BATTLE_UNIT_SETARRAY = "NOTIFICATION_TAG_BATTLE_UNIT_SETARRAY";
inline constexpr const char* NOTIFICATION_TAG_BATTLE_SELECT_UNIT = "NOTIFICATION_TAG_BATTLE_SELECT_UNIT";
inline constexpr const char* NOTIFICATION_TAG_BATTLE_SELECT_UNIT_UPDATE = "NOTIFICATION_TAG_BATTLE_SELECT_UNIT_UPDATE";
inline constexpr const char* NOTIFICATION_TAG_BATTLE_ROB_GOLD_UPDATE = "NOTIFICATION_TAG_BATTLE_ROB_GOLD_UPDATE";
inline constexpr const char* NOTIFICATION_TAG_BATTLE_ROB_ELIXIR_UPDATE = "NOTIFICATION_TAG_BATTLE_ROB_ELIXIR_UPDATE";
inline constexpr const char* NOTIFICATION_TAG_BATTLE_DESTROY_PERCENT_UPDATE =
    "NOTIFICATION_TAG_BATTLE_DESTROY_PERCENT_UPDATE";

// The record of the battle in progress, shared by the battle controller, the battle screens,
// the navigation hub, the buildings and the tutorial: the troop list and the selected troop,
// the mercenary offers, the loot, the destroy percentage and stars, the opponent, the flags of
// the kind of battle, the prize and the defender's technologies. It holds no logic beyond the
// star rule; several setters post a tag so the overlays redraw.
class ZRBattleUnitDataSource : public eng::Object {
public:
    // Made on first use, kept for the whole run.
    static ZRBattleUnitDataSource* getInstance();

    // Clears the record for a new battle. The enemy id, the campaign level id and the
    // campaign end confirmation keep their values until written again.
    void resetData();

    // The index of the selected troop-list entry; written directly by the raid overlay when
    // it handles the selection tag.
    int selectedIndex = 0;

    // The troop list (ZRBattleUnitItem entries); null between battles.
    eng::Array* getDataSource() const { return dataSource_.get(); }
    // Posts NOTIFICATION_TAG_BATTLE_UNIT_SETARRAY with the list.
    void setDataSource(eng::Array* items);
    // The entry at selectedIndex; null when there is no list or the index lies outside it.
    ZRBattleUnitItem* getSelectedUnitItem() const;
    // Asks the overlay to select entry `index` (posts NOTIFICATION_TAG_BATTLE_SELECT_UNIT);
    // false, and nothing posted, when the list has no such entry.
    bool selectUnitItem(int index);
    // Sets the selected entry's count and posts NOTIFICATION_TAG_BATTLE_SELECT_UNIT_UPDATE.
    void updateSelectedUnitCount(int count);

    // The battle's mercenary offers.
    eng::Array* getMercenaryArray() const { return mercenaryArray_.get(); }
    void setMercenaryArray(eng::Array* offers) { mercenaryArray_.reset(offers); }

    // Loot taken; each setter posts its update tag with the new value.
    unsigned getRobGold() const { return robGold_; }
    void setRobGold(unsigned gold);
    unsigned getRobElixir() const { return robElixir_; }
    void setRobElixir(unsigned elixir);
    // Loot that can be taken in this battle.
    unsigned getMaxRobGold() const { return maxRobGold_; }
    void setMaxRobGold(unsigned gold) { maxRobGold_ = gold; }
    unsigned getMaxRobElixir() const { return maxRobElixir_; }
    void setMaxRobElixir(unsigned elixir) { maxRobElixir_ = elixir; }

    // The defender's name; never null (an empty string between battles).
    eng::String* getEnemyNickName() const { return enemyNickName_.get(); }
    void setEnemyNickName(eng::String* name) { enemyNickName_.reset(name); }
    // The defender's honour.
    int getEnemyRank() const { return enemyRank_; }
    void setEnemyRank(int rank) { enemyRank_ = rank; }
    // Honour won at three stars and lost at none.
    int getMaxGetHonor() const { return maxGetHonor_; }
    void setMaxGetHonor(int honour) { maxGetHonor_ = honour; }
    int getMaxLoseHonor() const { return maxLoseHonor_; }
    void setMaxLoseHonor(int honour) { maxLoseHonor_ = honour; }
    bool getisFriend() const { return isFriend_; }
    void setisFriend(bool isFriend) { isFriend_ = isFriend; }
    int getattackCount() const { return attackCount_; }
    void setattackCount(int count) { attackCount_ = count; }
    // The player id in raids and clan-war battles, the campaign node id in campaign battles.
    int getEnemyId() const { return enemyId_; }
    void setEnemyId(int id) { enemyId_ = id; }
    // The overlay offers the search for the next opponent (random opponents only).
    bool getNeedNextPlayer() const { return needNextPlayer_; }
    void setNeedNextPlayer(bool need) { needNextPlayer_ = need; }

    // A campaign battle.
    bool getIsFuben() const { return isFuben_; }
    void setIsFuben(bool isFuben) { isFuben_ = isFuben; }
    // The player confirmed ending a campaign battle; read and cleared by the end screen.
    bool getIsComfirmEndFromFuben() const { return isComfirmEndFromFuben_; }
    void setIsComfirmEndFromFuben(bool confirmed) { isComfirmEndFromFuben_ = confirmed; }
    bool getisGroupBattle() const { return isGroupBattle_; }
    void setisGroupBattle(bool isGroupBattle) { isGroupBattle_ = isGroupBattle; }
    // A clan-war battle against a campaign-kind stronghold: ruins arrive with the buildings.
    bool getisGroupFubenBattle() const { return isGroupFubenBattle_; }
    void setisGroupFubenBattle(bool isStage) { isGroupFubenBattle_ = isStage; }
    bool getisGroupBattleVisit() const { return isGroupBattleVisit_; }
    void setisGroupBattleVisit(bool fromWarMap) { isGroupBattleVisit_ = fromWarMap; }
    bool getisGroupBattleEnd() const { return isGroupBattleEnd_; }
    void setisGroupBattleEnd(bool ended) { isGroupBattleEnd_ = ended; }
    // The campaign level id.
    int getfid() const { return fid_; }
    void setfid(int fid) { fid_ = fid; }
    // The mail message and the stored battle that a revenge raid answers; the war id is also
    // the battle a replay shows.
    int getRevengeMsgID() const { return revengeMsgId_; }
    void setRevengeMsgID(int id) { revengeMsgId_ = id; }
    int getRevengeWarID() const { return revengeWarId_; }
    void setRevengeWarID(int id) { revengeWarId_ = id; }

    // 0 to 100. Setting it computes the stars and posts its update tag.
    unsigned getDestroyPercent() const { return destroyPercent_; }
    void setDestroyPercent(unsigned percent);
    // The town hall has fallen; the stars follow at the next setDestroyPercent.
    bool getIsHallDestroy() const { return isHallDestroy_; }
    void setIsHallDestroy(bool destroyed) { isHallDestroy_ = destroyed; }
    unsigned getDestroyStar() const { return destroyStar_; }
    void setDestroyStar(unsigned stars) { destroyStar_ = stars; }
    bool getHasSentSoldier() const { return hasSentSoldier_; }
    void setHasSentSoldier(bool sent) { hasSentSoldier_ = sent; }
    // Whether the loot taken in this battle counts.
    bool getShouldStealResource() const { return shouldStealResource_; }
    void setShouldStealResource(bool steal) { shouldStealResource_ = steal; }

    // The defender's technology list (one object with "level" per MAIN_TECHNOLOGY entry);
    // the record keeps its own copy. Null when there is none.
    const json_t* getMainTech() const { return mainTech_; }
    void setMainTech(const json_t* technologies);
    // The "level" of entry `type` of the list; 0 without a list, entry or level.
    int getTechnologyLevelByType(MAIN_TECHNOLOGY type) const;

    // The prize won ("jiang" of a campaign end, "prize" of a clan-war end); null when none.
    json_t* getJiang() const { return jiang_; }
    // Keeps one reference of its own.
    void setJiang(json_t* prize);
    // The end reply that may bring the prize has been answered (with or without one), so an
    // end screen opened after it need not wait for it.
    bool getPrizeAnswered() const { return prizeAnswered_; }
    void setPrizeAnswered(bool answered) { prizeAnswered_ = answered; }

private:
    ZRBattleUnitDataSource();

    eng::RetainPtr<eng::Array> mercenaryArray_;
    unsigned robGold_ = 0;
    unsigned robElixir_ = 0;
    unsigned maxRobGold_ = 0;
    unsigned maxRobElixir_ = 0;
    eng::RetainPtr<eng::String> enemyNickName_;
    int enemyRank_ = 0;
    int maxGetHonor_ = 0;
    int maxLoseHonor_ = 0;
    bool isFriend_ = false;
    int attackCount_ = 0;
    int enemyId_ = 0;
    bool needNextPlayer_ = false;
    bool isFuben_ = false;
    bool isComfirmEndFromFuben_ = false;
    bool isGroupBattle_ = false;
    bool isGroupFubenBattle_ = false;
    bool isGroupBattleVisit_ = false;
    bool isGroupBattleEnd_ = false;
    int fid_ = 0;
    int revengeMsgId_ = 0;
    int revengeWarId_ = 0;
    unsigned destroyPercent_ = 0;
    bool isHallDestroy_ = false;
    unsigned destroyStar_ = 0;
    bool hasSentSoldier_ = false;
    bool shouldStealResource_ = false;
    json_t* mainTech_ = nullptr;
    eng::RetainPtr<eng::Array> dataSource_;
    json_t* jiang_ = nullptr;
    bool prizeAnswered_ = false;
};
