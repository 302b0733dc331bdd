#pragma once

#include <string>

#include "Building/ZRMapBuilding.h"

class ZRBattleDelegate;

// A trap: a building that lies hidden outside its owner's base and goes off once when the
// battle controller springs it. It does not look for targets itself; the controller reads
// its range band and target type, calls attack(), and 1.0 s later the trap hands its hit to
// the controller through the battle delegate, which damages the troops in the band and
// destroys the trap. In the own base its menu offers only selling.
//
// The pending hit is dropped when the battle delegate is cleared or replaced (the battle
// ended or went), and when the trap leaves its scene (clearUp), so a trap never calls a
// battle that is over. GL thread only.
class ZRBaseTrap : public ZRMapBuilding {
public:
    static constexpr float kHitDelay = 1.0f;
    static constexpr float kAttackFrameSeconds = 0.2f;

    ~ZRBaseTrap() override;

    // The building's init, then the trap's statistics of that level (a missing number reads
    // 0) and the entry's "animation" and "target_prefer" (the empty text when missing).
    bool init(eng::Dictionary* entry, int32_t level) override;
    // Hides the body and shadow, becomes inactive and drops its health bar; no explosion,
    // no ruin, no sound.
    void destory() override;
    // Visible in the own base only; none of the base's scene-entry work.
    void reload(ZR_MAP_SCENE_STATE state) override;
    // Sell, whatever the scene and state.
    int onCreateBuildingMenu() override;

    virtual float getFireRate() const { return fireRate_; }
    // The trigger and hit band, in range units (100 to a tile): min range <= d <= range.
    virtual float getRange() const { return range_; }
    virtual float getMinRange() const { return minRange_; }
    virtual float getDamage() const { return damage_; }
    virtual float getDamageRange() const { return damageRange_; }
    // Ground units are targeted when the text contains "ground", air units for "air".
    virtual const std::string& getTargetType() const { return targetType_; }
    // Springs the trap: shows it, plays the attack frames and schedules the hit 1.0 s later.
    // While a hit is pending a further call replays the frames and keeps that one hit.
    virtual void attack();
    // Hands the hit to the battle delegate; nothing without one.
    virtual void attackHitPoint();
    virtual void playAttackAnimation();

    // Whether the trap targets ground or air units.
    bool targetsGround() const;
    bool targetsAir() const;
    // From the centre of the trap's area to the centre of a tile, in range units.
    float distanceToTile(const ZRMapCoordinate& tile) const;
    // Whether a distance from the trap's centre lies inside the band, both ends included.
    bool isInRange(float distance) const;

    // Written by the battle controller for every trap of its map; not owned. Clearing or
    // replacing it drops a pending hit.
    ZRBattleDelegate* getBattleDelegate() const { return battleDelegate_; }
    void setBattleDelegate(ZRBattleDelegate* delegate);
    bool isHitPending() const;
    void clearUp() override;

protected:
    ZRBaseTrap() = default;
    // The kinds' common finish of init: the trap's anchor on ground, body and shadow.
    void anchorSprites();

private:
    void hitTimer(float dt);
    void cancelPendingHit();

    ZRBattleDelegate* battleDelegate_ = nullptr;
    eng::RetainPtr<eng::Dictionary> animation_;
    float fireRate_ = 0;
    float range_ = 0;
    float minRange_ = 0;
    float damage_ = 0;
    float damageRange_ = 0;
    std::string targetType_;
};
