/*
 * Drives scenes, simulation and drawing from stepFrame(), which mainLoop() feeds with measured
 * time. Replacing, pushing and popping edit stack_ at once but leave the chosen scene in next_;
 * changeScene() moves it into running_ at the start of the next frame, so a scene can ask for its
 * own replacement without being torn down inside that call. runWithScene() acts immediately and
 * must come first, because replaceScene() and pushScene() refuse an empty stack. end() sets a flag
 * that the next stepFrame() turns into shutDownScenes(), after which stepping does nothing.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace eng {

namespace {

// Statistics are averaged over this long before the label changes.
constexpr float StatsPeriodSeconds = 0.5f;
constexpr float StatsFontSize = 16;
constexpr float StatsMargin = 4;

// NaN fails the comparisons and infinity the finite test. Both size setters rely on this to keep
// getResolutionScale() and its callers from dividing by 0.
bool isPositive(const Size& size)
{
    return size.width > 0 && size.height > 0 && std::isfinite(size.width) && std::isfinite(size.height);
}

} // namespace

Director* Director::createInstance()
{
    instance_ = new Director();
    return instance_;
}

void Director::resetInstance()
{
    if (!instance_)
        return;
    // Scenes leave while the director is still reachable: their hooks may ask for it.
    instance_->shutDownScenes();
    // instance_ is cleared before the delete, so a getInstance() call made during the destruction
    // does not return the dying director.
    Director* old = instance_;
    instance_ = nullptr;
    delete old;
}

Director::Director() = default;

Director::~Director() = default;

// --- Scenes -------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        logError("Director::runWithScene: no scene given");
        return;
    }
    if (running_ || !stack_.empty()) {
        logError("Director::runWithScene: a scene is already running");
        return;
    }
    // The stack gets the scene before its hooks run, so onEnter() may already push or replace;
    // that change waits in next_ for the next frame.
    stack_.emplace_back(scene);
    running_.reset(scene);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        logError("Director::replaceScene: no scene given");
        return;
    }
    if (stack_.empty()) {
        logError("Director::replaceScene: no scene is running; use runWithScene");
        return;
    }
    // If the old top is the running scene, running_ keeps it alive until changeScene() has let it
    // exit. With its stack entry overwritten, it is then cleaned up too, unless it also sits lower
    // in the stack.
    stack_.back().reset(scene);
    next_.reset(scene);
}

void Director::pushScene(Scene* scene)
{
    if (!scene) {
        logError("Director::pushScene: no scene given");
        return;
    }
    if (stack_.empty()) {
        logError("Director::pushScene: no scene is running; use runWithScene");
        return;
    }
    stack_.emplace_back(scene);
    next_.reset(scene);
}

void Director::popScene()
{
    if (stack_.size() <= 1) {
        end();
        return;
    }
    stack_.pop_back();
    next_ = stack_.back();
}

void Director::end()
{
    endRequested_ = true;
}

bool Director::isSceneInStack(const Scene* scene) const
{
    return std::any_of(stack_.begin(), stack_.end(),
                       [scene](const RetainPtr<Scene>& entry) { return entry == scene; });
}

void Director::changeScene()
{
    RetainPtr<Scene> previous = running_;
    RetainPtr<Scene> next = std::move(next_);
    // A push and a pop in one frame cancel out here: the running scene goes on without an exit or
    // a second enter.
    if (next == previous.get())
        return;
    const TransitionScene* previousTransition = dynamic_cast<TransitionScene*>(previous.get());
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;

    if (previous && !nextIsTransition) {
        previous->onExit();
        if (!isSceneInStack(previous.get()))
            previous->cleanup();
    }
    running_ = next;
    // A finished transition has entered its incoming scene already.
    const bool enteredByTransition = previousTransition && previousTransition->isFinished()
        && previousTransition->getInScene() == next.get();
    if (!enteredByTransition) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::shutDownScenes()
{
    next_.reset();
    std::vector<RetainPtr<Scene>> stack;
    // Hooks called below find stack_ empty, so a pushScene() or replaceScene() from them is
    // refused instead of bringing in a scene during the shutdown.
    stack.swap(stack_);
    RetainPtr<Scene> leaving = std::move(running_);
    if (leaving) {
        leaving->onExit();
        leaving->cleanup();
    }
    // Scenes pushed under the running one are off stage already; they only need cleaning up.
    for (RetainPtr<Scene>& scene : stack) {
        if (scene != leaving.get())
            scene->cleanup();
    }
    stack.clear();
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    touchDispatcher_.removeAllDelegates();
}

// --- Pausing ------------------------------------------------------------------------------

void Director::pause()
{
    paused_ = true;
}

void Director::resume()
{
    if (!paused_)
        return;
    paused_ = false;
    hasLastFrameTime_ = false;
}

// --- Screen -------------------------------------------------------------------------------

void Director::setFrameSize(const Size& size)
{
    if (!isPositive(size)) {
        logError("Director::setFrameSize: refused %s", size.toString().c_str());
        return;
    }
    frameSize_ = size;
}

void Director::setDesignResolutionSize(const Size& size)
{
    if (!isPositive(size)) {
        logError("Director::setDesignResolutionSize: refused %s", size.toString().c_str());
        return;
    }
    designSize_ = size;
}

float Director::getResolutionScale() const
{
    // The larger ratio makes one side fit exactly and the other overflow: a 1920 by 1080 frame
    // over 1024 by 768 gives max(1.875, 1.40625) = 1.875.
    return std::max(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
}

Size Director::getVisibleSize() const
{
    const float scale = getResolutionScale();
    return Size(frameSize_.width / scale, frameSize_.height / scale);
}

Point Director::getVisibleOrigin() const
{
    const Size visible = getVisibleSize();
    // Centres the crop. In that example 1080 / 1.875 = 576 of the 768 units of height are visible,
    // so (768 - 576) / 2 = 96 are cut off at the bottom and as many at the top.
    return Point((designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2);
}

Point Director::convertFrameToDesign(const Point& framePoint) const
{
    const float scale = getResolutionScale();
    const Point origin = getVisibleOrigin();
    // Frame y runs down and design y runs up, hence the flip: the frame's top left corner (0, 0)
    // becomes (0, 96 + 576) = (0, 672) in the same example.
    return Point(origin.x + framePoint.x / scale, origin.y + (frameSize_.height - framePoint.y) / scale);
}

void Director::setAnimationInterval(double seconds)
{
    if (!(seconds > 0)) {
        logError("Director::setAnimationInterval: refused %f", seconds);
        return;
    }
    animationInterval_ = seconds;
}

// --- Frames -------------------------------------------------------------------------------

void Director::stepFrame(float dt)
{
    if (ended_)
        return;
    // Tested before next_, so an end request beats a scene change still pending, which
    // shutDownScenes() drops.
    if (endRequested_) {
        shutDownScenes();
        ended_ = true;
        return;
    }
    // NaN or infinity added to pendingSimulation_ would never leave it, so such a step, like a
    // negative one, becomes 0 and the rest of the frame still runs.
    if (!(dt >= 0) || !std::isfinite(dt)) {
        logError("Director::stepFrame: step %f counted as 0", dt);
        dt = 0;
    }
    ++totalFrames_;
    if (next_)
        changeScene();
    if (!paused_)
        advanceSimulation(dt);
    runPostFrameTasks();
    if (displayStats_)
        updateStats(dt);
    if (renderVisitor_ && running_) {
        running_->visit(*renderVisitor_, AffineTransform::identity());
        if (statsLabel_)
            statsLabel_->visit(*renderVisitor_, AffineTransform::identity());
    }
    AutoreleasePool::current().drain();
}

void Director::setFixedSimulationStep(double seconds)
{
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        logError("Director::setFixedSimulationStep: step %f refused", seconds);
        return;
    }
    fixedStep_ = seconds;
    pendingSimulation_ = 0;
}

void Director::advanceSimulation(float dt)
{
    if (fixedStep_ <= 0) {
        runSimulationStep(dt);
        return;
    }
    // Frame lengths arrive as floats (1/60 s is a hair above or below the step): a step is due
    // once the time gathered comes within a microsecond of it.
    constexpr double kTolerance = 1e-6;
    // With a step of 0.1 s, a frame of 0.25 s runs two steps and carries 0.05; another 0.25 makes
    // 0.30 and runs three. The sum may end a hair below 0, which the next frame makes up for.
    pendingSimulation_ += dt;
    // A step may switch the fixed step off (a battle that ends): the frame then stops stepping.
    while (fixedStep_ > 0 && pendingSimulation_ + kTolerance >= fixedStep_) {
        // Taken off before the step runs: setFixedSimulationStep() called inside the step zeroes
        // the sum, and subtracting afterwards would push it below 0.
        pendingSimulation_ -= fixedStep_;
        runSimulationStep(static_cast<float>(fixedStep_));
    }
}

void Director::runSimulationStep(float dt)
{
    if (beforeStepTask_) {
        // The task may replace or remove itself.
        const std::function<void()> task = beforeStepTask_;
        task();
    }
    actionManager_.update(dt);
    scheduler_.tick(dt);
    ++simulationSteps_;
}

void Director::setDisplayStats(bool display)
{
    displayStats_ = display;
    statsFrames_ = 0;
    statsSeconds_ = 0;
    if (!display) {
        statsLabel_.reset();
        return;
    }
    if (!statsLabel_)
        statsLabel_.reset(LabelTTF::create("", "Arial", StatsFontSize));
    if (statsLabel_) {
        statsLabel_->setAnchorPoint(Point(0, 0));
        statsLabel_->setPosition(getVisibleOrigin() + Point(StatsMargin, StatsMargin));
    }
}

void Director::updateStats(float dt)
{
    ++statsFrames_;
    statsSeconds_ += dt;
    if (!statsLabel_ || statsSeconds_ < StatsPeriodSeconds)
        return;
    char text[64];
    // Both divisors are above 0 here, as this call has counted a frame and at least
    // StatsPeriodSeconds have gathered. 30 frames in 0.5 s read "60.0 fps  0.0167 s".
    std::snprintf(text, sizeof text, "%.1f fps  %.4f s", statsFrames_ / statsSeconds_, statsSeconds_ / statsFrames_);
    statsLabel_->setString(text);
    statsFrames_ = 0;
    statsSeconds_ = 0;
}

void Director::mainLoop()
{
    const double now = Clock::current().monotonicSeconds();
    // The first frame has nothing to measure from and gets 0; max() turns a clock reading earlier
    // than the last one into 0 as well.
    const double dt = hasLastFrameTime_ ? std::max(0.0, now - lastFrameTime_) : 0.0;
    hasLastFrameTime_ = true;
    lastFrameTime_ = now;
    stepFrame(static_cast<float>(dt));
}

int Director::addPostFrameTask(FrameTask task)
{
    if (!task) {
        logError("Director::addPostFrameTask: empty task");
        // Ids count up from 1, so 0 tells the caller that nothing was added.
        return 0;
    }
    const int id = nextTaskId_++;
    postFrameTasks_.push_back({id, std::move(task)});
    return id;
}

void Director::removePostFrameTask(int id)
{
    postFrameTasks_.erase(std::remove_if(postFrameTasks_.begin(), postFrameTasks_.end(),
                                         [id](const PostFrameTask& entry) { return entry.id == id; }),
                          postFrameTasks_.end());
}

void Director::runPostFrameTasks()
{
    // A task may add or remove tasks: run a copy, skipping those removed meanwhile.
    const std::vector<PostFrameTask> tasks = postFrameTasks_;
    // A task added during this loop is missing from the copy and first runs in the next frame.
    for (const PostFrameTask& entry : tasks) {
        const bool stillThere = std::any_of(postFrameTasks_.begin(), postFrameTasks_.end(),
                                            [&entry](const PostFrameTask& other) { return other.id == entry.id; });
        if (stillThere)
            entry.task();
    }
}

} // namespace eng
