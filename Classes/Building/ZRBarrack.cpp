/*
 * Trains troops in the player's own base: orders queue up by troop kind, a clock works on the head
 * record, and a finished unit is enlisted and walks to an army camp. addTrainTroop charges the
 * energy and starts the clock, timeCounter advances it, and addTroopToScene and onMoveEnd bring
 * the unit to its camp. Without camp room the clock stops until a camp posts more capacity. queue_
 * keeps the order and queueIndex_ finds a record by kind, so both must change together. Paying
 * gems empties the queue at once and lets the units appear one by one from pendingSpawns_.
 */
#include "Building/ZRBarrack.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Activity/ZRHomeActivity.h"
#include "Building/TechnologyConfigCache.h"
#include "Building/TrainingTroop.h"
#include "Building/ZRArmyCamp.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRSound.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Role/ZRPathFinder.h"
#include "Role/ZRRoleConfigCache.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRMapScene.h"
#include "UI/Buildings/ZRBarrackProperty.h"
#include "UI/Buildings/ZRTrainPanel.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"

// Housing space, not a number of units, and static, so the barracks share it: two queued units of
// housing 5 count as 10. Ordering, cancelling and finishing a unit must each adjust it by the
// kind's housing, or the tutorial limit in addTrainTroop drifts.
int ZRBarrack::troopCountInQunue = 0;

namespace {

constexpr const char* kDefendChangedTag = "NOTIFCATION_TAG_TECHNOLOGY_DEFEND_CHANGED";
constexpr const char* kTrainChangedTag = "NOTIFCATION_TAG_TECHNOLOGY_TRAIN_CHANGED";
constexpr const char* kTrainRoute = "building.buildHandler.train";
constexpr const char* kFinishByGemRoute = "building.buildHandler.finishByGem";
constexpr const char* kCampsFullLog = "军营已满";

// During these tutorial steps the army may not grow past the tutorial's goal.
constexpr int kTutorialStepQueue = 5;
constexpr int kTutorialStepTrain = 6;
// Compared with the housing space queued plus that of the army, so it is not a number of units
// either.
constexpr int kTutorialArmyGoal = 20;

// A server count beyond this is damaged data; it would only overflow the housing sums.
constexpr long long kMostQueuedUnits = 10000;

eng::Scheduler& scheduler()
{
    return eng::Director::getInstance()->getScheduler();
}

ZRResourcesManager& store()
{
    return *ZRResourcesManager::getInstance();
}

// Kinds are keyed by their number as text, kind 4 as "4". The queue index and the "effect" block
// of the training technology both use this form.
std::string kindKey(ZR_ROLE_TYPE kind)
{
    return std::to_string(static_cast<int>(kind));
}

// The property_base block of a kind at a level; null (logged) when the kind has no
// configuration.
const eng::Dictionary* roleBase(ZR_ROLE_TYPE kind, int level)
{
    const eng::Dictionary* config = ZRRoleConfigCache::getInstance()->getRoleConfigDict(kind, level);
    const eng::Dictionary* base = config ? config->dictionaryForKey("property_base") : nullptr;
    if (!base)
        eng::logError("ZRBarrack: no troop configuration for kind %d at level %d", static_cast<int>(kind), level);
    return base;
}

// Relies on the enum keeping the trainable kinds in one unbroken run from infantry to war lord.
bool isTrainableKind(ZR_ROLE_TYPE kind)
{
    return kind >= ZR_ROLE_INFANTRY && kind <= ZR_ROLE_WAR_LORD;
}

} // namespace

ZRBarrack* ZRBarrack::create(int32_t level, const ZRMapAreaSize& areaSize)
{
    auto* barrack = new ZRBarrack();
    barrack->setTypeCode(ZR_BUILDING_BARRACK);
    barrack->setLevel(level);
    barrack->setAreaSize(areaSize);
    barrack->autorelease();
    return barrack;
}

// The camp notifications are subscribed for the object's whole life, while the technology ones
// wait for initData or reload. The queue containers exist from here on, so no method tests them
// for null.
ZRBarrack::ZRBarrack() : queue_(eng::Array::create()), queueIndex_(eng::Dictionary::create())
{
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    centre.addObserver(this, eng::selector(&ZRBarrack::onArmyCampMoved), ZRArmyCamp::kMovedTag);
    centre.addObserver(this, eng::selector(&ZRBarrack::onArmyCampCapacityChanged), ZRArmyCamp::kCapacityChangedTag);
}

