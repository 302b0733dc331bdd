/*
 * Checks the application object from launch to exit: start-up settings, touch and idle handling,
 * notices that open dialogs, and the switching and stacking of activities. FakeServices records
 * requests, dialogs and disconnects in place of the real ones; a test drives the application
 * through the manual clock, stepped frames, posted notifications or direct calls and then reads
 * the records. Engine singletons are shared by the whole process, so SetUp and TearDown renew them
 * in a fixed order. Tests that launch once per case call that pair between cases, while the
 * services' records stay and are cleared by hand.
 */
#include <gtest/gtest.h>

#include <jansson.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Activity/ZRActivityNaviManager.h"
#include "Activity/ZRAppServices.h"
#include "Activity/ZRBaseActivity.h"
#include "Activity/ZRNaviActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Network/ZRRequest.h"
#include "Platform/ZRFileUtils.h"
#include "Platform/ZRNatives.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "ZRApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/TouchProbe.h"

namespace {

using eng::Director;

constexpr float Frame = 1.0f / 60;

// An activity with a plain scene that logs what the application does to it.
class LoggedActivity : public ZRBaseActivity {
public:
    // The log is not owned and must outlive the activity, whose destructor still writes to it.
    LoggedActivity(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log)
    {
        // Gives the activity a scene of its own, by which a test can tell when the director has
        // moved on to it.
        setScene(eng::Scene::create());
    }
    // The entry is written on destruction, so its place in the log shows when the last holder let
    // go of the activity.
    ~LoggedActivity() override { log_->push_back(name_ + " released"); }
    void startActivity() override
    {
        // Logged before the base class starts, so the entry precedes whatever the start sets off.
        log_->push_back(name_ + " start");
        ZRBaseActivity::startActivity();
    }
    // Only logs; the base class's clean-up is not called.
    void clearUpActivity() override { log_->push_back(name_ + " clear up"); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// The link and the screens of other modules, recorded.
class FakeServices : public ZRAppServices {
public:
    bool isServerConnected() override { return connected; }
    void disconnectServer() override
    {
        // Dropping the link also changes what isServerConnected() answers, so an idle check after
        // a logout finds the link down.
        ++disconnects;
        connected = false;
    }
    void sendRequest(ZRRequest* request) override
    {
        // json_dumps returns a buffer from malloc, which the free below gives back. An empty
        // message becomes {}, so an entry reads like player.reportHandler.onHome {}, with +reply
        // behind it if the request carries a response.
        char* body = json_dumps(request->getMsg(), JSON_COMPACT);
        sent.push_back(std::string(request->getRoute()) + " " + body + (request->getResponse() ? " +reply" : ""));
        free(body);
        // The request belongs to this call, so it is deleted once its route, message and response
        // have been read.
        delete request;
    }
    void removeAllFiles(const std::string& directory) override { removedDirectories.push_back(directory); }
    ZRBaseActivity* createSplashActivity(LOGIN_MODE mode) override
    {
        splashModes.push_back(mode);
        return new LoggedActivity("splash", &activityLog);
    }
    void showDialog(const ZRDialogRequest& dialog) override { dialogs.push_back(dialog); }

    bool connected = false;
    int disconnects = 0;
    std::vector<std::string> sent;
    std::vector<std::string> removedDirectories;
    std::vector<LOGIN_MODE> splashModes;
    std::vector<ZRDialogRequest> dialogs;
    std::vector<std::string> activityLog;
};

class ZRApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The manual clock goes in first, so that times taken during the rest of the set-up come
        // from it.
        eng::Clock::setCurrent(&clock_);
        // An array and not a pointer to a literal, as mkdtemp writes the final name into it.
        char pattern[] = "/tmp/zr-app-XXXXXX";
        writable_ = mkdtemp(pattern);
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/app");
        eng::FileUtils::getInstance().setWritablePath(writable_);
        eng::UserDefault::resetInstance();
        Director::resetInstance();
        VisibleArea::reset();
        // Has to be in place before launch, which may already ask for the local directory to be
        // removed.
        ZRAppServices::install(&services_);
        // Keeps error lines that report a failed assertion and drops the rest. The lambda captures
        // this, so TearDown has to put the previous sink back before the fixture dies.
        previousSink_ = eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Error && line.find("Assert failed") != std::string::npos)
                assertions_.push_back(line);
        });
    }

    // Activities go first, while director and services still exist. The pool is drained before the
    // services are taken out, and services_ itself lives on longer, since an activity released
    // there still writes to its log.
    void TearDown() override
    {
        ZRApplication::dropActivities();
        Director::resetInstance();
        if (application_)
            application_->release();
        // Cleared because the looping tests call TearDown themselves and gtest calls it again at
        // the end; a pointer left here would be released twice.
        application_ = nullptr;
        eng::SpriteFrameCache::resetInstance();
        eng::TextureCache::resetInstance();
        eng::AutoreleasePool::current().drain();
        ZRAppServices::install(nullptr);
        eng::setLogSink(previousSink_);
        eng::UserDefault::resetInstance();
        eng::FileUtils::resetInstance();
        std::filesystem::remove_all(writable_);
        eng::Clock::setCurrent(nullptr);
    }

    ZRApplication& launch(float frameHeight = 768)
    {
        // The frame size has to be set first, as launch orders the map directories by frame
        // height. A second launch without TearDown in between would overwrite the pointer to the
        // first application, which would then not be released.
        Director::getInstance()->setFrameSize(eng::Size(1024, frameHeight));
        application_ = new ZRApplication();
        application_->applicationDidFinishLaunching();
        return *application_;
    }

    static void step(float seconds)
    {
        // step(Frame) runs exactly one frame. The wall clock does not move with the frames; tests
        // move it with clock_.advance.
        for (float done = 0; done < seconds; done += Frame)
            Director::getInstance()->stepFrame(Frame);
    }

    eng::ManualClock clock_{1'700'000'000};
    std::string writable_;
    // Lives through the TearDown and SetUp pairs inside a test, so its records pile up until the
    // test clears them.
    FakeServices services_;
    ZRApplication* application_ = nullptr;
    std::vector<std::string> assertions_;
    eng::LogSink previousSink_;
};

