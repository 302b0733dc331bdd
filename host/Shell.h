#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DesktopJavaSide.h"
#include "LayoutCheck.h"
#include "ShellAwait.h"
#include "ShellDisplay.h"
#include "ShellFinger.h"
#include "ShellOptions.h"
#include "ShellScript.h"
#include "StepReporter.h"
#include "engine/base/Geometry.h"
#include "engine/platform/Clock.h"

// The shell's direct mode, the game linked in and called directly: it hands the game its
// stand-in of the Java side (DesktopJavaSide), initialises the game's renderer with a frame
// size, drives the frame loop, feeds touches and life-cycle events from its script, and prints
// every activity switch and scene change. Headless unless a renderer is chosen; then
// it also shows the frames (off-screen or in a window), turns the window's mouse into touches
// and writes screenshots.
class Shell {
public:
    enum class Renderer { Headless, Offscreen, Window };

    struct Options {
        eng::Size frame{1024, 768};
        // 0: real time at 60 Hz until the game or the input ends; otherwise exactly that many
        // frames, stepped as fast as they run.
        unsigned long frames = 0;
        // The game's clock moves one frame's time a frame, and the frames of a wait or of a
        // finger's moves are stepped as fast as they run: the game plays as in real time, only
        // sooner. Through an until the game's clock runs at most QuickPaceFactor times the
        // wall clock, so a server's reply takes the game a moment, not minutes; with no
        // command in hand frames keep the real pace. While a request awaits its reply the
        // game's clock stands still (holdsForReply).
        bool fastClock = false;
        std::string resources;
        std::string writable;
        Renderer renderer = Renderer::Headless;
        // When set, a PNG of each scene once it has settled, of each screen an until waited
        // for and of the last frame goes here; a script's relative screenshot paths too.
        std::string screenshotDirectory;
        // Looks at the screen's layout at every until reached and every screenshot, and prints
        // each new finding ("layout: KIND WHERE | detail").
        bool checkLayout = false;
        ShellOptions::PaymentSettings payment;
    };

    explicit Shell(const Options& options);
    ~Shell();

    // Commands may arrive from another thread (the stdin reader).
    void addCommand(const ShellScript::Command& command);

    // Launches the game and runs frames until quit, the end of the director or the frame count:
    // 0, or 1 when the game did not launch or an until command gave up.
    int run();

private:
    static constexpr double FrameSeconds = 1.0 / 60;
    static constexpr int QuickPaceFactor = 20;
    // A scene's screenshot waits this long, so what it brings in has come on screen.
    static constexpr int SettleFrames = 15;
    // A screen an until reached is looked at this long after, once a panel's slide or a
    // popup's growth (a few tenths of a second) is over.
    static constexpr int LookFrames = 30;
    // The window's mouse is one more finger.
    static constexpr int MouseTouchId = 0;

    bool launch();
    void frame();
    // Runs commands until one takes time; false once the shell should stop.
    bool feedCommands();
    bool execute(const ShellScript::Command& command);
    void typeText(const std::string& text);
    // Ends an until command once what it waits for holds, or the shell once it has given up.
    void checkAwaited();
    // A screen an until reached is looked at (the layout check, a screenshot) once it has
    // settled, or at once when the next command other than a wait comes first.
    void lookAtScreen(const std::string& moment);
    void takePendingLook(bool now);
    void checkLayout(const std::string& moment);
    // On the fast clock the game's time stands still while a request to the game server awaits
    // its reply (up to a bound on the wall clock): the server answers at once in game time, so
    // a script's waits and taps meet the same screens however slowly a loaded machine serves.
    bool holdsForReply();
    // Free: as fast as frames run (a frame count, or the fast clock through a wait or a
    // finger's moves); Quick: the fast clock through an until; Real: 60 Hz.
    enum class Pace { Free, Quick, Real };
    Pace framePace() const;
    void takeMouse();
    void touch(ShellFinger::Phase phase, int id, const eng::Point& framePoint);
    void report();
    void show();
    void captureLastFrame();
    // "DIR/NN-LABELSUBJECT.png" in the screenshot directory, the subject made a file name.
    std::string nextScreenshotPath(const std::string& label, const std::string& subject);
    // A relative path of a script's screenshot is taken in the screenshot directory, numbered.
    std::string screenshotPath(const std::string& path);
    void shutDown();

    Options options_;
    std::mutex commandsMutex_;
    ShellScript commands_;
    ShellFinger finger_;
    long waitFrames_ = 0;
    // The end of a pause on the wall clock.
    std::chrono::steady_clock::time_point pauseEnd_;
    std::unique_ptr<ShellAwait> awaited_;
    // Since when the fast clock has stood still for a reply.
    std::optional<std::chrono::steady_clock::time_point> holdStart_;
    bool quit_ = false;
    bool failed_ = false;
    // Starts at the time of day, so the game's dates read as usual.
    eng::ManualClock fastClock_{eng::RealClock().wallSeconds()};

    std::unique_ptr<DesktopJavaSide> java_;
    std::unique_ptr<ShellDisplay> display_;
    // Where the next frame shown is written.
    std::vector<std::string> capturePaths_;
    int screenshotsTaken_ = 0;
    StepReporter steps_;
    std::unique_ptr<LayoutCheck> layout_;
    bool lookPending_ = false;
    std::string lookMoment_;
    unsigned long lookFrame_ = 0;
    // Each finding is printed once, where it is first seen.
    std::set<std::string> layoutFindings_;
};
