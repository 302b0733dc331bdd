/*
 * Sets up a cannon's homing gun and shows its muzzle flash. playAttackAction() picks the flash's
 * place from the facing towards the target and hangs it on the body, or on the ground node when it
 * belongs behind the body. Nothing there ends the flash; stopAttack() takes it down by its tag.
 */
#include "Building/ZRCannon.h"

#include <string>

#include "Role/ZRFaceDirection.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Log.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"

namespace {

// Where the flash stands from the shot point, in design units, and whether it is drawn
// behind the body, by facing (0 up ... 7 up-left).
struct FlashPlacement {
    float dx;
    float dy;
    bool behindBody;
};

constexpr FlashPlacement kFlashByFacing[] = {
    {13, 30, true},  {20, 30, true},  {18, 22, false}, {16, 22, false},
    {13, 22, false}, {12, 22, false}, {11, 22, false}, {12, 30, true},
};
constexpr FlashPlacement kFlashOtherwise{11, 22, false};

const FlashPlacement& flashPlacement(int facing)
{
    constexpr int facings = static_cast<int>(sizeof kFlashByFacing / sizeof kFlashByFacing[0]);
    // A facing outside 0 to 7 gets the fallback place instead of reading past the table.
    return facing >= 0 && facing < facings ? kFlashByFacing[facing] : kFlashOtherwise;
}

void removeOneChildTagged(eng::Node* node, int tag)
{
    if (node && node->getChildByTag(tag))
        node->removeChildByTag(tag, true);
}

} // namespace

ZRCannon* ZRCannon::createCannon()
{
    auto* cannon = new ZRCannon();
    cannon->setTypeCode(ZR_BUILDING_CANNON);
    cannon->autorelease();
    return cannon;
}

void ZRCannon::initWeapon()
{
    makeGun(BULLET_TYPE_E, SHOT_MODE_HOMING);
}

void ZRCannon::stopAttack()
{
    // The flash may hang on either node, depending on the facing at the time of the shot, so both
    // are searched.
    removeOneChildTagged(getBodyNode(), ZR_DEFENSE_CHILD_TAG_ATTACK_FLASH);
    removeOneChildTagged(getGroundNode(), ZR_DEFENSE_CHILD_TAG_ATTACK_FLASH);
    ZRDefenseBuilding::stopAttack();
}

void ZRCannon::playAttackAction(const eng::Point& target)
{
    eng::Node* body = getBodyNode();
    eng::Node* ground = getGroundNode();
    eng::Node* shadow = getShadowNode();
    if (!body || !ground || !shadow)
        return;
    eng::Sprite* flash = eng::Sprite::createWithSpriteFrameName("bullet_blank.png");
    if (!flash) {
        eng::logError("ZRCannon: no flash picture bullet_blank.png");
        return;
    }
    // A std::string must not be built from a null pointer, so a missing key becomes an empty one.
    const std::string key = configurationKey() ? configurationKey() : "";
    eng::Animation* animation = eng::AnimationCache::getInstance().animationByName(key + "_attack");
    const FlashPlacement& place = flashPlacement(getFaceDirectionByMoveAngle(target - getPosition()));
    const eng::Point offset = getShotPoint(target) - shadow->getPosition();
    const eng::Size& bodySize = body->getContentSize();
    const float scale = interfaceScale();
    flash->setAnchorPoint(eng::Point(0.5f, 1.0f));
    // With a 100 by 80 body, facing 2 and scale 1, the flash stands at the offset plus (68, 50):
    // 50 + 18 across and 28 + 22 up. Its top middle is the anchor, so the picture hangs down from
    // that point.
    flash->setPosition(offset + eng::Point(bodySize.width * 0.5f + place.dx * scale,
                                           bodySize.height * 0.35f + place.dy * scale));
    (place.behindBody ? ground : body)->addChild(flash, 0, ZR_DEFENSE_CHILD_TAG_ATTACK_FLASH);
    // Without an animation under that name the flash stays up as a still picture.
    if (animation)
        flash->runAction(eng::Animate::create(animation));
}
