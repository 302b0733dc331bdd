/*
 * Sets up one battle from its JSON and takes it down again. The constructor creates the scene,
 * reads the record by kind of battle, then lays out the path grid from the building lists that
 * reading has sorted, and registers for notifications. Loot gathers in one record per building and
 * in running totals, which end up in the shared battle record. Notifications lead to the end of
 * the battle, and a lost link also freezes the scene. Leaving and destruction between them give
 * back what the battle holds globally: the clock, the current random source and the viewer's
 * runes.
 */
#include "Activity/ZRBattleActivity.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Activity/ZRBattleAction.h"
#include "Activity/ZRBattleStealLog.h"
#include "Activity/ZRBuildingResourceData.h"
#include "Building/ZRBaseTrap.h"
#include "Building/ZRDefenseBuilding.h"
#include "Building/ZRHall.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRResourceProducer.h"
#include "Building/ZRResourceStorage.h"
#include "Data/ZRJson.h"
#include "Data/ZRRank.h"
#include "Data/ZRResourcesManager.h"
#include "Map/HurtCache.h"
#include "Map/ZRMapObjectManager.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRBattleScene.h"
#include "UI/Battle/ZRMercenaryButton.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"

namespace {

// Stops every timer and action under the node but the popups', where the link's dialog is:
// the overlay's clocks, shots in flight and building animations all stand still.
void freezeAllButPopups(eng::Node& node)
{
    // Returning here skips the popup layer together with its whole subtree, since the recursion
    // never reaches its children.
    if (&node == ZRPopupPanelLayer::getInstance())
        return;
    node.pauseSchedulerAndActions();
    for (eng::Node* child : node.getChildren())
        freezeAllButPopups(*child);
}

// SetupTiles adds this to a wall's tile instead of marking the tile blocked, so a route through a
// wall stays possible but costs more.
constexpr int kWallPassCost = 70;
constexpr float kFullShare = 1.0f;
// Outside campaigns a storage counts a quarter of its stock as loot and a producer half: 1000 held
// gives 250 or 500. The hall, and every campaign building, counts in full.
constexpr float kStorageShare = 0.25f;
constexpr float kProducerShare = 0.5f;
// The lent troops need both conditions: a guide step up to this one and an enemy whose id is the
// battle node below.
constexpr int kLastTutorialStep = 99;
constexpr int kTutorialBattleNode = 100;

struct TutorialTroop {
    ZR_ROLE_TYPE type;
    unsigned count;
    unsigned level;
};
// The tutorial's battle lends these troops on top of the server's.
constexpr TutorialTroop kTutorialTroops[] = {
    {ZR_ROLE_TYPE(5), 3, 5},
    {ZR_ROLE_TYPE(7), 20, 3},
    {ZR_ROLE_TYPE(9), 5, 2},
    {ZR_ROLE_TYPE(10), 2, 2},
};

int readInt(const json_t* object, const char* key)
{
    // Starts from 0, so callers cannot tell a recorded 0 from a value that was not read.
    int value = 0;
    jsonReadInt(object, key, value);
    return value;
}

// The "level" of one entry of a four-entry technology list; 0 without one.
int technologyLevel(const json_t* technologies, MAIN_TECHNOLOGY line)
{
    return json_is_array(technologies) ? readInt(json_array_get(technologies, line), "level") : 0;
}

// The result is borrowed from the owner. json_object_get accepts a null owner, so callers may pass
// on a failed lookup unchecked and get null back.
json_t* runesOf(const json_t* owner)
{
    json_t* runes = json_object_get(owner, "rune");
    return json_is_array(runes) ? runes : nullptr;
}

ZRBattleUnitDataSource* record()
{
    return ZRBattleUnitDataSource::getInstance();
}

ZRResourcesManager* playerStore()
{
    return ZRResourcesManager::getInstance();
}

}  // namespace