ZRBarrack::~ZRBarrack()
{
    // A barracks that never reached a scene was never cleared up; the centre does not retain.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    releaseWalkingSoldiers();
}

// Pending gem units are dropped here without being enlisted by this barracks, although
// quickFinsihTrain has already counted their housing in the store.
void ZRBarrack::clearUp()
{
    ZRMapBuilding::clearUp();
    clearQueue();
    pendingSpawns_.clear();
    releaseWalkingSoldiers();
    // The base has taken the clock and the spawner off the scheduler with every other timer.
    idle_ = true;
}

// Detaches the soldiers still on their way, so none of them reports its arrival to a barracks that
// is gone. A soldier that has meanwhile been given another listener keeps it.
void ZRBarrack::releaseWalkingSoldiers()
{
    for (const eng::RetainPtr<ZRSoldier>& soldier : walkingSoldiers_) {
        if (soldier->getMoveListener() == this)
            soldier->setMoveListener(nullptr);
    }
    walkingSoldiers_.clear();
}

// ---- data ---------------------------------------------------------------------------------

bool ZRBarrack::init(eng::Dictionary* entry, int32_t level)
{
    const bool read = ZRMapBuilding::init(entry, level);
    setTypeCode(ZR_BUILDING_BARRACK);
    setSpriteAnchors(eng::Point(0.5f, 0.35f));
    return read;
}

void ZRBarrack::loadProperty()
{
    ZRMapBuilding::loadProperty();
    const eng::Dictionary* property = getProperty();
    // A limit in housing space, as addTrainTroop compares it with the queue's housing sum. Without
    // a property block it is 0, which refuses any kind that takes room.
    maxTraining_ = property ? property->intForKey("max_training") : 0;
}

// Restores the queue from the record's "slist" array in its stored order. Troop level and training
// time are not read from the record but worked out from the player's present research. A damaged
// entry is skipped and the rest still load.
void ZRBarrack::initData(const json_t& record)
{
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    centre.addObserver(this, eng::selector(&ZRMapBuilding::onTechnologyChanged), kDefendChangedTag);
    centre.addObserver(this, eng::selector(&ZRMapBuilding::onTechnologyChanged), kTrainChangedTag);
    ZRMapBuilding::initData(record);
    if (json_typeof(&record) != JSON_OBJECT)
        return;
    const json_t* entries = json_object_get(&record, "slist");
    if (!json_is_array(entries))
        return;
    long long started = 0;
    if (json_object_get(&record, "started_time"))
        jsonReadClamped(&record, "started_time", 0, INT32_MAX, started);
    std::size_t index = 0;
    const json_t* entry = nullptr;
    json_array_foreach(entries, index, entry)
    {
        const ZR_ROLE_TYPE kind = soldierTypeOfServerToClient(jsonReadString(entry, "type"));
        if (kind == ZR_ROLE_NONE) {
            eng::logError("ZRBarrack: queue entry %zu has no troop code s01 to s10; skipped", index);
            continue;
        }
        // Only the array's first entry is the one in training, even when it was skipped.
        if (index != 0)
            started = 0;
        long long count = 0;
        if (!jsonReadClamped(entry, "cnt", 0, kMostQueuedUnits, count) || count == 0) {
            eng::logError("ZRBarrack: queue entry %zu has no unit count; skipped", index);
            continue;
        }
        appendRecord(TrainingTroop::create(kind, getTroopLevel(kind), static_cast<int>(count), getTrainTime(kind),
                                           static_cast<int>(started)));
    }
    // Adds the whole queue in one sum after the loop, so the queue has to be empty when this
    // method begins; records already there would be counted a second time.
    troopCountInQunue += calculateToTrainTroopCount();
}

// With two records of one kind the index points to the later one, while the queue keeps both in
// order.
void ZRBarrack::appendRecord(TrainingTroop* record)
{
    queue_->addObject(record);
    queueIndex_->setObject(record, kindKey(record->getKind()));
}

void ZRBarrack::dropRecord(TrainingTroop* record)
{
    // Keep the record alive while it leaves both containers.
    eng::RetainPtr<TrainingTroop> held(record);
    const std::string key = kindKey(record->getKind());
    // The index may already point to a later record of the same kind; that entry must survive when
    // the earlier record is finished.
    if (queueIndex_->objectForKey(key) == record)
        queueIndex_->removeObjectForKey(key);
    queue_->removeObject(record);
}

void ZRBarrack::clearQueue()
{
    queue_->removeAllObjects();
    queueIndex_->removeAllObjects();
}

