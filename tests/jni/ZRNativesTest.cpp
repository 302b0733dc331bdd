/*
 * Checks the way from Java into the game: the library's load hook, the exported native methods,
 * and the JNI support under them that carries texts, threads and the VM pointer. Most tests share
 * one Java VM and call the natives through Java classes, then look at the log, the posted events
 * or the director. Tests that change the process-wide VM pointer or launcher put it back or clear
 * it. The two that need a VM with another class path run in a process of their own and report
 * through their exit code and one line on standard error.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "Platform/ZRAndroidUtils.h"
#include "Platform/ZRJniSupport.h"
#include "Platform/ZRNatives.h"
#include "engine/scene/Director.h"
#include "jni/JavaTestVm.h"

namespace {

const char* const NativeClass = "com/veltro/zr/ZRNative";

// The director is reset after each test, so a game ended or a frame size set in one does not reach
// the next.
class NativesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env_ = testJavaEnv();
        ASSERT_NE(env_, nullptr);
    }
    void TearDown() override { eng::Director::resetInstance(); }

    JNIEnv* env_ = nullptr;
};

TEST_F(NativesTest, LoadHookHandsOverTheVmAndAsksForJni14)
{
    JavaVM* vm = nullptr;
    ASSERT_EQ(env_->GetJavaVM(&vm), JNI_OK);
    // The test VM had already set the pointer, so it is cleared first; otherwise the checks below
    // would pass even if the load hook did nothing.
    ZRJniSupport::setJavaVM(nullptr);
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_4);
    EXPECT_EQ(ZRJniSupport::getJavaVM(), vm);
    EXPECT_EQ(ZRJniSupport::getEnv(), env_);
}

TEST_F(NativesTest, JavaCallsPostTheirEventsAndLogTheirNames)
{
    struct Case {
        const char* method;
        const char* tag;
    };
    const Case cases[] = {
        {"startLogin", "start_login"},
        {"onPayEmbedWebViewClosed", "NOTIFICATION_TAG_UI_HIDE_LODADING_LAYER"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.method);
        TagCount heard(testCase.tag);
        LogLines log;
        ASSERT_TRUE(callJavaStatic(env_, NativeClass, testCase.method));
        EXPECT_EQ(heard.posts, 1);
        EXPECT_EQ(log.count(std::string("Java_com_veltro_zr_ZRNative_") + testCase.method), 1);
    }
}

TEST_F(NativesTest, DirectorEndStopsTheGameAtTheNextFrame)
{
    eng::Director* director = eng::Director::getInstance();
    LogLines log;
    ASSERT_TRUE(callJavaStatic(env_, NativeClass, "dirctorEnd"));
    EXPECT_EQ(log.count("Java_com_veltro_zr_ZRNative_dirctorEnd"), 1);
    // The Java call only asks for the end. The director still counts as running until stepFrame
    // acts on the request, which keeps the ending out of the middle of a frame.
    EXPECT_FALSE(director->isEnded());
    director->stepFrame(1.0f / 60);
    EXPECT_TRUE(director->isEnded());
}

eng::Size framesAtLaunch[4];
int launches = 0;

void recordLaunch()
{
    // Room for four sizes, though one launch is expected. Further launches are counted but not
    // stored, so an unexpected run fails the count and does not write past the array.
    if (launches < 4)
        framesAtLaunch[launches] = eng::Director::getInstance()->getFrameSize();
    ++launches;
}

// The view is made once per process, so the whole life of the renderer's initialisation is
// one test: refusals first, then the launch, then a surface made anew.
TEST_F(NativesTest, RendererInitialisationLaunchesTheApplicationOnceWithTheJavaFrameSize)
{
    // A repeated run (--gtest_repeat) finds the view of its first run.
    if (launches > 0)
        GTEST_SKIP() << "the view was made by an earlier run of this test in this process";
    const char* renderer = "com/veltro/zr/ZRRenderer";
    // Neither of these two calls may use up the single launch: the first has a good size but no
    // launcher, the second a launcher but a width of 0. The valid call after them must still
    // launch.
    setApplicationLauncher(nullptr);
    ASSERT_TRUE(callJavaStatic(env_, renderer, "nativeInit", 1280, 800));
    setApplicationLauncher(&recordLaunch);
    ASSERT_TRUE(callJavaStatic(env_, renderer, "nativeInit", 0, 800));
    EXPECT_EQ(launches, 0);

    ASSERT_TRUE(callJavaStatic(env_, renderer, "nativeInit", 1280, 800));
    ASSERT_EQ(launches, 1);
    EXPECT_EQ(framesAtLaunch[0].width, 1280);
    EXPECT_EQ(framesAtLaunch[0].height, 800);

    // Stands for a surface made again with another size. The launcher is not run a second time,
    // and the frame keeps the 1280 of the first.
    ASSERT_TRUE(callJavaStatic(env_, renderer, "nativeInit", 2048, 1536));
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(eng::Director::getInstance()->getFrameSize().width, 1280);
    setApplicationLauncher(nullptr);
}

TEST(JniSupportTest, TextCrossesToJavaAsUtf16AndBackAsUtf8)
{
    JNIEnv* env = testJavaEnv();
    ASSERT_NE(env, nullptr);
    struct Case {
        const char* name;
        std::string utf8;
        jsize javaLength;
        std::string back;
    };
    // javaLength counts UTF-16 units. The character outside the basic plane takes four bytes in
    // UTF-8 and two units in Java, so with the "a" it makes 3. The malformed byte becomes U+FFFD,
    // one unit that comes back as three bytes. That literal is split because "b" is a hex digit
    // and would be read as part of \xFF.
    const Case cases[] = {
        {"empty", "", 0, ""},
        {"ascii", "orv", 3, "orv"},
        {"Chinese", "首领", 2, "首领"},
        {"outside the basic plane", "a\xF0\x9F\x98\x80", 3, "a\xF0\x9F\x98\x80"},
        {"zero byte kept", std::string("a\0b", 3), 3, std::string("a\0b", 3)},
        {"malformed byte", "a\xFF" "b", 3, "a\xEF\xBF\xBD" "b"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        jstring text = ZRJniSupport::newJavaString(env, testCase.utf8);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(env->GetStringLength(text), testCase.javaLength);
        EXPECT_EQ(ZRJniSupport::toUtf8(env, text), testCase.back);
        env->DeleteLocalRef(text);
    }
    // The other direction: a high surrogate without its partner has no UTF-8 form, so it comes
    // back as U+FFFD as well.
    const jchar loneSurrogate[] = {'x', 0xD800};
    jstring broken = env->NewString(loneSurrogate, 2);
    EXPECT_EQ(ZRJniSupport::toUtf8(env, broken), "x\xEF\xBF\xBD");
    env->DeleteLocalRef(broken);
    EXPECT_EQ(ZRJniSupport::toUtf8(env, nullptr), "");
}

// activeCount covers the thread group of the calling thread, so the caller must itself be attached
// to the VM.
int javaThreadCount(JNIEnv* env)
{
    jclass thread = env->FindClass("java/lang/Thread");
    const jint count = env->CallStaticIntMethod(thread, env->GetStaticMethodID(thread, "activeCount", "()I"));
    env->DeleteLocalRef(thread);
    return count;
}

TEST(JniSupportTest, AnotherThreadIsAttachedOnFirstUseAndDetachedWhenItEnds)
{
    JNIEnv* env = testJavaEnv();
    ASSERT_NE(env, nullptr);
    const int before = javaThreadCount(env);
    int during = 0;
    bool sameEnvAgain = false;
    // If no environment is had, the worker leaves during at 0 and sameEnvAgain false, and the
    // checks fail. The variables need no lock because they are read only after join.
    std::thread worker([&] {
        JNIEnv* workerEnv = ZRJniSupport::getEnv();
        if (!workerEnv)
            return;
        during = javaThreadCount(workerEnv);
        sameEnvAgain = ZRJniSupport::getEnv() == workerEnv;
    });
    worker.join();
    EXPECT_EQ(during, before + 1);
    EXPECT_TRUE(sameEnvAgain);
    // Nothing detaches the worker by hand, so the count falls back only if the end of the thread
    // did it.
    EXPECT_EQ(javaThreadCount(env), before);
}

// Without a VM (a desktop run without Java) every call is skipped like a missing method.
TEST(JniSupportTest, WithoutAVmCallsAreSkippedAndTextsAreEmpty)
{
    JNIEnv* env = testJavaEnv();
    ASSERT_NE(env, nullptr);
    JavaVM* vm = ZRJniSupport::getJavaVM();
    // The VM is put back at the end for the tests that follow; the checks in between are EXPECTs,
    // so a failed one does not skip that.
    ZRJniSupport::setJavaVM(nullptr);
    LogLines log;
    EXPECT_EQ(ZRAndroidUtils::getDeviceModel(), "");
    ZRAndroidUtils::sdkPay("gems_60", nullptr, 6, 1);
    // One line for each of the two calls: a skipped call still logs that its method was not had.
    EXPECT_EQ(log.count("isHave:0"), 2);
    ZRJniSupport::setJavaVM(vm);
}

// A process holds one VM, so the older Java side gets a process of its own: gtest runs the
// statement in a fresh run of this test program, which starts its VM with that class path.
int checkOlderJavaSide()
{
    // A VM that does not start gives exit code 2, which tells it apart from a failed check, which
    // gives 1.
    JNIEnv* env = startJavaVm(ZR_JAVA_LACKING_MODEL_CLASSPATH);
    if (!env)
        return 2;
    // One log covers all the calls below, so the counts add up and their order matters: isHave:0
    // stands at 1 after the model and at 2 after switchAccount.
    LogLines log;
    const std::string model = ZRAndroidUtils::getDeviceModel();
    const bool skipped = model.empty() && log.count("isHave:0") == 1 && !env->ExceptionCheck()
        && !log.containsFragment("Java exception");
    const bool othersStillWork = ZRAndroidUtils::getDeviceOsVersion() == "older-os" && log.count("isHave:1") == 1;
    ZRAndroidUtils::switchAccount();
    const bool missingVoidSkipped = log.count("isHave:0") == 2 && !env->ExceptionCheck();
    const std::string sdk = ZRAndroidUtils::getDeviceSdk();
    // Here the method exists but throws. The wrapper must give an empty text, log the exception
    // and clear it, since a pending one would spoil the next JNI call.
    const bool thrownCleared = sdk.empty() && !env->ExceptionCheck()
        && log.containsFragment("java.lang.IllegalStateException: no SDK level on this build");
    std::fprintf(stderr, "model=[%s] skipped=%d others=%d void=%d thrown=%d\n", model.c_str(), skipped,
                 othersStillWork, missingVoidSkipped, thrownCleared);
    return skipped && othersStillWork && missingVoidSkipped && thrownCleared ? 0 : 1;
}

TEST(OlderJavaSideTest, MissingMethodsAreSkippedAndThrownExceptionsCleared)
{
    // The "fast" style only forks, and a fork carries over just the calling thread, which is no
    // use to a process that may already hold a running VM.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // _exit leaves at once with the result, without exit handlers or destructors of static
    // objects. The pattern is matched against standard error, so it must agree with the line
    // checkOlderJavaSide prints.
    EXPECT_EXIT(_exit(checkOlderJavaSide()), ::testing::ExitedWithCode(0),
                "model=\\[\\] skipped=1 others=1 void=1 thrown=1");
}

// As on the phone: the Java side loads the game's shared library, whose load hook takes the
// VM, and the natives are found by their exported names. The library brings its own engine,
// so what it does is seen in its log on standard error.
int checkGameLibraryLoadedByJava()
{
    JNIEnv* env = startJavaVm(ZR_JAVA_WITH_LOADER_CLASSPATH, false);
    if (!env)
        return 2;
    jclass loader = env->FindClass("com/veltro/zr/testing/GameLibraryLoader");
    jmethodID load = loader ? env->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V") : nullptr;
    if (load)
        env->CallStaticVoidMethod(loader, load, env->NewStringUTF(ZR_GAME_LIBRARY));
    // A null load means that the class or the method was not found; an exception means that
    // loading the library failed.
    const bool loaded = load && !env->ExceptionCheck();
    if (!loaded)
        env->ExceptionDescribe();
    // Skipped when the library did not load, so no native is called that Java could not find.
    const bool called = loaded && callJavaStatic(env, NativeClass, "startLogin");
    std::fprintf(stderr, "loaded=%d called=%d\n", loaded, called);
    return loaded && called ? 0 : 1;
}

TEST(GameLibraryTest, JavaLoadsItAndFindsTheNativesByTheirNames)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The native's own log line must come before the summary, which shows that the call reached
    // the code in the library and did not merely return.
    EXPECT_EXIT(_exit(checkGameLibraryLoadedByJava()), ::testing::ExitedWithCode(0),
                "Java_com_veltro_zr_ZRNative_startLogin.*loaded=1 called=1");
}

} // namespace
