#pragma once

#include <deque>
#include <vector>

#include "Building/ZRMapBuilding.h"
#include "Role/ZRRoleMoveListener.h"
#include "engine/base/RetainPtr.h"

namespace eng {
class Array;
class Dictionary;
class Layer;
}
class TrainingTroop;
class ZRPathFinder;
class ZRSoldier;
struct ZRPathTile;

// A barracks and its training queue.
//
// Queuing a unit costs elixir at once and removing one refunds the current cost. In the own
// base a one-second clock advances the head of the queue while the army camps have room for
// it; a finished unit joins the player's army and walks to the nearest camp with room. With
// the camps full the barracks waits in state 7 until a camp's capacity changes. The whole
// queue can be finished for gems, the units then appearing 0.5 s apart. The train and gem
// finish requests go out without a response: the next player record brings the server's
// figures. Elsewhere (visits, battles) the queue is only read from the record.
//
// GL thread only.
class ZRBarrack : public ZRMapBuilding, public ZRRoleMoveListener {
public:
    // The housing space queued in all barracks of the current map. Every map set-up zeroes
    // it before the map's barracks read their records; the tutorial reads it.
    static int troopCountInQunue;

    static constexpr float kTrainInterval = 1.0f;
    static constexpr float kGemSpawnInterval = 0.5f;

    // A unit finished for gems that still has to appear on the map.
    struct ToArmyCamp {
        ZR_ROLE_TYPE kind;
        int level;
    };

    // An empty barracks; init(entry, level) gives it its kind's pictures and statistics.
    static ZRBarrack* create(int32_t level, const ZRMapAreaSize& areaSize);
    ~ZRBarrack() override;

    // Stops the clock and the spawner and every observation before the barracks leaves.
    void clearUp() override;
    bool init(eng::Dictionary* entry, int32_t level) override;
    using ZRMapBuilding::init;
    // Rebuilds the queue from "slist"; only the first entry takes "started_time". Adds the
    // queue's housing space to troopCountInQunue.
    void initData(const json_t& record) override;
    // Also reads the level's "max_training".
    void loadProperty() override;
    void updateTechnology() override;
    // A moved barracks finds a new path for its next unit.
    void onMove() override;
    // The queue stays and does not advance while the barracks is upgraded.
    void upgrade() override;
    // In the own base an idle or training barracks with a queue starts its clock.
    void reload(ZR_MAP_SCENE_STATE state) override;
    void finishUpgrade(bool animated) override;
    ZRMediumBasePanel* onCreateInfoPanel() override;
    // Also shows the portrait of the troop kind the next level unlocks.
    ZRMediumBasePanel* onCreateUpdateConfirmPanel() override;
    // The icon over the barracks in the own base: "!!!" while waiting for camp room.
    // The base's bits, and training while the barracks is idle, training or waiting in the own base.
    int onCreateBuildingMenu() override;
    void showBuildingState() override;
    // The training panel (autoreleased); null when its frame cannot be made.
    virtual eng::Layer* onCreateTrainTroopPanel();

    // Observer of the camp-moved tag: the cached path is dropped.
    void onArmyCampMoved(eng::Object* object);
    // A walking soldier reached its camp and is stationed there.
    void onMoveEnd(ZRRole* role) override;

    // Queues one unit of the kind. False, with nothing changed, during the tutorial's cap,
    // when the unit does not fit into max training, or (with the toast "圣水不足") when the
    // elixir is below its cost; elixir equal to the cost is enough.
    bool addTrainTroop(ZR_ROLE_TYPE kind);
    // Removes one queued unit of the kind with a refund of its current cost; returns the
    // units of the kind still queued (0 also when none was). Emptying the queue stops the
    // clock and sets the state to 0.
    int removeTrainTroop(ZR_ROLE_TYPE kind);

    // The training clock: starts (state 6) when the camps have room for the head, else waits
    // in state 7; one tick a second completes at most one unit.
    void startTrainTroop();
    void endTrainTroop();
    void timeCounter(float dt);
    // Completes the head unit when the camps have room for it.
    void trainTroopComplete();