TrainingTroop* ZRBarrack::getCurrTrainingTroopUnit() const
{
    return queue_->count() > 0 ? static_cast<TrainingTroop*>(queue_->objectAtIndex(0)) : nullptr;
}

TrainingTroop* ZRBarrack::getTrainingTroopOfKind(ZR_ROLE_TYPE kind) const
{
    return dynamic_cast<TrainingTroop*>(queueIndex_->objectForKey(kindKey(kind)));
}

// Housing space of the queue, worked out from the records: 3 units of housing 1 and 2 of housing 5
// give 13. This is the barracks' own share, unlike the static total.
int ZRBarrack::calculateToTrainTroopCount() const
{
    int housing = 0;
    for (eng::Object* object : *queue_) {
        const auto* record = static_cast<const TrainingTroop*>(object);
        housing += getSoldierHousingSpace(record->getKind()) * record->getCount();
    }
    return housing;
}

// Housing of the units finished by gems that have not appeared on the map yet. The store's troop
// count already includes them.
int ZRBarrack::calculateToSceneTroopCount() const
{
    int housing = 0;
    for (const ToArmyCamp& spawn : pendingSpawns_)
        housing += getSoldierHousingSpace(spawn.kind);
    return housing;
}

int ZRBarrack::getAllTroopsTrainingTime() const
{
    // Summed in 64 bits and capped, since many long records together could exceed an int.
    long long seconds = 0;
    for (eng::Object* object : *queue_)
        seconds += static_cast<const TrainingTroop*>(object)->getRemainingTime();
    return static_cast<int>(std::min<long long>(seconds, INT32_MAX));
}

// ---- troop rules --------------------------------------------------------------------------

int ZRBarrack::getTroopLevel(ZR_ROLE_TYPE kind) const
{
    // A kind the store has no research level for trains at the first level.
    const eng::Array* levels = store().getTroopsLevel();
    // Research levels are stored from index 0 while kinds start at 1, so kind 3 reads element 2.
    const int index = static_cast<int>(kind) - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= levels->count())
        return 1;
    const auto* level = dynamic_cast<const eng::Integer*>(levels->objectAtIndex(static_cast<std::size_t>(index)));
    return level && level->value() > 0 ? level->value() : 1;
}

// Looked up on first use and kept afterwards. A missing block leaves the member null, so the next
// call looks again and the caller has to cope with null.
eng::Dictionary* ZRBarrack::trainTechnologyLevels()
{
    if (!trainTechnologyLevels_) {
        const eng::Array* technologies = TechnologyConfigCache::getInstance()->getTechnologyConfigDict();
        const auto* train = dynamic_cast<const eng::Dictionary*>(technologies->objectAtIndex(MAIN_TECHNOLOGY_TRAIN));
        trainTechnologyLevels_.reset(train ? train->dictionaryForKey("levels") : nullptr);
    }
    return trainTechnologyLevels_.get();
}

// Seconds for one unit. At technology level 0 the configured time counts; at a higher level the
// time listed for the kind under that level takes its place, and the configured time remains the
// fallback when none is listed.
int ZRBarrack::getTrainTime(ZR_ROLE_TYPE kind)
{
    const eng::Dictionary* base = roleBase(kind, getTroopLevel(kind));
    int seconds = base ? base->intForKey("training_time") : 0;
    const int technology = store().getTechnologyLevelByType(MAIN_TECHNOLOGY_TRAIN);
    if (technology == 0)
        return seconds;
    // The technology's time replaces the configured one.
    const eng::Dictionary* levels = trainTechnologyLevels();
    const eng::Dictionary* level = levels ? levels->dictionaryForKey(std::to_string(technology)) : nullptr;
    const eng::Dictionary* effect = level ? level->dictionaryForKey("effect") : nullptr;
    if (effect && effect->objectForKey(kindKey(kind)))
        seconds = effect->intForKey(kindKey(kind));
    else
        eng::logError("ZRBarrack: train technology level %d has no time for kind %d", technology, static_cast<int>(kind));
    return seconds;
}

int ZRBarrack::getTrainEnergy(ZR_ROLE_TYPE kind) const
{
    const int level = getTroopLevel(kind);
    const eng::Dictionary* config = ZRRoleConfigCache::getInstance()->getRoleConfigDict(kind, level);
    const eng::Dictionary* base = roleBase(kind, level);
    // A base block can only come from an existing configuration, so this test also covers the use
    // of config below.
    if (!base)
        return 0;
    const eng::Dictionary* levels = config->dictionaryForKey("property_level");
    const eng::Dictionary* ofLevel = levels ? levels->dictionaryForKey("level_" + std::to_string(level)) : nullptr;
    // The level's surcharge is added to the base cost: 100 with a plus of 25 costs 125. A level
    // without its own block adds nothing.
    return base->intForKey("training_cost") + (ofLevel ? ofLevel->intForKey("training_cost_plus") : 0);
}

