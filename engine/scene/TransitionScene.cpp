#include "engine/scene/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace eng {

bool TransitionScene::initWithDuration(float duration, Scene* incoming)
{
    if (!Scene::init())
        return false;
    Scene* running = Director::getInstance()->getRunningScene();
    if (!incoming) {
        logError("TransitionScene: no incoming scene");
        return false;
    }
    if (incoming == running) {
        logError("TransitionScene: the incoming scene is already running");
        return false;
    }
    duration_ = duration > 0 ? duration : 0;
    incoming_.reset(incoming);
    outgoing_.reset(running);
    return true;
}

void TransitionScene::onEnter()
{
    if (outgoing_)
        outgoing_->onExitTransitionDidStart();
    if (incoming_) {
        incoming_->setVisible(false);
        incoming_->onEnter();
    }
    Scene::onEnter();
}

void TransitionScene::onExit()
{
    Scene::onExit();
    if (outgoing_) {
        outgoing_->onExit();
        // The outgoing scene may come back after a pop; it was only hidden for the change.
        outgoing_->setVisible(true);
    }
    if (!incoming_)
        return;
    if (finished_)
        incoming_->onEnterTransitionDidFinish();
    else
        incoming_->onExit();
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    Director* director = Director::getInstance();
    if (outgoing_ && !director->isSceneInStack(outgoing_.get()))
        outgoing_->cleanup();
    if (incoming_ && !finished_ && !director->isSceneInStack(incoming_.get()))
        incoming_->cleanup();
}

void TransitionScene::draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld)
{
    if (outgoing_)
        outgoing_->visit(visitor, nodeToWorld);
    if (incoming_)
        incoming_->visit(visitor, nodeToWorld);
}

void TransitionScene::hideOutShowIn()
{
    if (incoming_)
        incoming_->setVisible(true);
    if (outgoing_)
        outgoing_->setVisible(false);
}

void TransitionScene::finish()
{
    if (finished_ || !incoming_)
        return;
    // Another scene replaced this change while it ran (it may still tick as the outgoing side
    // of the next change): bringing its scene in now would undo the later change.
    if (!Director::getInstance()->isSceneInStack(this))
        return;
    finished_ = true;
    hideOutShowIn();
    Director::getInstance()->replaceScene(incoming_.get());
}

} // namespace eng