ZRBattleActivity::ZRBattleActivity(json_t& battle, ZR_MAP_SCENE_STATE state, bool isAttackFriend)
    : state_(state), pathFinder_(ZRMapScene::kGridSide, ZRMapScene::kGridSide), isAttackFriend_(isAttackFriend)
{
    ZRBattleScene* scene = ZRBattleScene::create();
    scene->setSceneState(state);
    scene->initial();
    scene->setBattleTouchDelegate(this);
    setScene(scene);
    // Needed by the readers and by SetupTiles, so the scene has to be initialised before the
    // record is read.
    objectManager_ = scene->getObjectManager();

    switch (state) {
    case ZR_MAP_SCENE_STATE_RAID:
        readRaid(battle, false);
        break;
    case ZR_MAP_SCENE_STATE_REPLAY:
        readReplay(battle);
        break;
    case ZR_MAP_SCENE_STATE_CAMPAIGN:
        readCampaign(battle);
        break;
    case ZR_MAP_SCENE_STATE_CLAN_WAR:
        readRaid(battle, true);
        break;
    // An unknown state is only logged; the steps after the switch still run, on empty building
    // lists.
    default:
        eng::logError("ZRBattleActivity: scene state %d is not a battle", static_cast<int>(state));
        break;
    }
    // Each reader decides lootCounts_ in its own way, so the flag is passed on only after the
    // switch.
    record()->setShouldStealResource(lootCounts_);

    // The grid comes after the readers because they fill buildings_ and walls_; laid out earlier,
    // it would know no obstacles.
    pathFinder_.setDelegate(this);
    SetupTiles();
    observeBattleTags();
}

ZRBattleActivity::~ZRBattleActivity()
{
    clearBattleDelegates();
    // The scene is reference counted and can outlive this object, so it must not keep a delegate
    // that is being destroyed.
    if (ZRBattleScene* scene = getBattleScene())
        scene->setBattleTouchDelegate(nullptr);
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    eng::Scheduler& scheduler = eng::Director::getInstance()->getScheduler();
    scheduler.unscheduleAllForTarget(this);
    clock_.release();
    // Reset only while this battle's generator is the current one; a generator installed since
    // then stays. Without the reset the global pointer would outlive battleRandom_.
    if (&eng::Random::current() == &battleRandom_)
        eng::Random::setCurrent(nullptr);
    // The runes go back to the store before the copy's reference is dropped. json_decref accepts
    // null, which is what a viewer without runes leaves here.
    restoreViewerRunes();
    json_decref(viewerRunes_);
}

void ZRBattleActivity::startActivity()
{
    clock_.attach();
    ZRBaseMapActivity::startActivity();
    // The hit numbers' labels are made before the fight, not in the step of its first hit.
    HurtCache::getInstance()->prepare();
}

void ZRBattleActivity::restoreViewerRunes()
{
    // The flag is needed beside the copy because null is a valid saved value, meaning the viewer
    // had no runes. It also makes a second call harmless to runes set in between.
    if (!viewerRunesPending_)
        return;
    viewerRunesPending_ = false;
    playerStore()->setMainRune(viewerRunes_);
}

void ZRBattleActivity::clearUpActivity()
{
    // The base class stops the map's objects first, then the activity's own timers go. Runes are
    // not handled here; the destructor restores them if that is still pending.
    ZRBaseMapActivity::clearUpActivity();
    eng::Director::getInstance()->getScheduler().unscheduleAllForTarget(this);
    clock_.release();
    if (&eng::Random::current() == &battleRandom_)
        eng::Random::setCurrent(nullptr);
}

ZRBattleScene* ZRBattleActivity::getBattleScene() const
{
    return dynamic_cast<ZRBattleScene*>(getScene());
}

// --- the battle JSON by kind -------------------------------------------------------------

