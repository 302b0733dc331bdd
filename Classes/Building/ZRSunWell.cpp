/*
 * Supplies the shared producer with the elixir kind's type code and picture files, and adds an
 * endlessly repeating flash on the body. The flash animation is assembled from numbered sprite
 * frames on first use and then taken from the animation cache by name, so wells share it. Starting
 * the flash again replaces the sprite found under its tag.
 */
#include "Building/ZRSunWell.h"

#include <cstdio>
#include <vector>

#include "engine/actions/Repeat.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const ZRResourceProducer::Kind kSunWell = {
    .typeCode = ZR_BUILDING_SUN_WELL,
    .resource = ZRBattleResourceBuilding::Elixir,
    .particleFile = "gather-water.plist",
    .iconFrame = "btn_drops.png",
    .fullIconFrame = "btn_drops_full.png",
    .digitImage = "number/number_2.png",
};

constexpr int kFlashFrames = 15;
constexpr float kFlashFrameSeconds = 0.15f;

// Null when none of the frames is loaded.
eng::Animation* flashAnimation()
{
    eng::AnimationCache& cache = eng::AnimationCache::getInstance();
    if (eng::Animation* cached = cache.animationByName(ZRSunWell::kFlashAnimationName))
        return cached;
    std::vector<eng::SpriteFrame*> frames;
    for (int number = 1; number <= kFlashFrames; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "sunwell_flash_%d.png", number);
        // Missing frames are skipped, so a partly loaded set gives a shorter loop; the full 15 at
        // 0.15 s take 2.25 s.
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(name))
            frames.push_back(frame);
    }
    if (frames.empty())
        return nullptr;
    eng::Animation* animation = eng::Animation::createWithSpriteFrames(frames, kFlashFrameSeconds);
    cache.addAnimation(animation, ZRSunWell::kFlashAnimationName);
    return animation;
}

}  // namespace

ZRSunWell* ZRSunWell::createSunWell()
{
    auto* well = new ZRSunWell();
    well->autorelease();
    return well;
}

ZRSunWell::ZRSunWell() : ZRResourceProducer(kSunWell)
{
}

void ZRSunWell::playBuildingrAnimation()
{
    eng::Node* body = getBodyNode();
    if (!body)
        return;
    // The old flash goes first, so repeated calls do not stack sprites, and without an animation
    // the body is left with no flash.
    if (eng::Node* previous = body->getChildByTag(kFlashTag))
        body->removeChild(previous, true);
    eng::Animation* animation = flashAnimation();
    if (!animation)
        return;
    eng::Sprite* flash = eng::Sprite::create();
    flash->setAnchorPoint(body->getAnchorPoint());
    // The same anchor as the body, placed on the body's own anchor point, keeps the two pictures
    // aligned there.
    flash->setPosition(body->getAnchorPointInPoints());
    body->addChild(flash, 0, kFlashTag);
    flash->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
}
