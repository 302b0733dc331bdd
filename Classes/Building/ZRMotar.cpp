/*
 * Gives the mortar its gun and plays its muzzle flash, a child sprite made at the first shot and
 * found again by its tag.
 */
#include "Building/ZRMotar.h"

#include <string>

#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Log.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"

ZRMotar* ZRMotar::createMotar()
{
    // The object is autoreleased, so a caller that keeps it must retain it.
    auto* mortar = new ZRMotar();
    mortar->setTypeCode(ZR_BUILDING_MORTAR);
    mortar->autorelease();
    return mortar;
}

void ZRMotar::initWeapon()
{
    makeGun(BULLET_TYPE_F, SHOT_MODE_AIMED);
}

void ZRMotar::playAttackAction(const eng::Point&)
{
    eng::Node* body = getBodyNode();
    if (!body)
        return;
    // A missing key becomes an empty string, since building a std::string from null is undefined.
    const std::string key = configurationKey() ? configurationKey() : "";
    eng::Animation* animation = eng::AnimationCache::getInstance().animationByName(key + "_attack");
    eng::Node* flash = body->getChildByTag(ZR_DEFENSE_CHILD_TAG_ATTACK_FLASH);
    if (!flash) {
        eng::Sprite* made = eng::Sprite::createWithSpriteFrameName("bullet_blank.png");
        if (!made) {
            eng::logError("ZRMotar: no flash picture bullet_blank.png");
            return;
        }
        const float scale = interfaceScale();
        made->setAnchorPoint(eng::Point(0.5f, 0.0f));
        // With a body 100 wide and a scale of 2, the flash's bottom middle stands at (56, 60).
        made->setPosition(eng::Point(body->getContentSize().width * 0.5f + 3 * scale, 30 * scale));
        body->addChild(made, 0, ZR_DEFENSE_CHILD_TAG_ATTACK_FLASH);
        flash = made;
    }
    // Without an animation the flash sprite still stays on the body for later shots.
    if (!animation)
        return;
    // A shot that comes before the last flash ended starts it over.
    flash->stopAllActions();
    flash->runAction(eng::Animate::create(animation));
}
