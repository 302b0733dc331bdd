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
    // of the player's own store applied, fighting with the given attack research. A level
    // outside 1 to 7 is reported and still made.
    static ZRSoldier* create(ZR_ROLE_TYPE kind, int level, int attackTechnology);
    // Loads what making a troop of the kind and level reads, its configuration and its
    // animations (from the sprite frames loaded now), so that a later placement reads no
    // file. Levels outside 1 to 7 are left for the placement to report.
    static void prepare(ZR_ROLE_TYPE kind, int level);

    // The server's troop code: "s01" ... "s11" for kinds 1 to 11, "unknow" for any other.
    static const char* getServerID(int kind);
    // "s01" ... "s10" give kinds 1 to 10; any other text, "s11" too, gives 0.
    static int convertServerIDToInt(const char* code);

    ~ZRSoldier() override;

    // The names the army records have used; the same as getRoleID and getRoleLevel.
    ZR_ROLE_TYPE getRoleType() const { return getRoleID(); }
    int getLevel() const { return getRoleLevel(); }
    int getAttackTechnology() const { return attackTechnology_; }
    int getRuneHitPoints() const { return getPlusHpByRune(); }

    // Set by the battle when the troop must choose a new target.
    bool getNeedNewAI() const { return needNewAI_; }
    void setNeedNewAI(bool need) { needNewAI_ = need; }
    int getFireRate() const { return fireRate_; }
    int getPlusAttackByRune() const { return plusAttackByRune_; }
    void setPlusAttackByRune(int bonus) { plusAttackByRune_ = bonus; }
    // Not owned; null on the home base.
    ZRBattleDelegate* getBattleDelegate() const { return battleDelegate_; }
    void setBattleDelegate(ZRBattleDelegate* delegate) { battleDelegate_ = delegate; }
    ZRGun* getGun() const { return gun_.get(); }
    // The damage of one shot with the rune bonus; the role's const form gives it without.
    using ZRRole::getDamage;
    virtual int getDamage();
    // The damage one shot does: the damage with the rune bonus times the fire rate in
    // milliseconds, divided by 1000 in whole numbers.
    float realDamage();

    // Plays an attack towards the attack target and asks the battle for the next action a
    // fire rate later; at most one such request is pending.
    void attack() override;
    void stopAttack() override;
    // The gun fires at the attack target.
    void doAttackNow() override;
    // Every timer of the soldier stops, its pending request too; a death sound, then the
    // role's death pose.
    void dead() override;
    // The battle calls it when the soldier has been hit: its health bar for three seconds
    // and a hit sound.
    void onAttack();
    // A freezing shot: the soldier stops, tints to blue and back, half the time each, and
    // then asks the battle for its next action.
    void freeze(float milliseconds);
    // Shows the health bar at the current hit points until `seconds` after the last call.
    void showHealthBar(float seconds);

    // ZRGunListener
    void onShot(ZRBullet* bullet, const eng::Point& point) override;
    // Has the battle resolve the hit; a griffin rider takes up its flight on the spot.
    void onShotDone() override;

private:
    ZRSoldier() = default;
    void initWeapon();
    void applyRuneBonuses();
    void requestAction(float dt);

    bool needNewAI_ = false;
    int attackTechnology_ = 0;
    int fireRate_ = 0;
    int plusAttackByRune_ = 0;
    ZRBattleDelegate* battleDelegate_ = nullptr;
    eng::RetainPtr<ZRGun> gun_;
};
