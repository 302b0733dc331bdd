#pragma once

#include <jansson.h>

#include <string>

#include "Data/ZRTypes.h"
#include "engine/base/Object.h"

// The record of the current (or coming) battle, shared by the battle and its screens. For
// now it carries the flags and ids that decide how the next battle is set up, and the reset
// the application runs before a reload; the troop lists and results arrive with the battle
// engine.
class ZRBattleUnitDataSource : public eng::Object {
public:
    // Made on first use, kept for the whole run.
    static ZRBattleUnitDataSource* getInstance();

    // Clears the record: flags false, ids 0, enemy name empty, no technology list.
    void resetData();

    // The defender's technology list (one object with "level" per MAIN_TECHNOLOGY entry);
    // the record keeps its own copy. Null when there is none.
    const json_t* getMainTech() const { return mainTech_; }
    void setMainTech(const json_t* technologies);
    // The "level" of entry `type` of the list; 0 without a list, entry or level.
    int getTechnologyLevelByType(MAIN_TECHNOLOGY type) const;

    // A campaign battle.
    bool getIsFuben() const { return isFuben_; }
    void setIsFuben(bool isFuben) { isFuben_ = isFuben; }
    // The campaign level id or clan-war node id.
    int getfid() const { return fid_; }
    void setfid(int fid) { fid_ = fid; }
    // The mail message and the stored battle that a revenge raid answers.
    int getRevengeMsgID() const { return revengeMsgId_; }
    void setRevengeMsgID(int id) { revengeMsgId_ = id; }
    int getRevengeWarID() const { return revengeWarId_; }
    void setRevengeWarID(int id) { revengeWarId_ = id; }
    // Whether the raid's loot counts.
    bool getShouldStealResource() const { return shouldStealResource_; }
    void setShouldStealResource(bool steal) { shouldStealResource_ = steal; }
    bool getisGroupFubenBattle() const { return isGroupFubenBattle_; }
    void setisGroupFubenBattle(bool isStage) { isGroupFubenBattle_ = isStage; }
    bool getisGroupBattleVisit() const { return isGroupBattleVisit_; }
    void setisGroupBattleVisit(bool fromWarMap) { isGroupBattleVisit_ = fromWarMap; }
    const std::string& getEnemyName() const { return enemyName_; }
    void setEnemyName(const std::string& name) { enemyName_ = name; }

private:
    ZRBattleUnitDataSource() = default;

    bool isFuben_ = false;
    int fid_ = 0;
    int revengeMsgId_ = 0;
    int revengeWarId_ = 0;
    bool shouldStealResource_ = false;
    bool isGroupFubenBattle_ = false;
    bool isGroupBattleVisit_ = false;
    std::string enemyName_;
    json_t* mainTech_ = nullptr;
};
