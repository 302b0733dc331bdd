#pragma once

#include "Data/ZRTypes.h"
#include "Role/ZRRole.h"
#include "Weapon/ZRGunListener.h"
#include "engine/base/RetainPtr.h"

class ZRBattleDelegate;
class ZRGun;

// A fighting unit: a role with the player's rune bonuses, a gun and an attack rhythm. On the
// home base it only walks (barracks to camp, strolls in the camp); in a battle the battle
// controller drives it through its battle delegate.
class ZRSoldier : public ZRRole, public ZRGunListener {
public:
    // An autoreleased soldier with the movement-speed, attack and hit-point rune bonuses
    // of the player's own store applied. A level outside 1 to 7 is reported and still made.
    static ZRSoldier* create(ZR_ROLE_TYPE kind, int level, int attackTechnology);

    ~ZRSoldier() override;

    // The names the army records have used; the same as getRoleID and getRoleLevel.
    ZR_ROLE_TYPE getRoleType() const { return getRoleID(); }
    int getLevel() const { return getRoleLevel(); }
    int getAttackTechnology() const { return attackTechnology_; }
    int getRuneHitPoints() const { return getPlusHpByRune(); }

    int getFireRate() const { return fireRate_; }
    int getPlusAttackByRune() const { return plusAttackByRune_; }
    void setPlusAttackByRune(int bonus) { plusAttackByRune_ = bonus; }
    // Not owned; null on the home base.
    ZRBattleDelegate* getBattleDelegate() const { return battleDelegate_; }
    void setBattleDelegate(ZRBattleDelegate* delegate) { battleDelegate_ = delegate; }
    ZRGun* getGun() const { return gun_.get(); }

    // Plays an attack towards the attack target and asks the battle for the next action a
    // fire rate later; at most one such request is pending.
    void attack() override;
    void stopAttack() override;
    // The gun fires at the attack target.
    void doAttackNow() override;

    // ZRGunListener
    void onShot(ZRBullet* bullet, const eng::Point& point) override;
    // Has the battle resolve the hit.
    void onShotDone() override;

private:
    ZRSoldier() = default;
    void initWeapon();
    void applyRuneBonuses();
    void requestAction(float dt);

    int attackTechnology_ = 0;
    int fireRate_ = 0;
    int plusAttackByRune_ = 0;
    ZRBattleDelegate* battleDelegate_ = nullptr;
    eng::RetainPtr<ZRGun> gun_;
};
