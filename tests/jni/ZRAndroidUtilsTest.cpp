/*
 * Checks the game's calls into Java and its deleting of downloaded files. The first tests call
 * ZRAndroidUtils against a real Java VM, then read the log, the posted events and the standard
 * output to see what happened. What the Java side reports back waits in a queue until
 * runGlThreadEvents runs it, so tests drain that queue after their calls. The last tests build a
 * small directory tree and let ZRFileUtils::removeAll loose on part of it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Platform/ZRAndroidUtils.h"
#include "Platform/ZRFileUtils.h"
#include "jni/JavaTestVm.h"

namespace {

namespace fs = std::filesystem;

const char* const ActivityClass = "com/veltro/zr/ZRActivity";

// A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on.
void runGlThreadEvents(JNIEnv* env)
{
    ASSERT_TRUE(callJavaStatic(env, "com/veltro/zr/ZRRenderer", "runQueuedEvents"));
}

// Standard output while alive goes to a file, so a test can read what the Java side printed.
class CapturedStdout {
public:
    // The process id in the file name keeps test programs running side by side from writing into
    // each other's file.
    CapturedStdout() : path_(fs::temp_directory_path() / ("zr_jni_stdout_" + std::to_string(::getpid())))
    {
        // Text that stdio still holds was printed before the capture; without this flush it would
        // end up in the file.
        std::fflush(stdout);
        // The redirection is made on the descriptor and not on the C stream, so it also catches
        // what the Java VM writes to standard output. The copy kept here is the way back.
        saved_ = ::dup(STDOUT_FILENO);
        const int file = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, STDOUT_FILENO);
        ::close(file);
    }
    ~CapturedStdout()
    {
        restore();
        fs::remove(path_);
    }

    // Ends the capture before reading, so a second call gives the same text and later output goes
    // to the real standard output.
    std::string text()
    {
        restore();
        std::ifstream file(path_);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    void restore()
    {
        // Lets text() and the destructor both call restore: the first call sets saved_ to -1 and
        // the next one finds nothing to do.
        if (saved_ < 0)
            return;
        // Must come before the descriptor is switched back, or buffered text from the capture
        // would go to the real output and be missing from the file.
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    fs::path path_;
    int saved_ = -1;
};

class AndroidUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env_ = testJavaEnv();
        ASSERT_NE(env_, nullptr);
    }

    JNIEnv* env_ = nullptr;
};

// The signature is in JNI form: "(I)V" takes an int and returns nothing. It has to match the Java
// method exactly, since the lookup goes by name and signature together.
struct JavaCall {
    const char* method;
    const char* signature;
    std::function<void()> call;
};

TEST_F(AndroidUtilsTest, EveryCallFindsItsJavaMethodAndLeavesNoException)
{
    const JavaCall calls[] = {
        {"getDeviceModel", "()Ljava/lang/String;", [] { EXPECT_FALSE(ZRAndroidUtils::getDeviceModel().empty()); }},
        {"getDeviceOsVersion", "()Ljava/lang/String;",
         [] { EXPECT_FALSE(ZRAndroidUtils::getDeviceOsVersion().empty()); }},
        {"getDeviceSdk", "()Ljava/lang/String;", [] { EXPECT_FALSE(ZRAndroidUtils::getDeviceSdk().empty()); }},
        {"getPackageVersion", "()Ljava/lang/String;",
         [] { EXPECT_FALSE(ZRAndroidUtils::getPackageVersion().empty()); }},
        {"getDeviceID", "()Ljava/lang/String;", [] { ZRAndroidUtils::getDeviceID(); }},
        {"openWeb", "(Ljava/lang/String;)V", [] { ZRAndroidUtils::openWeb("http://127.0.0.1/download"); }},
        {"openNewsWeb", "(Ljava/lang/String;)V", [] { ZRAndroidUtils::openNewsWeb("http://127.0.0.1/news"); }},
        {"deleteAllFile", "(Ljava/lang/String;)V", [] { ZRAndroidUtils::deleteAllFile("/nonexistent/zr"); }},
        {"setUserInfo", "(Ljava/lang/String;)V", [] { ZRAndroidUtils::setUserInfo("{}"); }},
        {"umengLoginEvent", "(I)V", [] { ZRAndroidUtils::umengLoginEvent(7); }},
        {"sdkLogin", "()V", [] { ZRAndroidUtils::sdkLogin(); }},
        {"switchAccount", "()V", [] { ZRAndroidUtils::switchAccount(); }},
        {"sdkPay", "(Ljava/lang/String;Ljava/lang/String;II)V",
         [] { ZRAndroidUtils::sdkPay("gems_60", "60 gems", 6, 1001); }},
    };
    jclass activity = env_->FindClass(ActivityClass);
    ASSERT_NE(activity, nullptr);
    for (const JavaCall& javaCall : calls) {
        SCOPED_TRACE(javaCall.method);
        // Asks the VM directly, apart from the wrapper under test, so a wrong row in the table
        // shows up here and not only as a missing log line.
        EXPECT_NE(env_->GetStaticMethodID(activity, javaCall.method, javaCall.signature), nullptr);
        LogLines log;
        javaCall.call();
        // The wrapper logs isHave:1 for a Java method it found and isHave:0 for one it did not;
        // one call must give exactly one such line.
        EXPECT_EQ(log.count("isHave:1"), 1);
        EXPECT_EQ(log.count("isHave:0"), 0);
        EXPECT_FALSE(log.containsFragment("Java exception"));
        EXPECT_FALSE(env_->ExceptionCheck());
        // Runs what this call queued, so that no event is left for the next row or test.
        runGlThreadEvents(env_);
    }
    env_->DeleteLocalRef(activity);
}

TEST_F(AndroidUtilsTest, JavaSideEventsReachTheGameOnlyFromTheGlThreadQueue)
{
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* tag;
    };
    const Case cases[] = {
        {"sign-in", [] { ZRAndroidUtils::sdkLogin(); }, "start_login"},
        {"news page", [] { ZRAndroidUtils::openNewsWeb("http://127.0.0.1/news"); },
         "NOTIFICATION_TAG_UI_HIDE_LODADING_LAYER"},
        {"payment", [] { ZRAndroidUtils::sdkPay("gems_60", "60 gems", 6, 1001); },
         "NOTIFICATION_TAG_UI_HIDE_LODADING_LAYER"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TagCount heard(testCase.tag);
        testCase.call();
        // The three counts belong together: 0 shows that the call itself posts nothing, 1 that the
        // queue delivers the event, and the second 1 that a delivered event has left the queue.
        EXPECT_EQ(heard.posts, 0);
        runGlThreadEvents(env_);
        EXPECT_EQ(heard.posts, 1);
        runGlThreadEvents(env_);
        EXPECT_EQ(heard.posts, 1);
    }
}

TEST_F(AndroidUtilsTest, LoginDetailsAndOrderNumbersAreNeverPrinted)
{
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* secret;
    };
    const Case cases[] = {
        {"user info", [] { ZRAndroidUtils::setUserInfo("{\"session\":\"s3cret-session-77\"}"); }, "s3cret-session-77"},
        {"payment bill number", [] { ZRAndroidUtils::sdkPay("gems_60", "60 gems", 6, 98765431); }, "98765431"},
        {"analytics player id", [] { ZRAndroidUtils::umengLoginEvent(55511177); }, "55511177"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        LogLines log;
        CapturedStdout printed;
        testCase.call();
        // Taking the text here also gives standard output back, so messages from failed checks
        // below are seen and not captured.
        const std::string output = printed.text();
        // Without this the search for the secret would also pass if nothing had been captured at
        // all.
        EXPECT_FALSE(output.empty());
        EXPECT_EQ(output.find(testCase.secret), std::string::npos) << output;
        EXPECT_FALSE(log.containsFragment(testCase.secret));
        runGlThreadEvents(env_);
    }
}

// Gives each test a new tree with two sides: "local", which removeAll may empty, and "outside",
// which must survive.
class RemoveAllTest : public AndroidUtilsTest {
protected:
    void SetUp() override
    {
        AndroidUtilsTest::SetUp();
        root_ = fs::temp_directory_path() / ("zr_remove_all_" + std::to_string(::getpid()));
        // An earlier process with the same id may have left a tree behind.
        fs::remove_all(root_);
        fs::create_directories(root_ / "local" / "kept_folder");
        fs::create_directories(root_ / "outside");
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the links the tests
    // make lead it nowhere else.
    void TearDown() override { fs::remove_all(root_); }

    // The stream is a temporary and closes at the end of the statement, so the contents are
    // written before the next step looks at the file.
    void write(const fs::path& path) { std::ofstream(path) << "contents"; }

    fs::path root_;
};

TEST_F(RemoveAllTest, DeletesTheDownloadedFilesButNotTheKeyValueStoreNorAnythingOutside)
{
    const fs::path local = root_ / "local";
    write(local / "BuildingConfig.plist");
    write(local / "TipsConfig.plist");
    write(local / "UserDefault.xml");
    write(local / "kept_folder" / "inner.plist");
    write(root_ / "outside" / "precious.txt");
    fs::create_symlink(root_ / "outside" / "precious.txt", local / "link.plist");

    ZRFileUtils::getInstance()->removeAll(local.string() + "/");

    EXPECT_FALSE(fs::exists(local / "BuildingConfig.plist"));
    EXPECT_FALSE(fs::exists(local / "TipsConfig.plist"));
    EXPECT_TRUE(fs::exists(local / "UserDefault.xml"));
    EXPECT_TRUE(fs::exists(local / "kept_folder" / "inner.plist"));
    EXPECT_TRUE(fs::exists(root_ / "outside" / "precious.txt"));
    // Both ends are checked: the link stays in place, and the file it points to was found above.
    EXPECT_TRUE(fs::is_symlink(local / "link.plist"));
}

TEST_F(RemoveAllTest, RefusesDirectoriesThatAreNotPlainAbsoluteOnes)
{
    write(root_ / "outside" / "precious.txt");
    fs::create_directory_symlink(root_ / "outside", root_ / "linked_folder");
    const fs::path previous = fs::current_path();
    // Makes the relative name "outside" lead to a directory that exists, so it is refused for
    // being relative and not for being absent.
    fs::current_path(root_);
    const std::string refused[] = {"outside", "", (root_ / "linked_folder").string(),
                                   (root_ / "outside" / "precious.txt").string()};
    for (const std::string& directory : refused) {
        SCOPED_TRACE(directory);
        ZRFileUtils::getInstance()->removeAll(directory);
        EXPECT_TRUE(fs::exists(root_ / "outside" / "precious.txt"));
    }
    // The working directory belongs to the whole process and must not stay inside root_, which
    // TearDown deletes. The checks in the loop are EXPECTs, so a failed one still gets here.
    fs::current_path(previous);
}

} // namespace