void ZRBattleActivity::readRaid(json_t& battle, bool clanWar)
{
    ZRBattleUnitDataSource* battleRecord = record();
    json_t* player = json_object_get(&battle, "player");
    const json_t* enemy = json_object_get(&battle, "enemy");
    if (json_t* ownTechnologies = json_object_get(&battle, "my_tech"); json_is_array(ownTechnologies))
        playerStore()->setMainTech(ownTechnologies);
    battleRecord->setMainTech(json_object_get(&battle, "enemy_tech"));
    applyRunes(player, enemy);

    // The first case that applies decides whether loot counts. A revenge message id of 1 or more
    // always counts. Otherwise is_friend 1 with attack_cnt 1 gives false, while attack_cnt 0, or a
    // stranger attacked five times, gives true.
    if (clanWar) {
        lootCounts_ = battleRecord->getisGroupFubenBattle();
    } else if (battleRecord->getRevengeMsgID() >= 1) {
        lootCounts_ = true;
    } else if (const json_t* attackCount = json_object_get(&battle, "attack_cnt"); json_is_integer(attackCount)) {
        const bool isFriend = readInt(&battle, "is_friend") != 0;
        const int count = static_cast<int>(json_integer_value(attackCount));
        battleRecord->setisFriend(isFriend);
        battleRecord->setattackCount(count);
        lootCounts_ = !(isFriend && count >= 1);
    } else {
        lootCounts_ = true;
    }

    initPlayerData(player);
    attackTechnology_ = playerStore()->getTechnologyLevelByType(MAIN_TECHNOLOGY_ATTACK);
    initMapScene(json_object_get(&battle, "buildings"), json_object_get(&battle, "enemy_tech"));
    initArmyUnitBar(json_object_get(&battle, "army"));
    initEnemyData(enemy);
    initMercenaryData(json_object_get(&battle, "mercenary"));
}

void ZRBattleActivity::readReplay(json_t& battle)
{
    lootCounts_ = false;
    const json_t* data = json_object_get(&battle, "data");
    // The key must match the record's spelling letter for letter.
    const json_t* scene = json_object_get(data, "sence");
    ENG_ASSERT(json_is_object(scene), "回放数据格式不正确");
    const json_t* defenderTechnologies = json_object_get(scene, "enemy_tech");
    record()->setMainTech(defenderTechnologies);
    // The replayed troops fight with the recorded attacker's research and runes; the viewer's
    // own technologies stay untouched and the runes are given back when the replay goes.
    attackTechnology_ = technologyLevel(json_object_get(scene, "my_tech"), MAIN_TECHNOLOGY_ATTACK);
    const json_t* viewerRunes = playerStore()->getMainRune();
    // Copied before setMainRune replaces the runes, so the saved value does not depend on what the
    // store does with its own object. The copy is a new reference, which the destructor drops.
    viewerRunes_ = viewerRunes ? json_deep_copy(viewerRunes) : nullptr;
    // Set even when there was nothing to copy, so that a viewer without runes gets none back
    // instead of keeping the recorded attacker's.
    viewerRunesPending_ = true;
    // A side recorded without runes fought without them, whatever runes the viewer holds.
    playerStore()->setMainRune(runesOf(json_object_get(scene, "player")));
    ZRResourcesManager::getOtherInstance()->setMainRune(runesOf(json_object_get(scene, "enemy")));

    initMapScene(json_object_get(scene, "buildings"), defenderTechnologies);
    initArmyUnitBar(json_object_get(scene, "army"));
    initEnemyData(json_object_get(scene, "enemy"));
    scheduleSendSoldierLog(json_object_get(data, "soldier_log"));
    // Judged by replayLog_, so the recorded log has to be taken in by the step before.
    replayKeptTroops_ = armyOutlastsLog(json_object_get(scene, "army"), replayLog_);
    readReplayEnd(data);
}

// Tells whether the recorded attacker kept troops back. Each log entry stands for one troop,
// matched by type and level: an army entry of 5 with 4 matching placements leaves one over and
// gives true. A null or empty army gives false, as jansson then iterates over nothing.
bool ZRBattleActivity::armyOutlastsLog(const json_t* army, const std::vector<ReplayEntry>& log)
{
    std::size_t index = 0;
    const json_t* entry = nullptr;
    json_array_foreach(army, index, entry)
    {
        const int type = readInt(entry, "type");
        const int level = readInt(entry, "level");
        const auto placed = std::count_if(log.begin(), log.end(), [type, level](const ReplayEntry& placement) {
            return placement.type == type && placement.level == level;
        });
        if (readInt(entry, "cnt") > placed)
            return true;
    }
    return false;
}