TEST_F(ZRApplicationTest, LaunchThrowsAwayDownloadsOfOlderBuildsOnce)
{
    struct Case {
        const char* name;
        bool stored;
        int version;
        bool removes;
    };
    // A stored version below 11, or none, has the local directory removed; 11 and 12 keep it.
    // Launch leaves 11 in each case, so a stored 12 also reads 11 afterwards.
    const Case cases[] = {
        {"first start", false, 0, true},
        {"version 10", true, 10, true},
        {"version 11", true, 11, false},
        {"version 12", true, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) {
            eng::UserDefault::getInstance().setIntegerForKey("CCUSERDEFAULT_LOCAL_VERSION", c.version);
            // Writes the version to the file before launch, as an earlier run would have left it.
            eng::UserDefault::getInstance().flush();
        }
        services_.removedDirectories.clear();
        launch();

        const std::vector<std::string> expected =
            c.removes ? std::vector<std::string>{ZRFileUtils::getInstance()->getLocalDirectory()}
                      : std::vector<std::string>{};
        EXPECT_EQ(services_.removedDirectories, expected);
        // Stored for good: a fresh store reads it back from the file.
        eng::UserDefault::resetInstance();
        EXPECT_EQ(eng::UserDefault::getInstance().getIntegerForKey("CCUSERDEFAULT_LOCAL_VERSION"), 11);

        // Gives the next case a new directory, settings store and application; the 11 just written
        // goes with the old directory.
        TearDown();
        SetUp();
    }
}

