#include "Building/ZRAttackMarkPulse.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionTargets.h"
#include "engine/actions/Interpolation.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorNode.h"
#include "engine/scene/Node.h"

ZRAttackMarkPulse::ZRAttackMarkPulse(float stageSeconds, const std::vector<Stage>& stages, eng::Object* callTarget,
                                     eng::NodeSelector call)
    : ActionInterval(totalSeconds(stageSeconds, stages.size())),
      stageSeconds_(stageSeconds),
      stages_(stages),
      callTarget_(callTarget),
      call_(call)
{
    double end = 0;
    for (std::size_t i = 0; i < stages_.size(); ++i) {
        end += stageSeconds_;
        stageEnds_.push_back(end);
    }
}

ZRAttackMarkPulse* ZRAttackMarkPulse::create(float stageSeconds, const std::vector<Stage>& stages,
                                             eng::Object* callTarget, eng::NodeSelector call)
{
    if (stages.empty() || !callTarget || !call) {
        eng::logError("ZRAttackMarkPulse: needs stages and a call");
        return nullptr;
    }
    auto* pulse = new ZRAttackMarkPulse(stageSeconds, stages, callTarget, call);
    pulse->autorelease();
    return pulse;
}

// The sequence's length: its steps' lengths added up in float, the call's being 0.
float ZRAttackMarkPulse::totalSeconds(float stageSeconds, std::size_t stageCount)
{
    float total = 0;
    for (std::size_t i = 0; i < stageCount; ++i)
        total += stageSeconds;
    return total;
}

void ZRAttackMarkPulse::startWithTarget(eng::Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// As the stage's scale and fade start: each takes the node's value then.
void ZRAttackMarkPulse::startStage()
{
    startScaleX_ = target_->getScaleX();
    startScaleY_ = target_->getScaleY();
    colorTarget_ = eng::colorNodeOf(target_, "ZRAttackMarkPulse");
    if (colorTarget_)
        startOpacity_ = colorTarget_->getOpacity();
    stageEnded_ = false;
}

// As the stage's spawn steps its scale and then its fade. Both last the whole stage, so they
// end together, at the end or at a step within the tolerance of it, and stay as they ended.
void ZRAttackMarkPulse::updateStage(float progress)
{
    if (stageEnded_)
        return;
    const Stage& stage = stages_[current_];
    const double length = stageSeconds_;
    const double time = static_cast<double>(progress) * length;
    float partProgress = 1;
    if (partRunsAt(progress, time, length, length))
        partProgress = static_cast<float>(std::max(0.0, time / length));
    else
        stageEnded_ = true;
    target_->setScaleX(std::lerp(startScaleX_, stage.scale, partProgress));
    target_->setScaleY(std::lerp(startScaleY_, stage.scale, partProgress));
    if (colorTarget_)
        colorTarget_->setOpacity(eng::lerpChannel(startOpacity_, stage.opacity, partProgress));
}

void ZRAttackMarkPulse::update(float progress)
{
    const double time = static_cast<double>(progress) * duration_;
    while (current_ < stages_.size()) {
        if (!currentStarted_) {
            startStage();
            currentStarted_ = true;
        }
        const double stageEnd = stageEnds_[current_];
        const double length = stageSeconds_;
        if (partRunsAt(progress, time, length, stageEnd)) {
            // An easing may swing back before the stage began; the stage then waits at its start.
            updateStage(static_cast<float>(std::max(0.0, (time - (stageEnd - length)) / length)));
            return;
        }
        updateStage(1);
        ++current_;
        currentStarted_ = false;
    }
    if (current_ == stages_.size()) {
        // Once only: the call may take the node off and stop this action.
        ++current_;
        (callTarget_.get()->*call_)(target_);
    }
}

ZRAttackMarkPulse* ZRAttackMarkPulse::clone() const
{
    return create(stageSeconds_, stages_, callTarget_.get(), call_);
}
