/*
 * Builds soldiers and runs their attack rhythm in a battle. An attack plays the animation, which
 * later calls back to fire the gun, and separately schedules one request for the next action. The
 * gun reports its shot and the landing back to the soldier, which plays sounds and has the battle
 * delegate resolve the hit. Stopping or dying must cancel the pending request, as it would
 * otherwise still reach the battle.
 */
#include "Role/ZRSoldier.h"

#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapObject.h"
#include "Role/ZRBattleDelegate.h"
#include "Role/ZRRoleConfigCache.h"
#include "Weapon/ZRGun.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {

constexpr int lowestLevel = 1;
constexpr int highestLevel = 7;

// The bullet each troop kind fires, kinds 1 to 10.
constexpr BulletTypes kBulletOfKind[] = {BULLET_TYPE_A, BULLET_TYPE_B, BULLET_TYPE_A, BULLET_TYPE_A, BULLET_TYPE_C,
                                         BULLET_TYPE_D, BULLET_TYPE_L, BULLET_TYPE_M, BULLET_TYPE_N, BULLET_TYPE_A};

constexpr float kHitHealthBarSeconds = 3.0f;
// The kind that flies its run animation again once its shot has landed.
constexpr ZR_ROLE_TYPE kRunsAfterShot = ZR_ROLE_GRIFFIN_RIDER;
// The server also knows an eleventh troop kind, which this client cannot field.
constexpr int kLastServerKind = 11;

eng::Scheduler& scheduler()
{
    return eng::Director::getInstance()->getScheduler();
}

} // namespace

ZRSoldier* ZRSoldier::create(ZR_ROLE_TYPE kind, int level, int attackTechnology)
{
    ENG_ASSERT(level >= lowestLevel && level <= highestLevel, "士兵等级只有1-5级");
    auto* soldier = new ZRSoldier();
    soldier->attackTechnology_ = attackTechnology;
    const bool made = soldier->initWithRoleIDAndLevel(kind, level, attackTechnology);
    // The weapon and the runes read the kind, level and configuration that the initialisation
    // sets, so they come only after it succeeded.
    if (made) {
        soldier->initWeapon();
        soldier->applyRuneBonuses();
    }
    return eng::autoreleasedOrNull(soldier, made);
}

// The result is dropped; what counts is the entry left in the cache. It is stored under the
// present speed bonus, so a bonus changed before the placement makes the file be read again.
void ZRSoldier::prepare(ZR_ROLE_TYPE kind, int level)
{
    if (level >= lowestLevel && level <= highestLevel)
        ZRRoleConfigCache::getInstance()->getRoleConfigWithAnimations(kind, level);
}

ZRSoldier::~ZRSoldier() = default;

const char* ZRSoldier::getServerID(int kind)
{
    if (kind == kLastServerKind)
        return "s11";
    const char* code = soldierTypeOfClientToServer(kind);
    return code ? code : "unknow";
}

int ZRSoldier::convertServerIDToInt(const char* code)
{
    return static_cast<int>(soldierTypeOfServerToClient(code));
}

int ZRSoldier::getDamage()
{
    return ZRRole::getDamage() + plusAttackByRune_;
}

float ZRSoldier::realDamage()
{
    // Whole-number arithmetic drops the fraction before the conversion: 15 damage at a fire rate
    // of 1500 gives 22500 / 1000 = 22, not 22.5.
    return static_cast<float>(getDamage() * fireRate_ / 1000);
}

void ZRSoldier::initWeapon()
{
    // Without a configuration or its base section the fire rate stays 0, and an attack then asks
    // for the next action with no delay.
    if (const eng::Dictionary* config = getConfig()) {
        if (const eng::Dictionary* base = config->dictionaryForKey("property_base"))
            fireRate_ = static_cast<int>(base->floatForKey("fire_rate"));
    }
    const int kind = static_cast<int>(getRoleID());
    auto* builder = new ZRGunBuilder();
    // Kinds count from 1 and the table from 0, so kind 1 takes entry 0. Any other kind still gets
    // a gun, with the empty bullet type, so the soldier always has one after this.
    if (kind >= 1 && kind <= 10) {
        builder->bulletType = kBulletOfKind[kind - 1];
    } else {
        eng::logError("ZRSoldier::initWeapon ERROR: unit kind %d has no weapon", kind);
        builder->bulletType = BULLET_TYPE_NONE;
    }
    auto* gun = new ZRGun(builder, this, getRoleLevel());
    gun->setGunListener(this);
    gun_.reset(gun);
    // The member holds its own reference, so the one from the creation is given back; otherwise
    // the gun would outlive its soldier.
    gun->release();
}