TEST_F(ZRApplicationTest, SearchPathsPutTheLocalDirectoryFirstAndOrderMapsByFrameHeight)
{
    struct Case {
        float frameHeight;
        const char* firstMaps;
        const char* secondMaps;
    };
    // The limit lies at 768: up to it the sd maps come first, from 769 the hd maps. Both stay in
    // the list, so a map missing from one set can still be found in the other.
    const Case cases[] = {
        {600, "sd/home_map", "hd/home_map"},
        {768, "sd/home_map", "hd/home_map"},
        {769, "hd/home_map", "sd/home_map"},
        {1536, "hd/home_map", "sd/home_map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameHeight);
        launch(c.frameHeight);
        // The local directory leads, so a file downloaded there is found before a packaged one of
        // the same name.
        const std::vector<std::string> expected{
            ZRFileUtils::getInstance()->getLocalDirectory(), "ZRConfig", "android-img", "android-img", c.firstMaps,
            c.secondMaps, "android-img/home_map"};
        EXPECT_EQ(eng::FileUtils::getInstance().searchPaths(), expected);
        EXPECT_EQ(Director::getInstance()->getDesignResolutionSize(), eng::Size(1024, 768));
        TearDown();
        SetUp();
    }
}

TEST_F(ZRApplicationTest, LaunchStartsTheNaviActivityAndWatchesTouchesWithoutClaimingThem)
{
    // Projection and statistics are set to the opposite of what is expected, so the checks below
    // show that launch changed them.
    Director::getInstance()->setProjection(Director::Projection::ThreeD);
    Director::getInstance()->setDisplayStats(true);
    launch();

    EXPECT_NE(dynamic_cast<ZRNaviActivity*>(ZRApplication::getCurrentActivity()), nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), ZRApplication::getCurrentActivity()->getScene());
    EXPECT_DOUBLE_EQ(Director::getInstance()->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(Director::getInstance()->getProjection(), Director::Projection::TwoD);
    EXPECT_FALSE(Director::getInstance()->isDisplayStats());
    const auto* registration =
        Director::getInstance()->getTouchDispatcher().findRegistration(application_, eng::TouchDispatcher::Kind::Targeted);
    ASSERT_NE(registration, nullptr);
    // Far below the -128 of the button in the touch test. As the application does not swallow
    // touches, it can watch them and still let them go on to the game.
    EXPECT_EQ(registration->priority, -1000);
    EXPECT_FALSE(registration->swallowsTouches);
    // Exactly one observer each; a second one would open a second dialog for one notice.
    EXPECT_EQ(eng::NotificationCenter::getInstance().observerCount("NOTIFICATION_TAG_OTHER_LOGIN"), 1u);
    EXPECT_EQ(eng::NotificationCenter::getInstance().observerCount("NOTIFICATION_TAG_DISCONNECT"), 1u);
}

TEST_F(ZRApplicationTest, TheRenderersFirstInitialisationCreatesAndLaunchesTheApplication)
{
    // An existing application is kept and not launched again, so one left by an earlier test would
    // spoil this one.
    ASSERT_EQ(ZRApplication::sharedApplication(), nullptr);
    Java_com_veltro_zr_ZRRenderer_nativeInit(nullptr, nullptr, 2048, 1536);
    // Stored in the fixture so that TearDown releases it, as launch() is not used here.
    application_ = ZRApplication::sharedApplication();
    ASSERT_NE(application_, nullptr);

    EXPECT_EQ(Director::getInstance()->getFrameSize(), eng::Size(2048, 1536));
    // Index 4 is the first map directory, after the local directory, ZRConfig and the two
    // android-img entries. The height of 1536 is above 768, hence hd.
    EXPECT_EQ(eng::FileUtils::getInstance().searchPaths()[4], "hd/home_map");
    EXPECT_NE(dynamic_cast<ZRNaviActivity*>(ZRApplication::getCurrentActivity()), nullptr);
    // A surface made anew later keeps the running game.
    Java_com_veltro_zr_ZRRenderer_nativeInit(nullptr, nullptr, 1024, 768);
    EXPECT_EQ(ZRApplication::sharedApplication(), application_);
    // The old size stays although 1024 x 768 was passed, so the later call has not gone through
    // the start-up again.
    EXPECT_EQ(Director::getInstance()->getFrameSize(), eng::Size(2048, 1536));
}

TEST_F(ZRApplicationTest, ATouchReachesTheButtonUnderTheApplicationAndResetsTheIdleClock)
{
    launch();
    TouchProbe* button = TouchProbe::create(-128);
    Director::getInstance()->getRunningScene()->addChild(button);
    // Moves the clock away from the launch time; without this, a touch time left from launch would
    // pass for the time of the touch.
    clock_.advance(200);

    eng::TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    touches.touchesBegan({1}, {eng::Point(500, 300)});
    touches.touchesEnded({1}, {eng::Point(500, 300)});

    EXPECT_EQ(button->began, 1);
    EXPECT_EQ(application_->getLastTouchTime(), static_cast<std::int32_t>(clock_.wallSeconds()));
}

TEST_F(ZRApplicationTest, IdleCheckLogsOutOnlyAConnectedGameIdleForMoreThan300Seconds)
{
    struct Case {
        const char* name;
        bool connected;
        double idleSeconds;
        bool logsOut;
        // At 300 s the first check does nothing, but 10 s later the idle time is 310 s and the
        // dialog comes. At 301 s it comes at the first check, which also drops the link, so the
        // number stays 1. Without a link it stays 0.
        unsigned dialogsAfterNextCheck;
    };
    const Case cases[] = {
        {"300 s connected", true, 300, false, 1},
        {"301 s connected", true, 301, true, 1},
        {"301 s disconnected", false, 301, false, 0},
        {"an hour disconnected", false, 3600, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        services_.connected = c.connected;
        // The guide manager is a singleton that SetUp does not reset, so each case makes it
        // visible before looking at whether it was hidden.
        ZRGuideManager::getInstance()->setVisible(true);
        // The check runs on the 10 s timer; the wall clock says how long the player was away.
        clock_.advance(c.idleSeconds);
        // One frame as long as the timer's interval fires the check once without moving the wall
        // clock.
        Director::getInstance()->stepFrame(ZRApplication::idleCheckSeconds);

        if (c.logsOut) {
            ASSERT_EQ(services_.dialogs.size(), 1u);
            const ZRDialogRequest& dialog = services_.dialogs[0];
            EXPECT_EQ(dialog.type, 2);
            EXPECT_STREQ(dialog.text, "首领，您还在吗？");
            EXPECT_STREQ(dialog.yesLabel, "我还在");
            EXPECT_EQ(dialog.target, application_);
            EXPECT_TRUE(dialog.yesCallback == static_cast<ZRDialogCallback>(&ZRApplication::onConfirmReload));
            EXPECT_EQ(services_.disconnects, 1);
            EXPECT_FALSE(ZRGuideManager::getInstance()->isVisible());
        } else {
            EXPECT_TRUE(services_.dialogs.empty());
            EXPECT_EQ(services_.disconnects, 0);
            EXPECT_TRUE(ZRGuideManager::getInstance()->isVisible());
        }
        // Ten seconds on: a logged-out game stays quiet, as the link is down now.
        clock_.advance(10);
        Director::getInstance()->stepFrame(ZRApplication::idleCheckSeconds);
        EXPECT_EQ(services_.dialogs.size(), c.dialogsAfterNextCheck);

        // services_ is not rebuilt with the rest, so what this case recorded is cleared by hand.
        services_.dialogs.clear();
        services_.disconnects = 0;
        TearDown();
        SetUp();
    }
}

TEST_F(ZRApplicationTest, ConnectionNoticesOfferReloadOrExitAndHideTheTutorial)
{
    struct Case {
        const char* tag;
        const char* text;
        const char* yes;
        const char* no;
    };
    const Case cases[] = {
        {"NOTIFICATION_TAG_OTHER_LOGIN", "您的帐号在别处登录，是否重新登录？", "是", "否"},
        {"NOTIFICATION_TAG_DISCONNECT", "与服务器的连接已断开", "重新登录", "退出游戏"},
    };
    // Launched once for both cases, as a notice opens its dialog and leaves the application
    // running.
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        services_.dialogs.clear();
        ZRGuideManager::getInstance()->setVisible(true);
        // The dialog is expected straight after this call, before any frame is stepped, as no
        // scene change is under way.
        eng::NotificationCenter::getInstance().postNotification(c.tag);

        ASSERT_EQ(services_.dialogs.size(), 1u);
        const ZRDialogRequest& dialog = services_.dialogs[0];
        EXPECT_EQ(dialog.type, 3);
        EXPECT_STREQ(dialog.text, c.text);
        EXPECT_STREQ(dialog.yesLabel, c.yes);
        EXPECT_STREQ(dialog.noLabel, c.no);
        EXPECT_EQ(dialog.target, application_);
        EXPECT_TRUE(dialog.yesCallback == static_cast<ZRDialogCallback>(&ZRApplication::onConfirmReload));
        EXPECT_TRUE(dialog.noCallback == static_cast<ZRDialogCallback>(&ZRApplication::onConfirmExit));
        EXPECT_FALSE(ZRGuideManager::getInstance()->isVisible());
    }
}

TEST_F(ZRApplicationTest, ANoticeDuringASceneChangeWaitsForTheNewActivitysScene)
{
    launch();
    ZRApplication::switchActivity(new LoggedActivity("next", &services_.activityLog));
    const eng::Scene* nextScene = ZRApplication::getCurrentActivity()->getScene();
    // The old scene is still on show after the switch, although the new activity is already the
    // current one. That gap is where the notice has to wait.
    ASSERT_NE(Director::getInstance()->getRunningScene(), nextScene);

    // The scene still shown is about to go: a dialog put on it would go with it.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_DISCONNECT");
    EXPECT_TRUE(services_.dialogs.empty());
    // Stops at 600 frames, so a transition that never ends fails at the assertion below and does
    // not hang the test.
    while (Director::getInstance()->getRunningScene() != nextScene && Director::getInstance()->getTotalFrames() < 600) {
        EXPECT_TRUE(services_.dialogs.empty());
        step(Frame);
    }
    ASSERT_EQ(Director::getInstance()->getRunningScene(), nextScene);
    // One more frame is allowed for the dialog, which may come only once the new scene is running.
    step(Frame);
    ASSERT_EQ(services_.dialogs.size(), 1u);
    EXPECT_STREQ(services_.dialogs[0].text, "与服务器的连接已断开");
    // Another second of frames shows that the waiting notice is used up and not repeated.
    step(1);
    EXPECT_EQ(services_.dialogs.size(), 1u);
}

TEST_F(ZRApplicationTest, ReloadResetsTheBattleRecordAndLogsInAgainWithTheToken)
{
    launch();
    // Set to values the reload has to change back to 0 and false, so that the reset can be seen.
    ZRBattleUnitDataSource::getInstance()->setRevengeMsgID(7);
    ZRBattleUnitDataSource::getInstance()->setIsFuben(true);
    // With 500 s gone, the old touch time would count as idle at the next check; the reload takes
    // the present time instead.
    clock_.advance(500);

    application_->onConfirmReload(nullptr, nullptr);

    EXPECT_EQ(services_.splashModes, std::vector<LOGIN_MODE>{LOGIN_MODE_TOKEN});
    // What the lost session still had queued does not go out on the next connection.
    EXPECT_EQ(services_.disconnects, 1);
    // This is the only entry because the activity replaced here is the navi activity from launch,
    // which does not write to the log.
    EXPECT_EQ(services_.activityLog, std::vector<std::string>{"splash start"});
    EXPECT_EQ(ZRBattleUnitDataSource::getInstance()->getRevengeMsgID(), 0);
    EXPECT_FALSE(ZRBattleUnitDataSource::getInstance()->getIsFuben());
    EXPECT_EQ(application_->getLastTouchTime(), static_cast<std::int32_t>(clock_.wallSeconds()));

    application_->onConfirmExit(nullptr, nullptr);
    // The director is asked only after one more frame, in which the exit can take effect.
    Director::getInstance()->stepFrame(Frame);
    EXPECT_TRUE(Director::getInstance()->isEnded());
}

TEST_F(ZRApplicationTest, BackgroundReportsLeavingOnlyWhileConnected)
{
    launch();
    // One application goes through both states, disconnected first. It pauses and resumes in
    // either; the report and the new touch time need a link.
    for (const bool connected : {false, true}) {
        SCOPED_TRACE(connected);
        services_.sent.clear();
        services_.connected = connected;
        const std::int32_t touchedAt = application_->getLastTouchTime();
        // Sets the recorded touch time apart from the present, so that a kept time and a renewed
        // one differ.
        clock_.advance(40);

        application_->applicationDidEnterBackground();
        EXPECT_TRUE(Director::getInstance()->isPaused());
        if (connected) {
            // The entry has no +reply at its end: the report goes out without a response handler.
            EXPECT_EQ(services_.sent, std::vector<std::string>{"player.reportHandler.onHome {}"});
            EXPECT_EQ(application_->getLastTouchTime(), static_cast<std::int32_t>(clock_.wallSeconds()));
        } else {
            EXPECT_TRUE(services_.sent.empty());
            EXPECT_EQ(application_->getLastTouchTime(), touchedAt);
        }

        application_->applicationWillEnterForeground();
        EXPECT_FALSE(Director::getInstance()->isPaused());
        // The number is unchanged after the return, so coming back to the foreground sends nothing
        // of its own.
        EXPECT_EQ(services_.sent.size(), connected ? 1u : 0u);
    }
}

TEST_F(ZRApplicationTest, PurchaseNoticeAddsPositiveGemsAndAlwaysConsumesThePayload)
{
    struct Case {
        const char* name;
        const char* payload;  // null: nothing pending under the purchase key
        int gemsAdded;
        bool notice;
    };
    // A pending payload opens the dialog whatever it holds, while gems are added only for a
    // positive integer. From 100, a gem value of 50 gives 150; -5 and 50 written as text leave
    // 100.
    const Case cases[] = {
        {"nothing pending", nullptr, 0, false},
        {"50 gems", R"({"gem": 50})", 50, true},
        {"no gem field", R"({"order": 3})", 0, true},
        {"zero gems", R"({"gem": 0})", 0, true},
        {"negative gems", R"({"gem": -5})", 0, true},
        {"gem as text", R"({"gem": "50"})", 0, true},
    };
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services_.dialogs.clear();
        // Starts each case from 100 and not 0, so that a negative amount taken off would show as
        // well.
        store->setCurrentDiamond(100);
        if (c.payload) {
            json_t* payload = json_loads(c.payload, 0, nullptr);
            store->storePendingNotifyData(NOTIFYS_DATA_PURCHASE, payload);
            // Drops the test's own reference; from here on the store has to keep the payload
            // alive.
            json_decref(payload);
        }
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_MESSAGE_BUY_SUCCESS");

        EXPECT_EQ(store->getCurrentDiamond(), 100u + c.gemsAdded);
        // Consumed even when nothing was added, so a later notice cannot find it again.
        EXPECT_EQ(store->pendingNotifyDataForKey(NOTIFYS_DATA_PURCHASE), nullptr);
        ASSERT_EQ(services_.dialogs.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(services_.dialogs[0].type, 2);
            EXPECT_STREQ(services_.dialogs[0].text, "充值成功，宝石已到账！");
            EXPECT_STREQ(services_.dialogs[0].yesLabel, "确定");
            EXPECT_EQ(services_.dialogs[0].yesCallback, nullptr);
        }
    }
    // The store is a singleton that neither SetUp nor TearDown resets, so the gems are taken out
    // again for the tests that follow.
    store->setCurrentDiamond(0);
}