int ZRBarrack::getSoldierHousingSpace(ZR_ROLE_TYPE kind) const
{
    const eng::Dictionary* base = roleBase(kind, getTroopLevel(kind));
    return base ? base->intForKey("housing_space") : 0;
}

// ---- queue --------------------------------------------------------------------------------

bool ZRBarrack::addTrainTroop(ZR_ROLE_TYPE kind)
{
    // A kind without configuration would train for nothing and take no room.
    if (!isTrainableKind(kind) || !roleBase(kind, getTroopLevel(kind)))
        return false;
    ZRResourcesManager& player = store();
    const int step = player.getGuideStep();
    if ((step == kTutorialStepQueue || step == kTutorialStepTrain) &&
        troopCountInQunue + player.getCurrTroopCount() >= kTutorialArmyGoal)
        return false;
    // The limit is inclusive: with room for 20 and 18 queued, a unit of housing 2 still fits and
    // one of housing 5 does not.
    const int housing = getSoldierHousingSpace(kind);
    if (calculateToTrainTroopCount() + housing > maxTraining_)
        return false;
    const int cost = getTrainEnergy(kind);
    // The last of the refusals. Energy is taken only after every check has passed, so a refused
    // order costs nothing.
    if (player.getCurrentEnergy() < static_cast<unsigned>(cost)) {
        showTips("圣水不足");
        return false;
    }
    player.updateCurrentEnergy(-cost);
    // Units of a kind already queued join its record and train at that record's place; a new kind
    // goes to the end with a count of 0, raised just below.
    TrainingTroop* record = getTrainingTroopOfKind(kind);
    if (!record) {
        record = TrainingTroop::create(kind, getTroopLevel(kind), 0, getTrainTime(kind), 0);
        appendRecord(record);
    }
    record->setCount(record->getCount() + 1);
    troopCountInQunue += housing;
    eng::logInfo("unit count:%d", record->getCount());
    // Harmless while the clock is running, because startTrainTroop does not schedule it twice. The
    // order stands even if the clock cannot start now.
    startTrainTroop();
    return true;
}

// Cancels one unit and gives back its energy at the kind's present cost. Returns how many of the
// kind are left in the record, 0 also when none was queued.
int ZRBarrack::removeTrainTroop(ZR_ROLE_TYPE kind)
{
    TrainingTroop* record = getTrainingTroopOfKind(kind);
    if (!record)
        return 0;
    // Held: dropping the record from the queue may release it.
    eng::RetainPtr<TrainingTroop> held(record);
    store().updateCurrentEnergy(getTrainEnergy(kind));
    record->setCount(record->getCount() - 1);
    if (record->getCount() <= 0)
        dropRecord(record);
    troopCountInQunue -= getSoldierHousingSpace(kind);
    // Only an empty queue stops the clock. If the head record went but others remain, the next
    // tick works on the new head.
    if (!getCurrTrainingTroopUnit()) {
        endTrainTroop();
        setBuildingState(ZR_MAP_BUILDING_STATE_IDLE);
    }
    return std::max(0, record->getCount());
}

// ---- clock --------------------------------------------------------------------------------

bool ZRBarrack::campsHaveRoomFor(ZR_ROLE_TYPE kind) const
{
    const ZRResourcesManager& player = store();
    // Counts the army as it stands, without the queued units. With a capacity of 50 and 48 in use,
    // a unit of housing 2 fits exactly and one of housing 5 must wait.
    return player.getArmyCampsCapacity() >= player.getCurrTroopCount() + getSoldierHousingSpace(kind);
}

void ZRBarrack::waitForCampRoom()
{
    // The state has to be set first, because showBuildingState reads it to choose the "!!!" badge.
    setBuildingState(ZR_MAP_BUILDING_STATE_CAMPS_FULL);
    showBuildingState();
    eng::logInfo("%s", kCampsFullLog);
}

