/*
 * Covers the change to a new scene with two closed doors that later slide apart. Building the
 * transition adds the doors and the touch blocker as children, and entering the stage starts one
 * action sequence that swaps the scenes, waits, opens the doors and finishes. A missing door
 * picture does not stop the sequence, since the doors are looked up by tag only when they are to
 * move.
 */
#include "Scene/ZRTransitionScene.h"

#include "Activity/ZRActivityNaviManager.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZREmptyLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const char* const LeftDoorFrame = "transition_left.jpg";
const char* const RightDoorFrame = "transition_right.jpg";

// Both doors take the scale that makes the left picture as tall as the visible area.
float doorScale()
{
    // A picture 640 high in a visible area 960 high gives 1.5. A missing frame or a height of 0
    // gives 1, which avoids a division by zero.
    const eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(LeftDoorFrame);
    if (!frame || frame->getOriginalSize().height <= 0)
        return 1;
    return VisibleArea::getVisibleRect().size.height / frame->getOriginalSize().height;
}

} // namespace

ZRTransitionScene* ZRTransitionScene::create(float duration, eng::Scene* scene)
{
    auto* transition = new ZRTransitionScene();
    return eng::autoreleasedOrNull(transition, transition->initWithDuration(duration, scene));
}

eng::Sprite* ZRTransitionScene::createDoor(const char* frameName, const eng::Point& anchor,
                                          const eng::Point& position, int tag)
{
    eng::Sprite* door = eng::Sprite::createWithSpriteFrameName(frameName);
    if (!door) {
        eng::logError("door picture %s is missing; the scene change goes on without it", frameName);
        return nullptr;
    }
    door->setScale(doorScale());
    door->setAnchorPoint(anchor);
    door->setPosition(position);
    door->setTag(tag);
    return door;
}

bool ZRTransitionScene::initWithDuration(float duration, eng::Scene* scene)
{
    if (!TransitionScene::initWithDuration(duration, scene))
        return false;
    const eng::Point centre = VisibleArea::center();
    // The left door is anchored at its right edge and the right door at its left edge, so both
    // meet at the centre.
    if (eng::Sprite* left = createDoor(LeftDoorFrame, eng::Point(1, 0.5f), centre, LeftDoorTag))
        addChild(left);
    if (eng::Sprite* right = createDoor(RightDoorFrame, eng::Point(0, 0.5f), centre, RightDoorTag))
        addChild(right);
    if (ZREmptyLayer* blocker = ZREmptyLayer::create())
        addChild(blocker, 0, BlockingLayerTag);
    return true;
}

void ZRTransitionScene::onEnter()
{
    TransitionScene::onEnter();
    // The second delay equals the length of the door moves, so finishTransition comes after the
    // doors have reached the edges.
    runAction(eng::Sequence::create({
        eng::CallFunc::create(this, eng::selector(&ZRTransitionScene::hideOutShowIn)),
        eng::DelayTime::create(getDuration()),
        eng::CallFunc::create(this, eng::selector(&ZRTransitionScene::openDoors)),
        eng::DelayTime::create(DoorMoveSeconds),
        eng::CallFunc::create(this, eng::selector(&ZRTransitionScene::finishTransition)),
    }));
}

void ZRTransitionScene::openDoors()
{
    // The anchors are the doors' inner edges, so moving them to the outer borders takes the doors
    // wholly out of view.
    if (eng::Node* left = getChildByTag(LeftDoorTag))
        left->runAction(eng::MoveTo::create(DoorMoveSeconds, VisibleArea::left()));
    if (eng::Node* right = getChildByTag(RightDoorTag))
        right->runAction(eng::MoveTo::create(DoorMoveSeconds, VisibleArea::right()));
}

void ZRTransitionScene::finishTransition()
{
    finish();
    ZRActivityNaviManager::sharedNaviManager()->setOnTransition(false);
}
