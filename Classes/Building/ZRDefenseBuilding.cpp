/*
 * Runs a defence's shooting as a loop with the battle delegate: attack fires the gun and starts
 * two timers, resetCoolDown ends the pause, and requestAction asks the delegate what to do next,
 * which can lead back to attack. The gun reports back through onShot and onShotDone, and the
 * latter has the hit resolved. Before any of this, init must have read the level's statistics and
 * rune bonuses and let the kind make its gun. The remaining code draws range circles on the top
 * node during selection and fits statistics into the base class's panels.
 */
#include "Building/ZRDefenseBuilding.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Data/ZRResourcesManager.h"
#include "Data/ZRSound.h"
#include "Data/ZRTypes.h"
#include "Role/ZRBattleDelegate.h"
#include "Scene/ZRMapScene.h"
#include "UI/Buildings/ZRDefenseBuildingPropery.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "Weapon/ZRGun.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr const char* kDefendTag = "NOTIFCATION_TAG_TECHNOLOGY_DEFEND_CHANGED";
// A range circle's picture is drawn for a radius of 600 range units.
constexpr float kRangeCircleUnits = 600.0f;
const eng::Point kSpriteAnchor(0.5f, 0.35f);

eng::Scheduler& scheduler()
{
    return eng::Director::getInstance()->getScheduler();
}

// The state of the map scene the player store holds as current; the own base when there is
// none yet.
ZR_MAP_SCENE_STATE currentSceneState()
{
    const ZRMapScene* scene = ZRResourcesManager::getInstance()->getMapScene();
    return scene ? scene->getSceneState() : ZR_MAP_SCENE_STATE_HOME;
}

// Truncates toward zero; a wild configured value saturates instead of overflowing.
int truncateToInt(float value)
{
    // NaN would pass through std::clamp unchanged, and converting it to int is undefined.
    if (std::isnan(value))
        return 0;
    // This is the largest float below 2^31; the next float is 2^31 itself, which an int cannot
    // hold.
    constexpr float largestBelowIntLimit = 2147483520.0f;
    return static_cast<int>(std::clamp(value, -largestBelowIntLimit, largestBelowIntLimit));
}

bool textContains(const eng::String* text, const char* word)
{
    return text && text->text().find(word) != std::string::npos;
}

} // namespace

ZRDefenseBuilding::ZRDefenseBuilding() = default;

ZRDefenseBuilding::~ZRDefenseBuilding()
{
    // The defend tag is observed from reload on; the centre does not retain its observers.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    dropGun();
}

// ---- statistics ------------------------------------------------------------------------------

bool ZRDefenseBuilding::init(eng::Dictionary* entry, int32_t level)
{
    // Runs first because the steps below read the property and level. A false result does not stop
    // them; it is only handed to the caller at the end.
    const bool configured = ZRMapBuilding::init(entry, level);
    // The kinds look their firing flashes up by name ("<key>_attack").
    if (entry && entry->dictionaryForKey("animations"))
        eng::AnimationCache::getInstance().addAnimationsWithDictionary(*entry);
    readStatistics();
    // An entry without this key, or with a value that is not a string, leaves the target text
    // null, and canAttackUnitType then refuses both ground and air troops.
    targetType_.reset(entry ? dynamic_cast<eng::String*>(entry->objectForKey("target_prefer")) : nullptr);
    readRuneBonuses(*runeOwnerAtInit());
    setSpriteAnchors(kSpriteAnchor);
    // Called from init and not from the constructor, because a virtual call during construction
    // would not reach the kind's override.
    initWeapon();
    return configured;
}

void ZRDefenseBuilding::readStatistics()
{
    const eng::Dictionary* property = getProperty();
    // Without a property each statistic becomes 0, the fire rate included, which replaces its
    // initial 1000.
    auto statistic = [property](const char* key) { return property ? property->floatForKey(key) : 0.0f; };
    fireRate_ = statistic("fire_rate");
    range_ = statistic("range");
    minRange_ = statistic("min_range");
    damage_ = statistic("damage");
    damageRange_ = statistic("damage_range");
    freezeDuration_ = statistic("freeze_duration");
}