void ZRBattleActivity::readReplayEnd(const json_t* data)
{
    long long reported = 0;
    // Without a usable end time replayEndStep_ is left untouched, and the replay ends by the
    // battle's rules.
    if (!jsonReadClamped(data, "end_time", 0, INT64_MAX, reported)) {
        eng::logWarning("ZRBattleActivity: the replay has no end time; it ends as its raid did by the rules");
        return;
    }
    const int64_t elapsed = elapsedOfReportedEndTime(reported);
    // Converting the elapsed time back must give the reported number again; if not, no clock
    // reading could have produced it. That is only logged, and the computed time is used all the
    // same.
    if (reportedEndTime(elapsed) != reported)
        eng::logWarning("ZRBattleActivity: %lld is no reported end time; the replay ends after %lld microseconds",
                        reported, static_cast<long long>(elapsed));
    // The raid reported the clock of the step it ended on; no fight outlasts its limit.
    const int64_t longest = ZRBattleClock::microsecondsOfSteps(TimeLimitSteps);
    // The cap is applied in microseconds, so both values share a unit before the conversion to
    // steps.
    replayEndStep_ = ZRBattleClock::stepsOfMicroseconds(std::min(elapsed, longest));
}

void ZRBattleActivity::readCampaign(json_t& battle)
{
    // Campaign loot counts unconditionally; the friend, revenge and clan war cases belong to
    // raids.
    lootCounts_ = true;
    // The loot scaling needs the defender's totals first.
    initEnemyData(json_object_get(&battle, "enemy"));
    initPlayerData(json_object_get(&battle, "player"));
    attackTechnology_ = playerStore()->getTechnologyLevelByType(MAIN_TECHNOLOGY_ATTACK);
    initMapScene(json_object_get(&battle, "buildings"), json_object_get(&battle, "enemy_tech"));
    // The enemy's id is already known here, which the test for the tutorial's lent troops relies
    // on.
    initArmyUnitBar(json_object_get(&battle, "army"));
    initMercenaryData(json_object_get(&battle, "mercenary"));
}

void ZRBattleActivity::applyRunes(const json_t* player, const json_t* enemy)
{
    // A side without a rune array keeps what its store holds, unlike in readReplay, which passes
    // null on.
    if (json_t* runes = runesOf(player))
        playerStore()->setMainRune(runes);
    if (json_t* runes = runesOf(enemy))
        ZRResourcesManager::getOtherInstance()->setMainRune(runes);
}

void ZRBattleActivity::initPlayerData(json_t* player)
{
    if (json_is_object(player))
        playerStore()->verify(*player);
}

// --- the map and the loot ------------------------------------------------------------------

bool ZRBattleActivity::isValidBuilding(const ZRMapBuilding* building)
{
    // Decides which buildings become targets and can carry loot; null counts as no target.
    return building && buildingCanAttack(building->getTypeCode());
}

// Called while the constructor runs, so C++ picks this version even if a derived class overrides
// it.
void ZRBattleActivity::initMapScene(const json_t* buildings, const json_t* technologies)
{
    ZRBaseMapActivity::initMapScene(buildings, technologies);
    const ZRMapScene* scene = getMapScene();
    const ZRMapObjectManager* manager = scene ? scene->getObjectManager() : nullptr;
    if (!manager)
        return;

    float goldRatio = 1;
    float elixirRatio = 1;
    // Campaign stocks are scaled to what the level still holds. With gold 250 and gold_snatch 750
    // the total is 1000 and the ratio 0.25, so a storage of 500 is cut to 125. In other battles
    // the ratios stay 1.
    if (state_ == ZR_MAP_SCENE_STATE_CAMPAIGN) {
        // A level without loot of a kind has nothing to scale: 0, never a division by 0.
        goldRatio = goldTotal_ > 0 ? static_cast<float>(enemyGold_) / static_cast<float>(goldTotal_) : 0;
        elixirRatio = elixirTotal_ > 0 ? static_cast<float>(enemyElixir_) / static_cast<float>(elixirTotal_) : 0;
    }
    int gold = 0;
    int elixir = 0;
    for (eng::Object* object : *manager->allMapObjectByType(ZR_MAP_OBJECT_BUILDING)) {
        auto* building = dynamic_cast<ZRMapBuilding*>(object);
        if (!building)
            continue;
        if (auto* defence = dynamic_cast<ZRDefenseBuilding*>(building))
            defence->setBattleDelegate(this);
        sortBuilding(building, goldRatio, elixirRatio, gold, elixir);
    }
    // Must come before the totals are published below, so that the maxima include the remainder.
    if (state_ == ZR_MAP_SCENE_STATE_CAMPAIGN)
        giveRemainderToHall(gold, elixir);

    ZRBattleUnitDataSource* battleRecord = record();
    battleRecord->setRobElixir(0);
    battleRecord->setRobGold(0);
    // Clamped before the cast, since a negative sum would turn into a huge unsigned number: -1
    // would become 4294967295.
    battleRecord->setMaxRobGold(static_cast<unsigned>(std::max(gold, 0)));
    battleRecord->setMaxRobElixir(static_cast<unsigned>(std::max(elixir, 0)));
    battleRecord->setNeedNextPlayer(isAttackFriend_);
    battleRecord->setIsFuben(state_ == ZR_MAP_SCENE_STATE_CAMPAIGN);
    battleRecord->setisGroupBattle(state_ == ZR_MAP_SCENE_STATE_CLAN_WAR);
    eng::logInfo("共可以抢夺资源：G:%d,W:%d", gold, elixir);
}

