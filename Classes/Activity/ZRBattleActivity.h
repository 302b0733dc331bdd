#pragma once

#include <jansson.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Activity/ZRBaseMapActivity.h"
#include "Activity/ZRBattleClock.h"
#include "Activity/ZRBattleTouchDelegate.h"
#include "Activity/ZRBattleWallGeometry.h"
#include "Building/ZRBuildingSplashGrid.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapCoordinate.h"
#include "Map/ZRMapSceneInterface.h"
#include "Role/ZRBattleDelegate.h"
#include "Role/ZRPathFinder.h"
#include "engine/base/RetainPtr.h"
#include "engine/platform/Random.h"

namespace eng {
class Object;
}

class ZRBattleAction;
class ZRBattleScene;
class ZRBaseTrap;
class ZRBattleStealLog;
class ZRBuildingResourceData;
class ZRDefenseBuilding;
class ZRMapBuilding;
class ZRMapObject;
class ZRMapObjectManager;
class ZRRequest;
class ZRSoldier;

// The controller of one battle on one battle scene: a raid (scene state 2), the replay of a
// recorded raid (3), a campaign battle (4) or a clan-war battle (5). It sets the battle up from
// its JSON, places troops by touch or from the replay log and reports each placement, runs the
// defences, traps and troop decisions in fixed simulation steps, resolves every hit, and ends
// the battle with its end request, end screen and the way home.
//
// The screens never call it: they meet it through the battle record (ZRBattleUnitDataSource)
// and notification tags. Its code is split by concern over several files:
//   ZRBattleActivity.cpp           set-up from the battle JSON, grid marking, clean-up
//   ZRBattleActivityCourse.cpp     phases, placements, server log, heartbeat, end, replies
//   ZRBattleActivityReplay.cpp     the replay log and its placements
//   ZRBattleActivityDefence.cpp    the defence and trap loop, hit resolution, troop damage
//   ZRBattleActivityDecisions.cpp  troop decisions, attack tiles and paths, path caches
//   ZRBattleWallGeometry           walls on a troop's road (a class of its own)
// Main thread only.
class ZRBattleActivity : public ZRBaseMapActivity, public ZRBattleTouchDelegate, public ZRBattleDelegate {
public:
    // Phases of the battle.
    static constexpr unsigned PhaseWaiting = 1;
    static constexpr unsigned PhaseFighting = 2;
    static constexpr unsigned PhaseEnded = 3;
    // The blocker laid over the interface root while the end screen waits.
    static constexpr int EndOverlayTag = 7890;
    static constexpr int PathCacheCount = 5;
    // The battle's own random source is seeded with this when the fight begins, in a raid and
    // its replay alike, so the troops' draws repeat.
    static constexpr std::uint32_t BattleRandomSeed = 20240601;
    // The end screen waits this long behind the blocker once the battle is over.
    static constexpr float EndScreenDelaySeconds = 2.5f;
    // A raid, a clan-war battle and a replay fight this many steps of the battle clock at most,
    // the 180 seconds the raid overlay counts down; a campaign battle has no limit.
    static constexpr int64_t TimeLimitSteps = 180 * ZRBattleClock::StepsPerSecond;

    // battle: the reply (raid, clan war), the "war.warHandler.get" reply (replay) or the JSON
    // the navigation hub assembled (campaign). isAttackFriend: true only for a random opponent.
    ZRBattleActivity(json_t& battle, ZR_MAP_SCENE_STATE state, bool isAttackFriend);
    ~ZRBattleActivity() override;

    ZR_MAP_SCENE_STATE getSceneState() const { return state_; }
    ZRBattleScene* getBattleScene() const;
    unsigned getPhase() const { return phase_; }
    const ZRBattleClock& getBattleClock() const { return clock_; }
    // The steps of the battle clock the fight lasts at most; -1 without a limit.
    int64_t getTimeLimitSteps() const;
    // The step of the fight the battle ended on (0 when it ended before the fight began); -1
    // while it runs.
    int64_t getEndStep() const { return endStep_; }