// Starts the clock if there is something to train and nothing forbids it. It is called after an
// order, a reload, a finished upgrade and a capacity change, so it has to bear being called at any
// time.
void ZRBarrack::startTrainTroop()
{
    const TrainingTroop* head = getCurrTrainingTroopUnit();
    if (!head || head->getCount() == 0)
        return;
    // The clock belongs to the own base, and a barracks being built or upgraded trains nothing.
    const ZRMapBuildingState state = getBuildingState();
    if (sceneState() != ZR_MAP_SCENE_STATE_HOME || state == ZR_MAP_BUILDING_STATE_CONSTRUCTING ||
        state == ZR_MAP_BUILDING_STATE_UPGRADING)
        return;
    // The room is tested for the head's kind, which need not be the kind just ordered.
    if (!campsHaveRoomFor(head->getKind())) {
        waitForCampRoom();
        return;
    }
    // The clock is already scheduled; going on would reset the carried fraction.
    if (!idle_)
        return;
    setBuildingState(ZR_MAP_BUILDING_STATE_TRAINING);
    hideBuildingState();
    clockCarry_ = 0;
    scheduler().schedule(eng::selector(&ZRBarrack::timeCounter), this, kTrainInterval, false);
    showTrainProgress();
    idle_ = false;
}

// Stops the clock and its display but leaves the queue and the head's elapsed time alone, so
// training can resume where it stopped. idle_ must become true here, or startTrainTroop would
// never schedule the clock again.
void ZRBarrack::endTrainTroop()
{
    scheduler().unschedule(eng::selector(&ZRBarrack::timeCounter), this);
    hideProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS);
    hideCountDown();
    idle_ = true;
}

// One tick: the head gains whole seconds, and when its unit time is reached one unit is handed
// over. One tick finishes at most one unit.
void ZRBarrack::timeCounter(float dt)
{
    TrainingTroop* head = getCurrTrainingTroopUnit();
    if (!head)
        return;
    // A tick stands for at least the one-second interval: a scheduler that hands over a hair
    // less must not add 0 seconds, which would stop the head for good. Fractions carry over.
    const float passed = clockCarry_ + dt;
    // With 0.7 carried and a step of 1.4, 2 seconds are counted and about 0.1 is carried on. A
    // step of 0.98 with nothing carried counts as 1 and carries 0.
    const int seconds = std::max(1, static_cast<int>(passed));
    clockCarry_ = std::max(0.0f, passed - static_cast<float>(seconds));
    head->setElapsed(head->getElapsed() + seconds);
    showTrainProgress();
    if (head->getElapsed() < head->getUnitTime())
        return;
    trainTroopComplete();
    if (head->getCount() <= 0) {
        // The record may be released here, so head is read anew before it is used again.
        dropRecord(head);
        head = getCurrTrainingTroopUnit();
        if (!head) {
            eng::logInfo("队列中的兵都造完了，停止循环");
            endTrainTroop();
            return;
        }
    }
    // Tested after each finished or refused unit, for whichever record is now the head. This stops
    // the clock before time is spent on a unit that could not move in.
    if (!campsHaveRoomFor(head->getKind())) {
        waitForCampRoom();
        endTrainTroop();
    }
}

void ZRBarrack::trainTroopComplete()
{
    TrainingTroop* head = getCurrTrainingTroopUnit();
    if (!head)
        return;
    const int housing = getSoldierHousingSpace(head->getKind());
    // Without room the unit stays in the queue with its elapsed time untouched, so once the clock
    // resumes, its first tick completes the unit.
    if (campsHaveRoomFor(head->getKind())) {
        head->setCount(head->getCount() - 1);
        head->setElapsed(0);
        troopCountInQunue -= housing;
        // The housing moves from the queue's total to the army's in the same step, so their sum,
        // which the tutorial limit uses, does not change.
        store().updateCurrTroopCount(housing);
        addTroopToScene(head->getKind(), head->getLevel(), availableCamp(housing));
    }
    playMusicByArray(getOnGatherMusic());
}

void ZRBarrack::showTrainProgress()
{
    const TrainingTroop* head = getCurrTrainingTroopUnit();
    if (!head)
        return;
    const int unitTime = head->getUnitTime();
    // A unit that waited for camp room can have more elapsed time than it needs; the cap keeps the
    // rest from going negative.
    const int elapsed = std::min(head->getElapsed(), unitTime);
    // Whole percent by integer division: 7 of 30 seconds give 23. A unit time of 0 shows 0 instead
    // of dividing by it.
    const float percent = unitTime > 0 ? static_cast<float>(elapsed * 100 / unitTime) : 0.0f;
    const int rest = unitTime - elapsed;
    showProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS);
    updateProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS, percent);
    startProgress(ZR_MAP_BUILDING_UI_TAG_PROGRESS, static_cast<float>(rest), percent, 100.0f);
    showCountDown(rest);
}

