#pragma once

#include <jni.h>

#include <memory>
#include <mutex>
#include <string>

#include "ShellAwait.h"
#include "ShellFinger.h"
#include "ShellOptions.h"
#include "ShellScript.h"
#include "StepReporter.h"
#include "engine/base/Geometry.h"

// The shell's Java mode: the desktop's Java side run for real, as the phone runs it. It starts
// a Java VM with the game's Java classes, has Java load the game's shared library (whose load
// hook takes the VM), and then plays the phone's GL thread: the renderer's initialisation with
// the frame size, Java's queued events before each frame, the frames, and the touches and
// life-cycle events of its script, all through the Java classes' natives.
//
// The process is linked against the very library Java loads (one library, one engine, no game
// code of its own), so it prints the same steps as the direct mode from that library's state.
// It draws nothing: pictures need the direct mode.
class JavaLauncher {
public:
    struct Options {
        eng::Size frame{1024, 768};
        // 0: real time at 60 Hz until the game or the input ends; otherwise exactly that many
        // frames, stepped as fast as they run.
        unsigned long frames = 0;
        // Absolute, or empty for the game's defaults.
        std::string resources;
        std::string writable;
        // The game's Java classes and the launcher's own.
        std::string classPath;
        std::string gameLibrary;
        ShellOptions::PaymentSettings payment;
    };

    explicit JavaLauncher(const Options& options);
    ~JavaLauncher();
    JavaLauncher(const JavaLauncher&) = delete;
    JavaLauncher& operator=(const JavaLauncher&) = delete;

    // Commands may arrive from another thread (the stdin reader).
    void addCommand(const ShellScript::Command& command);

    // Starts Java and the game, and runs frames until quit, the end of the game or the frame
    // count. 0 on a normal stop, 1 when Java or the game could not start, Java failed or an
    // until command gave up.
    int run();

private:
    static constexpr float FrameSeconds = 1.0f / 60;

    // The Java methods the launcher calls, looked up once.
    struct JavaMethods {
        jclass renderer = nullptr;
        jclass natives = nullptr;
        jmethodID setPaths = nullptr;
        jmethodID init = nullptr;
        jmethodID runQueuedEvents = nullptr;
        jmethodID render = nullptr;
        jmethodID stepFrame = nullptr;
        jmethodID touchesBegin = nullptr;
        jmethodID touchesMove = nullptr;
        jmethodID touchesEnd = nullptr;
        jmethodID onPause = nullptr;
        jmethodID onResume = nullptr;
        jmethodID startLogin = nullptr;
    };

    bool startVm();
    bool loadGame();
    bool findMethods();
    bool launch();
    // False once the game has ended or Java failed.
    bool frame();
    bool feedCommands();
    bool execute(const ShellScript::Command& command);
    // Ends an until command once what it waits for holds, or the run once it has given up.
    void checkAwaited();
    void touch(jmethodID phase, int id, const eng::Point& framePoint);
    // After every call into Java: false, with the Java error printed and cleared, when it threw.
    bool javaSucceeded(const char* during);

    Options options_;
    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    JavaMethods java_;
    bool javaFailed_ = false;

    std::mutex commandsMutex_;
    ShellScript commands_;
    ShellFinger finger_;
    long waitFrames_ = 0;
    std::unique_ptr<ShellAwait> awaited_;
    bool quit_ = false;
    bool gaveUp_ = false;
    unsigned long framesRun_ = 0;
    StepReporter steps_;
};