// Files a building by its role in the battle: targets, standing walls and standing traps each go
// to their own list, and other buildings stay on the map without one. The gold and elixir
// references are running totals over the whole map, raised through addLootRecord.
void ZRBattleActivity::sortBuilding(ZRMapBuilding* building, float goldRatio, float elixirRatio, int& gold,
                                    int& elixir)
{
    const int type = building->getTypeCode();
    const bool ruined = building->getRuinFlag();
    // Comes before the sorting because a ruin in a group battle returns early below, and its hall
    // must still be reported as fallen.
    if (type == ZR_BUILDING_HALL && ruined) {
        record()->setIsHallDestroy(true);
        calculateDestroyPercent();
    }
    if (isValidBuilding(building)) {
        // Returning here keeps the ruin out of the targets, the attacker counts and the loot.
        if (ruined && record()->getisGroupFubenBattle()) {
            eng::logInfo("ZRBattleActivity: building %d arrives in ruins", building->getId());
            destroyedBuildings_.emplace_back(building);
            return;
        }
        buildings_.emplace_back(building);
        // defences_ repeats a part of buildings_, so a defence is found in both lists.
        if (auto* defence = dynamic_cast<ZRDefenseBuilding*>(building))
            defences_.push_back(defence);
        attackerCountById_[building->getId()] = 0;
        addLootRecord(building, goldRatio, elixirRatio, gold, elixir);
    } else if (type == ZR_BUILDING_WALL) {
        // A fallen wall is left out, so SetupTiles puts no extra cost on its tile.
        if (!ruined) {
            walls_.emplace_back(building);
            attackerCountById_[building->getId()] = 0;
        }
    } else if (buildingTypeEqualType(type, ZR_BUILDING_GROUP_TRAP)) {
        if (auto* trap = dynamic_cast<ZRBaseTrap*>(building))
            trap->setBattleDelegate(this);
        if (!ruined)
            traps_.emplace_back(building);
    }
}