ZRResourcesManager* ZRDefenseBuilding::runeOwnerAtInit()
{
    // The building's own scene is not set yet while the factory initialises it.
    return currentSceneState() == ZR_MAP_SCENE_STATE_HOME ? ZRResourcesManager::getInstance()
                                                          : ZRResourcesManager::getOtherInstance();
}

void ZRDefenseBuilding::readRuneBonuses(const ZRResourcesManager& owner)
{
    const int rangeBonus = owner.getAttackRangePlusByBuildingType(getTypeCode());
    setPlusRange(static_cast<float>(rangeBonus));
    if (rangeBonus > 0)
        eng::logInfo("建筑攻击范围增加：%d", rangeBonus);
    const int damageBonus = owner.getAttackPlusByBuildingType(getTypeCode(), getLevel());
    // Set even when it is 0, so that a repeated init does not keep an earlier bonus.
    setPlusDamage(damageBonus);
    if (damageBonus > 0)
        eng::logInfo("建筑攻击力增加：%d", damageBonus);
}

float ZRDefenseBuilding::getRealRange()
{
    return range_ + plusRange_;
}

int ZRDefenseBuilding::getDamage()
{
    // For example, 12.6 from the level plus a bonus of 5 gives 17.6, returned as 17.
    return truncateToInt(damage_ + static_cast<float>(plusDamage_));
}

float ZRDefenseBuilding::realDamage()
{
    // Two getDamage overloads differ in constness. This method is not const, so it gets the int
    // one with the rune bonus; making it const would silently pick the float one without it.
    // Example: 25 damage per second at a fire rate of 800 ms is 20 per shot.
    return static_cast<float>(getDamage()) * fireRate_ / 1000.0f;
}

// The group of the type code picks the word to look for, so a text holding both words allows both
// groups. A type in neither group is refused whatever the text says.
bool ZRDefenseBuilding::canAttackUnitType(int unitType) const
{
    if (buildingTypeEqualType(unitType, ZR_NPC_GROUP_GROUND))
        return textContains(targetType_.get(), "ground");
    if (buildingTypeEqualType(unitType, ZR_NPC_GROUP_AIR))
        return textContains(targetType_.get(), "air");
    return false;
}

const char* ZRDefenseBuilding::configurationKey() const
{
    return buildingTypeToBuildingTypeChar(getTypeCode());
}

// ---- technology ------------------------------------------------------------------------------

void ZRDefenseBuilding::reload(ZR_MAP_SCENE_STATE state)
{
    ZRMapBuilding::reload(state);
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRMapBuilding::onTechnologyChanged),
                                                       kDefendTag);
    applyDefendHitPoints();
}

void ZRDefenseBuilding::updateTechnology()
{
    ZRMapBuilding::updateTechnology();
    applyDefendHitPoints();
}

const char* ZRDefenseBuilding::defendTechnologyKey() const
{
    return configurationKey();
}

void ZRDefenseBuilding::applyDefendHitPoints()
{
    // The key comes from a virtual method, so a kind can take its hit points from another effect
    // than its own configuration key.
    applyDefendHitPointsOf(defendTechnologyKey());
}

// ---- the gun and the fire-and-cool-down cycle ------------------------------------------------

void ZRDefenseBuilding::makeGun(BulletTypes bulletType, ShotModes shotMode)
{
    auto* builder = new ZRGunBuilder();
    builder->bulletType = bulletType;
    auto* gun = new ZRGun(builder, this, getLevel());
    gun->setShotMode(shotMode);
    gun->setGunListener(this);
    dropGun();
    gun_.reset(gun);
    // gun_ holds its own reference by now, so this gives up the one from new. Released before the
    // reset, the gun could be gone when gun_ takes it.
    gun->release();
}

