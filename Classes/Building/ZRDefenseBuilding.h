#pragma once

#include "Building/ZRMapBuilding.h"
#include "Weapon/ZRGunBuilder.h"
#include "Weapon/ZRGunListener.h"
#include "engine/base/RetainPtr.h"

namespace eng {
class String;
}
class ZRBattleDelegate;
class ZRGun;
class ZRResourcesManager;

// Children a defence puts on its nodes: the range circles on the top node, the firing flash
// on the body or ground sprite.
enum ZR_DEFENSE_CHILD_TAG : int {
    ZR_DEFENSE_CHILD_TAG_RANGE = 15,
    ZR_DEFENSE_CHILD_TAG_MIN_RANGE = 16,
    ZR_DEFENSE_CHILD_TAG_RUNE_RANGE = 17,
    ZR_DEFENSE_CHILD_TAG_ATTACK_FLASH = 23,
};

// A building that shoots at the attacker's troops: it reads its combat statistics from its
// level, adds its owner's rune bonuses, owns a gun and runs a fire-and-cool-down cycle. The
// battle controller chooses its targets and calls attack; when the cool-down has run out the
// defence asks the controller (the battle delegate) for its next action, and when a bullet
// lands it has the controller resolve the hit. Outside battles no delegate is set and the
// defence only shows its statistics and, while selected, its range circles.
//
// Ranges are in range units, 100 to a tile, from the centre of the defence's area to the
// centre of the troop's tile; damage is per second; fire rate and freeze duration are
// milliseconds. The kinds make their gun in initWeapon and may add a firing flash. GL thread.
class ZRDefenseBuilding : public ZRMapBuilding, public ZRGunListener {
public:
    ~ZRDefenseBuilding() override;

    // The building's init, then the statistics of the level, the target text of the entry,
    // the owner's rune bonuses (the player's in the own base, the other store elsewhere),
    // the anchors (0.5, 0.35) of ground, body and shadow, and a new gun from initWeapon.
    bool init(eng::Dictionary* entry, int32_t level) override;
    using ZRMapBuilding::init;
    // The building's reload, then the defend-technology observation and hit points.
    void reload(ZR_MAP_SCENE_STATE state) override;
    void updateTechnology() override;
    // Selection shows the range circles and deselection takes them away.
    void onSelected() override;
    void stopBlink() override;
    // No more requests for a next action once destroyed.
    void destory() override;
    // True also for information and upgrade, which the defence's panels answer.
    bool onMenuItemSelected(ZR_BUILDING_MENU_TYPE type) override;
    // The base panels with the defence's statistics: this level, or the next one's gains.
    ZRMediumBasePanel* onCreateInfoPanel() override;
    ZRMediumBasePanel* onCreateUpdateConfirmPanel() override;

    virtual float getFireRate() const { return fireRate_; }
    virtual float getRange() const { return range_; }
    virtual float getMinRange() const { return minRange_; }
    virtual float getPlusRange() const { return plusRange_; }
    virtual void setPlusRange(float range) { plusRange_ = range; }
    // The level's damage per second, without the rune bonus.
    virtual float getDamage() const { return damage_; }
    virtual float getDamageRange() const { return damageRange_; }
    virtual int getPlusDamage() const { return plusDamage_; }
    virtual void setPlusDamage(int damage) { plusDamage_ = damage; }
    // The entry's "target_prefer"; null when the entry has none.
    virtual eng::String* getTargetType() const { return targetType_.get(); }
    virtual bool getIsCoolDown() const { return isCoolDown_; }
    virtual void setIsCoolDown(bool coolingDown) { isCoolDown_ = coolingDown; }
    virtual float getFreezeDuration() const { return freezeDuration_; }
    // Range plus the rune bonus.
    virtual float getRealRange();
    // Damage per second with the rune bonus, added as floats and truncated toward zero.
    virtual int getDamage();
    // Fires at the target and starts the cool-down; nothing while cooling down, without a
    // gun or without a target.
    virtual void attack(ZRMapObject* target);
    // Fires again at the kept target, first cancelling the pending request; nothing while
    // cooling down.
    virtual void continueAttack();
    // Cancels the pending request for the next action.
    virtual void stopAttack();
    void onShot(ZRBullet* bullet, const eng::Point& point) override;
    // Has the battle delegate resolve the hit.
    void onShotDone() override;
    // Makes the gun; a defence without a kind has none.
    virtual void initWeapon() {}
    // The kind's firing animation towards the target's position.
    virtual void playAttackAction(const eng::Point&) {}

    // The damage one shot does: getDamage() x fire rate / 1000.
    float realDamage();
    // Timers scheduled by attack, both at the end of the cool-down, in this order.
    void resetCoolDown(float dt);
    void requestAction(float dt);
    // The white circle at r, the blue one at r plus the rune bonus when there is one, and the
    // mortar's red minimum-range circle. Nothing when the circles are already shown.
    void addRangeUI(int range);
    void removeRangeUI();

    // Whether the target text lets the defence shoot a troop of that type code: ground
    // troops when it contains "ground", air troops when it contains "air".
    bool canAttackUnitType(int unitType) const;

    // The battle controller's view of the shot: the troop shot at (retained while kept, so a
    // troop that leaves the map is never read after it is gone), and its tile and position
    // at the shot, where splash damage is centred.
    ZRMapObject* getTarget() const { return target_.get(); }
    void setTarget(ZRMapObject* target) { target_.reset(target); }
    const ZRMapCoordinate& getTargetCoordinate() const { return targetCoordinate_; }
    const eng::Point& getTargetPosition() const { return targetPosition_; }
    // Set by the battle controller on a battle map; not owned.
    ZRBattleDelegate* getBattleDelegate() const { return battleDelegate_; }
    void setBattleDelegate(ZRBattleDelegate* delegate) { battleDelegate_ = delegate; }
    ZRGun* getGun() const { return gun_.get(); }

protected:
    ZRDefenseBuilding();

    // A new gun of that bullet kind and shot mode at the building's level, reporting to this
    // defence; it replaces (and releases) the gun held before.
    void makeGun(BulletTypes bulletType, ShotModes shotMode);
    // The key of the defend-technology effect that gives the technology hit points.
    virtual const char* defendTechnologyKey() const;
    // The configuration key of the kind ("cannon", ...); null for an unknown type code.
    const char* configurationKey() const;

private:
    // The store whose runes raise this defence at init: the player's in the own base.
    static ZRResourcesManager* runeOwnerAtInit();
    void readStatistics();
    void readRuneBonuses(const ZRResourcesManager& owner);
    void applyDefendHitPoints();
    void dropGun();
    // False when the picture is missing (logged).
    bool addRangeCircle(const char* frame, int tag, float range);

    eng::RetainPtr<ZRGun> gun_;
    float fireRate_ = 1000;
    float range_ = 0;
    float minRange_ = 0;
    float plusRange_ = 0;
    float damage_ = 0;
    float damageRange_ = 0;
    int plusDamage_ = 0;
    eng::RetainPtr<eng::String> targetType_;
    bool isCoolDown_ = false;
    float freezeDuration_ = 0;
    eng::RetainPtr<ZRMapObject> target_;
    ZRMapCoordinate targetCoordinate_{-3, -3};
    eng::Point targetPosition_;
    ZRBattleDelegate* battleDelegate_ = nullptr;
};