    // The head record; null for an empty queue.
    TrainingTroop* getCurrTrainingTroopUnit() const;
    // The queue in training order, of TrainingTroop records.
    eng::Array* getTrainingTroops() const { return queue_.get(); }
    // The record of a kind in the queue index; null when the kind is not queued.
    TrainingTroop* getTrainingTroopOfKind(ZR_ROLE_TYPE kind) const;
    int calculateToTrainTroopCount() const;
    int calculateToSceneTroopCount() const;
    int getAllTroopsTrainingTime() const;
    bool isIdle() const { return idle_; }
    int getMaxTraining() const { return maxTraining_; }

    // The troop rules, at the player's research level of the kind.
    int getTrainTime(ZR_ROLE_TYPE kind);
    int getTrainEnergy(ZR_ROLE_TYPE kind) const;
    int getSoldierHousingSpace(ZR_ROLE_TYPE kind) const;
    int getTroopLevel(ZR_ROLE_TYPE kind) const;

    // Sends one "building.buildHandler.train" for units added (count > 0) or removed.
    void commitToServer(ZR_ROLE_TYPE kind, int count) const;
    // The gem finish: the price of the remaining time, refused with "宝石不足,操作失败".
    void confrimUseGemQuickFinishTrain();
    // Finishes the whole queue at once; checks neither gems nor camp room.
    void quickFinsihTrain();
    // Units finished for gems not yet on the map.
    const std::deque<ToArmyCamp>& getPendingSpawns() const { return pendingSpawns_; }

    // A finished unit joins the player's army and walks to the camp. Without a camp it only
    // joins the army: the camps deal it out when the base is next shown.
    void addTroopToScene(ZR_ROLE_TYPE kind, int level, ZRMapBuilding* camp);
    // The spawner of gem-finished units: one per run.
    void _addTroopToScene(float dt);
    // Observer of the camp-capacity tag: a waiting barracks tries again.
    void onArmyCampCapacityChanged(eng::Object* object);

    // The camp the cached path leads to; null when no path is cached.
    ZRMapBuilding* getPathCamp() const { return pathCamp_; }
    const std::vector<ZRPathTile*>& getCachedPath() const { return cachedPath_; }

private:
    ZRBarrack();

    void readTechnologyHitPoints();
    void showTrainProgress();
    // The state 7 wait: the icon and the log line.
    void waitForCampRoom();
    bool campsHaveRoomFor(ZR_ROLE_TYPE kind) const;
    void appendRecord(TrainingTroop* record);
    // Takes the record out of the queue, and out of the index when the index holds it.
    void dropRecord(TrainingTroop* record);
    void clearQueue();
    eng::Dictionary* trainTechnologyLevels();
    ZRMapBuilding* availableCamp(int housingSpace) const;
    // The home path finder while it routes this barracks' map; null elsewhere.
    ZRPathFinder* homePathFinder() const;
    const std::vector<ZRPathTile*>& pathTo(ZRMapBuilding* camp, ZRPathFinder& finder);
    void forgetPath();
    void releaseWalkingSoldiers();

    eng::RetainPtr<eng::Array> queue_;
    eng::RetainPtr<eng::Dictionary> queueIndex_;
    std::deque<ToArmyCamp> pendingSpawns_;
    bool idle_ = true;
    // Fractions of a second the clock's ticks brought beyond whole seconds.
    float clockCarry_ = 0;
    ZRMapBuilding* pathCamp_ = nullptr;      // not owned; compared, never dereferenced
    const ZRPathFinder* pathFinder_ = nullptr;  // the finder the cached path's tiles belong to
    std::vector<ZRPathTile*> cachedPath_;
    eng::RetainPtr<eng::Dictionary> trainTechnologyLevels_;
    int maxTraining_ = 0;
    // Soldiers walking to a camp with this barracks as their listener; told to forget it when
    // the barracks goes first.
    std::vector<eng::RetainPtr<ZRSoldier>> walkingSoldiers_;
};