// Each branch works in the same order: scale the stock and write it back in a campaign, update the
// technology, then create the record. The maximum health is read after updateTechnology, so any
// change that makes is in the record.
void ZRBattleActivity::addLootRecord(ZRMapBuilding* building, float goldRatio, float elixirRatio, int& gold,
                                     int& elixir)
{
    const bool campaign = state_ == ZR_MAP_SCENE_STATE_CAMPAIGN;
    const int id = building->getId();
    ZRBuildingResourceData* loot = nullptr;
    if (auto* hall = dynamic_cast<ZRHall*>(building)) {
        int hallGold = hall->getGold();
        int hallElixir = hall->getWater();
        if (campaign) {
            // The cast cuts off the fraction: 999 at a ratio of 0.25 is 249.75 and becomes 249.
            // Such losses are what giveRemainderToHall makes up for.
            hallGold = static_cast<int>(static_cast<float>(hallGold) * goldRatio);
            hallElixir = static_cast<int>(static_cast<float>(hallElixir) * elixirRatio);
            hall->setStoredAmount(ZR_BUILDING_GOLD_STORAGE, static_cast<unsigned>(hallGold));
            hall->setStoredAmount(ZR_BUILDING_WATER_STORAGE, static_cast<unsigned>(hallElixir));
        }
        hall->updateTechnology();
        loot = ZRBuildingResourceData::create(id, kFullShare, hall->getmaxHP(), hallGold, hallElixir);
        gold += hallGold;
        elixir += hallElixir;
    } else if (auto* storage = dynamic_cast<ZRResourceStorage*>(building)) {
        const bool holdsGold = storage->getTypeCode() == ZR_BUILDING_GOLD_STORAGE;
        const float share = campaign ? kFullShare : kStorageShare;
        int amount = storage->getStorageCount();
        if (campaign) {
            amount = static_cast<int>(static_cast<float>(amount) * (holdsGold ? goldRatio : elixirRatio));
            storage->setStorageCount(amount);
        }
        storage->updateTechnology();
        loot = ZRBuildingResourceData::create(id, share, storage->getmaxHP(), holdsGold ? amount : 0,
                                              holdsGold ? 0 : amount);
        int& total = holdsGold ? gold : elixir;
        // The record keeps the full amount beside its share, while the total takes only the share:
        // 1001 stored in a raid adds 250.25 to a total of 100, which is cut to 350.
        total = static_cast<int>(total + static_cast<double>(amount) * share);
    } else if (auto* producer = dynamic_cast<ZRResourceProducer*>(building)) {
        const bool makesGold = producer->getTypeCode() == ZR_BUILDING_GOLD_MINE;
        const float share = campaign ? kFullShare : kProducerShare;
        float amount = producer->getProductCount();
        if (campaign) {
            amount *= makesGold ? goldRatio : elixirRatio;
            producer->setProductCount(amount);
        }
        producer->updateTechnology();
        // A producer's stock can be fractional: 10.5 is recorded as 10 and adds 5 to an empty
        // total at half share.
        const int whole = static_cast<int>(amount);
        loot = ZRBuildingResourceData::create(id, share, producer->getmaxHP(), makesGold ? whole : 0,
                                              makesGold ? 0 : whole);
        int& total = makesGold ? gold : elixir;
        total = static_cast<int>(total + static_cast<double>(amount) * share);
    }
    // Buildings of other kinds get no entry, so getResourceData returns null for them.
    if (loot)
        resourceDataById_[id] = loot;
}

void ZRBattleActivity::giveRemainderToHall(int& gold, int& elixir)
{
    ZRHall* hall = nullptr;
    // The assignment inside the condition is intended: hall keeps the result of the last cast and
    // is null when the loop ends without a match.
    for (const eng::RetainPtr<ZRMapBuilding>& building : buildings_)
        if ((hall = dynamic_cast<ZRHall*>(building.get())))
            break;
    ZRBuildingResourceData* hallLoot = hall ? getResourceData(hall->getId()) : nullptr;
    if (!hallLoot) {
        eng::logError("ZRBattleActivity: the campaign base has no town hall to hold the rest of its loot");
        return;
    }
    // A level whose shares already exceed its loot keeps them; nothing is taken back.
    const int goldRest = std::max(enemyGold_ - gold, 0);
    const int elixirRest = std::max(enemyElixir_ - elixir, 0);
    // The loot record and the hall's own stock grow by the same amounts, so they stay in step.
    // With 1000 gold in the level and shares adding up to 997, the hall receives 3.
    hallLoot->addStored(goldRest, elixirRest);
    hall->setStoredAmount(ZR_BUILDING_GOLD_STORAGE, static_cast<unsigned>(hall->getGold() + goldRest));
    hall->setStoredAmount(ZR_BUILDING_WATER_STORAGE, static_cast<unsigned>(hall->getWater() + elixirRest));
    gold += goldRest;
    elixir += elixirRest;
    // After the additions the sums can differ only where the shares already exceeded the level's
    // loot.
    if (gold != enemyGold_ || elixir != enemyElixir_)
        eng::logWarning("副本数据未计算正确");
}

ZRBuildingResourceData* ZRBattleActivity::getResourceData(int buildingId) const
{
    const auto found = resourceDataById_.find(buildingId);
    return found == resourceDataById_.end() ? nullptr : found->second.get();
}

