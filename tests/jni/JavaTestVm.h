#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Object.h"

// The one Java VM of the test process, started on first use with our Java classes, handed to
// the game through its load hook, with the game's natives bound. The creating thread stays
// attached.
JNIEnv* testJavaEnv();

// Starts the process's VM with the given class path; null when it cannot start. A process
// can hold one VM only, so tests of another Java side run in a process of their own.
// With handOver, the VM goes to the game linked into this program, as its load hook would.
JNIEnv* startJavaVm(const std::string& classPath, bool handOver = true);

// Calls a static void method "()V" or "(II)V" of a class of ours, as the Java side would.
// False, with the Java error described and cleared, when it is missing or throws.
bool callJavaStatic(JNIEnv* env, const char* className, const char* method);
bool callJavaStatic(JNIEnv* env, const char* className, const char* method, int first, int second);

// Collects the engine's log lines while alive.
class LogLines {
public:
    LogLines();
    ~LogLines();
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    int count(const std::string& line) const;
    bool containsFragment(const std::string& fragment) const;

private:
    std::vector<std::string> lines_;
    eng::LogSink previous_;
};

// Counts the posts of one tag while alive.
class TagCount : public eng::Object {
public:
    explicit TagCount(const char* tag)
    {
        eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&TagCount::onPost), tag);
    }
    ~TagCount() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }

    int posts = 0;

private:
    void onPost(eng::Object* /*object*/) { ++posts; }
};
