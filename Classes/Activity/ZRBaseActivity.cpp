#include "Activity/ZRBaseActivity.h"

#include "Activity/ZRActivityNaviManager.h"
#include "Scene/ZRTransitionScene.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZREmptyLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "engine/sprites/Sprite.h"

namespace {

// Takes the doors and the blocking layer of a door change off the scene; with the nodes go
// their actions, so an unfinished change never calls back.
void removeDoors(eng::Scene* scene)
{
    for (int tag : {ZRTransitionScene::LeftDoorTag, ZRTransitionScene::RightDoorTag,
                    ZRTransitionScene::BlockingLayerTag}) {
        while (scene->getChildByTag(tag))
            scene->removeChildByTag(tag);
    }
}

// The scene the doors close over: during a transition, the one coming in, which stays.
eng::Scene* sceneUnderDoors(eng::Scene* running)
{
    const auto* transition = dynamic_cast<eng::TransitionScene*>(running);
    return transition && transition->getInScene() ? transition->getInScene() : running;
}

} // namespace

void ZRBaseActivity::startActivity()
{
    eng::Director* director = eng::Director::getInstance();
    // The door transition clears the hub's transition flag when it shows the new scene; where
    // no doors run, clear it here, or home, visit and raid navigation would stay blocked.
    if (!scene_) {
        eng::logError("ZRBaseActivity: the activity has no scene to show");
        ZRActivityNaviManager::sharedNaviManager()->setOnTransition(false);
        return;
    }
    if (!director->getRunningScene()) {
        director->runWithScene(scene_.get());
        ZRActivityNaviManager::sharedNaviManager()->setOnTransition(false);
        return;
    }
    eng::Scene* running = sceneUnderDoors(director->getRunningScene());
    // A start before the doors of the activity that was left have closed takes their place:
    // that activity's scene must never come in over this one.
    removeDoors(running);
    incomingScene_ = scene_;

    eng::Sprite* left = ZRTransitionScene::createDoor("transition_left.jpg", eng::Point(1, 0.5f), VisibleArea::left(),
                                                      ZRTransitionScene::LeftDoorTag);
    eng::Sprite* right = ZRTransitionScene::createDoor("transition_right.jpg", eng::Point(0, 0.5f),
                                                       VisibleArea::right(), ZRTransitionScene::RightDoorTag);
    ZREmptyLayer* blocker = ZREmptyLayer::create();
    if (left)
        running->addChild(left);
    if (right)
        running->addChild(right);
    if (blocker)
        running->addChild(blocker, 0, ZRTransitionScene::BlockingLayerTag);

    const eng::Point centre = VisibleArea::center();
    if (right)
        right->runAction(eng::MoveTo::create(DoorCloseSeconds, centre));
    // Without a left door the blocking layer keeps the time, so the change still happens.
    eng::Node* timekeeper = left ? static_cast<eng::Node*>(left) : blocker;
    if (!timekeeper) {
        replaceScene(incomingScene_.get());
        return;
    }
    eng::FiniteTimeAction* close = left ? static_cast<eng::FiniteTimeAction*>(eng::MoveTo::create(DoorCloseSeconds, centre))
                                        : eng::DelayTime::create(DoorCloseSeconds);
    timekeeper->runAction(eng::Sequence::create({
        close,
        eng::DelayTime::create(DoorPauseSeconds),
        eng::CallFunc::create(this, eng::selector(&ZRBaseActivity::onDoorsClosed)),
    }));
}

void ZRBaseActivity::clearUpActivity()
{
}

void ZRBaseActivity::replaceScene(eng::Scene* scene)
{
    eng::Director* director = eng::Director::getInstance();
    if (eng::Scene* running = director->getRunningScene())
        removeDoors(sceneUnderDoors(running));
    if (ZRTransitionScene* transition = ZRTransitionScene::create(TransitionSeconds, scene))
        director->replaceScene(transition);
    else
        eng::logError("ZRBaseActivity: no transition to the new scene; the running scene stays");
    incomingScene_.reset();
}

void ZRBaseActivity::onDoorsClosed()
{
    replaceScene(incomingScene_.get());
}