// --- troops and the defender ---------------------------------------------------------------

void ZRBattleActivity::initArmyUnitBar(const json_t* army)
{
    // A replay takes its troops from the recorded log, so it needs no bar to choose from.
    if (state_ == ZR_MAP_SCENE_STATE_REPLAY)
        return;
    ENG_ASSERT(!army || json_is_array(army), "兵种数据格式不正确");
    eng::Array* items = eng::Array::create();
    std::size_t index = 0;
    const json_t* entry = nullptr;
    json_array_foreach(army, index, entry)
    {
        // Clamped to 0 before the cast to unsigned, where a count of -1 would become an enormous
        // troop.
        const int count = std::max(readInt(entry, "cnt"), 0);
        const int level = std::max(readInt(entry, "level"), 0);
        items->addObject(ZRBattleUnitItem::create(readInt(entry, "type"), static_cast<unsigned>(count),
                                                  static_cast<unsigned>(level)));
    }
    if (playerStore()->getGuideStep() <= kLastTutorialStep && targetId_ == kTutorialBattleNode)
        for (const TutorialTroop& troop : kTutorialTroops)
            items->addObject(ZRBattleUnitItem::create(troop.type, troop.count, troop.level));
    record()->setDataSource(items);
    // The first placements of a burst then read no file.
    for (eng::Object* object : *items) {
        // The plain cast holds because this function puts nothing but ZRBattleUnitItem objects
        // into the array.
        const auto* item = static_cast<const ZRBattleUnitItem*>(object);
        ZRSoldier::prepare(static_cast<ZR_ROLE_TYPE>(item->roleType), static_cast<int>(item->level));
    }
}

void ZRBattleActivity::initEnemyData(const json_t* enemy)
{
    ENG_ASSERT(json_is_object(enemy), "敌人数据格式不正确");
    // A bad record leaves the enemy's fields and the battle record as they were.
    if (!json_is_object(enemy))
        return;
    targetId_ = readInt(enemy, "id");
    enemyGold_ = readInt(enemy, "gold");
    enemyElixir_ = readInt(enemy, "elixir");
    const char* name = jsonReadString(enemy, "name");
    enemyName_ = name ? name : "";
    goldSnatch_ = readInt(enemy, "gold_snatch");
    elixirSnatch_ = readInt(enemy, "elixir_snatch");
    // These totals are the divisors of the campaign ratios in initMapScene, so they must be set
    // before that runs.
    goldTotal_ = enemyGold_ + goldSnatch_;
    elixirTotal_ = enemyElixir_ + elixirSnatch_;

    const int rank = readInt(enemy, "rank");
    const int honour = static_cast<int>(playerStore()->getCurrentTrophies());
    ZRBattleUnitDataSource* battleRecord = record();
    battleRecord->setEnemyId(targetId_);
    battleRecord->setEnemyNickName(eng::String::create(enemyName_));
    // Both limits come from the same pair of ranks; the last argument, 3 or 0, separates the
    // largest gain from the largest loss.
    battleRecord->setMaxGetHonor(calculateRank(honour, rank, 3));
    battleRecord->setMaxLoseHonor(calculateRank(honour, rank, 0));
    battleRecord->setEnemyRank(rank);
}

void ZRBattleActivity::initMercenaryData(json_t* offers)
{
    // A battle without offers is normal, so it returns ahead of the assertion and leaves the
    // record's array alone.
    if (!offers)
        return;
    ENG_ASSERT(json_is_object(offers), "雇佣兵数据格式不正确");
    eng::Array* buttons = eng::Array::create();
    const char* key = nullptr;
    json_t* offer = nullptr;
    json_object_foreach(offers, key, offer)
    {
        char* end = nullptr;
        const long itemId = std::strtol(key, &end, 10);
        ZRMercenaryButton* button = json_is_object(offer) ? ZRMercenaryButton::create(*offer) : nullptr;
        // The key is the item id in decimal. No digits leave end at key, and trailing characters
        // leave it short of the terminator, so "12" passes while "12a" and "-3" are skipped. The
        // upper bound keeps the cast to int exact.
        if (!button || end == key || *end != '\0' || itemId < 0 || itemId > INT32_MAX) {
            eng::logError("ZRBattleActivity: mercenary offer \"%s\" makes no button; skipped", key);
            continue;
        }
        button->setMercenaryItemID(static_cast<int>(itemId));
        buttons->addObject(button);
    }
    record()->setMercenaryArray(buttons);
}

