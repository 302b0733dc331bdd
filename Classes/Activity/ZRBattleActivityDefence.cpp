// The fighting core of the battle controller: the one-second defence and trap loop, the next
// action of defences and troops, hit resolution (damage, splash, loot, ruins, healing,
// freezing) and the deaths of troops.
//
// Lists that a hit may change while it is walked (a troop dies, a building falls) are walked
// as retained copies, and every entry is checked to be still active when its turn comes, so no
// entry is skipped, served twice or read after it was freed.
#include "Activity/ZRBattleActivity.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Activity/ZRBattleAction.h"
#include "Activity/ZRBattleLentList.h"
#include "Activity/ZRBattleObjectKinds.h"
#include "Activity/ZRBattleStealLog.h"
#include "Activity/ZRBuildingResourceData.h"
#include "Building/ZRBaseTrap.h"
#include "Building/ZRDefenseBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapArea.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRRequest.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

namespace {

using namespace ZRBattleObjectKinds;

constexpr float RangeUnitsPerTile = 100.0f;
// Added to a troop's damage area: the splash radius of its hit on buildings.
constexpr float TroopSplashMargin = 50.0f;
// The side of the square around a fallen wall whose wall attackers decide again.
constexpr int WallRedecideSide = 10;
const char* const MissingTargetPreference = "建筑未正确配置！缺少target_prefer属性";

// Units meet the battle delegate only as soldiers: the soldier is the one unit that holds
// it, and soldiers, defences and traps hand it only themselves. So a unit there is a soldier.
ZRSoldier* asCallingSoldier(ZRMapObject* object)
{
    return isUnit(object) ? static_cast<ZRSoldier*>(object) : nullptr;
}

// Every defence class carries a defence code, so the code rules the other buildings out
// cheaply; the cast stays because a plain building may carry a defence code too.
ZRDefenseBuilding* asDefence(ZRMapObject* object)
{
    return isDefence(object) ? dynamic_cast<ZRDefenseBuilding*>(object) : nullptr;
}

float distanceBetween(float x1, float y1, float x2, float y2)
{
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

// The distances a defence or a trap reaches a troop at; no distance for any other building.
struct AttackBand {
    bool reaches = false;
    float nearest = 0;
    float farthest = 0;

    bool holds(float distance) const { return reaches && nearest <= distance && distance <= farthest; }
};

AttackBand attackBandOf(ZRDefenseBuilding& defence)
{
    return {true, defence.getMinRange(), defence.getRealRange()};
}

AttackBand attackBandOf(ZRBaseTrap& trap)
{
    return {true, trap.getMinRange(), trap.getRange()};
}

AttackBand attackBandOf(ZRMapBuilding& building)
{
    if (auto* defence = dynamic_cast<ZRDefenseBuilding*>(&building))
        return attackBandOf(*defence);
    if (auto* trap = dynamic_cast<ZRBaseTrap*>(&building))
        return attackBandOf(*trap);
    return {};
}

// The middle of a building's footprint in range units, measured once for a walk over the
// troops; distances from it are those to the middle of each troop's tile.
class FootprintCentre {
public:
    explicit FootprintCentre(const ZRMapBuilding& building)
    {
        const ZRMapCoordinate& first = building.getCoordinate();
        const ZRMapAreaSize& size = building.getAreaSize();
        x_ = first.x * RangeUnitsPerTile + static_cast<float>(size.w) * Half;
        y_ = first.y * RangeUnitsPerTile + static_cast<float>(size.h) * Half;
    }

    float distanceTo(const ZRSoldier& soldier) const
    {
        const ZRMapCoordinate& tile = soldier.getCoordinate();
        return distanceBetween(x_, y_, tile.x * RangeUnitsPerTile + Half, tile.y * RangeUnitsPerTile + Half);
    }

private:
    static constexpr float Half = RangeUnitsPerTile / 2;
    float x_ = 0;
    float y_ = 0;
};

// The distance between the corners of two tiles, in range units.
float cornerDistance(const ZRMapCoordinate& a, const ZRMapCoordinate& b)
{
    return distanceBetween(a.x * RangeUnitsPerTile, a.y * RangeUnitsPerTile, b.x * RangeUnitsPerTile,
                           b.y * RangeUnitsPerTile);
}

// The tile of the footprint [low, high] whose corner is nearest to the corner of `from`, the
// first in x-then-y order on a tie of the distances as measured.
ZRMapCoordinate scannedNearestTile(const ZRMapCoordinate& from, const ZRMapCoordinate& low, const ZRMapCoordinate& high)
{
    float best = 0;
    ZRMapCoordinate bestTile = low;
    for (int tx = low.x; tx <= high.x; ++tx) {
        for (int ty = low.y; ty <= high.y; ++ty) {
            const ZRMapCoordinate tile(tx, ty);
            const float distance = cornerDistance(from, tile);
            if ((tx == low.x && ty == low.y) || distance < best) {
                best = distance;
                bestTile = tile;
            }
        }
    }
    return bestTile;
}

// As scannedNearestTile, found without the scan. The nearest tile of a rectangle is the
// clamped one and no other tile is as near. Near the map, and at most this many tiles apart,
// every coordinate and squared distance in range units is a whole number a float holds
// exactly and distinct ones keep distinct roots, so the measured distances order the tiles
// the same way.
constexpr int ExactlyMeasuredTiles = 100;
constexpr int ExactlyMeasuredCoordinate = 10000;

bool measuredExactly(int a, int b)
{
    const auto within = [](long long value, long long limit) { return -limit <= value && value <= limit; };
    return within(a, ExactlyMeasuredCoordinate) && within(b, ExactlyMeasuredCoordinate) &&
           within(static_cast<long long>(a) - b, ExactlyMeasuredTiles);
}

ZRMapCoordinate nearestFootprintTile(const ZRMapCoordinate& from, const ZRMapCoordinate& low, const ZRMapCoordinate& high)
{
    if (!measuredExactly(from.x, low.x) || !measuredExactly(from.x, high.x) || !measuredExactly(from.y, low.y) ||
        !measuredExactly(from.y, high.y))
        return scannedNearestTile(from, low, high);
    return ZRMapCoordinate(std::clamp(from.x, low.x, high.x), std::clamp(from.y, low.y, high.y));
}

// Which troops a defence's or trap's target text lets it attack. A missing text is a fault of
// the configuration: logged, and nothing is allowed.
struct TargetPreference {
    bool ground = false;
    bool air = false;

    static TargetPreference of(const std::string* text)
    {
        TargetPreference preference;
        if (!text || text->empty()) {
            eng::logError("%s", MissingTargetPreference);
            return preference;
        }
        preference.ground = text->find("ground") != std::string::npos;
        preference.air = text->find("air") != std::string::npos;
        return preference;
    }

    bool allows(const ZRMapObject& unit) const
    {
        const int type = unit.getTypeCode();
        return (ground && NPCTypeEqualType(type, ZR_NPC_GROUP_GROUND)) || (air && NPCTypeEqualType(type, ZR_NPC_GROUP_AIR));
    }
};

TargetPreference preferenceOf(const ZRDefenseBuilding& defence)
{
    const eng::String* text = defence.getTargetType();
    return TargetPreference::of(text ? &text->text() : nullptr);
}

TargetPreference preferenceOf(const ZRBaseTrap& trap)
{
    return TargetPreference::of(&trap.getTargetType());
}

bool sceneTakesLoot(ZR_MAP_SCENE_STATE state)
{
    return state == ZR_MAP_SCENE_STATE_RAID || state == ZR_MAP_SCENE_STATE_CAMPAIGN ||
           state == ZR_MAP_SCENE_STATE_CLAN_WAR;
}

}  // namespace

// ---- range tests ----------------------------------------------------------------------------

bool ZRBattleActivity::isInBuildingAttackRange(ZRMapBuilding* building, ZRSoldier* soldier, float& distance) const
{
    distance = FootprintCentre(*building).distanceTo(*soldier);
    return attackBandOf(*building).holds(distance);
}

bool ZRBattleActivity::isInDamageRange(const ZRMapCoordinate* centre, float radius, ZRSoldier* soldier) const
{
    return cornerDistance(*centre, soldier->getCoordinate()) <= radius;
}

bool ZRBattleActivity::isInSoldierAttackRange(ZRSoldier* soldier, ZRMapObject* target) const
{
    const ZRMapCoordinate& tile = soldier->getCoordinate();
    ZRMapCoordinate nearest;
    return isCoordInRange(tile.x, tile.y, static_cast<float>(soldier->getAttackDistance()), target, nearest);
}

bool ZRBattleActivity::isCoordInRange(int x, int y, float range, ZRMapObject* target, ZRMapCoordinate& nearestTile) const
{
    const ZRMapCoordinate from(x, y);
    if (isUnit(target)) {
        if (!(range > cornerDistance(from, target->getCoordinate())))
            return false;
        nearestTile = target->getCoordinate();
        return true;
    }
    if (!isBuilding(target))
        return false;
    const auto* building = static_cast<const ZRMapBuilding*>(target);
    const ZRMapCoordinate& first = building->getCoordinate();
    const int width = static_cast<int>(building->getAreaSize().w);
    const int height = static_cast<int>(building->getAreaSize().h);
    // An army camp is reached at its tents, inside the outer ring of its footprint.
    const int ring = building->getTypeCode() == ZR_BUILDING_ARMY_CAMP ? 1 : 0;
    const ZRMapCoordinate low(first.x + ring, first.y + ring);
    const ZRMapCoordinate high(first.x + width - ring - 1, first.y + height - ring - 1);
    if (low.x > high.x || low.y > high.y)
        return false;
    const ZRMapCoordinate bestTile = nearestFootprintTile(from, low, high);
    const float best = cornerDistance(from, bestTile);
    if (!(range > best))
        return false;
    nearestTile = bestTile;
    return true;
}

// ---- the defence and trap loop --------------------------------------------------------------

void ZRBattleActivity::BattleLogicLoop(float)
{
    if (phase_ != PhaseFighting)
        return;
    ZRBattleLentList<eng::RetainPtr<ZRDefenseBuilding>> standing(defenceScratch_);
    standing.list().assign(defences_.begin(), defences_.end());
    for (const eng::RetainPtr<ZRDefenseBuilding>& defence : standing.list()) {
        if (!defence->getActive() || defence->getBuildingState() != ZR_MAP_BUILDING_STATE_IDLE ||
            defence->getIsCoolDown())
            continue;
        if (isActive(defence->getTarget()))
            defence->continueAttack();
        else
            aimDefence(*defence);
    }
    ZRBattleLentList<eng::RetainPtr<ZRMapBuilding>> armed(buildingScratch_);
    armed.list().assign(traps_.begin(), traps_.end());
    for (const eng::RetainPtr<ZRMapBuilding>& building : armed.list()) {
        auto* trap = dynamic_cast<ZRBaseTrap*>(building.get());
        if (trap && trap->getActive())
            springTrapOnFirstTroop(*trap);
    }
}

void ZRBattleActivity::aimDefence(ZRDefenseBuilding& defence)
{
    const TargetPreference preference = preferenceOf(defence);
    // The first troop in placement order wins a tie; one at exactly the real range is in range
    // but never closer than the starting best.
    float best = defence.getRealRange();
    ZRSoldier* chosen = nullptr;
    // The band is the same for every troop: looked up once, not per troop.
    const AttackBand band = attackBandOf(defence);
    const FootprintCentre centre(defence);
    for (const eng::RetainPtr<ZRSoldier>& soldier : soldiers_) {
        if (!soldier->getActive() || !preference.allows(*soldier))
            continue;
        const float distance = centre.distanceTo(*soldier);
        if (band.holds(distance) && distance < best) {
            best = distance;
            chosen = soldier.get();
        }
    }
    if (!chosen)
        return;
    defence.setTarget(chosen);
    defence.attack(chosen);
}

void ZRBattleActivity::springTrapOnFirstTroop(ZRBaseTrap& trap)
{
    const TargetPreference preference = preferenceOf(trap);
    const AttackBand band = attackBandOf(trap);
    const FootprintCentre centre(trap);
    for (const eng::RetainPtr<ZRSoldier>& soldier : soldiers_) {
        if (soldier->getActive() && preference.allows(*soldier) && band.holds(centre.distanceTo(*soldier))) {
            const eng::RetainPtr<ZRBaseTrap> keep(&trap);
            traps_.erase(std::remove(traps_.begin(), traps_.end(), &trap), traps_.end());
            trap.attack();
            return;
        }
    }
}

// ---- next action ----------------------------------------------------------------------------

void ZRBattleActivity::requestAction(ZRMapObject* who)
{
    if (phase_ != PhaseFighting || !isActive(who))
        return;
    if (ZRSoldier* soldier = asCallingSoldier(who)) {
        ZRMapObject* target = soldier->getTargetBuilding();
        if (!soldier->getNeedNewAI() && isActive(target) && isInSoldierAttackRange(soldier, target)) {
            soldier->continueAttack();
            soldier->setIsStand(false);
            return;
        }
        soldier->setNeedNewAI(true);
        BattleAI(soldier);
        return;
    }
    ZRDefenseBuilding* defence = asDefence(who);
    if (!defence || !isUnit(defence->getTarget()))
        return;
    auto* target = dynamic_cast<ZRSoldier*>(defence->getTarget());
    if (isActive(target) && attackBandOf(*defence).holds(FootprintCentre(*defence).distanceTo(*target)))
        defence->continueAttack();
    else
        defence->setTarget(nullptr);
}

// ---- hit resolution -------------------------------------------------------------------------

void ZRBattleActivity::attackOnHitPoint(ZRMapObject* source)
{
    if (phase_ != PhaseFighting || !source)
        return;
    const eng::RetainPtr<ZRMapObject> keep(source);
    if (ZRSoldier* soldier = asCallingSoldier(source)) {
        ZRMapObject* target = soldier->getTargetBuilding();
        if (!target)
            return;
        if (isBuilding(target))
            resolveTroopHitOnBuilding(*soldier, *static_cast<ZRMapBuilding*>(target));
        else if (isUnit(target))
            resolveTroopHitOnUnit(*soldier, *target);
    } else if (auto* trap = isTrap(source) ? dynamic_cast<ZRBaseTrap*>(source) : nullptr) {
        resolveTrapHit(*trap);
    } else if (ZRDefenseBuilding* defence = asDefence(source)) {
        resolveDefenceHit(*defence);
    }
}

void ZRBattleActivity::resolveTroopHitOnBuilding(ZRSoldier& soldier, ZRMapBuilding& target)
{
    const float radius = static_cast<float>(soldier.getDamageArea()) + TroopSplashMargin;
    const int baseDamage = static_cast<int>(soldier.realDamage());
    // The grid follows the falls of buildings; a list that grew since it was filled fills it anew.
    if (splashGrid_.size() != buildings_.size() + walls_.size())
        splashGrid_.fill({&buildings_, &walls_});
    ZRBattleLentList<eng::RetainPtr<ZRMapBuilding>> lent(buildingScratch_);
    const std::vector<eng::RetainPtr<ZRMapBuilding>>& hits = lent.list();
    splashGrid_.collect(ZRBuildingSplashGrid::centreOf(target), radius, lent.list());

    const bool wallBreaker = soldier.getTypeCode() == ZR_NPC_DEMOLITION_RAT;
    const eng::RetainPtr<ZRSoldier> attacker(&soldier);
    std::optional<ZRMapCoordinate> fallenWall;
    for (const eng::RetainPtr<ZRMapBuilding>& building : hits) {
        if (!building->getActive())
            continue;
        const bool destroyed = damageBuilding(soldier, *building, baseDamage);
        // The wall breaker goes with its blast; the rest of the blast still lands, and whether
        // the battle is over is asked only once the whole blast has been resolved.
        if (wallBreaker && soldier.getActive())
            soldierDead(&soldier);
        if (!destroyed)
            continue;
        fallBuilding(*building);
        if (isWall(building.get()))
            fallenWall = building->getCoordinate();
        else if (soldier.getActive())
            redecideAttackersOf(*building, soldier);
    }
    if (fallenWall)
        redecideWallAttackersAround(*fallenWall);
    if (wallBreaker)
        endBattleWithoutTroops();
}

bool ZRBattleActivity::damageBuilding(ZRSoldier& soldier, ZRMapBuilding& building, int baseDamage)
{
    int damage = baseDamage;
    const int favourite = soldier.getFavoriteTarget();
    const int type = building.getTypeCode();
    const bool favoured = (favourite == ZR_BUILDING_WALL && type == ZR_BUILDING_WALL) ||
                          (favourite == ZR_BUILDING_GROUP_DEFENSE && isDefence(&building)) ||
                          (favourite == ZR_BUILDING_GROUP_PRODUCTION &&
                           buildingTypeEqualType(type, ZR_BUILDING_GROUP_PRODUCTION | ZR_BUILDING_GROUP_STORAGE));
    if (favoured)
        damage = static_cast<int>(static_cast<float>(damage) * soldier.getFavoriteMultiple());

    // The loot record follows every hit, so a replay knows what its raid took; only a battle
    // whose loot counts takes it for the attacker.
    int gold = 0;
    int elixir = 0;
    if (ZRBuildingResourceData* data = getResourceData(building.getId()))
        data->rob(damage, gold, elixir);
    const bool takesLoot = sceneTakesLoot(state_) && lootCounts_;
    if (takesLoot)
        takeLoot(building, gold, elixir);

    building.setHP(building.getHP() - std::min(damage, building.getHP()));
    building.onAttack();
    const bool destroyed = building.getHP() < 1;
    if (sceneTakesLoot(state_)) {
        if (destroyed)
            reportRuin(building);
        if (takesLoot)
            creditLoot(gold, elixir);
    }
    return destroyed;
}

void ZRBattleActivity::takeLoot(ZRMapBuilding& building, int gold, int elixir)
{
    if (gold <= 0 && elixir <= 0)
        return;
    pendingLootLog_.emplace_back(ZRBattleStealLog::create(building.getId(), gold, elixir));
    if (gold > 0)
        building.playGatherAnimation(gold);
    if (elixir > 0)
        building.playGatherAnimation(elixir);
}

void ZRBattleActivity::creditLoot(int gold, int elixir)
{
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    if (gold > 0) {
        ZRResourcesManager::getInstance()->updateCurrentGold(gold);
        record->setRobGold(record->getRobGold() + static_cast<unsigned>(gold));
    }
    if (elixir > 0) {
        ZRResourcesManager::getInstance()->updateCurrentEnergy(elixir);
        record->setRobElixir(record->getRobElixir() + static_cast<unsigned>(elixir));
    }
}

void ZRBattleActivity::reportRuin(const ZRMapBuilding& building)
{
    const int id = building.getId();
    const char* key = buildingTypeToBuildingTypeChar(building.getTypeCode());
    eng::logInfo("buildingDestroy:%d %s", id, key ? key : "");
    ZRRequest* request = nullptr;
    if (state_ == ZR_MAP_SCENE_STATE_RAID || state_ == ZR_MAP_SCENE_STATE_CLAN_WAR) {
        request = new ZRRequest(state_ == ZR_MAP_SCENE_STATE_RAID ? "war.warHandler.update1" : "war.cwdetailHandler.update");
        request->putInt("ruins_build", id);
        eng::logInfo("ruins_build:%d", id);
    } else if (state_ == ZR_MAP_SCENE_STATE_CAMPAIGN && building.getTypeCode() == ZR_BUILDING_HALL) {
        request = new ZRRequest("fb.fbHandler.update");
        request->putInt("city_ruins", 1);
        eng::logInfo("city_ruins:%d", 1);
    } else if (state_ == ZR_MAP_SCENE_STATE_CAMPAIGN && !isWall(&building)) {
        request = new ZRRequest("fb.fbHandler.update");
        request->putInt("build_ruins", id);
        eng::logInfo("build_ruins:%d", id);
    }
    if (request)
        sendReport(request);
}

void ZRBattleActivity::fallBuilding(ZRMapBuilding& building)
{
    clearPathCaches();
    forgetSearches();
    building.setHP(0);
    const ZRMapCoordinate& first = building.getCoordinate();
    const ZRMapAreaSize& size = building.getAreaSize();
    for (int x = first.x; x < first.x + static_cast<int>(size.w); ++x) {
        for (int y = first.y; y < first.y + static_cast<int>(size.h); ++y) {
            if (ZRPathTile* tile = pathFinder_.getTile(x, y)) {
                tile->blocked = false;
                tile->extraCost = 0;
                tile->objectType = 0;
            }
        }
    }
    if (!building.getActive())
        return;
    const eng::RetainPtr<ZRMapBuilding> keep(&building);
    building.destory();
    if (isValidBuilding(&building)) {
        if (building.getTypeCode() == ZR_BUILDING_HALL)
            ZRBattleUnitDataSource::getInstance()->setIsHallDestroy(true);
        buildings_.erase(std::remove(buildings_.begin(), buildings_.end(), &building), buildings_.end());
        defences_.erase(std::remove(defences_.begin(), defences_.end(), &building), defences_.end());
        splashGrid_.remove(building);
        destroyedBuildings_.emplace_back(&building);
        calculateDestroyPercent();
    } else if (isWall(&building)) {
        walls_.erase(std::remove(walls_.begin(), walls_.end(), &building), walls_.end());
        splashGrid_.remove(building);
    }
}

void ZRBattleActivity::redecideAttackersOf(const ZRMapBuilding& building, ZRSoldier& attacker)
{
    for (const eng::RetainPtr<ZRSoldier>& soldier : soldiers_)
        if (soldier->getActive() && soldier->getTargetBuilding() == &building)
            soldier->setNeedNewAI(true);
    attacker.setNeedNewAI(true);
}

void ZRBattleActivity::redecideWallAttackersAround(const ZRMapCoordinate& wall)
{
    if (!objectManager_)
        return;
    const ZRMapArea area(wall.x - WallRedecideSide / 2, wall.y - WallRedecideSide / 2, WallRedecideSide, WallRedecideSide);
    const eng::Array* units = objectManager_->mapObjectByTypeInMapArea(ZR_MAP_OBJECT_NPC, area);
    for (eng::Object* object : *units) {
        auto* soldier = dynamic_cast<ZRSoldier*>(object);
        if (soldier && soldier->getActive() && NPCTypeEqualType(soldier->getTypeCode(), ZR_NPC_GROUP_GROUND) &&
            isWall(soldier->getTargetBuilding()))
            soldier->setNeedNewAI(true);
    }
}

void ZRBattleActivity::resolveTroopHitOnUnit(ZRSoldier& soldier, ZRMapObject& target)
{
    const float radius = static_cast<float>(soldier.getDamageArea()) + TroopSplashMargin;
    const int damage = static_cast<int>(soldier.realDamage());
    const ZRMapCoordinate centre = target.getCoordinate();
    // The hits are gathered before any lands, so the list is only read here.
    ZRBattleLentList<eng::RetainPtr<ZRSoldier>> hits(troopScratch_);
    for (const eng::RetainPtr<ZRSoldier>& troop : soldiers_)
        if (troop->getActive() && matchesTargets(*troop, soldier.getTargets()) &&
            cornerDistance(centre, troop->getCoordinate()) < radius)
            hits.list().push_back(troop);
    for (const eng::RetainPtr<ZRSoldier>& troop : hits.list()) {
        bool died = false;
        soldierHurt(troop.get(), &soldier, damage, died);
    }
}

void ZRBattleActivity::resolveTrapHit(ZRBaseTrap& trap)
{
    const int damage = static_cast<int>(trap.getDamage());
    const TargetPreference preference = preferenceOf(trap);
    ZRBattleLentList<eng::RetainPtr<ZRSoldier>> troops(troopScratch_);
    troops.list().assign(soldiers_.begin(), soldiers_.end());
    const AttackBand band = attackBandOf(trap);
    const FootprintCentre centre(trap);
    for (const eng::RetainPtr<ZRSoldier>& troop : troops.list()) {
        if (troop->getActive() && preference.allows(*troop) && band.holds(centre.distanceTo(*troop))) {
            bool died = false;
            soldierHurt(troop.get(), &trap, damage, died);
        }
    }
    trap.destory();
    if (phase_ == PhaseEnded || (state_ != ZR_MAP_SCENE_STATE_RAID && state_ != ZR_MAP_SCENE_STATE_CLAN_WAR))
        return;
    ZRRequest* request =
        new ZRRequest(state_ == ZR_MAP_SCENE_STATE_RAID ? "war.warHandler.update1" : "war.cwdetailHandler.update");
    request->putInt("ruins_build", trap.getId());
    sendReport(request);
}

void ZRBattleActivity::resolveDefenceHit(ZRDefenseBuilding& defence)
{
    const float radius = defence.getDamageRange();
    const int damage = static_cast<int>(defence.realDamage());
    const TargetPreference preference = preferenceOf(defence);
    if (defence.getTypeCode() == ZR_BUILDING_MORTAR) {
        const ZRMapScene* scene = getMapScene();
        if (scene && scene->getMapLayer() && scene->getMapLayer()->getScrollLayer())
            scene->getMapLayer()->getScrollLayer()->shake();
    }
    ZRMapObject* target = defence.getTarget();
    if (!(radius > 0)) {
        if (auto* troop = dynamic_cast<ZRSoldier*>(target); isActive(troop)) {
            bool died = false;
            soldierHurt(troop, &defence, damage, died);
        }
        return;
    }
    // The magic towers strike where the target is now; the other shells land where it was when
    // they were fired.
    const int type = defence.getTypeCode();
    const bool strikesCurrentTile = type == ZR_BUILDING_LIGHTNING_TOWER || type == ZR_BUILDING_FIRE_TOWER ||
                                    type == ZR_BUILDING_BLIZZARD_TOWER;
    const ZRMapCoordinate centre =
        strikesCurrentTile && isActive(target) ? target->getCoordinate() : defence.getTargetCoordinate();
    ZRBattleLentList<eng::RetainPtr<ZRSoldier>> troops(troopScratch_);
    troops.list().assign(soldiers_.begin(), soldiers_.end());
    for (const eng::RetainPtr<ZRSoldier>& troop : troops.list()) {
        if (troop->getActive() && preference.allows(*troop) && isInDamageRange(&centre, radius, troop.get())) {
            bool died = false;
            soldierHurt(troop.get(), &defence, damage, died);
        }
    }
}

// ---- troop damage and death -----------------------------------------------------------------

void ZRBattleActivity::soldierHurt(ZRSoldier* soldier, ZRMapObject* source, int amount, bool& died)
{
    if (!isActive(soldier))
        return;
    const eng::RetainPtr<ZRSoldier> keep(soldier);
    soldier->setHP(soldier->getHP() - amount);
    soldier->onAttack();
    eng::logInfo("%s受到%d%s,HP:[%d/%d]", RoleTypeToChar(clientNPCTypeToServerNPCType(soldier->getTypeCode())),
                 std::abs(amount), amount < 1 ? "治疗" : "伤害", soldier->getHP(), soldier->getmaxHP());
    // The type code first: most hits come from troops, which the cast would only turn down.
    if (const auto* defence = isDefence(source) ? dynamic_cast<const ZRDefenseBuilding*>(source) : nullptr) {
        const float freeze = defence->getFreezeDuration();
        if (freeze > 0)
            soldier->freeze(freeze);
    }
    if (soldier->getHP() > 0) {
        soldier->setHP(std::min(soldier->getHP(), soldier->getmaxHP()));
        died = false;
        return;
    }
    if (ZRMapObject* target = soldier->getTargetBuilding(); target && objectTypeEqualType(target->getTypeCode(), ZR_MAP_OBJECT_BUILDING))
        updateBuildingAttackCount(target->getId(), -1);
    soldierDead(soldier);
    died = true;
    endBattleWithoutTroops();
}

void ZRBattleActivity::endBattleWithoutTroops()
{
    if (phase_ == PhaseEnded || haveAvaliableSoldiers())
        return;
    if (state_ != ZR_MAP_SCENE_STATE_REPLAY || !replayHasTroopsToCome())
        showBattleEndInfo();
}

void ZRBattleActivity::endBattleWithNothingToField()
{
    if (phase_ == PhaseEnded || state_ == ZR_MAP_SCENE_STATE_REPLAY || haveAvaliableSoldiers())
        return;
    // Mercenaries on offer can still be hired and placed.
    const eng::Array* offers = ZRBattleUnitDataSource::getInstance()->getMercenaryArray();
    if (offers && offers->count() > 0)
        return;
    eng::logWarning("ZRBattleActivity: the scouting is over and there is no troop to place; the battle ends");
    perpareBattleEnd();
    showEndScreen();
}

void ZRBattleActivity::soldierDead(ZRSoldier* soldier)
{
    if (std::find(soldiers_.begin(), soldiers_.end(), soldier) == soldiers_.end())
        return;
    const eng::RetainPtr<ZRSoldier> keep(soldier);
    for (ZRDefenseBuilding* defence : defences_) {
        if (defence->getTarget() == soldier) {
            defence->setTarget(nullptr);
            defence->stopAttack();
        }
    }
    for (const eng::RetainPtr<ZRSoldier>& other : soldiers_) {
        if (other->getTargetBuilding() == soldier) {
            other->setTargetBuilding(nullptr);
            other->stopAttack();
            other->moveDone();
            other->setNeedNewAI(true);
        }
    }
    soldier->dead();
    const std::size_t index = static_cast<std::size_t>(std::find(soldiers_.begin(), soldiers_.end(), soldier) - soldiers_.begin());
    // The decision tick resumes after the troop it served last; a troop leaving before that
    // place moves it one back.
    if (index < nextDecisionIndex_)
        --nextDecisionIndex_;
    soldiers_.erase(soldiers_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ZRBattleActivity::stopAllSoldierAction()
{
    for (const eng::RetainPtr<ZRSoldier>& soldier : soldiers_) {
        soldier->stopAndClearup();
        soldier->moveDone();
    }
}

void ZRBattleActivity::stopAllDefenseAction()
{
    for (ZRDefenseBuilding* defence : defences_)
        defence->stopAttack();
}

bool ZRBattleActivity::haveAvaliableSoldiers() const
{
    for (const eng::RetainPtr<ZRSoldier>& soldier : soldiers_)
        if (soldier->getActive())
            return true;
    const eng::Array* items = ZRBattleUnitDataSource::getInstance()->getDataSource();
    if (!items)
        return false;
    for (eng::Object* object : *items)
        if (auto* item = dynamic_cast<ZRBattleUnitItem*>(object); item && item->count != 0)
            return true;
    return false;
}

void ZRBattleActivity::clearBattleDelegates()
{
    for (const std::vector<eng::RetainPtr<ZRMapBuilding>>* list : {&buildings_, &destroyedBuildings_, &traps_}) {
        for (const eng::RetainPtr<ZRMapBuilding>& building : *list) {
            if (auto* defence = dynamic_cast<ZRDefenseBuilding*>(building.get()); defence && defence->getBattleDelegate() == this)
                defence->setBattleDelegate(nullptr);
            if (auto* trap = dynamic_cast<ZRBaseTrap*>(building.get()); trap && trap->getBattleDelegate() == this)
                trap->setBattleDelegate(nullptr);
        }
    }
    for (const eng::RetainPtr<ZRSoldier>& soldier : soldiers_)
        if (soldier->getBattleDelegate() == this)
            soldier->setBattleDelegate(nullptr);
}

// ---- names ----------------------------------------------------------------------------------

const char* ZRBattleActivity::getSoldierName(int npcType)
{
    switch (npcType) {
    case ZR_NPC_INFANTRY: return "步兵";
    case ZR_NPC_MUSKETEER: return "火枪手";
    case ZR_NPC_THIEF: return "盗贼";
    case ZR_NPC_HEAVY_INFANTRY: return "重甲兵";
    case ZR_NPC_DEMOLITION_RAT: return "爆破鼠";
    case ZR_NPC_GUNNER: return "火炮手";
    case ZR_NPC_WAR_LORD: return "战争之王";
    case ZR_NPC_GRIFFIN_RIDER: return "狮鹫骑士";
    case ZR_NPC_PRIEST: return "祭师";
    case ZR_NPC_DRAGON: return "龙";
    default: return "未知";
    }
}

int ZRBattleActivity::clientNPCTypeToServerNPCType(int npcType)
{
    switch (npcType) {
    case ZR_NPC_WORKER: return ZR_ROLE_WORKER;
    case ZR_NPC_CIVILIAN: return ZR_ROLE_CIVILIAN;
    case ZR_NPC_INFANTRY: return 1;
    case ZR_NPC_MUSKETEER: return 2;
    case ZR_NPC_THIEF: return 3;
    case ZR_NPC_HEAVY_INFANTRY: return 4;
    case ZR_NPC_DEMOLITION_RAT: return 5;
    case ZR_NPC_GRIFFIN_RIDER: return 6;
    default: return -1;
    }
}
