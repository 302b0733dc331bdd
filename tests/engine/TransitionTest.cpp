/*
 * Steps the Director frame by frame and checks how a TransitionScene hands the stage from one
 * scene to another. LoggedScene writes its stage hooks into a log shared by the test, and the
 * tests compare that log with the expected order of enter, exit and cleanup. runWithScene brings
 * its scene on stage at once, while the other changes are followed by a step before their result
 * is checked. During a transition both scenes are on stage and visibility decides which one shows,
 * so being entered and being visible are separate things here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionScene.h"
#include "engine/touch/Touch.h"
#include "tests/support/TouchProbe.h"

namespace {

using eng::Director;
using eng::Point;

constexpr float Frame = 1.0f / 60;

// A scene that logs its stage hooks as "<name> <hook>".
class LoggedScene : public eng::Scene {
public:
    static LoggedScene* make(const std::string& name, std::vector<std::string>* log)
    {
        auto* scene = new LoggedScene(name, log);
        scene->init();
        // Nobody owns the scene yet: the pool's reference keeps it until the director or a
        // transition takes it, so the pool must not be drained in between.
        scene->autorelease();
        return scene;
    }
    void onEnter() override
    {
        Scene::onEnter();
        // In all five hooks the line is added after the base call, so it stands behind whatever
        // the base class logs through other scenes. The word "hidden" tells that the scene was
        // already invisible when it entered.
        log_->push_back(name_ + (isVisible() ? " enter" : " enter hidden"));
    }
    void onEnterTransitionDidFinish() override
    {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(name_ + " entered");
    }
    void onExitTransitionDidStart() override
    {
        Scene::onExitTransitionDidStart();
        log_->push_back(name_ + " exiting");
    }
    void onExit() override
    {
        Scene::onExit();
        log_->push_back(name_ + " exit");
    }
    void cleanup() override
    {
        Scene::cleanup();
        log_->push_back(name_ + " cleanup");
    }

private:
    LoggedScene(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}

    std::string name_;
    std::vector<std::string>* log_;
};

// A transition the way the game builds one: swap the scenes behind its own overlay, wait the
// duration, finish.
class Curtain : public eng::TransitionScene {
public:
    static Curtain* make(float duration, eng::Scene* incoming)
    {
        auto* transition = new Curtain();
        // When initWithDuration refuses, make gives null, and the tests have to check for that
        // before using the result.
        return eng::autoreleasedOrNull(transition, transition->initWithDuration(duration, incoming));
    }
    void onEnter() override
    {
        TransitionScene::onEnter();
        runAction(eng::Sequence::create({
            eng::CallFunc::create(this, eng::selector(&Curtain::hideOutShowIn)),
            eng::DelayTime::create(getDuration()),
            eng::CallFunc::create(this, eng::selector(&Curtain::finish)),
        }));
    }
    void finish() override
    {
        // Logged before the base call, so the line comes ahead of anything that finishing sets
        // off.
        if (log)
            log->push_back("finish");
        TransitionScene::finish();
    }

    // Not owned, and null unless a test sets it, so "finish" turns up only in logs that ask for
    // it.
    std::vector<std::string>* log = nullptr;
};

// Collects the tags of the nodes handed to it in drawing order, where a later entry lies on top of
// an earlier one. It must be cleared between two visits.
class DrawnTags : public eng::NodeVisitor {
public:
    void drawNode(const eng::Node& node, const eng::AffineTransform&) override { tags.push_back(node.getTag()); }
    std::vector<int> tags;
};

class TransitionTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The director goes first so that it drops its scenes, then the pool frees what it alone
        // still held. Both must happen here, while `log` exists, because scenes write to it
        // through a plain pointer.
        Director::resetInstance();
        eng::AutoreleasePool::current().drain();
    }
    Director& director() { return *Director::getInstance(); }
    LoggedScene* scene(const std::string& name) { return LoggedScene::make(name, &log); }
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            director().stepFrame(Frame);
    }
    std::vector<std::string> takeLog()
    {
        std::vector<std::string> taken;
        // Swapping empties the log in the same move, so the next comparison sees only what came
        // later.
        taken.swap(log);
        return taken;
    }

    std::vector<std::string> log;
};

TEST_F(TransitionTest, HooksRunInHandOverOrderAndTheIncomingSceneEntersOnce)
{
    LoggedScene* a = scene("A");
    director().runWithScene(a);
    // Throws away the lines of A entering, which are not part of the hand-over.
    takeLog();
    LoggedScene* b = scene("B");
    Curtain* curtain = Curtain::make(0.1f, b);
    ASSERT_NE(curtain, nullptr);
    director().replaceScene(curtain);

    step();
    EXPECT_EQ(director().getRunningScene(), curtain);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A exiting", "B enter hidden"}));
    EXPECT_TRUE(b->isVisible());   // the swap step ran in the same frame
    EXPECT_FALSE(a->isVisible());

    curtain->log = &log;
    int frames = 0;
    // Waits for the first line, which is "finish" now that the log is attached. The limit ends the
    // loop if it never comes.
    while (log.empty() && frames < 30) {
        step();
        ++frames;
    }
    // 0.1 s at 60 frames a second is six frames; asking for five leaves room for rounding.
    EXPECT_GE(frames, 5);  // about 0.1 s of frames
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"finish"}));
    // Finishing only requests the change. The curtain stays the running scene until the next step
    // brings B forward.
    EXPECT_EQ(director().getRunningScene(), curtain);
    step();
    EXPECT_EQ(director().getRunningScene(), b);
    // There is no second "B enter": B entered behind the curtain and now only learns that the
    // transition is over. A is cleaned up last, because a replaced scene does not return.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A exit", "B entered", "A cleanup"}));

    step(10);
    // Ten more frames must not repeat any hook.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(b->isRunning());
}

TEST_F(TransitionTest, AScenePushedOverByATransitionStaysForThePop)
{
    LoggedScene* a = scene("A");
    director().runWithScene(a);
    director().pushScene(Curtain::make(0, scene("B")));
    step(3);
    // A and B: the transition has given its place on the stack to B and does not stay as a third
    // entry.
    EXPECT_EQ(director().getSceneStackSize(), 2u);
    const std::vector<std::string> handOver = {"A enter", "A entered", "A exiting", "B enter hidden",
                                               "A exit", "B entered"};
    // Unlike after a replace there is no "A cleanup", since A is still on the stack and will enter
    // again.
    EXPECT_EQ(takeLog(), handOver);
    // The swap had hidden A. It must be visible again by now, because the pop brings it back
    // without a transition that could show it.
    EXPECT_TRUE(a->isVisible());

    director().popScene();
    step();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"B exit", "B cleanup", "A enter", "A entered"}));
}

TEST_F(TransitionTest, ReplacingAnUnfinishedTransitionTakesBothScenesOffStage)
{
    director().runWithScene(scene("A"));
    // Five seconds against a single step, so the curtain is still in the middle of its wait when C
    // replaces it.
    director().replaceScene(Curtain::make(5, scene("B")));
    step();
    takeLog();
    director().replaceScene(scene("C"));
    step();
    const std::vector<std::string> expected = {"A exit", "B exit", "A cleanup", "B cleanup", "C enter",
                                               "C entered"};
    // Both scenes were on stage, so both have to exit and be cleaned up. B gets no "entered", as
    // its transition never finished.
    EXPECT_EQ(takeLog(), expected);
}

// A change started while an earlier one still runs: the earlier one, finishing under the
// later one, must not bring its own scene back over the later one's.
TEST_F(TransitionTest, AnEarlierTransitionFinishingUnderALaterOneLeavesTheLaterScene)
{
    director().runWithScene(scene("A"));
    director().replaceScene(Curtain::make(2, scene("B")));
    // 30 frames are half a second of the two, so the first transition is still running when the
    // second starts.
    step(30);
    eng::Scene* latest = scene("C");
    director().replaceScene(Curtain::make(2, latest));
    // Six seconds outlast both transitions, even one after the other.
    step(6 * 60);
    EXPECT_EQ(director().getRunningScene(), latest);
}

TEST_F(TransitionTest, TheTransitionsOwnOverlayIsAskedBeforeTheIncomingScene)
{
    director().runWithScene(scene("A"));
    LoggedScene* b = scene("B");
    // Both probes get the same number, so it cannot decide who is asked first. What differs is
    // their place: this one belongs to the incoming scene, the other to the transition above it.
    TouchProbe* button = TouchProbe::create(-130);
    b->addChild(button);
    Curtain* curtain = Curtain::make(0.1f, b);
    TouchProbe* blocker = TouchProbe::create(-130);
    curtain->addChild(blocker);
    director().replaceScene(curtain);
    step();

    director().getTouchDispatcher().touchesBegan({1}, {Point(3, 3)});
    EXPECT_EQ(blocker->began, 1);
    // The touch stops at the blocker, so nothing in the incoming scene reacts while the overlay
    // covers it.
    EXPECT_EQ(button->began, 0);
}

TEST_F(TransitionTest, DrawsTheOutgoingSceneThenTheIncomingOneUnderItsOwnChildren)
{
    LoggedScene* a = scene("A");
    eng::LayerColor* oldContent = eng::LayerColor::create(eng::Color4B{1, 1, 1, 255});
    oldContent->setTag(1);
    a->addChild(oldContent);
    director().runWithScene(a);
    LoggedScene* b = scene("B");
    eng::LayerColor* newContent = eng::LayerColor::create(eng::Color4B{2, 2, 2, 255});
    newContent->setTag(2);
    b->addChild(newContent);

    // A bare transition: nothing swaps the scenes, so only the outgoing one shows.
    class Still : public eng::TransitionScene {
    public:
        static Still* make(eng::Scene* incoming)
        {
            auto* transition = new Still();
            return eng::autoreleasedOrNull(transition, transition->initWithDuration(1, incoming));
        }
    };
    Still* still = Still::make(b);
    eng::LayerColor* overlay = eng::LayerColor::create(eng::Color4B{3, 3, 3, 255});
    overlay->setTag(3);
    still->addChild(overlay);
    director().replaceScene(still);
    step();

    DrawnTags drawn;
    still->visit(drawn, eng::AffineTransform::identity());
    // Tag 2 is missing because B is still hidden, and the overlay's 3 comes last, on top of the
    // scene.
    EXPECT_EQ(drawn.tags, (std::vector<int>{1, 3}));
    // Makes sure that A is visible beforehand, so that tag 1 can only vanish through
    // hideOutShowIn.
    a->setVisible(true);
    still->hideOutShowIn();
    drawn.tags.clear();
    still->visit(drawn, eng::AffineTransform::identity());
    EXPECT_EQ(drawn.tags, (std::vector<int>{2, 3}));
}

TEST_F(TransitionTest, ATransitionNeedsAnotherSceneToShow)
{
    LoggedScene* a = scene("A");
    director().runWithScene(a);
    EXPECT_EQ(Curtain::make(0.1f, nullptr), nullptr);
    // A is already running, so there is no other scene to go over to.
    EXPECT_EQ(Curtain::make(0.1f, a), nullptr);
}

} // namespace
