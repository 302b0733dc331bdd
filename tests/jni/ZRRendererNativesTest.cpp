/*
 * Checks the natives behind the Java renderer, first one by one and then in the whole desktop
 * shell. RendererCalls makes the JNI calls, and the tests look for their effect in the director,
 * the touch dispatcher, the file paths or the posted events. The last two tests start the host
 * program in a process of its own, gather its output and check that certain lines appear in order.
 * The director and the file paths are shared by the process, so tests put them back when done.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Object.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDelegate.h"
#include "jni/JavaTestVm.h"

namespace {

const char* const RendererClass = "com/veltro/zr/ZRRenderer";

// Calls of the renderer's Java methods whose signatures the shared helpers do not cover.
class RendererCalls {
public:
    // The class is held as a local reference, which is valid only on this thread; the destructor
    // gives it back.
    explicit RendererCalls(JNIEnv* env) : env_(env), renderer_(env->FindClass(RendererClass)) {}
    ~RendererCalls() { env_->DeleteLocalRef(renderer_); }

    // False has two meanings: the game has ended, or the Java call threw. In the second case the
    // exception is printed, which tells them apart in the test's output.
    bool stepFrame(float seconds)
    {
        const jboolean running = env_->CallStaticBooleanMethod(renderer_, method("nativeStepFrame", "(F)Z"), seconds);
        return succeeded() && running == JNI_TRUE;
    }

    // The phase is the name of the Java method itself, such as "nativeTouchesBegin"; the three
    // methods share one signature.
    bool touch(const char* phase, int id, float x, float y)
    {
        env_->CallStaticVoidMethod(renderer_, method(phase, "(IFF)V"), id, x, y);
        return succeeded();
    }

    bool setPaths(const char* resources, const char* writable)
    {
        jstring resourceText = env_->NewStringUTF(resources);
        jstring writableText = env_->NewStringUTF(writable);
        env_->CallStaticVoidMethod(renderer_, method("nativeSetPaths", "(Ljava/lang/String;Ljava/lang/String;)V"),
                                   resourceText, writableText);
        env_->DeleteLocalRef(resourceText);
        env_->DeleteLocalRef(writableText);
        return succeeded();
    }

private:
    jmethodID method(const char* name, const char* signature)
    {
        return env_->GetStaticMethodID(renderer_, name, signature);
    }

    // Has to follow each call, because few JNI functions may be used while an exception is
    // pending. ExceptionDescribe prints the exception and clears it, so the next call starts
    // without it.
    bool succeeded()
    {
        if (!env_->ExceptionCheck())
            return true;
        env_->ExceptionDescribe();
        return false;
    }

    JNIEnv* env_;
    jclass renderer_;
};

// Notes what reaches the touch dispatcher.
class TouchRecorder : public eng::Object, public eng::TargetedTouchDelegate {
public:
    struct Seen {
        char phase;
        int id;
        eng::Point at;
    };

    bool touchBegan(eng::Touch* touch) override { return note('b', touch); }
    void touchMoved(eng::Touch* touch) override { note('m', touch); }
    void touchEnded(eng::Touch* touch) override { note('e', touch); }
    void touchCancelled(eng::Touch* touch) override { note('c', touch); }

    std::vector<Seen> seen;

private:
    // The true is the answer touchBegan gives to claim the touch; the other three handlers drop
    // it.
    bool note(char phase, eng::Touch* touch)
    {
        // Copies the id and the place at once and keeps no pointer, so the record does not change
        // with the touch or depend on its life.
        seen.push_back({phase, touch->getId(), touch->getLocation()});
        return true;
    }
};

class RendererNativesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env_ = testJavaEnv();
        ASSERT_NE(env_, nullptr);
    }
    void TearDown() override { eng::Director::resetInstance(); }

    JNIEnv* env_ = nullptr;
};

TEST_F(RendererNativesTest, JavaStepsFramesUntilTheGameEndsAndRefusesUnusableSteps)
{
    RendererCalls calls(env_);
    eng::Director* director = eng::Director::getInstance();
    EXPECT_TRUE(calls.stepFrame(1.0f / 60));
    EXPECT_EQ(director->getTotalFrames(), 1u);

    // One step below zero, one too long and one that is no number. NaN is false in every ordering
    // comparison, so a plain check for too small or too large would let it through.
    for (const float refused : {-0.1f, 2.0f, std::nanf("")}) {
        SCOPED_TRACE(refused);
        LogLines log;
        // A refused step still returns true: Java is to go on calling, and only the frame is
        // dropped, so the total stays at 1.
        EXPECT_TRUE(calls.stepFrame(refused));
        EXPECT_TRUE(log.containsFragment("nativeStepFrame: refused"));
    }
    EXPECT_EQ(director->getTotalFrames(), 1u);

    ASSERT_TRUE(callJavaStatic(env_, "com/veltro/zr/ZRNative", "dirctorEnd"));
    // The frame that ends the game runs nothing of it.
    EXPECT_FALSE(calls.stepFrame(1.0f / 60));
    // Asked again to show that the end lasts: later calls keep returning false and add no frames.
    EXPECT_FALSE(calls.stepFrame(1.0f / 60));
    EXPECT_EQ(director->getTotalFrames(), 1u);
}

TEST_F(RendererNativesTest, JavaTouchesReachTheDispatcherInDesignSpace)
{
    eng::Director* director = eng::Director::getInstance();
    // Frame and design have the same shape, so the scale is 2 both ways and no border shifts the
    // touches.
    director->setFrameSize(eng::Size(2048, 1536));
    director->setDesignResolutionSize(eng::Size(1024, 768));
    TouchRecorder recorder;
    director->getTouchDispatcher().addTargetedDelegate(&recorder, 0, true);
    RendererCalls calls(env_);

    // Frame pixels, y down from the top; the design is half as big, y up from the bottom.
    ASSERT_TRUE(calls.touch("nativeTouchesBegin", 7, 512, 400));
    ASSERT_TRUE(calls.touch("nativeTouchesMove", 7, 600, 1536));
    ASSERT_TRUE(calls.touch("nativeTouchesEnd", 7, 2048, 0));
    director->getTouchDispatcher().removeDelegate(&recorder);

    // Fatal, since the loop below reads three entries by index.
    ASSERT_EQ(recorder.seen.size(), 3u);
    // Each x is halved and each y is halved and taken from 768. The first touch at (512, 400)
    // becomes 256 and 768 - 200 = 568; the second, at the bottom edge 1536, gives 768 - 768 = 0;
    // the third, at the top right corner, gives (1024, 768).
    const TouchRecorder::Seen expected[] = {{'b', 7, {256, 568}}, {'m', 7, {300, 0}}, {'e', 7, {1024, 768}}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recorder.seen[i].phase, expected[i].phase);
        EXPECT_EQ(recorder.seen[i].id, expected[i].id);
        EXPECT_FLOAT_EQ(recorder.seen[i].at.x, expected[i].at.x);
        EXPECT_FLOAT_EQ(recorder.seen[i].at.y, expected[i].at.y);
    }
}

// The Java side's sign-in queues its report; it reaches the game only when the frame loop
// runs Java's queued events, on the GL thread.
TEST_F(RendererNativesTest, SignInReachesTheGameWhenTheFrameLoopRunsJavasEvents)
{
    TagCount heard("start_login");
    ASSERT_TRUE(callJavaStatic(env_, "com/veltro/zr/ZRActivity", "sdkLogin"));
    EXPECT_EQ(heard.posts, 0);
    ASSERT_TRUE(callJavaStatic(env_, RendererClass, "runQueuedEvents"));
    EXPECT_EQ(heard.posts, 1);
    ASSERT_TRUE(callJavaStatic(env_, RendererClass, "runQueuedEvents"));
    EXPECT_EQ(heard.posts, 1);
}

TEST_F(RendererNativesTest, PathsFromJavaMustBeAbsolute)
{
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string resources = files.resourceRoot();
    const std::string writable = files.getWritablePath();
    // Inside the test's own data directory, which the engine creates when it is asked for.
    const std::string fromJava = writable + "from-java";
    struct Case {
        const char* name;
        std::string resources;
        std::string writable;
        std::string resourcesAfter;
        std::string writableAfter;
    };
    // The rows build on each other and must stay in this order. The second sets both paths, and
    // the two after it expect those same values, which shows that one bad path keeps the good one
    // beside it from being taken. A writable path given without a final slash comes back with one.
    const Case cases[] = {
        {"empty keeps both", "", "", resources, writable},
        {"absolute taken", "/opt/zr/assets", fromJava, "/opt/zr/assets", fromJava + "/"},
        {"relative resources refuse both", "assets", writable, "/opt/zr/assets", fromJava + "/"},
        {"relative writable refuses both", "/opt/zr/other", "../data", "/opt/zr/assets", fromJava + "/"},
    };
    RendererCalls calls(env_);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ASSERT_TRUE(calls.setPaths(testCase.resources.c_str(), testCase.writable.c_str()));
        EXPECT_EQ(files.resourceRoot(), testCase.resourcesAfter);
        EXPECT_EQ(files.getWritablePath(), testCase.writableAfter);
    }
    // The engine's file object outlives this test, and the made-up paths would otherwise be used
    // by the tests after it.
    files.setResourceRoot(resources);
    files.setWritablePath(writable);
}

// The desktop shell's Java mode, as a person starts it: Java loads the game's library into
// the launcher and drives the start road through the Java classes.
std::string runJavaShell(unsigned frames, int* status)
{
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X
    // characters. If it fails, the caller's status stays at -1 and the output is empty.
    char directory[] = "/tmp/zr-java-shell-XXXXXX";
    if (!mkdtemp(directory))
        return "";
    // Standard error is joined to standard output so that both can be searched as one text.
    const std::string command = std::string(ZR_HOST_PROGRAM) + " --java --frames " + std::to_string(frames)
        + " --script " ZR_SOURCE_DIR "/host/scripts/start-road.txt --writable " + directory + " 2>&1";
    std::string output;
    if (FILE* shell = popen(command.c_str(), "r")) {
        char buffer[4096];
        // Reads until the program closes its output, which has to happen before pclose: a program
        // writing into a full pipe would otherwise not finish.
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, shell)) > 0;)
            output.append(buffer, read);
        *status = pclose(shell);
    }
    // With an error_code the cleanup does not throw, so a directory that cannot be removed does
    // not hide the output.
    std::error_code error;
    std::filesystem::remove_all(directory, error);
    return output;
}

// Positions of the lines in the output, in the order asked; -1 for a missing one.
std::vector<long> positions(const std::string& output, const std::vector<std::string>& lines)
{
    std::vector<long> found;
    for (const std::string& line : lines) {
        // The added line break ties the match to the end of a line but not to its start, so
        // "[info] add view" is also found behind a prefix. Each search starts at the beginning of
        // the output, so the order is left for the caller to check.
        const std::size_t at = output.find(line + "\n");
        found.push_back(at == std::string::npos ? -1 : static_cast<long>(at));
    }
    return found;
}

TEST(JavaShellTest, RunsToTheStartActivityInSixtyFrames)
{
    // Stays -1 if the program could not be started, and -1 does not count as a normal exit, so the
    // first check fails.
    int status = -1;
    const std::string output = runJavaShell(60, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    const std::vector<long> found = positions(output, {"shell: Java loaded " ZR_GAME_LIBRARY, "[info] add view",
                                                       "ZRActivity: switchAccount: the desktop has one account",
                                                       "shell: stopped after 60 frames"});
    for (const long at : found)
        EXPECT_GE(at, 0) << output;
    // Positions that rise mean that the lines were printed in the order listed: the library
    // loaded, the view added, the account switched, the shell stopped.
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end())) << output;
    EXPECT_EQ(output.find("Java failed"), std::string::npos) << output;
}

TEST(JavaShellTest, TheStartButtonsSignInGoesThroughJavaToTheLogin)
{
    int status = -1;
    const std::string output = runJavaShell(100, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    // The lines follow the sign-in from side to side: the touch on the button, the Java sign-in,
    // the native that Java calls back, the game's own handler and the shell's report.
    const std::vector<long> found =
        positions(output, {"shell: touch 1 at (512, 538)", "ZRActivity: sdkLogin: signed in",
                           "[info] Java_com_veltro_zr_ZRNative_startLogin", "[info] _startLogin()",
                           "shell: platform sign-in done", "shell: stopped after 100 frames"});
    // A line that was not found has position -1 and fails here, before the order is looked at.
    for (const long at : found)
        EXPECT_GE(at, 0) << output;
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end())) << output;
}

} // namespace
