#include "Role/ZRSoldier.h"

#include "Data/ZRResourcesManager.h"
#include "Role/ZRBattleDelegate.h"
#include "Weapon/ZRGun.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {

constexpr int lowestLevel = 1;
constexpr int highestLevel = 7;

// The bullet each troop kind fires, kinds 1 to 10.
constexpr BulletTypes kBulletOfKind[] = {BULLET_TYPE_A, BULLET_TYPE_B, BULLET_TYPE_A, BULLET_TYPE_A, BULLET_TYPE_C,
                                         BULLET_TYPE_D, BULLET_TYPE_L, BULLET_TYPE_M, BULLET_TYPE_N, BULLET_TYPE_A};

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
    if (made) {
        soldier->initWeapon();
        soldier->applyRuneBonuses();
    }
    return eng::autoreleasedOrNull(soldier, made);
}

ZRSoldier::~ZRSoldier() = default;

void ZRSoldier::initWeapon()
{
    if (const eng::Dictionary* config = getConfig()) {
        if (const eng::Dictionary* base = config->dictionaryForKey("property_base"))
            fireRate_ = static_cast<int>(base->floatForKey("fire_rate"));
    }
    const int kind = static_cast<int>(getRoleID());
    auto* builder = new ZRGunBuilder();
    if (kind >= 1 && kind <= 10) {
        builder->bulletType = kBulletOfKind[kind - 1];
    } else {
        eng::logError("ZRSoldier::initWeapon ERROR: unit kind %d has no weapon", kind);
        builder->bulletType = BULLET_TYPE_NONE;
    }
    auto* gun = new ZRGun(builder, this, getRoleLevel());
    gun->setGunListener(this);
    gun_.reset(gun);
    gun->release();
}

// Always the player's own runes, also when the soldier fights in a replay or for a clan.
void ZRSoldier::applyRuneBonuses()
{
    const ZRResourcesManager* player = ZRResourcesManager::getInstance();
    const ZR_ROLE_TYPE kind = getRoleID();
    const int speedBonus = player->getMovementSpeedPlusByRoleType(kind);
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
    scheduler().schedule(eng::selector(&ZRSoldier::requestAction), this, 0.0f, 0, fireRate_ / 1000.0f, false);
}

void ZRSoldier::stopAttack()
{
    ZRRole::stopAttack();
    scheduler().unschedule(eng::selector(&ZRSoldier::requestAction), this);
}

void ZRSoldier::doAttackNow()
{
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
}

void ZRSoldier::onShotDone()
{
    if (battleDelegate_)
        battleDelegate_->attackOnHitPoint(this);
}

