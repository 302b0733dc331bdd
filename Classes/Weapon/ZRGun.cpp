#include "Weapon/ZRGun.h"

#include "Scene/ZRMapScene.h"
#include "Weapon/Bullet/ZRBullet.h"
#include "Weapon/ZRGunListener.h"
#include "engine/base/Log.h"

ZRGun::ZRGun(ZRGunBuilder* builder, ZRMapObject* owner, int level)
    : owner_(owner), builder_(builder ? builder : new ZRGunBuilder()), level_(level)
{
}

ZRGun::~ZRGun() = default;

void ZRGun::attack(ZRMapObject* target)
{
    target_ = target;
    shot();
}

void ZRGun::shot()
{
    // The shot belongs to the owner's map, whichever scene is running (during a door change
    // that is the transition).
    ZRMapSceneInterface* ownerScene = owner_ ? owner_->getScene() : nullptr;
    ZRMapScene* scene = ownerScene ? ownerScene->asMapScene() : nullptr;
    if (!scene || !target_) {
        // A bullet with nothing to fly at would never land and never be let go.
        eng::logError("ZRGun: %s; nothing is fired", scene ? "no target" : "the owner is on no map");
        return;
    }
    ZRBullet* bullet = ZRBullet::create();
    bullet->setBulletListener(this);
    bullet->setLevel(level_);
    bullet->setBulletType(builder_->bulletType);
    // The gun holds the bullet until it lands, and the bullet in flight holds the gun it
    // reports its landing to, so an owner that lets its gun go mid-flight frees nothing in use.
    bullet->retain();
    retain();
    // Joining the map sets the bullet's depth for the tile.
    scene->addMapObjectInCoordinate(bullet, owner_->getCoordinate());

    const eng::Point ownerAt = owner_->getPosition();
    const eng::Point targetAt = target_->getPosition();
    const eng::Point shotPoint = owner_->getShotPoint(targetAt);
    const eng::Point hitPoint = target_->getHitPoint(shotPoint);
    if (gunListener_)
        gunListener_->onShot(bullet, hitPoint);

    switch (shotMode_) {
    case SHOT_MODE_AIMED:
        if (builder_->bulletType == BULLET_TYPE_C)
            bullet->shot(owner_->getShotPoint(ownerAt), ownerAt);
        else
            bullet->shot(shotPoint, hitPoint);
        break;
    case SHOT_MODE_HOMING:
        bullet->shotFollowTarget(shotPoint, target_);
        break;
    case SHOT_MODE_STRIKE:
        bullet->shot(hitPoint, hitPoint);
        break;
    default:
        eng::logError("ZRGun: unknown shot mode %d", static_cast<int>(shotMode_));
        // Nothing will land: let the bullet go now.
        bullet->setBulletListener(nullptr);
        scene->removeMapObject(bullet);
        bullet->release();
        release();
        break;
    }
}

void ZRGun::onShotDone(ZRBullet* bullet)
{
    if (bullet)
        bullet->release();
    if (gunListener_)
        gunListener_->onShotDone();
    // Last: this may free the gun.
    release();
}

void ZRGun::onShotAbandoned(ZRBullet* bullet)
{
    if (bullet)
        bullet->release();
    // Last: this may free the gun.
    release();
}
