/*
 * Runs the same expectations against two Java sides, installing one after the other from a table
 * and calling the bridge through ZRAndroidUtils and ZRFileUtils. The Java entry uses the process's
 * one VM; the other builds a DesktopJavaSide that the test's unique_ptr owns for that pass. The
 * fixture remembers the VM before a test and hands it back to the bridge afterwards, so the next
 * test starts from the same state.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "DesktopJavaSide.h"
#include "Platform/ZRAndroidUtils.h"
#include "Platform/ZRFileUtils.h"
#include "Platform/ZRJniSupport.h"
#include "jni/JavaTestVm.h"
#include "tests/support/ProcessTemporaryDirectory.h"

// The shell's direct mode answers the bridge as the desktop's Java classes do: each behaviour
// is checked on both, through the bridge's own operations.
namespace {

namespace fs = std::filesystem;

struct JavaSide {
    const char* name;
    // Makes the side the game's; the returned function runs what it queued for the game.
    std::function<std::function<void()>(std::unique_ptr<DesktopJavaSide>&)> install;
};

// The order matters: the first entry installs nothing anew once the VM is running, so it has to
// run while the bridge still has the VM, before a DesktopJavaSide has come and gone.
const JavaSide sides[] = {
    {"Java classes",
     [](std::unique_ptr<DesktopJavaSide>&) -> std::function<void()> {
         JNIEnv* env = testJavaEnv();
         return [env] { callJavaStatic(env, "com/veltro/zr/ZRRenderer", "runQueuedEvents"); };
     }},
    {"direct mode",
     [](std::unique_ptr<DesktopJavaSide>& side) -> std::function<void()> {
         side = std::make_unique<DesktopJavaSide>();
         // The runner keeps a plain pointer, so it may be called only while the unique_ptr still
         // holds this side.
         DesktopJavaSide* installed = side.get();
         return [installed] { installed->runQueuedEvents(); };
     }},
};

class DesktopJavaSideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        JNIEnv* env = testJavaEnv();
        ASSERT_NE(env, nullptr);
        ASSERT_EQ(env->GetJavaVM(&javaVm_), JNI_OK);
    }
    // The stand-in takes the VM away as it goes; the Java classes' VM comes back.
    void TearDown() override { JNI_OnLoad(javaVm_, nullptr); }

    JavaVM* javaVm_ = nullptr;
};

TEST_F(DesktopJavaSideTest, AnswersTheDeviceQuestionsAsTheJavaClassesDo)
{
    for (const JavaSide& javaSide : sides) {
        SCOPED_TRACE(javaSide.name);
        std::unique_ptr<DesktopJavaSide> standIn;
        javaSide.install(standIn);
        // Made anew for each side, so the counts start at zero; the three questions below give
        // three lines.
        LogLines log;
        EXPECT_EQ(ZRAndroidUtils::getPackageVersion(), "1.0");
        EXPECT_EQ(ZRAndroidUtils::getDeviceOsVersion().rfind("Linux ", 0), 0u);
        EXPECT_FALSE(ZRAndroidUtils::getDeviceModel().empty());
        EXPECT_EQ(log.count("isHave:1"), 3);
        EXPECT_EQ(log.count("isHave:0"), 0);
    }
}

TEST_F(DesktopJavaSideTest, TheSignInReachesTheGameOnlyWhenTheQueuedEventsRun)
{
    for (const JavaSide& javaSide : sides) {
        SCOPED_TRACE(javaSide.name);
        std::unique_ptr<DesktopJavaSide> standIn;
        const std::function<void()> runQueuedEvents = javaSide.install(standIn);
        TagCount started("start_login");
        ZRAndroidUtils::sdkLogin();
        EXPECT_EQ(started.posts, 0);
        runQueuedEvents();
        EXPECT_EQ(started.posts, 1);
        // A second run posts nothing more: the sign-in leaves the queue once it has run.
        runQueuedEvents();
        EXPECT_EQ(started.posts, 1);
    }
}

TEST_F(DesktopJavaSideTest, RemoveAllDeletesTheDownloadsButNotTheKeyValueStoreNorAnythingOutside)
{
    // With an empty directory, root would become the relative path "remove_all", and the test
    // would delete and write under the working directory.
    ASSERT_FALSE(processTemporaryDirectory().empty());
    const fs::path root = fs::path(processTemporaryDirectory()) / "remove_all";
    const auto write = [](const fs::path& path) { std::ofstream(path) << "contents"; };
    for (const JavaSide& javaSide : sides) {
        SCOPED_TRACE(javaSide.name);
        std::unique_ptr<DesktopJavaSide> standIn;
        javaSide.install(standIn);
        const fs::path local = root / "local";
        // The link outlives the first side's pass, and create_symlink throws on an existing name,
        // so each pass starts from nothing.
        fs::remove_all(root);
        fs::create_directories(local / "kept_folder");
        fs::create_directories(root / "outside");
        write(local / "TipsConfig.plist");
        write(local / "UserDefault.xml");
        write(local / "kept_folder" / "inner.plist");
        write(root / "outside" / "precious.txt");
        fs::create_symlink(root / "outside" / "precious.txt", local / "link.plist");

        ZRFileUtils::getInstance()->removeAll(local.string() + "/");

        EXPECT_FALSE(fs::exists(local / "TipsConfig.plist"));
        EXPECT_TRUE(fs::exists(local / "UserDefault.xml"));
        EXPECT_TRUE(fs::exists(local / "kept_folder" / "inner.plist"));
        EXPECT_TRUE(fs::is_symlink(local / "link.plist"));
        EXPECT_TRUE(fs::exists(root / "outside" / "precious.txt"));
    }
    fs::remove_all(root);
}

} // namespace