void ZRDefenseBuilding::dropGun()
{
    // A gun someone else still holds must no longer report to this defence.
    if (gun_)
        gun_->setGunListener(nullptr);
    gun_.reset();
}

void ZRDefenseBuilding::attack(ZRMapObject* target)
{
    if (isCoolDown_ || !gun_ || !target)
        return;
    // Raised before the gun fires, so that a call back into attack during the shot ends at the
    // check above.
    isCoolDown_ = true;
    target_.reset(target);
    targetPosition_ = target->getPosition();
    targetCoordinate_ = target->getCoordinate();
    gun_->attack(target);
    playAttackAction(targetPosition_);

    // Both run at the end of the cool-down and once more on the next frame; the cool-down
    // is scheduled first, so it is over when the request runs in the same frame.
    const float coolDown = std::max(0.0f, fireRate_ / 1000.0f);
    eng::Scheduler& timers = scheduler();
    // When requestAction leads straight to a new shot, the old shot's second resetCoolDown run is
    // still due on the next frame. Without this unschedule it would end the new cool-down almost
    // at once.
    timers.unschedule(eng::selector(&ZRDefenseBuilding::resetCoolDown), this);
    timers.schedule(eng::selector(&ZRDefenseBuilding::resetCoolDown), this, 0, 1, coolDown, false);
    timers.unschedule(eng::selector(&ZRDefenseBuilding::requestAction), this);
    timers.schedule(eng::selector(&ZRDefenseBuilding::requestAction), this, 0, 1, coolDown, false);
}

void ZRDefenseBuilding::continueAttack()
{
    if (isCoolDown_)
        return;
    // A virtual call, so a kind can clear away what its last shot left, such as the cannon's
    // flash, before attack shows a new one. It happens even when no target is kept.
    stopAttack();
    if (target_)
        attack(target_.get());
}

void ZRDefenseBuilding::stopAttack()
{
    // The resetCoolDown timer is left running. Cancelling it too would leave isCoolDown_ set, and
    // attack would then refuse to fire.
    scheduler().unschedule(eng::selector(&ZRDefenseBuilding::requestAction), this);
}

void ZRDefenseBuilding::resetCoolDown(float)
{
    isCoolDown_ = false;
}

void ZRDefenseBuilding::requestAction(float)
{
    if (battleDelegate_)
        battleDelegate_->requestAction(this);
}

void ZRDefenseBuilding::onShot(ZRBullet*, const eng::Point&)
{
    playMusicByArray(getAttackMusic());
}

void ZRDefenseBuilding::onShotDone()
{
    playMusicByArray(getAttackDoneMusic());
    if (battleDelegate_)
        battleDelegate_->attackOnHitPoint(this);
}

void ZRDefenseBuilding::destory()
{
    // Unschedules directly instead of calling the virtual stopAttack, so no kind's override runs
    // during destruction.
    scheduler().unschedule(eng::selector(&ZRDefenseBuilding::requestAction), this);
    ZRMapBuilding::destory();
}

// ---- selection and menu ----------------------------------------------------------------------

void ZRDefenseBuilding::onSelected()
{
    ZRMapBuilding::onSelected();
    // Passes the range without the rune bonus, since addRangeUI adds the bonus itself for the blue
    // circle.
    addRangeUI(truncateToInt(range_));
}

void ZRDefenseBuilding::stopBlink()
{
    ZRMapBuilding::stopBlink();
    removeRangeUI();
}

