/*
 * Plays timed sprite frames on a sprite by hand and compares the name of the frame on show after
 * each move in time. Most tests build an Animation from frames of one sheet, wrap it in an
 * Animate, start that on a sprite showing plain.png and then call step() with seconds or update()
 * with a fraction of the whole. Others put the Animate inside a RepeatForever, load animations
 * through the cache, or read the camera an orbit action gives a node. The frame, animation and
 * camera stores are singletons, so the fixture fills or empties them around each test. An action
 * has to be started on its target before it is stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/OrbitCamera.h"
#include "engine/actions/Repeat.h"
#include "engine/render/NodeCameras.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/DisplayFixture.h"

namespace {

// Adds the sprite sheet to the display set-up and supplies the helpers the tests share. The log_
// that some tests count messages in comes from the base class.
class AnimationTest : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist");
        // Cleared last, so that messages from the set-up and from loading the sheet do not count
        // in the tests that expect an exact number of errors.
        log_.clear();
    }

    void TearDown() override
    {
        // These singletons outlive a test. Left filled, the cache would break the test that
        // expects animationCount() to be 0, and cameras of gone nodes would stay registered. Both
        // are emptied before the base class takes the display down.
        eng::AnimationCache::resetInstance();
        eng::NodeCameras::getInstance().clear();
        DisplayFixture::TearDown();
    }

    // The frame comes from the shared cache, so the same name gives the same object, and tests may
    // compare pointers as well as names.
    static eng::SpriteFrame* frame(const char* name)
    {
        return eng::SpriteFrameCache::getInstance().spriteFrameByName(name);
    }

    // Three frames of 1, 2 and 1 units of 0.25 s: they start at 0, 0.25 and 0.75 s of 1 s.
    static eng::Animation* unevenThreeFrames()
    {
        eng::Animation* animation = eng::Animation::create();
        animation->addSpriteFrame(frame("run_1.png"), 1);
        animation->addSpriteFrame(frame("run_2.png"), 2);
        animation->addSpriteFrame(frame("run_3.png"), 1);
        // Delays are kept in units and this factor turns them into seconds: (1 + 2 + 1) x 0.25 = 1
        // s. With a length of 1 s, seconds and fractions of the animation are the same numbers,
        // which the tables below rely on.
        animation->setDelayPerUnit(0.25f);
        return animation;
    }

    // Gives an empty string when the sprite shows no frame, so that a comparison fails with a
    // message instead of reading through a null pointer.
    static std::string shownFrame(const eng::Sprite& sprite)
    {
        return sprite.displayFrame() ? sprite.displayFrame()->getName() : std::string();
    }
};

TEST_F(AnimationTest, FramesChangeAtTheirStartTimesAndTheLastOneStays)
{
    eng::Animation* animation = unevenThreeFrames();
    EXPECT_FLOAT_EQ(animation->getDuration(), 1.0f);

    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("plain.png");
    eng::Animate* animate = eng::Animate::create(animation);
    animate->startWithTarget(sprite);
    // Frame starts: run_1 at 0, run_2 at 0.25 s, run_3 at 0.75 s.
    struct Step {
        float dt;
        const char* shown;
    };
    // The steps add up to 0, 0.2, 0.3, 0.7, 0.8 and 1.3 s, so each frame is seen twice, and the
    // last step overshoots the end by 0.3 s without changing the picture.
    const Step steps[] = {{0, "run_1.png"}, {0.2f, "run_1.png"}, {0.1f, "run_2.png"}, {0.4f, "run_2.png"},
                          {0.1f, "run_3.png"}, {0.5f, "run_3.png"}};
    for (const Step& step : steps) {
        animate->step(step.dt);
        EXPECT_EQ(shownFrame(*sprite), step.shown) << "after a step of " << step.dt;
    }
    EXPECT_TRUE(animate->isDone());
    // Nothing asked this animation to restore the original, so stopping leaves run_3.png on the
    // sprite and does not bring plain.png back.
    animate->stop();
    EXPECT_EQ(shownFrame(*sprite), "run_3.png");
}

TEST_F(AnimationTest, AFrameShowsFromItsExactStartOnAndQuietStepsLeaveTheSpriteAlone)
{
    eng::Animation* animation = unevenThreeFrames();
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("plain.png");
    eng::Animate* animate = eng::Animate::create(animation);
    animate->startWithTarget(sprite);
    // Frame starts: run_1 at 0, run_2 at 0.25, run_3 at 0.75. "plain.png" in a row puts
    // that frame on the sprite before the update, which only a due frame replaces.
    struct Case {
        float progress;
        bool showPlainFirst;
        const char* shown;
    };
    // The rows run on one animate, so each depends on those before it. nextafter gives the largest
    // float below a start, which must still count as too early: just under 0.75 the sprite keeps
    // the plain.png of the row above, because run_2 was already shown at 0.25 and is not set
    // again. At 0.75 itself run_3 is due and replaces it.
    const Case cases[] = {
        {0, false, "run_1.png"},
        {std::nextafter(0.25f, 0.0f), false, "run_1.png"},
        {0.25f, false, "run_2.png"},
        {0.5f, true, "plain.png"},
        {std::nextafter(0.75f, 0.0f), false, "plain.png"},
        {0.75f, false, "run_3.png"},
        {0.9f, true, "plain.png"},
        {1, false, "run_3.png"},
        {0.5f, true, "plain.png"},  // past the end nothing is due any more
    };
    for (const Case& c : cases) {
        if (c.showPlainFirst)
            sprite->setDisplayFrame(frame("plain.png"));
        animate->update(c.progress);
        EXPECT_EQ(shownFrame(*sprite), c.shown) << "at progress " << c.progress;
    }
}

TEST_F(AnimationTest, RepeatedForeverEveryPassStartsOnTheFirstFrame)
{
    eng::Animation* animation =
        eng::Animation::createWithSpriteFrames({frame("run_1.png"), frame("run_2.png")}, 0.5f);
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("plain.png");
    eng::RepeatForever* forever = eng::RepeatForever::create(eng::Animate::create(animation));
    forever->startWithTarget(sprite);
    // One entry for every 0.25 s of a 1 s pass. The fifth and ninth fall exactly on the pass ends
    // at 1 and 2 s, where the first frame of the next pass has to show and not the last frame of
    // the old one.
    const char* expected[] = {"run_1.png", "run_1.png", "run_2.png", "run_2.png", "run_1.png", "run_1.png",
                              "run_2.png", "run_2.png", "run_1.png"};
    // The loop compares before it steps, so this step of no length is needed to put the first
    // frame on the sprite.
    forever->step(0);
    for (const char* shown : expected) {
        EXPECT_EQ(shownFrame(*sprite), shown);
        forever->step(0.25f);
    }
}

TEST_F(AnimationTest, RepeatedForeverQuietStepsLeaveTheSpriteAloneAcrossPasses)
{
    eng::Animation* animation = unevenThreeFrames();
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("plain.png");
    eng::RepeatForever* forever = eng::RepeatForever::create(eng::Animate::create(animation));
    forever->startWithTarget(sprite);
    // A pass lasts 1 s; frames start at 0, 0.25 and 0.75 s into it. "plain.png" in a row is put
    // on the sprite before the step: only a step at or past a frame's start replaces it.
    struct Step {
        float dt;
        bool showPlainFirst;
        const char* shown;
        // Serves the failure message alone; no check compares it.
        float timeInPass;  // after the step
    };
    // Every step is a multiple of 1/8 s, which floats add without rounding, so the times meet the
    // frame starts exactly. The long step goes from 0.125 to 1.25 s, which is 0.25 s into the next
    // pass: it crosses a pass end and must land on run_2, not stop at run_1.
    const Step steps[] = {
        {0, false, "run_1.png", 0},
        {0.125f, true, "plain.png", 0.125f},
        {0.125f, false, "run_2.png", 0.25f},  // exactly at the start
        {0.25f, true, "plain.png", 0.5f},
        {0.25f, true, "run_3.png", 0.75f},
        {0.125f, true, "plain.png", 0.875f},
        {0.125f, true, "run_1.png", 0},  // the pass ends and the next shows its first frame
        {0.125f, true, "plain.png", 0.125f},
        {1.125f, true, "run_2.png", 0.25f},  // over a pass end and on to the next frame
        {0.375f, true, "plain.png", 0.625f},
    };
    for (const Step& step : steps) {
        if (step.showPlainFirst)
            sprite->setDisplayFrame(frame("plain.png"));
        forever->step(step.dt);
        EXPECT_EQ(shownFrame(*sprite), step.shown) << step.timeInPass << " s into a pass";
    }
}

TEST_F(AnimationTest, FrameStartsFollowTheFramesAsTheyAreAdded)
{
    struct Case {
        std::vector<float> delayUnits;
        std::vector<float> starts;
    };
    // Starts are fractions of the total delay: for units 1, 2, 1 the sums before each frame are 0,
    // 1 and 3 of 4, giving 0, 0.25 and 0.75. A frame of zero units shares its start with the next
    // one. When all units are zero there is no total to divide by, and the starts must come out as
    // 0 rather than NaN.
    const Case cases[] = {
        {{1}, {0}},
        {{1, 2, 1}, {0, 0.25f, 0.75f}},
        {{0, 1}, {0, 0}},
        {{0, 0, 0}, {0, 0, 0}},  // no delay at all: every frame starts at once
    };
    for (const Case& c : cases) {
        eng::Animation* animation = eng::Animation::create();
        for (const float units : c.delayUnits)
            animation->addSpriteFrame(frame("run_1.png"), units);
        EXPECT_EQ(animation->getFrameStarts(), c.starts) << c.delayUnits.size() << " frames";
    }

    // An animate made before a frame was added plays the frames the animation has.
    eng::Animation* animation = eng::Animation::create();
    animation->addSpriteFrame(frame("run_1.png"), 1);
    animation->setDelayPerUnit(0.5f);
    // Made while the animation has one frame of 0.5 s; the second frame joins only afterwards.
    eng::Animate* animate = eng::Animate::create(animation);
    animation->addSpriteFrame(frame("run_2.png"), 1);
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("plain.png");
    animate->startWithTarget(sprite);
    // The animate keeps the 0.5 s length it was made with, while the frame starts are those of the
    // two frames it has now, 0 and 0.5. So 0.3 s is a progress of 0.6, past the second start. Over
    // a length of 1 s it would be 0.3 and still show run_1.png.
    animate->step(0.3f);
    EXPECT_EQ(shownFrame(*sprite), "run_2.png");
}

TEST_F(AnimationTest, LoopsReplayTheFramesAndMayRestoreTheOriginal)
{
    eng::Animation* animation =
        eng::Animation::createWithSpriteFrames({frame("run_1.png"), frame("run_2.png")}, 0.5f, 2);
    animation->setRestoreOriginalFrame(true);
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("plain.png");
    eng::Animate* animate = eng::Animate::create(animation);
    // Two loops of two frames of 0.5 s each make 2 s; the duration counts the loops.
    EXPECT_FLOAT_EQ(animate->getDuration(), 2.0f);
    animate->startWithTarget(sprite);
    const char* expected[] = {"run_1.png", "run_2.png", "run_1.png", "run_2.png"};
    animate->step(0);
    for (const char* shown : expected) {
        EXPECT_EQ(shownFrame(*sprite), shown);
        // The checks fall at 0, 0.5, 1 and 1.5 s, and the step after the last of them reaches 2 s,
        // which is what makes isDone() true below.
        animate->step(0.5f);
    }
    EXPECT_TRUE(animate->isDone());
    animate->stop();
    EXPECT_EQ(shownFrame(*sprite), "plain.png");
}

TEST_F(AnimationTest, OnlyARestoringAnimateHoldsTheFrameItReplacedUntilItStops)
{
    eng::SpriteFrame* original = frame("plain.png");
    for (const bool restores : {false, true}) {
        eng::Animation* animation = eng::Animation::createWithSpriteFrames({frame("run_1.png")}, 0.5f);
        animation->setRestoreOriginalFrame(restores);
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(original);
        eng::Animate* animate = eng::Animate::create(animation);
        // Once the sprite shows another frame, only a restoring animate holds this one in its
        // stead, and after the stop the sprite holds it again.
        const unsigned expected = restores ? original->referenceCount() : original->referenceCount() - 1;
        animate->startWithTarget(sprite);
        // A step over the whole length replaces the frame and finishes the animate. Being finished
        // is not enough to let go of the original: that takes the stop.
        animate->step(0.5f);
        EXPECT_EQ(original->referenceCount(), expected) << "restores " << restores;
        animate->stop();
        EXPECT_EQ(shownFrame(*sprite), restores ? "plain.png" : "run_1.png");
        EXPECT_EQ(original->referenceCount(), expected) << "restores " << restores;
    }
}

TEST_F(AnimationTest, AnimateOnSomethingElseThanASpriteDoesNothing)
{
    eng::Animation* animation = eng::Animation::createWithSpriteFrames({frame("run_1.png")}, 0.1f);
    eng::Node* node = eng::Node::create();
    eng::Animate* animate = eng::Animate::create(animation);
    animate->startWithTarget(node);
    animate->step(1);
    // Start and step together log a single error, so the complaint about the target is not
    // repeated. The count is checked before the null animation is tried, whatever that may log.
    EXPECT_EQ(log_.errors().size(), 1u);
    EXPECT_EQ(eng::Animate::create(nullptr), nullptr);
}

TEST_F(AnimationTest, CacheReadsTheAnimationDictionaryLayout)
{
    eng::AnimationCache& cache = eng::AnimationCache::getInstance();
    // The result is the number of animations added, not of entries read: the entries refused
    // further down are left out of it.
    EXPECT_EQ(cache.addAnimationsWithFile("animations.plist"), 2u);

    eng::Animation* run = cache.animationByName("run_left");
    // Ends the test here when the look-up fails, since the lines below read through the pointer.
    // The frame count is asserted for the same reason, before frames 1 and 2 are indexed.
    ASSERT_NE(run, nullptr);
    // The unknown frame is skipped; a frame without delay units counts one unit.
    ASSERT_EQ(run->getFrames().size(), 3u);
    EXPECT_EQ(run->getFrames()[1].spriteFrame.get(), frame("run_2.png"));
    EXPECT_FLOAT_EQ(run->getFrames()[1].delayUnits, 2);
    EXPECT_FLOAT_EQ(run->getFrames()[2].delayUnits, 1);
    EXPECT_FLOAT_EQ(run->getDelayPerUnit(), 0.4f);
    EXPECT_EQ(run->getLoops(), 1u);
    EXPECT_FALSE(run->getRestoreOriginalFrame());

    eng::Animation* stand = cache.animationByName("stand");
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->getLoops(), 3u);
    EXPECT_TRUE(stand->getRestoreOriginalFrame());

    // Animations left without frames, without a frame list or not a dictionary are not added.
    EXPECT_EQ(cache.animationByName("nothing_known"), nullptr);
    EXPECT_EQ(cache.animationByName("no_frames"), nullptr);
    EXPECT_EQ(cache.animationByName("not_a_dictionary"), nullptr);
    // Totals over the load and all look-ups above, so a changed entry in animations.plist can
    // shift them.
    EXPECT_EQ(log_.errors().size(), 3u);
    EXPECT_EQ(log_.warnings().size(), 2u);
}

TEST_F(AnimationTest, CacheRefusesOtherLayoutsAndUnreadableFiles)
{
    eng::AnimationCache& cache = eng::AnimationCache::getInstance();
    // A file in another layout and a file that is not there end alike: nothing is added, the
    // result is 0 and errors are logged.
    EXPECT_EQ(cache.addAnimationsWithFile("old-animations.plist"), 0u);
    EXPECT_EQ(cache.addAnimationsWithFile("missing.plist"), 0u);
    EXPECT_EQ(cache.animationCount(), 0u);
    EXPECT_GE(log_.errors().size(), 2u);

    eng::Animation* made = eng::Animation::create();
    cache.addAnimation(made, "sunWellFlashAnimation");
    EXPECT_EQ(cache.animationByName("sunWellFlashAnimation"), made);
    cache.removeAnimationByName("sunWellFlashAnimation");
    EXPECT_EQ(cache.animationByName("sunWellFlashAnimation"), nullptr);
}

TEST_F(AnimationTest, CacheCountsEveryChangeAndNoLookUp)
{
    eng::AnimationCache& cache = eng::AnimationCache::getInstance();
    // Starts from the current count and not from 0, because the count belongs to the class and
    // earlier tests may have moved it.
    std::uint64_t seen = eng::AnimationCache::changeCount();
    // Tells whether the count moved since the last call and takes the new value as the next mark.
    // Checks look at difference alone, so it does not matter how far one change moves the count.
    const auto changed = [&seen] {
        const std::uint64_t now = eng::AnimationCache::changeCount();
        const bool moved = now != seen;
        seen = now;
        return moved;
    };
    cache.addAnimation(eng::Animation::create(), "flash");
    EXPECT_TRUE(changed());
    cache.addAnimation(eng::Animation::create(), "flash");  // replaced
    EXPECT_TRUE(changed());
    EXPECT_NE(cache.animationByName("flash"), nullptr);
    EXPECT_EQ(cache.animationByName("glow"), nullptr);
    // Covers both look-ups above, the one that finds its animation and the one that does not.
    EXPECT_FALSE(changed());
    cache.removeAnimationByName("flash");
    EXPECT_TRUE(changed());
    EXPECT_EQ(cache.addAnimationsWithFile("animations.plist"), 2u);
    EXPECT_TRUE(changed());
    // Dropping the whole cache counts as a change too, so whoever compares counts notices that the
    // animations are gone.
    eng::AnimationCache::resetInstance();
    EXPECT_TRUE(changed());
}

TEST_F(AnimationTest, OrbitCameraTurnsTheEyeAboutTheNode)
{
    struct Case {
        const char* label;
        float radius, deltaRadius, angleZ, deltaAngleZ;
        float progress;
        float eye[3];
        bool degenerate;
    };
    // The distance is radius + deltaRadius x progress and the eye sits at (distance x sin, 0,
    // distance x cos) of the angle. Edge on, that is 1 at 90 degrees: (1, 0, 0). The back face
    // ends at distance -1 and 180 degrees, where cos is -1, so the two signs cancel and the eye is
    // at (0, 0, 1).
    const Case cases[] = {
        {"front face, start", 1, 0, 0, 180, 0, {0, 0, 1}, false},
        {"front face, edge on", 1, 0, 0, 180, 0.5f, {1, 0, 0}, false},
        {"front face, turned", 1, 0, 0, 180, 1, {0, 0, -1}, false},
        // The back face starts with its eye on the node (unseen) and ends facing the viewer.
        {"back face, start", 0, -1, 0, 180, 0, {0, 0, 0}, true},
        {"back face, end", 0, -1, 0, 180, 1, {0, 0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new node for each row, so that no camera of an earlier row can be found in its place.
        eng::Node* face = eng::Node::create();
        eng::OrbitCamera* orbit = eng::OrbitCamera::create(0.6f, c.radius, c.deltaRadius, c.angleZ, c.deltaAngleZ, 0, 0);
        orbit->startWithTarget(face);
        orbit->step(0.6f * c.progress);
        const eng::NodeCamera* camera = eng::NodeCameras::getInstance().find(*face);
        ASSERT_NE(camera, nullptr);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(camera->eye[axis], c.eye[axis], 1e-5f) << "axis " << axis;
        EXPECT_EQ(camera->isDegenerate(), c.degenerate);
        // Holds for this table because each row starts at 0 degrees and turns by 180.
        EXPECT_NEAR(camera->zenithDegrees, 180 * c.progress, 1e-4f);
    }
    // A node that no orbit has touched has no camera; looking for one does not create it.
    EXPECT_EQ(eng::NodeCameras::getInstance().find(*eng::Node::create()), nullptr);
}

} // namespace