    // --- set-up (ZRBattleActivity.cpp) ---
    void initMapScene(const json_t* buildings, const json_t* technologies) override;
    virtual bool getIsAttackFriend() const { return isAttackFriend_; }
    virtual void setIsAttackFriend(bool isAttackFriend) { isAttackFriend_ = isAttackFriend; }
    void initArmyUnitBar(const json_t* army);
    void initEnemyData(const json_t* enemy);
    // The attacker's player record, applied to the player store (ZRResourcesManager::verify).
    void initPlayerData(json_t* player);
    // Every member of the offers object becomes a mercenary button with its key as item id,
    // in the object's order, for the record; an offer that makes no button is skipped.
    void initMercenaryData(json_t* offers);
    // The battle runs in the clock's fixed steps from its start until it is left; the leaving
    // activity also gives back the process's random source.
    void startActivity() override;
    void clearUpActivity() override;
    // Marks the path grid: footprints with open edges and blocked insides, walls at a price.
    void SetupTiles();
    static bool isValidBuilding(const ZRMapBuilding* building);

    // --- course (ZRBattleActivityCourse.cpp) ---
    // Every time the battle reports ("t") is read from its clock, at the step a placement
    // precedes; a placement touch is taken between steps.
    void placeSolider(const eng::Point& point, const ZRMapCoordinate& tile) override;
    void battleEnd() override;
    void onTransitionDone() override;
    // The one entry of every placement, by touch or from the replay log. False, and nothing
    // placed or reported, in phase 3, for a placement isPlaceable refuses or when no such
    // troop can be made.
    bool sendSolider(int x, int y, ZR_ROLE_TYPE type, int level);
    // What a placement must be, the same for a raid and its replay: a tile on the 44 by 44
    // grid, a troop kind 1 to 10 and a level 1 to 7.
    static bool isPlaceable(int x, int y, int type, int level);
    // The end time reported for e microseconds of fighting: e + (e / 1,000,000) x 300,000.
    static int64_t reportedEndTime(int64_t elapsed);
    // The fighting time a reported end time stands for: the inverse of reportedEndTime, and
    // for a time it never gives, the longest fight reported as less.
    static int64_t elapsedOfReportedEndTime(int64_t reported);
    void perpareBattleStart();
    void waitTimeUp();
    // The loot heartbeat: raids report every second once a troop is down; campaign and clan
    // war only when loot that counts is pending.
    void checkStealResourceLoop(float dt);
    // Queues the loot of one hit for the next heartbeat; only loot that counts is queued.
    void appendLootLog(ZRBattleStealLog* entry);
    std::size_t getPendingLootCount() const { return pendingLootLog_.size(); }
    void calculateDestroyPercent();
    void perpareBattleEnd();
    void showBattleEndInfo();
    void ConfirmToShowBattleEndInfo();
    void postBattleEndNotification();
    void responseHandler(json_t& reply);
    void setJiang(json_t& reply);
    void resultOfEntryBattle(json_t& reply);
    void onLoadHomeData(json_t& reply);

    // --- replay (ZRBattleActivityReplay.cpp) ---
    // One placement of the replay log: its "t" on the battle clock, tile, kind and level.
    struct ReplayEntry {
        int64_t t = 0;
        int x = 0;
        int y = 0;
        ZR_ROLE_TYPE type = ZR_ROLE_NONE;
        int level = 0;
    };
    // Reads the server's log; entries that are not arrays of at least 7 with a time, a troop
    // code and a placement isPlaceable takes are skipped with an error line. The rest run in
    // ascending "t", equal times in the log's order.
    void scheduleSendSoldierLog(const json_t* log);
    // Before each step of a replay: the first begins the fight; then every entry whose "t"
    // the clock has reached is placed.
    void sendSoldierLoop();
    const std::vector<ReplayEntry>& getReplayLog() const { return replayLog_; }
    std::size_t getReplayedCount() const { return nextReplayEntry_; }
    // The step the recorded raid ended on, found again from its reported end time; -1 when
    // the log gave none, and the replay then ends by the rules the raid ended by.
    int64_t getReplayEndStep() const { return replayEndStep_; }