void ZRDefenseBuilding::addRangeUI(int range)
{
    eng::Node* top = getTopNode();
    // The white circle stands for the whole set: if it is there, nothing is added, and if its
    // picture is missing, the other circles are left out too.
    if (!top || top->getChildByTag(ZR_DEFENSE_CHILD_TAG_RANGE))
        return;
    if (!addRangeCircle("range.png", ZR_DEFENSE_CHILD_TAG_RANGE, static_cast<float>(range)))
        return;
    // On visits the circles show the visited player's runes, elsewhere the player's own.
    const ZR_MAP_SCENE_STATE state = currentSceneState();
    const bool visiting = state == ZR_MAP_SCENE_STATE_VISIT || state == ZR_MAP_SCENE_STATE_CLAN_WAR_VISIT;
    const ZRResourcesManager* owner =
        visiting ? ZRResourcesManager::getOtherInstance() : ZRResourcesManager::getInstance();
    const int rangeBonus = owner->getAttackRangePlusByBuildingType(getTypeCode());
    if (rangeBonus > 0)
        addRangeCircle("range_blue.png", ZR_DEFENSE_CHILD_TAG_RUNE_RANGE,
                       static_cast<float>(range) + static_cast<float>(rangeBonus));
    // The mortar alone gets a circle for the area too close to shoot at; its radius is read from
    // the property again, as a whole number.
    if (getTypeCode() == ZR_BUILDING_MORTAR) {
        const int minRange = getProperty() ? getProperty()->intForKey("min_range") : 0;
        addRangeCircle("range_red.png", ZR_DEFENSE_CHILD_TAG_MIN_RANGE, static_cast<float>(minRange));
    }
}

// The top node must exist; addRangeUI has checked that before it calls this.
bool ZRDefenseBuilding::addRangeCircle(const char* frame, int tag, float range)
{
    eng::Sprite* circle = eng::Sprite::createWithSpriteFrameName(frame);
    if (!circle) {
        eng::logError("ZRDefenseBuilding: no range circle picture %s", frame);
        return false;
    }
    eng::Node* top = getTopNode();
    circle->setAnchorPoint(eng::Point(0.5f, 0.5f));
    // A child's position counts from its parent's lower left corner, so the parent's anchor offset
    // puts the circle's centre on the top node's own position.
    circle->setPosition(top->getAnchorPointInPoints());
    // A range of 900 gives a scale of 1.5, and with a rune bonus of 100 the blue circle gets about
    // 1.67.
    circle->setScale(range / kRangeCircleUnits);
    top->addChild(circle, 0, tag);
    return true;
}

void ZRDefenseBuilding::removeRangeUI()
{
    eng::Node* top = getTopNode();
    if (!top)
        return;
    for (int tag : {ZR_DEFENSE_CHILD_TAG_RANGE, ZR_DEFENSE_CHILD_TAG_RUNE_RANGE, ZR_DEFENSE_CHILD_TAG_MIN_RANGE}) {
        // The blue and red circles are optional, so each tag is looked up before its removal.
        if (top->getChildByTag(tag))
            top->removeChildByTag(tag, true);
    }
}

bool ZRDefenseBuilding::onMenuItemSelected(ZR_BUILDING_MENU_TYPE type)
{
    // The base call stands first so that it runs for each type; after the || it would be skipped
    // for information and upgrade.
    return ZRMapBuilding::onMenuItemSelected(type) || type == ZR_BUILDING_MENU_INFO ||
           type == ZR_BUILDING_MENU_UPGRADE;
}

ZRMediumBasePanel* ZRDefenseBuilding::onCreateInfoPanel()
{
    ZRMediumBasePanel* panel = ZRMapBuilding::onCreateInfoPanel();
    // The statistics block is created only if the base made a panel to hold it. The flag false
    // asks for this level's values, true for the next level's gains.
    return withStatistics(panel, panel ? ZRDefenseBuildingPropery::createWithBuilding(this, false) : nullptr);
}

ZRMediumBasePanel* ZRDefenseBuilding::onCreateUpdateConfirmPanel()
{
    ZRMediumBasePanel* panel = ZRMapBuilding::onCreateUpdateConfirmPanel();
    return withStatistics(panel, panel ? ZRDefenseBuildingPropery::createWithBuilding(this, true) : nullptr);
}