// --- the path grid -------------------------------------------------------------------------

void ZRBattleActivity::SetupTiles()
{
    // Results found on the earlier tiles would not fit the blocks and costs set below.
    forgetSearches();
    // No cutting corners across a tile anything stands on. The battle moves no building, and a
    // fallen one keeps its tiles in the object manager, so this holds to the battle's end.
    for (int x = 0; x < pathFinder_.getWidth(); ++x) {
        for (int y = 0; y < pathFinder_.getHeight(); ++y)
            pathFinder_.getTile(x, y)->cornersClosed = objectManager_ && objectManager_->buildingInCoordinate(ZRMapCoordinate(x, y));
    }
    for (const eng::RetainPtr<ZRMapBuilding>& building : buildings_) {
        const ZRMapCoordinate& first = building->getCoordinate();
        const int width = static_cast<int>(building->getAreaSize().w);
        const int height = static_cast<int>(building->getAreaSize().h);
        for (int i = first.x; i < first.x + width; ++i) {
            for (int j = first.y; j < first.y + height; ++j) {
                ZRPathTile* tile = pathFinder_.getTile(i, j);
                // A footprint may reach past the grid, where there is no tile to mark.
                if (!tile)
                    continue;
                tile->objectType = static_cast<unsigned>(building->getTypeCode());
                // Troops stand on the edge next to the building they attack.
                const bool edge = i == first.x || i == first.x + width - 1 || j == first.y || j == first.y + height - 1;
                // Only inner tiles block: a 3 by 3 building at (10, 10) blocks (11, 11) alone, and
                // a 2 by 2 building blocks nothing.
                tile->blocked = !edge;
            }
        }
    }
    // Walls are marked by their single coordinate tile and not by an area, unlike the buildings
    // above.
    for (const eng::RetainPtr<ZRMapBuilding>& wall : walls_) {
        const ZRMapCoordinate& tileOfWall = wall->getCoordinate();
        if (ZRPathTile* tile = pathFinder_.getTile(tileOfWall.x, tileOfWall.y)) {
            tile->extraCost = kWallPassCost;
            tile->objectType = static_cast<unsigned>(wall->getTypeCode());
        }
    }
}

// --- tags ----------------------------------------------------------------------------------

void ZRBattleActivity::observeBattleTags()
{
    struct Observation {
        const char* tag;
        void (ZRBattleActivity::*observer)(eng::Object*);
    };
    static constexpr Observation kObservations[] = {
        {"NOTIFICATION_TAG_BATTLE_END_BATTLE", &ZRBattleActivity::onEndBattle},
        {"NOTIFICATION_TAG_BATTLE_WAIT_TIMEUP", &ZRBattleActivity::onWaitTimeUp},
        {"NOTIFICATION_TAG_BATTLE_AI_STOP", &ZRBattleActivity::onStopBattle},
        {"NOTIFICATION_TAG_DISCONNECT", &ZRBattleActivity::onLinkLost},
    };
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    // The destructor undoes these registrations together with removeAllObservers, so another tag
    // needs only a handler and a row in the table.
    for (const Observation& observation : kObservations)
        centre.addObserver(this, eng::selector(observation.observer), observation.tag);
}

// This handler and those below only adapt a notification to the battle's own method and ignore the
// object sent along.
void ZRBattleActivity::onWaitTimeUp(eng::Object*)
{
    waitTimeUp();
}

void ZRBattleActivity::onEndBattle(eng::Object*)
{
    ConfirmToShowBattleEndInfo();
}

void ZRBattleActivity::onStopBattle(eng::Object*)
{
    perpareBattleEnd();
}

void ZRBattleActivity::onLinkLost(eng::Object*)
{
    // The freeze comes last, so that it also covers nodes the ending may have added to the scene.
    perpareBattleEnd();
    if (ZRMapScene* scene = getMapScene())
        freezeAllButPopups(*scene);
}