    // --- defences, traps and hits (ZRBattleActivityDefence.cpp) ---
    void BattleLogicLoop(float dt);
    void requestAction(ZRMapObject* who) override;
    void attackOnHitPoint(ZRMapObject* source) override;
    void soldierHurt(ZRSoldier* soldier, ZRMapObject* source, int amount, bool& died);
    void soldierDead(ZRSoldier* soldier);
    void stopAllSoldierAction();
    void stopAllDefenseAction();
    bool haveAvaliableSoldiers() const;
    bool isInBuildingAttackRange(ZRMapBuilding* building, ZRSoldier* soldier, float& distance) const;
    bool isInDamageRange(const ZRMapCoordinate* centre, float radius, ZRSoldier* soldier) const;
    bool isInSoldierAttackRange(ZRSoldier* soldier, ZRMapObject* target) const;
    bool isCoordInRange(int x, int y, float range, ZRMapObject* target, ZRMapCoordinate& nearestTile) const;
    static const char* getSoldierName(int npcType);
    // The role type of a unit code: the civilians 999 and 998, the ground troops 1 to 5,
    // the griffin rider 6; -1 for any other code.
    static int clientNPCTypeToServerNPCType(int npcType);
    // Drops this controller from every defence, trap and troop that still calls it, so none
    // calls a controller that is gone.
    void clearBattleDelegates();

    // --- troop decisions (ZRBattleActivityDecisions.cpp) ---
    void updateBattleAICount(float dt);
    void BattleAI(ZRSoldier* troop, bool placed = false);
    int getBuildingAttackCount(int id) const;
    int updateBuildingAttackCount(int id, int delta);
    ZRPathStepRule stepRuleOf(int walkingUnitType) override;
    // "x,y,unitCode" in one buffer shared by every call, valid until the next.
    const char* getPathCacheKey(int x, int y, int unitCode);
    // Fills candidates with the troop's candidate targets; favourite -1 is the troop's own
    // favourite. Empty when there is nothing to attack, and then the battle ends.
    void getAttackList(ZRSoldier* troop, int favourite, std::vector<ZRMapObject*>& candidates);
    ZRMapObject* getAttackTarget(const std::vector<ZRMapObject*>& candidates, ZRSoldier* troop);
    // The tile the troop attacks the target from; variant receives the cache the decision goes to.
    ZRMapCoordinate getAttackTileCoordinate(ZRSoldier* troop, ZRMapObject* target, int& variant);
    // The path to attackTile, cut where the target comes into range or before the first wall
    // on the way (which then becomes the target). mayTurnToWall lets a wall breaker look once
    // for a wall on its way to its nearest target.
    std::vector<ZRPathTile*> getAttackPath(ZRMapObject*& target, ZRMapCoordinate& attackTile, ZRMapCoordinate& goal,
                                           ZRSoldier* troop, bool mayTurnToWall);
    const ZRBattleWallGeometry& getWallGeometry() const { return wallGeometry_; }
    ZRBattleAction* getCachedAction(int cache, const std::string& key) const;
    // Counts for the benchmark: path searches asked for (the memo answers some of them) and
    // decisions taken from a cache.
    unsigned long getPathSearchCount() const { return pathSearchCount_; }
    unsigned long getPathCacheHitCount() const { return pathCacheHitCount_; }
    int getDecisionCounter() const { return decisionCounter_; }

    // What tests and the battle harness read back.
    ZRPathFinder& getPathFinder() { return pathFinder_; }
    const std::vector<eng::RetainPtr<ZRMapBuilding>>& getBuildings() const { return buildings_; }
    const std::vector<eng::RetainPtr<ZRMapBuilding>>& getDestroyedBuildings() const { return destroyedBuildings_; }
    const std::vector<eng::RetainPtr<ZRMapBuilding>>& getWalls() const { return walls_; }
    const std::vector<eng::RetainPtr<ZRMapBuilding>>& getTraps() const { return traps_; }
    const std::vector<eng::RetainPtr<ZRSoldier>>& getSoldiers() const { return soldiers_; }
    ZRBuildingResourceData* getResourceData(int buildingId) const;
    bool getLootCounts() const { return lootCounts_; }
    int getTargetId() const { return targetId_; }

private:
    using PathCache = std::unordered_map<std::string, eng::RetainPtr<ZRBattleAction>>;