// Always the player's own runes, also when the soldier fights in a replay or for a clan.
void ZRSoldier::applyRuneBonuses()
{
    const ZRResourcesManager* player = ZRResourcesManager::getInstance();
    const ZR_ROLE_TYPE kind = getRoleID();
    const int speedBonus = player->getMovementSpeedPlusByRoleType(kind);
    // A negative bonus is set as 0, so runes never slow a soldier down.
    setMovementSpeedPlus(speedBonus > 0 ? speedBonus : 0);
    if (speedBonus > 0)
        eng::logDebug("小兵移动速度增加:%d", speedBonus);
    const int attackBonus = player->getAttackPlusByRoleType(kind, getRoleLevel());
    if (attackBonus > 0) {
        plusAttackByRune_ = attackBonus;
        eng::logDebug("小兵攻击力增加:%d", attackBonus);
    }
    const int hitPointBonus = player->getHPPlusByRoleType(kind, getRoleLevel());
    if (hitPointBonus > 0) {
        // The current and the greatest bonus get the same value, so the extra hit points start out
        // full.
        setPlusHpByRune(hitPointBonus);
        setMaxPlusHpByRune(hitPointBonus);
        eng::logDebug("小兵血量增加:%d", hitPointBonus);
    }
}

void ZRSoldier::attack()
{
    ZRMapObject* target = getTargetBuilding();
    if (!target)
        return;
    playAttackAction(target->getPosition());
    // One pending request at a time: a new attack starts the wait again.
    scheduler().unschedule(eng::selector(&ZRSoldier::requestAction), this);
    // Interval 0, no repeats and a delay: the request comes once, 1.5 seconds later for a fire
    // rate of 1500.
    scheduler().schedule(eng::selector(&ZRSoldier::requestAction), this, 0.0f, 0, fireRate_ / 1000.0f, false);
}

void ZRSoldier::stopAttack()
{
    ZRRole::stopAttack();
    scheduler().unschedule(eng::selector(&ZRSoldier::requestAction), this);
}

void ZRSoldier::doAttackNow()
{
    // The shot comes some time after the attack began, so the target is checked again: it may be
    // gone by now.
    if (gun_ && getTargetBuilding())
        gun_->attack(getTargetBuilding());
}

void ZRSoldier::requestAction(float)
{
    if (battleDelegate_)
        battleDelegate_->requestAction(this);
}

void ZRSoldier::onShot(ZRBullet*, const eng::Point&)
{
    playSound(SOUND_ATTACK);
}

void ZRSoldier::onShotDone()
{
    playSound(SOUND_ATTACK_DONE);
    // The flight is taken up before the battle resolves the hit, so an order given while it does
    // so comes later and is not overridden here.
    if (getRoleID() == kRunsAfterShot)
        standAndWalking();
    if (battleDelegate_)
        battleDelegate_->attackOnHitPoint(this);
}

void ZRSoldier::dead()
{
    // Cancels the pending request too, so a dead soldier does not ask the battle for another
    // action.
    scheduler().unscheduleAllForTarget(this);
    if (eng::Node* body = getBodyNode())
        body->unscheduleAllSelectors();
    playSound(SOUND_DEAD);
    ZRRole::dead();
}

void ZRSoldier::onAttack()
{
    showHealthBar(kHitHealthBarSeconds);
    playSound(SOUND_ON_ATTACK);
}

void ZRSoldier::freeze(float milliseconds)
{
    stopAndClearup();
    eng::Node* body = getBodyNode();
    // Without a body there is nothing to run the actions, so neither the tint nor the closing
    // request happens.
    if (!body)
        return;
    // Each tint takes half the time in seconds: 2000 milliseconds make one second to blue and one
    // back to white.
    const float half = milliseconds / 1000.0f * 0.5f;
    // The last step holds a reference to the soldier, so it is still alive when the request is
    // made, even if its other owners have let go.
    body->runAction(eng::Sequence::create({
        eng::TintTo::create(half, 0, 0, 255),
        eng::TintTo::create(half, 255, 255, 255),
        eng::CallFunc::create([self = eng::RetainPtr<ZRSoldier>(this)] { self->requestAction(0.0f); }),
    }));
}

void ZRSoldier::showHealthBar(float seconds)
{
    showHitPointBarFor(ZR_MAP_BUILDING_UI_TAG_UNIT_HP, ZR_MAP_BUILDING_UI_TAG_UNIT_HP, seconds);
}