void ZRBarrack::onArmyCampCapacityChanged(eng::Object*)
{
    // Other states are left alone: a barracks that is idle or training has not been waiting for
    // room.
    if (getBuildingState() == ZR_MAP_BUILDING_STATE_CAMPS_FULL)
        startTrainTroop();
}

// ---- the army -----------------------------------------------------------------------------

ZRMapBuilding* ZRBarrack::availableCamp(int housingSpace) const
{
    // Null when the scene is no map scene or no camp is found; addTroopToScene accepts that.
    const auto* scene = dynamic_cast<const ZRMapScene*>(getScene());
    const ZRMapObjectManager* manager = scene ? scene->getObjectManager() : nullptr;
    return manager ? manager->getAvailableArmyCamp(getPosition(), housingSpace) : nullptr;
}

ZRPathFinder* ZRBarrack::homePathFinder() const
{
    if (!getScene() || getScene()->getSceneState() != ZR_MAP_SCENE_STATE_HOME)
        return nullptr;
    ZRHomeActivity* activity = ZRHomeActivity::sharedActvity();
    // Only the controller of this very map routes it, not one left from another base.
    if (!activity || static_cast<const ZRMapSceneInterface*>(activity->getMapScene()) != getScene())
        return nullptr;
    return activity->getPathFinder();
}

// The route is worked out once per camp and path finder and shared by the units that follow. The
// key does not contain the positions, so forgetPath must run whenever this building or a camp
// moves. The reference holds until the next call or forgetPath changes the path.
const std::vector<ZRPathTile*>& ZRBarrack::pathTo(ZRMapBuilding* camp, ZRPathFinder& finder)
{
    if (pathCamp_ == camp && pathFinder_ == &finder)
        return cachedPath_;
    const ZRMapCoordinate& from = getCoordinate();
    const ZRMapCoordinate& to = camp->getCoordinate();
    cachedPath_ = finder.findPath(from.x, from.y, to.x, to.y);
    pathCamp_ = camp;
    pathFinder_ = &finder;
    return cachedPath_;
}

void ZRBarrack::forgetPath()
{
    pathCamp_ = nullptr;
    pathFinder_ = nullptr;
    cachedPath_.clear();
}

// Enlists a finished unit in the store's army and, if a camp and a map scene are there, puts it on
// the map. With a path finder it starts at the barracks and walks; without one it joins the camp
// directly.
void ZRBarrack::addTroopToScene(ZR_ROLE_TYPE kind, int level, ZRMapBuilding* camp)
{
    // Done before the checks on camp and scene, so the unit belongs to the army even when it
    // cannot be shown.
    eng::Array* troops = store().enlistArmyTroops(kind, level, 1);
    ZRSoldier* soldier =
        ZRSoldier::create(kind, getTroopLevel(kind), store().getTechnologyLevelByType(MAIN_TECHNOLOGY_ATTACK));
    if (!soldier)
        return;
    troops->addObject(soldier);

    auto* armyCamp = dynamic_cast<ZRArmyCamp*>(camp);
    auto* scene = dynamic_cast<ZRMapScene*>(getScene());
    if (!armyCamp || !scene) {
        // The camps deal the unit out when the base is next shown.
        eng::logInfo("ZRBarrack: no army camp on the map; the new unit of kind %d waits in the army",
                     static_cast<int>(kind));
        return;
    }
    // onMoveEnd reads the destination to learn which camp the soldier joins, so it is set before
    // the walk.
    soldier->setDestination(armyCamp);
    ZRPathFinder* finder = homePathFinder();
    if (!finder) {
        // Nothing routes this map: the unit stands at its camp at once.
        scene->addMapObjectInCoordinate(soldier, armyCamp->getCoordinate());
        armyCamp->soldierComein(soldier);
        return;
    }
    scene->addMapObjectInCoordinate(soldier, getCoordinate());
    // Listener and walking list are set before the move starts, so an arrival reported during the
    // call itself is handled as well.
    soldier->setMoveListener(this);
    walkingSoldiers_.emplace_back(soldier);
    soldier->moveWithGridsAndAttack(pathTo(armyCamp, *finder), ZRMapCoordinate(-1, -1));
}