TEST_F(ZRApplicationTest, SwitchClearsUpAndReleasesTheOldActivityBeforeStartingTheNew)
{
    // The fixture's log outlives the test body: door animations may hold an activity until tear-down.
    std::vector<std::string>& log = services_.activityLog;
    // Switching goes through static functions, so this test launches no application.
    ZRApplication::switchActivity(new LoggedActivity("first", &log));
    ZRApplication::switchActivity(new LoggedActivity("second", &log));
    // The old activity is cleared up and gone before the new one starts, so a start may rely on
    // what the old one has given up.
    const std::vector<std::string> expected{"first start", "first clear up", "first released", "second start"};
    EXPECT_EQ(log, expected);
    // The activities have changed places at once, but the transition on screen still needs frames
    // to finish.
    EXPECT_TRUE(ZRActivityNaviManager::sharedNaviManager()->getOnTransition());

    // Null is ignored: nothing is cleared up or released, and the current activity stays.
    ZRApplication::switchActivity(nullptr);
    EXPECT_EQ(log, expected);
    EXPECT_NE(ZRApplication::getCurrentActivity(), nullptr);
}

TEST_F(ZRApplicationTest, DroppingTheActivitiesMidSwitchLeavesNavigationFree)
{
    std::vector<std::string>& log = services_.activityLog;
    ZRApplication::switchActivity(new LoggedActivity("first", &log));
    ZRApplication::switchActivity(new LoggedActivity("second", &log));
    ASSERT_TRUE(ZRActivityNaviManager::sharedNaviManager()->getOnTransition());

    ZRApplication::dropActivities();

    EXPECT_EQ(ZRApplication::getCurrentActivity(), nullptr);
    // The navigation manager is shared, so a flag left on would carry over into whatever runs
    // next.
    EXPECT_FALSE(ZRActivityNaviManager::sharedNaviManager()->getOnTransition());
}

