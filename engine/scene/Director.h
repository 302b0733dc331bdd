#pragma once

#include <functional>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"

namespace eng {

class LabelTTF;
class NodeVisitor;
class Scene;

// Runs the scenes and the frame loop, and owns the scheduler, the action manager and the
// touch dispatcher.
//
// One frame, in this order: the pending scene change; the actions; the scheduler tick
// (updates by priority, then timers); the post-frame tasks; the render walk, when a visitor is
// set; the draining of the autorelease pool. While paused, actions and the scheduler are
// skipped; scene changes, post-frame tasks, drawing and touch dispatch go on.
//
// Scene changes asked for during a frame (replace, push, pop, end) take effect at the start of
// the next one; when several are asked for, the last one wins. When the scene that leaves is no
// longer in the scene stack it is cleaned up after its exit; a pushed-over scene only exits.
// A change to a transition scene does not exit the leaving scene: the transition hands it over
// (see TransitionScene). The transition's incoming scene is not entered again when the
// transition gives way to it.
//
// Screen: the frame is the device's drawing surface in pixels; the design resolution (1024 by
// 768 unless set) fills it without borders, keeping its aspect ratio, and what overflows is
// cropped. The visible area is the part of the design rectangle that remains on screen.
class Director {
public:
    // Inline: game code asks for the director very often.
    static Director* getInstance() { return instance_ ? instance_ : createInstance(); }
    // Tears the director down (the scenes leave the stage and are cleaned up) so that the next
    // getInstance() starts afresh; for tests.
    static void resetInstance();

    // Shows the first scene at once: it enters and finishes its enter transition.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Back to the scene below; with nothing below, the same as end().
    void popScene();
    // At the next frame the scenes leave the stage and the director stops; the shell then closes.
    void end();
    bool isEnded() const { return ended_; }
    // During a transition this is the transition scene.
    Scene* getRunningScene() const { return running_.get(); }
    unsigned getSceneStackSize() const { return static_cast<unsigned>(stack_.size()); }
    bool isSceneInStack(const Scene* scene) const;

    void pause();
    // The first frame of mainLoop() after a resume gets a step of 0, not the time spent paused.
    void resume();
    bool isPaused() const { return paused_; }

    // Set by the shell; sizes that are not positive are refused.
    void setFrameSize(const Size& size);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(const Size& size);
    const Size& getDesignResolutionSize() const { return designSize_; }
    // The window is the design rectangle.
    const Size& getWinSize() const { return designSize_; }
    // Design units to frame pixels.
    float getResolutionScale() const;
    Point getVisibleOrigin() const;
    Size getVisibleSize() const;
    // A frame point, as the screen reports touches (pixels, y down from the top), to design space.
    Point convertFrameToDesign(const Point& framePoint) const;

    // How the renderer looks at design space: straight on (TwoD), or through a perspective eye
    // over the window's centre at the distance where the z = 0 plane just fills the window
    // (ThreeD), so that flat nodes show the same and only depth would recede. TwoD until set.
    enum class Projection { TwoD, ThreeD };
    void setProjection(Projection projection) { projection_ = projection; }
    Projection getProjection() const { return projection_; }

    // Frame statistics drawn over the running scene in the lower left corner of the visible
    // area: frames per second and seconds per frame, renewed every half second. Off until set.
    void setDisplayStats(bool display);
    bool isDisplayStats() const { return displayStats_; }
    // The statistics' label while they are shown, else null.
    LabelTTF* getStatsLabel() const { return statsLabel_.get(); }

    // The time the shell aims to leave between frames.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    // Runs the actions and timers in steps of that many seconds whatever the frames' length, so
    // that a simulation (a battle and its replay) comes out the same at any frame rate: a frame
    // runs as many whole steps as the time elapsed covers and carries the rest to the next
    // frame. 0, the default, runs them once a frame by the frame's own length.
    void setFixedSimulationStep(double seconds);
    double getFixedSimulationStep() const { return fixedStep_; }
    // The steps the actions and timers have run since the director was made.
    unsigned long getSimulationSteps() const { return simulationSteps_; }
    // Runs before each simulation step's actions and timers, so that what it starts moves in
    // that very step (a battle's replay places its troops there); an empty task removes it.
    void setBeforeStepTask(std::function<void()> task) { beforeStepTask_ = std::move(task); }

    // One frame of dt seconds; tests step frames with it.
    void stepFrame(float dt);
    // One frame, its step measured on the process clock (Clock::current()).
    void mainLoop();
    unsigned long getTotalFrames() const { return totalFrames_; }

    // Runs every frame after the scheduler; returns an id for removal.
    using FrameTask = std::function<void()>;
    int addPostFrameTask(FrameTask task);
    void removePostFrameTask(int id);

    // Not owned; null switches the render walk off.
    void setRenderVisitor(NodeVisitor* visitor) { renderVisitor_ = visitor; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }

private:
    struct PostFrameTask {
        int id;
        FrameTask task;
    };

    static Director* createInstance();

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void changeScene();
    void shutDownScenes();
    void runPostFrameTasks();
    void updateStats(float dt);
    void advanceSimulation(float dt);
    void runSimulationStep(float dt);

    static inline Director* instance_ = nullptr;

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;

    std::vector<RetainPtr<Scene>> stack_;
    RetainPtr<Scene> running_;
    RetainPtr<Scene> next_;
    bool endRequested_ = false;
    bool ended_ = false;
    bool paused_ = false;

    Size frameSize_{1024, 768};
    Size designSize_{1024, 768};
    double animationInterval_ = 1.0 / 60;
    Projection projection_ = Projection::TwoD;

    bool displayStats_ = false;
    RetainPtr<LabelTTF> statsLabel_;
    unsigned statsFrames_ = 0;
    float statsSeconds_ = 0;

    bool hasLastFrameTime_ = false;
    double lastFrameTime_ = 0;
    unsigned long totalFrames_ = 0;
    double fixedStep_ = 0;
    // Time elapsed that has not yet made a whole fixed step.
    double pendingSimulation_ = 0;
    unsigned long simulationSteps_ = 0;
    std::function<void()> beforeStepTask_;

    std::vector<PostFrameTask> postFrameTasks_;
    int nextTaskId_ = 1;
    NodeVisitor* renderVisitor_ = nullptr;
};

} // namespace eng
