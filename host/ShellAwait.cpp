/*
 * Decides whether an until command is fulfilled or has run out. The caller asks holds() first and
 * hasExpired() only if that fails, passing the director's frame count to both. Classes are
 * compared by exact name, so an object of a derived class does not match its base's name.
 */
#include "ShellAwait.h"

#include <typeinfo>

#include "Activity/ZRBaseActivity.h"
#include "StepReporter.h"
#include "ZRApplication.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

ShellAwait::ShellAwait(const ShellScript::Command& command, unsigned long frame)
    : awaited_(command.awaited), className_(command.className), seconds_(command.seconds), startFrame_(frame),
      startTime_(std::chrono::steady_clock::now())
{
}

bool ShellAwait::holds(const StepReporter& steps, unsigned long frame)
{
    switch (awaited_) {
    case ShellScript::Awaited::Scene:
        return steps.sceneName() == className_;
    case ShellScript::Awaited::Activity: {
        const ZRBaseActivity* activity = ZRApplication::getCurrentActivity();
        return activity && nameOf(typeid(*activity)) == className_;
    }
    case ShellScript::Awaited::Node:
    case ShellScript::Awaited::Gone: {
        const bool shown = isNodeShown(frame);
        return awaited_ == ShellScript::Awaited::Node ? shown : !shown;
    }
    }
    return false;
}

bool ShellAwait::hasExpired(unsigned long frame) const
{
    // The slower clock decides. With a bound of 5 s, a fast clock at twenty times the pace has its
    // 5 game seconds after 0.25 s, and the wall clock still has to run the full 5.
    const double gameSeconds = (frame - startFrame_) * StepReporter::FrameSeconds;
    const std::chrono::duration<double> wallSeconds = std::chrono::steady_clock::now() - startTime_;
    return gameSeconds >= seconds_ && wallSeconds.count() >= seconds_;
}

std::string ShellAwait::describe() const
{
    switch (awaited_) {
    case ShellScript::Awaited::Scene:
        return "scene " + className_;
    case ShellScript::Awaited::Activity:
        return "activity " + className_;
    case ShellScript::Awaited::Node:
        return "node " + className_;
    case ShellScript::Awaited::Gone:
        return "gone " + className_;
    }
    return className_;
}

bool ShellAwait::isNodeShown(unsigned long frame)
{
    const eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // A walk at frame 100 answers through frame 105, and frame 106 walks again. The old scene
    // pointer is only compared, not followed, so it may outlive its scene.
    if (walked_ && scene == walkedScene_ && frame - walkedAt_ < NodeLookupFrames)
        return nodeShown_;
    nodeShown_ = scene && isOnStage(*scene);
    walkedScene_ = scene;
    walkedAt_ = frame;
    walked_ = true;
    return nodeShown_;
}

bool ShellAwait::isOnStage(const eng::Node& node)
{
    // An invisible node hides its whole subtree, whatever its children say.
    if (!node.isVisible())
        return false;
    if (nameOf(typeid(node)) == className_)
        return true;
    for (const eng::Node* child : node.getChildren()) {
        if (isOnStage(*child))
            return true;
    }
    return false;
}

const std::string& ShellAwait::nameOf(const std::type_info& type)
{
    const auto found = names_.find(type);
    if (found != names_.end())
        return found->second;
    // The reference stays good as names_ grows, since an unordered_map does not move its elements
    // when it rehashes.
    return names_.emplace(type, StepReporter::className(type)).first->second;
}