TEST_F(ZRApplicationTest, PushKeepsTheCurrentActivityAndPopRestoresIt)
{
    std::vector<std::string>& log = services_.activityLog;
    ZRApplication::switchActivity(new LoggedActivity("base", &log));
    ZRBaseActivity* base = ZRApplication::getCurrentActivity();
    auto* overlay = new LoggedActivity("overlay", &log);
    // An activity replaces by default, so one meant for pushing has to be told otherwise; a push
    // without this is reported further down.
    overlay->setReplace(false);
    ZRApplication::pushActivity(overlay);
    // The activity underneath moves to last, from where the pop brings it back.
    EXPECT_EQ(ZRApplication::getLastActivity(), base);
    EXPECT_EQ(ZRApplication::getCurrentActivity(), overlay);
    EXPECT_TRUE(assertions_.empty());

    ZRApplication::popActivity();
    EXPECT_EQ(ZRApplication::getCurrentActivity(), base);
    EXPECT_EQ(ZRApplication::getLastActivity(), nullptr);
    // As this is the last entry, the pop has not started the base activity again, and the overlay
    // has not been released yet.
    EXPECT_EQ(log.back(), "overlay clear up");

    // A replacing activity is reported but still pushed; a pop with nothing pushed is refused.
    ZRApplication::pushActivity(new LoggedActivity("replacing", &log));
    // The failed assertion is only a log line, so the push goes on. The number is a running total:
    // the first pop below is in order, and the second, with nothing left to take, adds the second
    // line.
    EXPECT_EQ(assertions_.size(), 1u);
    ZRApplication::popActivity();
    ZRApplication::popActivity();
    EXPECT_EQ(assertions_.size(), 2u);
    EXPECT_EQ(ZRApplication::getCurrentActivity(), base);
}

} // namespace
