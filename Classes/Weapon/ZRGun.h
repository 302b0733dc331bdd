#pragma once

#include <memory>

#include "Weapon/Bullet/ZRBulletListener.h"
#include "Weapon/ZRGunBuilder.h"
#include "Weapon/ZRWeapon.h"

class ZRBullet;

// A weapon that fires one bullet per attack from its owner at a target and tells its
// listener (the owner) when the bullet leaves and when it lands. It only shows and times the
// shot: the owner resolves the damage when told the shot has landed.
class ZRGun : public ZRWeapon, public ZRBulletListener {
public:
    // Takes the builder; shot mode 0, no listener. The owner is not retained.
    ZRGun(ZRGunBuilder* builder, ZRMapObject* owner, int level);
    ~ZRGun() override;

    // Fires exactly one bullet at the target (into the owner's map scene).
    void attack(ZRMapObject* target) override;
    void stopAttack() override {}
    // Not owned.
    void setGunListener(ZRGunListener* listener) override { gunListener_ = listener; }
    ZRGunListener* getGunListener() const { return gunListener_; }
    ShotModes getShotMode() const { return shotMode_; }
    void setShotMode(ShotModes mode) { shotMode_ = mode; }
    BulletTypes getBulletType() const { return builder_->bulletType; }

    // ZRBulletListener: lets the bullet go, then tells the listener.
    void onShotDone(ZRBullet* bullet) override;
    // ZRBulletListener: lets the bullet go; nothing landed, so the listener is not told.
    void onShotAbandoned(ZRBullet* bullet) override;

private:
    void shot();

    ZRMapObject* owner_;
    std::unique_ptr<ZRGunBuilder> builder_;
    ZRMapObject* target_ = nullptr;
    int level_;
    ShotModes shotMode_ = SHOT_MODE_AIMED;
    ZRGunListener* gunListener_ = nullptr;
};
