/*
 * Drives the director frame by frame and checks scene changes, frame stages, pausing, touch
 * clean-up, visible area, statistics and fixed simulation steps. Scenes, timers, actions and a
 * render visitor write into one shared log, so a single comparison shows both what happened and in
 * which order. Most tests advance time by passing frame lengths to stepFrame, and one uses a
 * manual clock with mainLoop. The director is a singleton, so it is reset and the release pool
 * drained after each test, and also between the runs of tests that loop over frame rates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/touch/Touch.h"
#include "tests/support/TouchProbe.h"

namespace {

using eng::Director;
using eng::Point;
using eng::Size;

// Frame length in seconds used by step(), 60 frames a second.
constexpr float Frame = 1.0f / 60;

// A scene that logs its stage hooks as "<name> <hook>" and records the steps it is updated with.
class LoggedScene : public eng::Scene {
public:
    // Two-stage creation: the object is built, initialised, then handed to the release pool. The
    // caller gets a pointer it doesn't own. The log must outlive the scene, as the scene keeps
    // only its address.
    static LoggedScene* make(const std::string& name, std::vector<std::string>* log)
    {
        auto* scene = new LoggedScene(name, log);
        scene->init();
        scene->autorelease();
        return scene;
    }
    void onEnter() override
    {
        // The base hook runs first, so this line is logged after whatever the base class does on
        // entering.
        Scene::onEnter();
        log_->push_back(name_ + " enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(name_ + " entered");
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
    void update(float dt) override { steps.push_back(dt); }
    // Takes the float a scheduled selector is called with, but ignores it and logs only that it
    // fired.
    void timer(float) { log_->push_back("timer"); }

    std::vector<float> steps;

private:
    LoggedScene(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}

    std::string name_;
    std::vector<std::string>* log_;
};

// Logs "<name> destroyed" when the autorelease pool lets it go.
class Mortal : public eng::Object {
public:
    Mortal(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    // Marks the point in a frame at which the pool is drained.
    ~Mortal() override { log_->push_back(name_ + " destroyed"); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class DrawnLog : public eng::NodeVisitor {
public:
    explicit DrawnLog(std::vector<std::string>* log) : log_(log) {}
    // Adds one "draw" per drawn node, so a scene with a single drawable child logs it once a
    // frame.
    void drawNode(const eng::Node&, const eng::AffineTransform&) override { log_->push_back("draw"); }

private:
    std::vector<std::string>* log_;
};

// The nodes a render walk draws, in order.
class DrawnNodes : public eng::NodeVisitor {
public:
    void drawNode(const eng::Node& node, const eng::AffineTransform&) override { nodes.push_back(&node); }
    std::vector<const eng::Node*> nodes;
};

class DirectorTest : public testing::Test {
protected:
    // The director goes first, so its running scene leaves the stage while the fixture's log still
    // exists. Draining the pool then releases the objects the test created. Finally any clock a
    // test installed is taken out.
    void TearDown() override
    {
        Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        eng::Clock::setCurrent(nullptr);
    }
    // Fetches the instance at each call instead of storing it, because a test may reset the
    // singleton midway.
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
        // Swapping empties the log, so the next comparison sees only what happened since this one.
        taken.swap(log);
        return taken;
    }

    std::vector<std::string> log;
};

TEST_F(DirectorTest, SceneChangesTakeEffectOnTheNextFrame)
{
    LoggedScene* a = scene("A");
    director().runWithScene(a);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A enter", "A entered"}));

    LoggedScene* b = scene("B");
    director().replaceScene(b);
    // The request is merely recorded: A keeps running and no hook fires until a frame begins.
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_TRUE(log.empty());
    step();
    EXPECT_EQ(director().getRunningScene(), b);
    // The old scene leaves and is cleaned up completely before the new one enters.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A exit", "A cleanup", "B enter", "B entered"}));

    // A pushed-over scene only leaves the stage; it is cleaned up once it is popped for good.
    director().pushScene(scene("C"));
    step();
    // B stays on the stack beneath C, which is why its log shows an exit but no cleanup.
    EXPECT_EQ(director().getSceneStackSize(), 2u);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"B exit", "C enter", "C entered"}));
    director().popScene();
    step();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"C exit", "C cleanup", "B enter", "B entered"}));

    // Popping the last scene ends the director.
    director().popScene();
    // The pop waits for the next frame too, so the director isn't ended yet.
    EXPECT_FALSE(director().isEnded());
    step();
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"B exit", "B cleanup"}));
}

TEST_F(DirectorTest, TheLastChangeOfAFrameWins)
{
    director().runWithScene(scene("A"));
    takeLog();
    director().replaceScene(scene("B"));
    director().replaceScene(scene("C"));
    step();
    // B never appears: the second request replaced the first before a frame could act on it. The
    // stack size stays 1 because replacing doesn't add an entry.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A exit", "A cleanup", "C enter", "C entered"}));
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, AFrameRunsItsStagesInOrder)
{
    LoggedScene* a = scene("A");
    director().runWithScene(a);
    LoggedScene* b = scene("B");
    director().replaceScene(b);
    // Discards A's entering lines so that the log starts with the frame under test.
    takeLog();

    // An interval of 0 fires on each frame. B isn't on stage yet, but its timer and action still
    // run in the very frame it enters.
    b->schedule(eng::selector(&LoggedScene::timer), 0);
    b->runAction(eng::CallFunc::create([this] { log.push_back("action"); }));
    director().addPostFrameTask([this] { log.push_back("post"); });
    // The director is given the address of a local, so it is cleared again at the end of the test.
    DrawnLog drawn(&log);
    director().setRenderVisitor(&drawn);
    b->addChild(eng::LayerColor::create(eng::Color4B{0, 0, 0, 255}));
    (new Mortal("temporary", &log))->autorelease();

    step();
    // The scene change opens the frame, actions run before timers, post-frame tasks come before
    // drawing, and the pool is drained last. Temporaries made during a frame can thus be used
    // until its end.
    const std::vector<std::string> expected = {"A exit", "A cleanup", "B enter", "B entered", "action",
                                               "timer", "post", "draw", "temporary destroyed"};
    EXPECT_EQ(takeLog(), expected);
    director().setRenderVisitor(nullptr);
}

TEST_F(DirectorTest, PauseStopsTimersAndActionsButNotTouches)
{
    LoggedScene* a = scene("A");
    TouchProbe* layer = TouchProbe::create(0);
    a->addChild(layer);
    director().runWithScene(a);
    takeLog();
    a->schedule(eng::selector(&LoggedScene::timer), 0);
    int actions = 0;
    a->runAction(eng::CallFunc::create([&actions] { ++actions; }));

    director().pause();
    // Three frames pass while paused, and neither the timer nor the action may run in them.
    step(3);
    // Touches are passed straight to the dispatcher and don't depend on the frame loop, so they
    // arrive while paused.
    director().getTouchDispatcher().touchesBegan({1}, {Point(10, 10)});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(layer->began, 1);

    director().resume();
    step();
    // One frame after resuming gives exactly one firing; the paused frames aren't made up for.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"timer"}));
    EXPECT_EQ(actions, 1);
}

TEST_F(DirectorTest, AReplacedScenesTouchDelegatesLeaveTheDispatcher)
{
    LoggedScene* a = scene("A");
    eng::Layer* holder = eng::Layer::create();
    eng::RetainPtr<TouchProbe> deep(TouchProbe::create(0));  // outlives scene A
    // The probe sits two levels down, so leaving the stage has to reach nested nodes and not just
    // the scene's direct children.
    holder->addChild(deep.get());
    a->addChild(holder);
    director().runWithScene(a);
    director().replaceScene(scene("B"));
    step();
    // The RetainPtr keeps the probe alive, so its registration must have been dropped by leaving
    // the stage, not by destruction.
    EXPECT_EQ(director().getTouchDispatcher().findRegistration(deep.get(), eng::TouchDispatcher::Kind::Targeted),
              nullptr);
    director().getTouchDispatcher().touchesBegan({1}, {Point(1, 1)});
    EXPECT_EQ(deep->began, 0);
}

TEST_F(DirectorTest, VisibleAreaIsTheCroppedDesignRectangle)
{
    // The scale is the larger of the two axis ratios, so the design rectangle fills the frame and
    // is cropped on the other axis. For 1280 x 720 the ratios are 1.25 and 0.9375. At 1.25 the
    // visible height is 720 / 1.25 = 576, and centring gives an origin of (768 - 576) / 2 = 96.
    struct Case {
        Size frame;
        float scale;
        Point origin;
        Size visible;
    };
    const Case cases[] = {
        {{1024, 768}, 1, {0, 0}, {1024, 768}},
        {{2048, 1536}, 2, {0, 0}, {1024, 768}},
        {{1280, 720}, 1.25f, {0, 96}, {1024, 576}},
        {{800, 800}, 800.0f / 768, {128, 0}, {768, 768}},
    };
    for (const Case& c : cases) {
        director().setFrameSize(c.frame);
        director().setDesignResolutionSize(Size(1024, 768));
        const std::string name = c.frame.toString();
        EXPECT_FLOAT_EQ(director().getResolutionScale(), c.scale) << name;
        EXPECT_NEAR(director().getVisibleOrigin().x, c.origin.x, 1e-3f) << name;
        EXPECT_NEAR(director().getVisibleOrigin().y, c.origin.y, 1e-3f) << name;
        EXPECT_NEAR(director().getVisibleSize().width, c.visible.width, 1e-3f) << name;
        EXPECT_NEAR(director().getVisibleSize().height, c.visible.height, 1e-3f) << name;
        // The window size stays the full design size, however much of it is cropped.
        EXPECT_EQ(director().getWinSize(), Size(1024, 768)) << name;

        // The frame's top-left pixel is the visible area's top-left corner, and so on.
        const Point topLeft = director().convertFrameToDesign(Point(0, 0));
        // The y axis flips in the conversion: frame coordinates grow downwards and design
        // coordinates upwards, so the frame's bottom right lands at the visible origin's y.
        const Point bottomRight = director().convertFrameToDesign(Point(c.frame.width, c.frame.height));
        EXPECT_NEAR(topLeft.x, c.origin.x, 1e-3f) << name;
        EXPECT_NEAR(topLeft.y, c.origin.y + c.visible.height, 1e-3f) << name;
        EXPECT_NEAR(bottomRight.x, c.origin.x + c.visible.width, 1e-3f) << name;
        EXPECT_NEAR(bottomRight.y, c.origin.y, 1e-3f) << name;
    }

    director().setFrameSize(Size(0, 600));  // refused
    // A zero width is rejected as a whole, leaving the size of the last case in place.
    EXPECT_EQ(director().getFrameSize(), Size(800, 800));
}

TEST_F(DirectorTest, MainLoopStepsByTheClockAndSkipsTheTimeSpentPaused)
{
    eng::ManualClock clock;
    eng::Clock::setCurrent(&clock);
    LoggedScene* a = scene("A");
    director().runWithScene(a);
    a->scheduleUpdate();

    director().mainLoop();       // the first frame has nothing to measure from
    clock.advance(0.02);
    director().mainLoop();
    director().pause();
    clock.advance(30);
    director().mainLoop();       // paused: no update
    director().resume();
    clock.advance(0.5);
    director().mainLoop();       // the first frame after resuming steps 0
    clock.advance(0.25);
    director().mainLoop();

    // Five loops give four steps, since the paused one updates nothing. Neither the 30 seconds
    // spent paused nor the 0.5 after resuming shows up in a step.
    ASSERT_EQ(a->steps.size(), 4u);
    EXPECT_FLOAT_EQ(a->steps[0], 0);
    EXPECT_NEAR(a->steps[1], 0.02f, 1e-6f);
    EXPECT_FLOAT_EQ(a->steps[2], 0);
    EXPECT_NEAR(a->steps[3], 0.25f, 1e-6f);
}

TEST_F(DirectorTest, MisuseIsRefusedAndResetTearsTheStageDown)
{
    director().replaceScene(scene("early"));  // nothing running yet
    director().pushScene(scene("early"));
    step();
    EXPECT_EQ(director().getRunningScene(), nullptr);

    director().runWithScene(scene("A"));
    director().runWithScene(scene("B"));  // already running
    // Neither of the early scenes nor B may leave a trace; only A has entered.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A enter", "A entered"}));

    // Resetting takes the running scene off the stage at once, without waiting for a frame.
    Director::resetInstance();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A exit", "A cleanup"}));
    // getInstance() is called anew here, so this asks a director with no scene.
    EXPECT_EQ(director().getRunningScene(), nullptr);
}

TEST_F(DirectorTest, StatisticsAreDrawnOverTheSceneOnlyWhileSwitchedOn)
{
    LoggedScene* a = scene("A");
    auto* layer = eng::LayerColor::create(eng::Color4B{0, 0, 0, 255});
    a->addChild(layer);
    director().runWithScene(a);
    DrawnNodes drawn;
    director().setRenderVisitor(&drawn);
    step();
    // The scene itself isn't among the drawn nodes, only its coloured layer.
    EXPECT_EQ(drawn.nodes, std::vector<const eng::Node*>{layer});

    // The label must exist right after switching on, before a frame has run, because the test
    // takes its pointer here.
    director().setDisplayStats(true);
    eng::LabelTTF* stats = director().getStatsLabel();
    ASSERT_NE(stats, nullptr);
    drawn.nodes.clear();
    // Over half a second at 60 frames a second.
    step(40);
    // Drawn last means drawn on top. 40 frames cover about 0.67 seconds, enough for the text to
    // have been refreshed.
    EXPECT_EQ(drawn.nodes.back(), stats);
    // One frame takes 1 / 60 = 0.0167 seconds when rounded to four places.
    EXPECT_EQ(stats->getString(), "60.0 fps  0.0167 s");
    EXPECT_EQ(stats->getPosition(), director().getVisibleOrigin() + eng::Point(4, 4));

    director().setDisplayStats(false);
    EXPECT_EQ(director().getStatsLabel(), nullptr);
    drawn.nodes.clear();
    step();
    EXPECT_EQ(drawn.nodes, std::vector<const eng::Node*>{layer});
    director().setRenderVisitor(nullptr);
}

} // namespace

namespace {

// Two interval timers that note the simulation step each firing falls on.
class StepStamps : public eng::Node {
public:
    static StepStamps* make()
    {
        auto* node = new StepStamps();
        node->init();
        node->autorelease();
        return node;
    }
    void tenth(float) { stamp("tenth"); }
    void quarter(float) { stamp("quarter"); }

    std::vector<std::string> stamps;

private:
    void stamp(const char* name)
    {
        // Stamps look like "tenth@12": the timer's name and the director's step counter. Comparing
        // these lists compares firing order as well as timing.
        stamps.push_back(std::string(name) + "@" + std::to_string(Director::getInstance()->getSimulationSteps()));
    }
};

} // namespace

TEST_F(DirectorTest, FixedStepsRunWhatTheFramesCoverAtAnyFrameRate)
{
    // Each rate covers one simulated second, so each must give 60 steps. At 20 frames a second a
    // frame runs three steps, at 120 only every other frame can complete one. At 45 a frame is
    // worth 1.33 steps, so the remainder has to carry over.
    for (const int framesPerSecond : {20, 30, 45, 60, 120}) {
        SCOPED_TRACE(framesPerSecond);
        LoggedScene* a = scene("A");
        director().runWithScene(a);
        director().setFixedSimulationStep(1.0 / 60);
        a->scheduleUpdate();
        for (int frame = 0; frame < framesPerSecond; ++frame)
            director().stepFrame(1.0f / static_cast<float>(framesPerSecond));
        // Compares floats exactly: each update must get the fixed step itself, never a length
        // derived from the frame.
        EXPECT_EQ(a->steps, std::vector<float>(60, static_cast<float>(1.0 / 60)));
        // The next rate calls runWithScene again, which is refused while a scene is running, so
        // the director has to start afresh.
        Director::resetInstance();
        eng::AutoreleasePool::current().drain();
    }
}

TEST_F(DirectorTest, IntervalTimersFireOnTheSameStepsAtAnyFrameRate)
{
    std::vector<std::vector<std::string>> runs;
    for (const float frame : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        LoggedScene* a = scene("A");
        StepStamps* timers = StepStamps::make();
        a->addChild(timers);
        director().runWithScene(a);
        director().setFixedSimulationStep(1.0 / 60);
        // Uses the same 1/60 frame in all three runs, so the timers are scheduled at the same
        // simulation step whatever rate follows.
        step();
        timers->schedule(eng::selector(&StepStamps::tenth), 0.1f);
        timers->schedule(eng::selector(&StepStamps::quarter), 0.25f);
        // Two seconds' worth of frames. Adding 0.5 rounds to nearest, so a quotient slightly below
        // 288 at 144 frames a second isn't cut to 287.
        const int frames = static_cast<int>(2.0f / frame + 0.5f);
        for (int i = 0; i < frames; ++i)
            director().stepFrame(frame);
        runs.push_back(timers->stamps);
        Director::resetInstance();
        eng::AutoreleasePool::current().drain();
    }
    // Without this check three empty lists would compare as equal and pass.
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[1], runs[0]);
    EXPECT_EQ(runs[2], runs[0]);
}

TEST_F(DirectorTest, WithoutAFixedStepAFrameStepsOnceByItsLength)
{
    LoggedScene* a = scene("A");
    director().runWithScene(a);
    a->scheduleUpdate();
    director().stepFrame(0.05f);
    director().stepFrame(0.01f);
    // With no fixed step set, each frame gives one update of exactly its own length.
    EXPECT_EQ(a->steps, (std::vector<float>{0.05f, 0.01f}));
    // A negative step reads back as 0, the value that stands for no fixed step.
    director().setFixedSimulationStep(-1);
    EXPECT_EQ(director().getFixedSimulationStep(), 0);
}