    // Set-up helpers (ZRBattleActivity.cpp).
    void readRaid(json_t& battle, bool clanWar);
    void readReplay(json_t& battle);
    void readCampaign(json_t& battle);
    void applyRunes(const json_t* player, const json_t* enemy);
    void sortBuilding(ZRMapBuilding* building, float goldRatio, float elixirRatio, int& gold, int& elixir);
    void addLootRecord(ZRMapBuilding* building, float goldRatio, float elixirRatio, int& gold, int& elixir);
    void giveRemainderToHall(int& gold, int& elixir);
    void observeBattleTags();
    void restoreViewerRunes();
    void readReplayEnd(const json_t* data);
    // Whether the recorded army holds troops of a kind and level the log never placed.
    static bool armyOutlastsLog(const json_t* army, const std::vector<ReplayEntry>& log);
    // Notification forwarders.
    void onWaitTimeUp(eng::Object* object);
    void onEndBattle(eng::Object* object);
    void onStopBattle(eng::Object* object);
    // The link dropped: the player can only log in again or leave, so the fight ends where
    // it stands, its end time taken now, and the scene stops moving under the dialog.
    void onLinkLost(eng::Object* object);
    // Course helpers (ZRBattleActivityCourse.cpp).
    void reportPlacement(int x, int y, ZR_ROLE_TYPE type, int level);
    // Sends a report of the fight; a raid's are kept for the player's next login.
    void sendReport(ZRRequest* request);
    void sendEndRequest();
    void showEndScreen();
    void postEndScreenAfterDelay(float dt);
    void goHomeWithoutScreen();
    // Before each step of the fight: a replay's placements, then the end by time.
    void beforeFightStep();
    // The steps after which the fight is over by time; -1 when time never ends it.
    int64_t fightEndStep() const;

    ZR_MAP_SCENE_STATE state_;
    ZRPathFinder pathFinder_;
    bool isAttackFriend_;
    int enemyGold_ = 0;
    int enemyElixir_ = 0;
    int targetId_ = 0;
    std::string enemyName_;
    int goldSnatch_ = 0;
    int elixirSnatch_ = 0;
    int goldTotal_ = 0;
    int elixirTotal_ = 0;
    int decisionCounter_ = 0;
    std::vector<eng::RetainPtr<ZRBattleStealLog>> pendingLootLog_;
    std::vector<eng::RetainPtr<ZRBattleStealLog>> sentLootLog_;
    bool lootCounts_ = false;
    std::unordered_map<int, eng::RetainPtr<ZRBuildingResourceData>> resourceDataById_;
    std::unordered_map<int, int> attackerCountById_;
    bool isLeaving_ = false;
    std::vector<eng::RetainPtr<ZRMapBuilding>> buildings_;
    std::vector<eng::RetainPtr<ZRMapBuilding>> destroyedBuildings_;
    std::vector<eng::RetainPtr<ZRMapBuilding>> walls_;
    // The defences among buildings_, in its order, held by it: the defence loop and the deaths
    // of troops walk them without a cast per building.
    std::vector<ZRDefenseBuilding*> defences_;
    // buildings_ and walls_ by where a troop's splash reaches them.
    ZRBuildingSplashGrid splashGrid_;
    std::vector<eng::RetainPtr<ZRMapBuilding>> traps_;
    std::vector<eng::RetainPtr<ZRSoldier>> soldiers_;
    unsigned phase_ = PhaseWaiting;
    // Simulated time since the fight began; every "t" the battle reports comes from it.
    ZRBattleClock clock_;
    PathCache pathCaches_[PathCacheCount];
    // The replay's log in the order it runs, and the next entry to place.
    std::vector<ReplayEntry> replayLog_;
    std::size_t nextReplayEntry_ = 0;
    int64_t replayEndStep_ = -1;
    // The recorded raid kept troops it never placed, so their fall did not end it.
    bool replayKeptTroops_ = false;
    int64_t endStep_ = -1;
    // The current source from the fight's start until the activity goes.
    eng::Random battleRandom_;
    // The attacker's attack research: the player's, or the recorded attacker's in a replay.
    int attackTechnology_ = 0;
    // A replay shows the recorded attacker's runes; the viewer's are given back at the end.
    json_t* viewerRunes_ = nullptr;
    bool viewerRunesPending_ = false;
    bool endScreenQueued_ = false;
    bool endScreenShown_ = false;

