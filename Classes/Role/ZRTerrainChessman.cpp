/*
 * Walks a figure over the world map as one sequence of actions: prefix, hops, suffix. move() asks
 * the terrain scene for the route, and createWalk() turns each node into a callback that sets
 * facing and animation, followed by a move. The walker carries the position while its child sprite
 * plays the frames, so both run side by side. The terrain scene must be set before move() is
 * called.
 */
#include "Role/ZRTerrainChessman.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainScrollLayer.h"
#include "Role/ZRFaceDirection.h"
#include "Role/ZRRoleConfigCache.h"
#include "Scene/ZRTerrainScene.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"

ZRTerrainChessman* ZRTerrainChessman::createWithType(TYPE_OF_PLAYER type)
{
    auto* walker = new ZRTerrainChessman();
    return eng::autoreleasedOrNull(walker, walker->initWithType(type));
}

bool ZRTerrainChessman::initWithType(TYPE_OF_PLAYER type)
{
    if (!eng::Node::init())
        return false;
    roleNode_ = eng::Sprite::create();
    addChild(roleNode_);
    roleType_ = type;
    // Adds the side's run animations to the animation cache; a side without a troop
    // configuration walks as an empty figure.
    if (!ZRRoleConfigCache::getInstance()->getRoleConfigWithAnimations(type, Level))
        eng::logWarning("ZRTerrainChessman: no troop configuration for side %d", static_cast<int>(type));
    return true;
}

void ZRTerrainChessman::setPrefixAction(eng::FiniteTimeAction* action)
{
    prefixAction_.reset(action);
}

void ZRTerrainChessman::setSuffixAction(eng::FiniteTimeAction* action)
{
    suffixAction_.reset(action);
}

void ZRTerrainChessman::move(ZRPlayerStrongholdDataSource* record, ZRStronghold* from, ZRStronghold* to)
{
    // Without a scene nothing runs, not even the suffix, so a figure that counts on its suffix to
    // be removed stays.
    if (!terrainScene_) {
        eng::reportAssertion(__FILE__, "move", __LINE__, "找不到对应的Scene");
        return;
    }
    std::vector<eng::FiniteTimeAction*> steps;
    if (prefixAction_)
        steps.push_back(prefixAction_.get());
    if (eng::FiniteTimeAction* walk = createWalk(terrainScene_->findPath(record, from, to)))
        steps.push_back(walk);
    if (suffixAction_)
        steps.push_back(suffixAction_.get());
    if (!steps.empty())
        runAction(eng::Sequence::create(steps));
}

eng::FiniteTimeAction* ZRTerrainChessman::createWalk(eng::Array* path)
{
    if (!path || path->count() == 0)
        return nullptr;
    std::vector<eng::FiniteTimeAction*> hops;
    for (eng::Object* object : *path) {
        // Unchecked cast: the route must hold strongholds and nothing else.
        auto* node = static_cast<ZRStronghold*>(object);
        eng::logInfo("stronghold Z:%d", node->getZOrder());
        // Each hop ends on the centre of the node's flag.
        eng::Point target = node->getPosition();
        // The flag's position is relative to its node: a node at (100, 200) with its flag at (10,
        // 30) gives the target (110, 230).
        if (const eng::Sprite* flag = node->getFlag())
            target = eng::Point{target.x + flag->getPosition().x, target.y + flag->getPosition().y};
        // The callback runs before the move, so playWalkAction() still finds the walker at its
        // previous stop and can derive the facing. The target is captured by value because the
        // loop's variable is gone when the hop starts.
        hops.push_back(eng::Sequence::create({eng::CallFunc::create([this, target] { playWalkAction(target); }),
                                              eng::MoveTo::create(HopSeconds, target)}));
    }
    return eng::Sequence::create(hops);
}

void ZRTerrainChessman::playWalkAction(const eng::Point& target)
{
    const eng::Point here = getPosition();
    updateFaceDirectionByMoveAngle(eng::Point{target.x - here.x, target.y - here.y});
    updateFrameIndex("run");
    // Stopped by tag first, or the previous hop's run could go on changing frames beside the new
    // one.
    roleNode_->stopActionByTag(WalkActionTag);
    eng::Animation* animation = eng::AnimationCache::getInstance().animationByName(animationName_);
    if (!animation) {
        // The figure keeps its last frame; the hop still moves it.
        eng::logWarning("ZRTerrainChessman: no animation \"%s\"", animationName_.c_str());
        return;
    }
    eng::Action* run = eng::Animate::create(animation);
    run->setTag(WalkActionTag);
    roleNode_->runAction(run);
}

void ZRTerrainChessman::updateFaceDirectionByMoveAngle(const eng::Point& vector)
{
    faceDirection_ = getFaceDirectionByMoveAngle(vector);
}

void ZRTerrainChessman::updateFrameIndex(const char* prefix)
{
    char name[64];
    // Needs the facing to be up to date, as it is part of the name; anything beyond 63 characters
    // is cut off.
    std::snprintf(name, sizeof name, "%s_%s_%d_%d", prefix, faceDirectionName(faceDirection_),
                  static_cast<int>(roleType_), Level);
    animationName_ = name;
}

void ZRTerrainChessman::onEnter()
{
    eng::Node::onEnter();
    scheduleUpdate();
}

void ZRTerrainChessman::update(float)
{
    // The depth counts among the children of the object layer, so it is left alone under another
    // parent.
    if (!terrainScene_ || !terrainScene_->getScrollLayer() || getParent() != terrainScene_->getObjectLayer())
        return;
    const float height = terrainScene_->getScrollLayer()->getContentSize().height;
    // With a map 1000 high, y 250 gives depth 750 and y 100 gives 900.
    setZOrder(static_cast<int>(std::trunc(height - getPosition().y)));
}