// The walk is over: the soldier is detached from this barracks and handed to the camp it was sent
// to. If its destination is no army camp, it is only detached.
void ZRBarrack::onMoveEnd(ZRRole* role)
{
    if (!role)
        return;
    role->setMoveListener(nullptr);
    auto* soldier = dynamic_cast<ZRSoldier*>(role);
    // Held: the walking list may hold the last reference.
    eng::RetainPtr<ZRSoldier> held(soldier);
    std::erase_if(walkingSoldiers_, [soldier](const eng::RetainPtr<ZRSoldier>& walking) {
        return walking.get() == soldier;
    });
    auto* camp = dynamic_cast<ZRArmyCamp*>(role->getDestination());
    if (camp && soldier)
        camp->soldierComein(soldier);
}

void ZRBarrack::onArmyCampMoved(eng::Object*)
{
    forgetPath();
}

void ZRBarrack::onMove()
{
    ZRMapBuilding::onMove();
    forgetPath();
}

// ---- gem finish ---------------------------------------------------------------------------

void ZRBarrack::confrimUseGemQuickFinishTrain()
{
    // The price follows the remaining time of the whole queue at the moment of confirmation.
    // Nothing is deducted or finished when the diamonds do not suffice.
    const int price = ZRResourcesManager::conversionTimeToDiamond(getAllTroopsTrainingTime());
    ZRResourcesManager& player = store();
    if (player.getCurrentDiamond() < static_cast<unsigned>(price)) {
        showTips("宝石不足,操作失败");
        return;
    }
    player.updateCurrentDiamond(-price);
    quickFinsihTrain();
}

// Turns every queued unit into a pending spawn and counts the army at once, so the totals are
// right before the units appear. Camp room is not tested here, and the diamonds are taken by
// confrimUseGemQuickFinishTrain, so a caller coming here directly pays nothing.
void ZRBarrack::quickFinsihTrain()
{
    ZRResourcesManager& player = store();
    for (eng::Object* object : *queue_) {
        const auto* record = static_cast<const TrainingTroop*>(object);
        const int housing = getSoldierHousingSpace(record->getKind());
        for (int unit = 0; unit < record->getCount(); ++unit) {
            pendingSpawns_.push_back(ToArmyCamp{record->getKind(), record->getLevel()});
            troopCountInQunue -= housing;
            player.updateCurrTroopCount(housing);
        }
    }
    // An interval of 0 brings the first unit without the spawn pause; _addTroopToScene spaces out
    // the others.
    scheduler().schedule(eng::selector(&ZRBarrack::_addTroopToScene), this, 0.0f, 1, 0.0f, false);
    playMusicByArray(getOnGatherMusic());
    // Only after the loop, which still reads the records.
    clearQueue();
    idle_ = true;
    auto* request = new ZRRequest(kFinishByGemRoute);
    request->putInt("bid", getId());
    ZRNetworkService::getInstance()->send(request);
    endTrainTroop();
}

// Puts one pending unit on the map and schedules itself again while more are waiting, so a large
// queue does not appear all in one frame.
void ZRBarrack::_addTroopToScene(float)
{
    // Taken off first, so one timer serves one unit and the next can be scheduled with
    // kGemSpawnInterval instead of 0.
    scheduler().unschedule(eng::selector(&ZRBarrack::_addTroopToScene), this);
    if (pendingSpawns_.empty())
        return;
    // Copied, because the entry is removed from the list before its values are used.
    const ToArmyCamp spawn = pendingSpawns_.front();
    pendingSpawns_.pop_front();
    addTroopToScene(spawn.kind, spawn.level, availableCamp(getSoldierHousingSpace(spawn.kind)));
    if (!pendingSpawns_.empty())
        scheduler().schedule(eng::selector(&ZRBarrack::_addTroopToScene), this, kGemSpawnInterval, 1, 0.0f, false);
}

// Reports a count for one kind under this building's id. addTrainTroop and removeTrainTroop change
// only local data, so sending is a separate call. A kind without a server code is logged and not
// sent.
void ZRBarrack::commitToServer(ZR_ROLE_TYPE kind, int count) const
{
    const char* code = soldierTypeOfClientToServer(kind);
    if (!code) {
        eng::logError("ZRBarrack: no server code for troop kind %d; nothing sent", static_cast<int>(kind));
        return;
    }
    auto* request = new ZRRequest(kTrainRoute);
    request->putInt("bid", getId());
    request->putInt("cnt", count);
    request->putString("sid", code);
    ZRNetworkService::getInstance()->send(request);
}

// ---- life cycle ---------------------------------------------------------------------------

void ZRBarrack::readTechnologyHitPoints()
{
    applyDefendHitPointsOf("barrack");
}

