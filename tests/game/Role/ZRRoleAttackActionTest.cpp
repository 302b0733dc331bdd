/*
 * Runs each attack twice side by side and requires both runs to agree after every update: once as
 * a Spawn of a delayed call and an Animate, once as a single ZRRoleAttackAction. Each run has its
 * own role to count shots and its own sprite to show frames, while one action manager steps both
 * by the same time. The spawn serves as the reference, and the table's shot count is checked at
 * the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Role/ZRRole.h"
#include "Role/ZRRoleAttackAction.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/RetainPtr.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/ActionFramesFixture.h"

namespace {

// Counts its shots; a shot may stop every action of the node it is shown on.
class FiringRole : public ZRRole {
public:
    void doAttackNow() override
    {
        ++shots;
        // The shot is fired from within the running action, so this removes that action while its
        // own update is still on the call stack.
        if (stopsOnShot)
            stopsOnShot->stopAllActions();
    }

    int shots = 0;
    // Points at the body sprite, because the actions run there and not on the role; null lets them
    // run on.
    eng::Node* stopsOnShot = nullptr;
};

struct AttackCase {
    const char* name;
    float delay;
    std::vector<float> frameUnits;  // none: no animation
    float secondsPerUnit;
    unsigned loops;
    bool restoresFrame;
    std::vector<float> frames;  // repeated until both are done
    int stopAfterFrames;        // -1: runs to its end
    bool shotStopsActions;
    int shots;  // at the end
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// bytes.
void PrintTo(const AttackCase& attack, std::ostream* out) { *out << attack.name; }

// Four units of 0.1 s last 0.4 s, so delays of 0.3, 0.7 and 0.4 s fall inside, after and at the
// end of the animation. Of the stopped cases, 5 frames of 1/60 s stay below the 0.3 s delay, while
// 25 reach about 0.4 s, past the shot but short of the animation's 0.6 s.
const AttackCase kAttackCases[] = {
    {"DelayWithinTheAnimation", 0.3f, {1, 1, 1, 1}, 0.1f, 1, false, {1.0f / 60}, -1, false, 1},
    {"DelayPastTheAnimation", 0.7f, {1, 1, 1, 1}, 0.1f, 1, false, {1.0f / 30}, -1, false, 1},
    {"DelayAtTheAnimationsEnd", 0.4f, {1, 1, 1, 1}, 0.1f, 1, false, {1.0f / 60}, -1, false, 1},
    {"NoDelay", 0.0f, {1, 2, 1}, 0.1f, 1, false, {1.0f / 60}, -1, false, 1},
    {"NoAnimation", 0.25f, {}, 0.0f, 1, false, {1.0f / 60}, -1, false, 1},
    {"UnevenFramesAndLoops", 0.35f, {1, 2, 1}, 0.15f, 2, false, {0.013f, 0.051f, 0.0f, 0.2f, 0.0167f}, -1, false, 1},
    {"FramesEndingWithinTheTolerance", 0.3f, {1, 1, 1, 1, 1}, 0.1f, 1, false, {0.1f}, -1, false, 1},
    {"OneFrameForAll", 0.3f, {1, 1}, 0.2f, 1, false, {0.75f}, -1, false, 1},
    {"StoppedBeforeItFires", 0.3f, {1, 1, 1}, 0.2f, 1, true, {1.0f / 60}, 5, false, 0},
    {"StoppedAfterItFired", 0.3f, {1, 1, 1}, 0.2f, 1, true, {1.0f / 60}, 25, false, 1},
    {"TheShotStopsTheUnitsActions", 0.3f, {1, 1, 1}, 0.2f, 1, true, {1.0f / 60}, -1, true, 1},
};

class ZRRoleAttackActionTest : public ActionFramesFixture, public ::testing::WithParamInterface<AttackCase> {
protected:
    static eng::Animation* animationOf(const AttackCase& attack)
    {
        if (attack.frameUnits.empty())
            return nullptr;
        eng::Animation* animation = eng::Animation::create();
        for (std::size_t index = 0; index < attack.frameUnits.size(); ++index)
            animation->addSpriteFrame(blankFrame("attack_" + std::to_string(index)), attack.frameUnits[index]);
        animation->setDelayPerUnit(attack.secondsPerUnit);
        animation->setLoops(attack.loops);
        animation->setRestoreOriginalFrame(attack.restoresFrame);
        return animation;
    }
};

TEST_P(ZRRoleAttackActionTest, AnimatesAndFiresExactlyAsTheSpawnOfADelayedCallAndAnAnimate)
{
    const AttackCase& attack = GetParam();
    eng::Animation* animation = animationOf(attack);
    eng::SpriteFrame* standing = blankFrame("stand");
    eng::RetainPtr<FiringRole> bySpawn(new FiringRole());
    eng::RetainPtr<FiringRole> byAction(new FiringRole());
    // The role is born with one reference and the pointer adds another; dropping the first leaves
    // the pointer as sole owner.
    bySpawn->release();
    byAction->release();
    eng::RetainPtr<eng::Sprite> spawnBody(eng::Sprite::create());
    eng::RetainPtr<eng::Sprite> actionBody(eng::Sprite::create());
    for (eng::Sprite* body : {spawnBody.get(), actionBody.get()})
        body->setDisplayFrame(standing);
    if (attack.shotStopsActions) {
        bySpawn->stopsOnShot = spawnBody.get();
        byAction->stopsOnShot = actionBody.get();
    }

    // The delayed call and the animation run at once, so the spawn lasts as long as the longer of
    // them. Without an animation the call is its only branch.
    std::vector<eng::FiniteTimeAction*> together = {eng::Sequence::create(
        {eng::DelayTime::create(attack.delay), eng::CallFunc::create(bySpawn.get(), eng::selector(&ZRRole::doAttackNow))})};
    if (animation)
        together.push_back(eng::Animate::create(animation));
    manager().addAction(eng::Spawn::create(together), spawnBody.get(), false);
    manager().addAction(ZRRoleAttackAction::create(byAction.get(), attack.delay, animation), actionBody.get(), false);

    int frame = 0;
    // The limit of 1000 ends the loop should an action never finish.
    for (; frame < 1000 && manager().numberOfRunningActionsInTarget(spawnBody.get()) > 0; ++frame) {
        // A value of -1 never equals a frame, so those cases run to their end.
        if (frame == attack.stopAfterFrames) {
            manager().removeAllActionsFromTarget(spawnBody.get());
            manager().removeAllActionsFromTarget(actionBody.get());
            break;
        }
        // The steps repeat in turn: with five of them, frame 7 takes entry 2, which is 0.0 in the
        // uneven case, an update in which no time passes.
        manager().update(attack.frames[static_cast<std::size_t>(frame) % attack.frames.size()]);
        ASSERT_EQ(actionBody->displayFrame(), spawnBody->displayFrame()) << "frame " << frame;
        ASSERT_EQ(byAction->shots, bySpawn->shots) << "frame " << frame;
        ASSERT_EQ(manager().numberOfRunningActionsInTarget(actionBody.get()),
                  manager().numberOfRunningActionsInTarget(spawnBody.get()))
            << "frame " << frame;
    }
    // Compared again because a forced stop leaves the loop before its checks, and a restored frame
    // would show only now.
    EXPECT_EQ(actionBody->displayFrame(), spawnBody->displayFrame());
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(actionBody.get()), 0u);
    EXPECT_EQ(byAction->shots, bySpawn->shots);
    // Equal counts would also hold if neither role had fired, hence the fixed number.
    EXPECT_EQ(byAction->shots, attack.shots);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Attacks, ZRRoleAttackActionTest, ::testing::ValuesIn(kAttackCases),
                         [](const ::testing::TestParamInfo<AttackCase>& info) { return std::string(info.param.name); });

} // namespace