    // --- the fighting core's own (ZRBattleActivityDefence.cpp, ZRBattleActivityDecisions.cpp) ---
    void aimDefence(ZRDefenseBuilding& defence);
    void springTrapOnFirstTroop(ZRBaseTrap& trap);
    void resolveTroopHitOnBuilding(ZRSoldier& soldier, ZRMapBuilding& target);
    void resolveTroopHitOnUnit(ZRSoldier& soldier, ZRMapObject& target);
    void resolveTrapHit(ZRBaseTrap& trap);
    void resolveDefenceHit(ZRDefenseBuilding& defence);
    // Damage, loot and ruin report of one building of a troop's hit; true when it fell.
    bool damageBuilding(ZRSoldier& soldier, ZRMapBuilding& building, int baseDamage);
    // Queues the loot of a hit for the heartbeat and shows it on the building.
    void takeLoot(ZRMapBuilding& building, int gold, int elixir);
    void creditLoot(int gold, int elixir);
    void reportRuin(const ZRMapBuilding& building);
    // A fallen building frees its tiles and leaves the standing lists.
    void fallBuilding(ZRMapBuilding& building);
    void redecideAttackersOf(const ZRMapBuilding& building, ZRSoldier& attacker);
    void redecideWallAttackersAround(const ZRMapCoordinate& wall);
    // Ends a battle in which no troop is left to fight: in a raid none stands and none is left
    // to place; in a replay none stands, none of the log is left and its end step has come.
    void endBattleWithoutTroops();
    bool replayHasTroopsToCome() const;
    // A battle whose scouting ran out with nothing to place and nothing fighting cannot be
    // fought: it ends at once with its end screen instead of running out its clock.
    void endBattleWithNothingToField();
    void clearPathCaches();
    void followAction(ZRSoldier& troop, const ZRBattleAction& action);
    void standWithoutTarget(ZRSoldier& troop);
    void moveOrAttack(ZRSoldier& troop, const std::vector<ZRPathTile*>& path, const ZRMapCoordinate& attackTile);
    // The candidates ordered by their distance in tiles from the troop, nearest first.
    std::vector<ZRMapObject*> sortedByDistance(const std::vector<ZRMapObject*>& candidates, const ZRSoldier& troop) const;
    // The first of the candidates nearest in tiles to the troop; null when there are none.
    ZRMapObject* nearestOf(const std::vector<ZRMapObject*>& candidates, const ZRSoldier& troop) const;
    // The number of leading path tiles up to the first one from which the target is in range
    // (count when none); nearestTile receives the target's tile nearest to that one.
    std::size_t tilesUntilInRange(const std::vector<ZRPathTile*>& path, std::size_t count, float range,
                                  ZRMapObject* target, ZRMapCoordinate& nearestTile) const;
    bool gridHasWall() const;
    // The path a troop of the unit code walks between the two tiles, as the path finder finds
    // it; a search already run on the same marks of the grid is answered from the memo.
    std::vector<ZRPathTile*> searchPath(const ZRMapCoordinate& from, const ZRMapCoordinate& to, int unitCode);
    // To be called whenever a mark of the grid changes: the remembered searches no longer hold.
    void forgetSearches();

    // A tile a troop may attack from and its distance from the troop. The tiles are looked at
    // column by column, each from its top, so that order is the order of their places.
    struct AttackTileCandidate {
        float distance;
        int x;
        int y;
    };

    ZRBattleWallGeometry wallGeometry_{pathFinder_};
    // The objects of the scene this activity made and holds for its whole life; read on
    // every step of a path search.
    const ZRMapObjectManager* objectManager_ = nullptr;
    // Where the next decision tick starts looking: just after the troop it served last.
    std::size_t nextDecisionIndex_ = 0;
    unsigned long pathSearchCount_ = 0;
    unsigned long pathCacheHitCount_ = 0;
    char pathCacheKey_[48] = {};
    // Searches by unit code, start and goal, each with the path it found: troops placed
    // together often ask for the same road, and a search costs more than the rest of a
    // decision together.
    std::unordered_map<uint64_t, std::vector<ZRPathTile*>> searchMemo_;
    // Kept between calls so that they reuse the room the lists grew to (ZRBattleLentList).
    std::vector<ZRMapObject*> candidateScratch_;
    std::vector<AttackTileCandidate> attackTileScratch_;
    std::vector<eng::RetainPtr<ZRMapBuilding>> buildingScratch_;
    std::vector<eng::RetainPtr<ZRDefenseBuilding>> defenceScratch_;
    std::vector<eng::RetainPtr<ZRSoldier>> troopScratch_;
};