// Resumes a restored queue when the own base is shown. A barracks whose camps are full waits for
// the capacity notification instead, and one under upgrade for finishUpgrade.
void ZRBarrack::reload(ZR_MAP_SCENE_STATE state)
{
    ZRMapBuilding::reload(state);
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRMapBuilding::onTechnologyChanged),
                                                       kDefendChangedTag);
    readTechnologyHitPoints();
    const ZRMapBuildingState buildingState = getBuildingState();
    if (state == ZR_MAP_SCENE_STATE_HOME && !getRuinFlag() && getCurrTrainingTroopUnit() &&
        (buildingState == ZR_MAP_BUILDING_STATE_IDLE || buildingState == ZR_MAP_BUILDING_STATE_TRAINING))
        startTrainTroop();
}

void ZRBarrack::updateTechnology()
{
    ZRMapBuilding::updateTechnology();
    readTechnologyHitPoints();
}

// The clock is stopped before the base class starts the upgrade, so the queue rests with its
// progress kept and finishUpgrade can start it again.
void ZRBarrack::upgrade()
{
    if (getCurrTrainingTroopUnit())
        endTrainTroop();
    ZRMapBuilding::upgrade();
}

void ZRBarrack::finishUpgrade(bool animated)
{
    // The base class goes first: startTrainTroop refuses while the state is still upgrading.
    ZRMapBuilding::finishUpgrade(animated);
    if (getCurrTrainingTroopUnit())
        startTrainTroop();
}

int ZRBarrack::onCreateBuildingMenu()
{
    int menu = ZRMapBuilding::onCreateBuildingMenu();
    const ZRMapBuildingState state = getBuildingState();
    // A barracks that is being built or upgraded offers no training.
    if (sceneState() == ZR_MAP_SCENE_STATE_HOME &&
        (state == ZR_MAP_BUILDING_STATE_IDLE || state == ZR_MAP_BUILDING_STATE_TRAINING ||
         state == ZR_MAP_BUILDING_STATE_CAMPS_FULL))
        menu |= ZR_BUILDING_MENU_TRAIN_TROOPS;
    // The training entry is one more bit on top of whatever the base class offers.
    return menu;
}

// A badge appears only in the own base and never over construction, upgrade or training. Of the
// remaining states, full camps show "!!!" and the others the invitation to train.
void ZRBarrack::showBuildingState()
{
    const ZRMapBuildingState state = getBuildingState();
    if (sceneState() != ZR_MAP_SCENE_STATE_HOME || state == ZR_MAP_BUILDING_STATE_CONSTRUCTING ||
        state == ZR_MAP_BUILDING_STATE_UPGRADING || state == ZR_MAP_BUILDING_STATE_TRAINING)
        return;
    showStateBadge(getBuildingState() == ZR_MAP_BUILDING_STATE_CAMPS_FULL ? "!!!" : "造兵");
}

ZRMediumBasePanel* ZRBarrack::onCreateInfoPanel()
{
    return withStatistics(ZRMapBuilding::onCreateInfoPanel(), &ZRBarrackProperty::initWithBarrack, this, false);
}

// Extends the base panel with the statistics and, if the next level unlocks a troop kind, with
// that kind's portrait at the bottom centre.
ZRMediumBasePanel* ZRBarrack::onCreateUpdateConfirmPanel()
{
    ZRMediumBasePanel* panel =
        withStatistics(ZRMapBuilding::onCreateUpdateConfirmPanel(), &ZRBarrackProperty::initWithBarrack, this, true);
    eng::Layer* content = panel ? panel->getContentLayer() : nullptr;
    if (!content)
        return panel;
    const eng::Dictionary* next = ZRMapBuildingFactory::getPropertyByTypeAndLevel(ZR_BUILDING_BARRACK, getLevel() + 1);
    // 0 when there is no next level or it names no kind; the range test below then leaves the
    // panel without a portrait. A value of 4 loads soldier_h4.png.
    const int unlocked = next ? next->intForKey("unlock_soldier") : 0;
    if (unlocked < ZR_ROLE_INFANTRY || unlocked > ZR_ROLE_WAR_LORD)
        return panel;
    const std::string frame = "soldier_h" + std::to_string(unlocked) + ".png";
    if (eng::Sprite* portrait = eng::Sprite::createWithSpriteFrameName(frame)) {
        portrait->setAnchorPoint(eng::Point(0.5f, 0.0f));
        portrait->setPosition(eng::Point(0.5f * content->getContentSize().width, 10.0f * interfaceScale()));
        content->addChild(portrait);
    }
    return panel;
}

eng::Layer* ZRBarrack::onCreateTrainTroopPanel()
{
    return ZRTrainPanel::createWithBarrack(this);
}
