#pragma once

#include "Map/ZRMapObject.h"
#include "Weapon/ZRGunBuilder.h"

namespace eng {
class Sprite;
}

class ZRBulletListener;

// A shot in flight: a short-lived map object whose body shows the flight and the hit. An
// aimed or strike shot is one engine action; only a homing shot runs code every frame. On
// landing it tells its listener (the gun).
class ZRBullet : public ZRMapObject {
public:
    // An autoreleased bullet of kind 1, hidden.
    static ZRBullet* create();

    ~ZRBullet() override;

    // The per-frame step of a homing flight.
    void update(float dt) override;
    void clearUp() override;

    BulletTypes getBulletType() const { return bulletType_; }
    // Sets the speed, heading and spin of the kind; an unknown kind is reported and keeps
    // them as they were.
    void setBulletType(BulletTypes type);
    bool getIsPlayerWeapon() const { return isPlayerWeapon_; }
    void setIsPlayerWeapon(bool isPlayer) { isPlayerWeapon_ = isPlayer; }
    const eng::Point& getStartPosition() const { return startPosition_; }
    void setStartPosition(const eng::Point& point) { startPosition_ = point; }
    const eng::Point& getMoveDirection() const { return moveDirection_; }
    void setMoveDirection(const eng::Point& point) { moveDirection_ = point; }
    // Not owned.
    ZRBulletListener* getBulletListener() const { return listener_; }
    void setBulletListener(ZRBulletListener* listener) { listener_ = listener; }
    int getLevel() const { return level_; }
    void setLevel(int level) { level_ = level; }
    float getSpeed() const { return speed_; }
    bool hasLanded() const { return landed_; }

    // An aimed or strike flight from `from` to `to`.
    void shot(const eng::Point& from, const eng::Point& to);
    // A homing flight from `from` after the target, held until the bullet lands.
    void shotFollowTarget(const eng::Point& from, ZRMapObject* target);

    // The heading of the line from `from` to `to` in degrees, clockwise from straight up.
    static float calculateRadians(const eng::Point& from, const eng::Point& to);
    // Seconds an aimed or strike flight of the kind takes over the distance.
    static double flightSeconds(double distance, float speed);

private:
    ZRBullet() = default;
    bool init();
    eng::Sprite* body() const;
    void shotDone();
    void destoryBullet();

    BulletTypes bulletType_ = BULLET_TYPE_A;
    float speed_ = 1.0f;
    float spinPeriod_ = 0.0f;
    bool turnsToHeading_ = false;
    bool isPlayerWeapon_ = true;
    eng::Point startPosition_;
    eng::Point moveDirection_;
    ZRBulletListener* listener_ = nullptr;
    int level_ = 1;
    eng::Point followPoint_;
    // Held for the flight, so a target that leaves the map is never read after it is gone.
    eng::RetainPtr<ZRMapObject> followTarget_;
    bool landed_ = false;
    // The body made at init, known to be a sprite without a cast at each use.
    eng::RetainPtr<eng::Sprite> sprite_;
};
