/*
 * Walks the splash activity through the whole login road, from version check through file
 * download, login and game connection to the entry reply, against a login service and a game
 * server run as child processes. A test starts the servers with a JSON scenario, starts the
 * activity, steps frames until a screen or message appears, then compares what the services, the
 * settings, the store and the message recorder saw. Settings, director, caches and link are
 * process-wide, so SetUp prepares them and TearDown takes them down in a fixed order. startServers
 * must come before startRoad, because it writes the addresses the activity uses.
 */
#include <gtest/gtest.h>

#include <jansson.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Activity/ZRAppServices.h"
#include "Activity/ZRHomeActivity.h"
#include "Activity/ZRLoginService.h"
#include "Activity/ZRNaviActivity.h"
#include "Activity/ZRSplashActivity.h"
#include "Activity/md5.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Platform/ZRFileUtils.h"
#include "Scene/ZRNaviScene.h"
#include "Scene/ZRSplashScene.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRButton.h"
#include "ZRApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/controls/Control.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/NodeServerProcess.h"

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;
using Message = eng::MessageBoxRecorder::Message;

// Game time in seconds that one step adds, however long the step really takes.
constexpr float Frame = 1.0f / 60;
// Easily recognised values for searching the log. The login.json scenario has to hand out the same
// token, since the road test expects to find Token in the settings afterwards.
constexpr const char* Serial = "road-serial-5ecret";
constexpr const char* Token = "road-token-5ecret";
constexpr const char* Ext = "road-ext-5ecret";
// Written out and not computed with MDString, so the empty-list test doesn't depend on the
// function whose result it compares.
constexpr const char* EmptyDigest = "d41d8cd98f00b204e9800998ecf8427e";
const std::string RoadFixtures = ZR_TEST_FIXTURES "/road";

// Opens in binary mode, so contents compare byte for byte. A file that can't be opened reads as
// empty text.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The caller owns the result and must json_decref it. Text that isn't JSON gives null, which
// jansson's getters and json_decref accept.
json_t* parse(const std::string& text)
{
    return json_loads(text.c_str(), JSON_DECODE_ANY, nullptr);
}

// Sorted keys make the text independent of the order in which the activity filled in its message,
// so a test can compare a whole request body with a literal.
std::string dump(const json_t* value)
{
    char* text = json_dumps(value, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
    std::string result = text ? text : "(null)";
    free(text);
    return result;
}

// One request the login service saw.
struct ServiceRequest {
    // Tells the main listener from the alternate one, as the two run in one service under
    // different ports.
    int port = 0;
    std::string path;
    // A counted reference owned by the entry in requestsSeen_. Copying the struct copies the
    // pointer without counting, so a copy is valid as long as the original entry is.
    json_t* form = nullptr;
    // A field that is absent or not text reads as "", so comparing it with an expected value fails
    // cleanly and doesn't build a string from null.
    std::string field(const char* name) const
    {
        const char* value = json_string_value(json_object_get(form, name));
        return value ? value : "";
    }
};

// Game-server requests as the activity hands them to the link, recorded on their way.
class RecordingServices : public ZRAppServices {
public:
    void sendRequest(ZRRequest* request) override
    {
        // Route and body are copied as text before the request is passed on, so the record doesn't
        // depend on how long the request lives.
        sent.push_back({request->getRoute(), dump(request->getMsg())});
        ZRAppServices::sendRequest(request);
    }

    struct Sent {
        std::string route;
        std::string body;
    };
    // In sending order, which tests rely on to tell the entry request from the one that follows
    // it.
    std::vector<Sent> sent;
};

// Counts the link's notices of a lost connection.
class DropCounter : public eng::Object {
public:
    // Counts and doesn't just set a flag, so the last test can insist on exactly one notice.
    void onDisconnect(eng::Object*) { ++drops; }
    int drops = 0;
};

// Shared by the plain tests and by the parameterised suites derived from it.
class ZRSplashActivityRoadTest : public ::testing::Test {
protected:
    // File lookup is set up first, because the sprite frames and the settings that follow depend
    // on it. The singletons are reset before use, so nothing an earlier test loaded or stored is
    // found again.
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so the pattern has to be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/zr-road-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // The slash at the end matters: file names are appended to this path directly.
        writable_ = std::string(pattern) + "/";

        previousSink_ = eng::setLogSink([this](eng::LogLevel, const std::string& line) {
            // Lines may come from the link's threads while the main thread reads log_.
            std::lock_guard<std::mutex> lock(logMutex_);
            log_ += line + "\n";
        });
        eng::FileUtils::resetInstance();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot(RoadFixtures + "/app");
        files.setWritablePath(writable_);
        // The splash scene's art and the troop configurations come from the screens' and the
        // store's fixtures.
        files.setSearchPaths({writable_, "", ZR_TEST_FIXTURES "/screens", ZR_TEST_FIXTURES "/store"});
        eng::UserDefault::resetInstance();
        ZRFileUtils::getInstance()->setLocalDirectory(writable_);
        VisibleArea::reset();
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("screens.plist"));
        // A global that a refused version check switches on; left on, it would send the next
        // test's check to the alternate address.
        useAlternateLoginServer = false;
        // The services object is a member of this fixture, so TearDown has to uninstall it before
        // the fixture goes away.
        ZRAppServices::install(&services_);
        // The store isn't rebuilt between tests, so a token from an earlier login would otherwise
        // still be there.
        ZRResourcesManager::getInstance()->setToken("");
        messages_ = std::make_unique<eng::MessageBoxRecorder>();

        eng::UserDefault& settings = eng::UserDefault::getInstance();
        // The login sends this value as its "serial" field.
        settings.setStringForKey("auth_code", Serial);
        settings.flush();

        // The login screen always comes in over another screen, with the doors.
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
    }

    // Activities go before the director that shows their scenes. The HTTP client goes before the
    // director as well, because it delivers on the director's scheduler. The log sink stays until
    // the objects above it are gone, so their last lines still have a place to go, and the
    // directory is removed after the settings and file helpers that work in it.
    void TearDown() override
    {
        // drops_ is a member of the fixture and must not stay registered past it. Just one test
        // registers it.
        eng::NotificationCenter::getInstance().removeAllObservers(&drops_);
        ZRApplication::dropActivities();
        if (application_)
            application_->release();
        application_ = nullptr;
        ZRNetworkService::getInstance()->disconnectServer();
        eng::HttpClient::destroyInstance();
        eng::Director::resetInstance();
        eng::SpriteFrameCache::resetInstance();
        eng::TextureCache::resetInstance();
        eng::AutoreleasePool::current().drain();
        messages_.reset();
        ZRAppServices::install(nullptr);
        useAlternateLoginServer = false;
        eng::setLogSink(previousSink_);
        eng::UserDefault::resetInstance();
        eng::FileUtils::resetInstance();
        fs::remove_all(writable_);
        // Gives back the references taken in serviceRequests.
        for (ServiceRequest& request : requestsSeen_)
            json_decref(request.form);
    }

    // Starts the game server with the scenario and the login service in front of it, and
    // points the address settings at them.
    void startServers(const std::string& loginScenario, const std::string& gameScenario = "game.json")
    {
        // The game server starts first because its port is an argument of the login service. Port
        // 0 lets the system choose a free one, which port() then reports.
        ASSERT_TRUE(game_.start(ZR_SOURCE_DIR, "game_server.js", {"--port", "0", "--scenario", RoadFixtures + "/" + gameScenario}));
        ASSERT_TRUE(login_.start(ZR_SOURCE_DIR, "login_service/login_service.js",
                                 {"--port", "0", "--plist", RoadFixtures + "/plist", "--game-port",
                                  std::to_string(game_.port())}));
        setScenario(loginScenario);
        json_t* stats = parse(login_.command(R"({"cmd":"stats"})"));
        // The alternate listener's port is also chosen at start; the service tells it in its
        // stats.
        alternatePort_ = static_cast<int>(json_integer_value(json_object_get(json_object_get(stats, "ports"), "alternate")));
        json_decref(stats);
        eng::UserDefault& settings = eng::UserDefault::getInstance();
        // Login and file downloads use the main listener, and the alternate address points to the
        // second one. These settings have to be in place before an activity begins its road.
        settings.setStringForKey(loginServerSettingKey, "127.0.0.1:" + std::to_string(login_.port()));
        settings.setStringForKey(alternateLoginServerSettingKey, "127.0.0.1:" + std::to_string(alternatePort_));
        settings.setStringForKey(configHostSettingKey, "127.0.0.1:" + std::to_string(login_.port()));
        settings.flush();
    }

    // The service takes one command a line.
    void setScenario(std::string scenario)
    {
        // The scenarios in this file run over several source lines. A line break would end the
        // command early, while a blank in its place means the same to a JSON parser.
        std::replace(scenario.begin(), scenario.end(), '\n', ' ');
        ASSERT_FALSE(login_.command(R"({"cmd":"scenario","scenario":)" + scenario + "}").empty());
    }

    static std::string fixtureScenario(const char* name) { return readFile(RoadFixtures + "/" + name); }

    // What the login service has seen so far.
    const std::vector<ServiceRequest>& serviceRequests()
    {
        // Refills the list, so the references held by the old entries are given back first. The
        // result refers to this member: a reference a test took earlier shows the new contents
        // after another call.
        for (ServiceRequest& request : requestsSeen_)
            json_decref(request.form);
        requestsSeen_.clear();
        json_t* stats = parse(login_.command(R"({"cmd":"stats"})"));
        const json_t* requests = json_object_get(stats, "requests");
        for (std::size_t i = 0; i < json_array_size(requests); ++i) {
            const json_t* entry = json_array_get(requests, i);
            ServiceRequest request;
            request.port = static_cast<int>(json_integer_value(json_object_get(entry, "port")));
            request.path = json_string_value(json_object_get(entry, "path"));
            // json_object_get lends its result, which would go with stats below; the extra count
            // keeps the form alive in the list.
            request.form = json_incref(json_object_get(entry, "form"));
            requestsSeen_.push_back(request);
        }
        json_decref(stats);
        return requestsSeen_;
    }

    // Asks the service again, so it also refreshes the entries behind a reference taken from
    // serviceRequests.
    std::vector<std::string> servicePaths()
    {
        std::vector<std::string> paths;
        for (const ServiceRequest& request : serviceRequests())
            paths.push_back(request.path);
        return paths;
    }

    // Connections the game server has accepted; tests expect 0 where the road must stop before
    // reaching it.
    int gameConnections()
    {
        json_t* stats = parse(game_.command(R"({"cmd":"stats"})"));
        const int count = static_cast<int>(json_integer_value(json_object_get(stats, "connections")));
        json_decref(stats);
        return count;
    }

    // The frame size is set before the activity exists, since the height decides which resolution
    // it asks for: 768 gives "sd" and 769 gives "hd". The activity is returned for looking into
    // while it is the current one.
    ZRSplashActivity* startRoad(LOGIN_MODE mode, float frameHeight = 768)
    {
        eng::Director::getInstance()->setFrameSize(eng::Size(1024, frameHeight));
        auto* activity = new ZRSplashActivity(mode);
        ZRApplication::switchActivity(activity);
        return activity;
    }

    // Steps frames until `done` holds or the time is up; network replies take real time.
    // The bound only ends a failure, and is generous for sanitizer builds on a loaded machine.
    static bool stepUntil(const std::function<bool()>& done, double seconds = 30)
    {
        // Each round adds 1/60 s of game time but sleeps about 1 ms, so game time can run faster
        // than real time: a one-second wait in the game takes 60 steps. The sleep leaves the
        // servers and network threads time to work.
        const auto deadline = SteadyClock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (SteadyClock::now() > deadline)
                return false;
            eng::Director::getInstance()->stepFrame(Frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Home and login are told apart by the type of the current activity, which changes as soon as
    // the switch is made, before the doors have moved. Tests that care about what is on the stage
    // add currentSceneShown.
    static bool atHome() { return dynamic_cast<ZRHomeActivity*>(ZRApplication::getCurrentActivity()) != nullptr; }
    static bool atLogin()
    {
        return dynamic_cast<ZRSplashActivity*>(ZRApplication::getCurrentActivity()) != nullptr;
    }
    // The current activity's scene is the one on the stage: every door has moved.
    static bool currentSceneShown()
    {
        // The null check covers the time when no activity is set.
        const ZRBaseActivity* activity = ZRApplication::getCurrentActivity();
        return activity && eng::Director::getInstance()->getRunningScene() == activity->getScene();
    }
    // Asks the service each time, so it can serve as a condition in stepUntil. Checks on the main
    // and the alternate address count alike.
    int versionChecksSeen()
    {
        const std::vector<std::string> paths = servicePaths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), "/game.check"));
    }
    // A press of the start screen's button, then the Java side's report of its sign-in.
    static void pressStartAndSignIn()
    {
        // The cast gives null when another screen is current, and the ASSERT then leaves this
        // helper before the button is used.
        auto* start = dynamic_cast<ZRNaviScene*>(ZRApplication::getCurrentActivity()->getScene());
        ASSERT_NE(start, nullptr);
        ASSERT_NE(start->getStartButton(), nullptr);
        ASSERT_TRUE(start->getStartButton()->isEnabled());
        start->getStartButton()->sendActionsForControlEvents(eng::ControlEvent::TouchUpInside);
        // The press must disable the button, so a second press can't begin another sign-in
        // meanwhile.
        EXPECT_FALSE(start->getStartButton()->isEnabled());
        eng::NotificationCenter::getInstance().postNotification("start_login");
    }
    static bool atStartScreen()
    {
        return dynamic_cast<ZRNaviActivity*>(ZRApplication::getCurrentActivity()) != nullptr;
    }
    // True from the first message on; tests that expect just one step further frames and compare
    // the whole list.
    bool messageShown() const { return !messages_->messages().empty(); }

    std::vector<std::string> sentRoutes() const
    {
        std::vector<std::string> routes;
        for (const RecordingServices::Sent& sent : services_.sent)
            routes.push_back(sent.route);
        return routes;
    }

    // Returns a copy made under the lock, so it can be searched or printed while threads go on
    // logging.
    std::string capturedLog()
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        return log_;
    }

    std::string writable_;
    // Set by the last test alone. It is kept here so TearDown releases it even when an ASSERT ends
    // that test early.
    ZRApplication* application_ = nullptr;
    DropCounter drops_;
    NodeServerProcess game_;
    NodeServerProcess login_;
    // Stays 0 until startServers has read it from the service.
    int alternatePort_ = 0;
    RecordingServices services_;
    // Held by pointer, so TearDown can end the recording at a chosen point.
    std::unique_ptr<eng::MessageBoxRecorder> messages_;
    // Owns one reference to each entry's form.
    std::vector<ServiceRequest> requestsSeen_;
    eng::LogSink previousSink_;
    std::mutex logMutex_;
    std::string log_;
};

// The two heights of the suite stand on either side of the boundary between the resolutions.
struct FrameCase {
    float height;
    const char* resolution;
};

class ZRSplashActivityFrameTest : public ZRSplashActivityRoadTest,
                                  public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ZRSplashActivityFrameTest, ChangedFilesAreDownloadedThenTheEntryReplyOpensTheHomeBase)
{
    const FrameCase frame = GetParam();
    startServers(fixtureScenario("login.json"));
    std::string digests;
    // The check's "plist" field is a digest of digests: the digest texts of the three listed files
    // are joined in list order and the result is digested again. A change to one file, or another
    // order, changes the total.
    for (const char* name : {"ZRGameConfig.plist", "ZRStoreConfig.plist", "ZRGuideConfig.plist"})
        digests += MDString(readFile(RoadFixtures + "/app/" + name).c_str());
    const std::string totalDigest = MDString(digests.c_str());

    startRoad(LOGIN_MODE_QUICK, frame.height);
    ASSERT_TRUE(stepUntil(atHome)) << capturedLog();

    const std::vector<ServiceRequest>& seen = serviceRequests();
    const std::string plistPath = std::string("/plist/11/") + frame.resolution + "/";
    // The guide file is unchanged, so it has no download. The other two must be fetched after the
    // check and before the login, in list order.
    const std::vector<std::string> expectedPaths = {"/game.check", plistPath + "ZRGameConfig.plist",
                                                    plistPath + "ZRStoreConfig.plist", "/login"};
    // This call refills the list that seen refers to, so the lines below read the fresh entries.
    EXPECT_EQ(servicePaths(), expectedPaths);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].field("resolution"), frame.resolution);
    EXPECT_EQ(seen[0].field("plist"), totalDigest);
    EXPECT_EQ(seen[3].field("serial"), Serial);
    for (const char* name : {"ZRGameConfig.plist", "ZRStoreConfig.plist"})
        EXPECT_EQ(readFile(writable_ + name), readFile(RoadFixtures + "/" + plistPath + name)) << name;
    // The unchanged file must not be copied into the writable directory; the packaged one stays in
    // use.
    EXPECT_FALSE(fs::exists(writable_ + "ZRGuideConfig.plist"));
    // Later loads find the downloaded copy first.
    EXPECT_EQ(eng::FileUtils::getInstance().fullPathForFilename("ZRGameConfig.plist"), writable_ + "ZRGameConfig.plist");

    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // The player's data can come from nowhere but the entry reply, so these values show that it
    // was stored before the home base opened.
    EXPECT_EQ(store->getPlayerID(), 7001);
    EXPECT_EQ(store->getNickName(), "RoadRunner");
    EXPECT_EQ(store->getCurrentGold(), 15000u);
    EXPECT_EQ(store->getLoginStep(), LOGIN_STEP_LOGIN_DONE);
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    EXPECT_EQ(settings.getStringForKey("CCUSERDEFAULT_TOKEN"), Token);
    // The default of -1 tells a stored 0 from a setting that was never written.
    EXPECT_EQ(settings.getIntegerForKey("CCUSERDEFAULT_LOGIN_MODE", -1), 0);

    // No "devicetoken" stored: no addDevice.
    ASSERT_EQ(sentRoutes(), std::vector<std::string>{ZRSplashActivity::EntryRoute});
    json_t* entry = parse(services_.sent[0].body);
    // The token from the login reply must be the one the game server is given.
    EXPECT_STREQ(json_string_value(json_object_get(entry, "token")), Token);
    EXPECT_STREQ(json_string_value(json_object_get(entry, "app_flag")), "orv");
    // These differ from one machine to the next, so the test asks just that they are there as
    // text.
    for (const char* field : {"app_ver", "device", "os", "os_ver"})
        EXPECT_TRUE(json_is_string(json_object_get(entry, field))) << field;
    json_decref(entry);
    EXPECT_TRUE(messages_->messages().empty());

    const std::string log = capturedLog();
    // Serial, token and ext pass through several requests and replies on this road, and none of
    // them may be written to the log.
    for (const char* secret : {Token, Serial, Ext})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in the log:\n" << log;
}

INSTANTIATE_TEST_SUITE_P(FrameHeights, ZRSplashActivityFrameTest,
                         ::testing::Values(FrameCase{768, "sd"}, FrameCase{769, "hd"}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             // Test names may hold letters, digits and underscores; the cast drops
                             // the decimal point, which gives names like "Height768_sd".
                             return "Height" + std::to_string(static_cast<int>(info.param.height)) + "_"
                                 + info.param.resolution;
                         });

TEST_F(ZRSplashActivityRoadTest, TheStartScreensSignInStartsAQuickLoginThatReachesTheHomeBase)
{
    startServers(fixtureScenario("login.json"));
    // Here the start screen is the beginning and the sign-in notice alone sets the login going,
    // without a press of the button.
    ZRApplication::switchActivity(new ZRNaviActivity());
    eng::NotificationCenter::getInstance().postNotification("start_login");
    ASSERT_TRUE(stepUntil(atHome)) << capturedLog();

    const std::vector<ServiceRequest>& seen = serviceRequests();
    ASSERT_FALSE(seen.empty());
    // The last request is the quick login and carries the stored serial.
    EXPECT_EQ(seen.back().path, "/login");
    EXPECT_EQ(seen.back().field("serial"), Serial);
}

TEST_F(ZRSplashActivityRoadTest, TheLinkClosesSafelyAfterTheDirectorItRanOnIsGone)
{
    startServers(fixtureScenario("login.json"));
    startRoad(LOGIN_MODE_QUICK);
    ASSERT_TRUE(stepUntil(atHome)) << capturedLog();
    ASSERT_TRUE(ZRNetworkService::getInstance()->isConnected());

    // From here to the disconnect the link stays open while the director it was started on is
    // destroyed. TearDown never gives this order, as it disconnects first.
    ZRApplication::dropActivities();
    // The HTTP client delivers on the director's scheduler too; it goes with the director.
    eng::HttpClient::destroyInstance();
    eng::Director::resetInstance();
    // Must close the link without reaching for the old director.
    ZRNetworkService::getInstance()->disconnectServer();
    EXPECT_FALSE(ZRNetworkService::getInstance()->isConnected());

    // The next road runs its link on the new director.
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    // A second full road shows that the link attaches itself to the new director and isn't left
    // tied to the first.
    startRoad(LOGIN_MODE_QUICK);
    EXPECT_TRUE(stepUntil(atHome)) << capturedLog();
}

TEST_F(ZRSplashActivityRoadTest, AnEmptyFileListSendsTheDigestOfEmptyTextAndQueuesNothing)
{
    // The downloaded list in the writable directory takes the place of the packaged one.
    std::ofstream(writable_ + "VerifyFileConfig.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><array/></plist>)";
    // $GAME_HOST and $GAME_PORT stand for the game server's address. The port has to reach the
    // activity as a number, since a port sent as text is refused in the LoginPortAsText case.
    startServers(R"({"/game.check": {"reply": {"code": 2011, "detail": []}},
                     "/login": {"reply": {"code": 200, "host": "$GAME_HOST", "port": "$GAME_PORT", "token": "t"}}})");

    startRoad(LOGIN_MODE_QUICK);
    ASSERT_TRUE(stepUntil(atHome)) << capturedLog();

    const std::vector<ServiceRequest>& seen = serviceRequests();
    // Code 2011 announces changed files, but with an empty detail and an empty list there is
    // nothing to fetch, so the login follows directly.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].field("plist"), EmptyDigest);
    EXPECT_EQ(seen[1].path, "/login");
}

TEST_F(ZRSplashActivityRoadTest, OnlyTheFirstCheckWithoutAnyReplySwitchesToTheAlternateAddress)
{
    // A list is used up one entry per request: the first check is refused at the main address and
    // the second at the alternate one.
    startServers(R"({"/game.check": [{"refuse": true}, {"refuse": true}]})");
    startRoad(LOGIN_MODE_QUICK);
    ASSERT_TRUE(stepUntil([this] { return messageShown(); }));
    // Half a second of game time in which a third attempt or a second message would show.
    for (int i = 0; i < 30; ++i)
        eng::Director::getInstance()->stepFrame(Frame);

    const std::vector<ServiceRequest>& seen = serviceRequests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].port, login_.port());
    EXPECT_EQ(seen[1].port, alternatePort_);
    // One message for both refusals: the first refusal switches addresses silently.
    EXPECT_EQ(messages_->messages(), (std::vector<Message>{{"版本检查失败", "登录失败"}}));
}

TEST_F(ZRSplashActivityRoadTest, AfterTheSwitchTheLoginGoesToTheAlternateAddressToo)
{
    // The second check is answered, so the road goes on from the alternate address.
    startServers(R"({"/game.check": [{"refuse": true}, {"reply": {"code": 200}}],
                     "/login": {"reply": {"code": 200, "host": "$GAME_HOST", "port": "$GAME_PORT", "token": "t"}}})");
    startRoad(LOGIN_MODE_QUICK);
    ASSERT_TRUE(stepUntil(atHome)) << capturedLog();

    const std::vector<ServiceRequest>& seen = serviceRequests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].port, login_.port());
    EXPECT_EQ(seen[1].port, alternatePort_);
    EXPECT_EQ(seen[2].path, "/login");
    // The switch holds for the rest of the road and not just for the repeated check.
    EXPECT_EQ(seen[2].port, alternatePort_);
}

TEST_F(ZRSplashActivityRoadTest, AnHttpStatusFailureDoesNotSwitchAddresses)
{
    // Status 500 is still an answer: the address works, so asking the other one isn't called for.
    startServers(R"({"/game.check": {"status": 500, "raw": "oops"}})");
    startRoad(LOGIN_MODE_QUICK);
    ASSERT_TRUE(stepUntil([this] { return messageShown(); }));

    EXPECT_EQ(serviceRequests().size(), 1u);
    EXPECT_FALSE(useAlternateLoginServer);
    EXPECT_EQ(messages_->messages(), (std::vector<Message>{{"版本检查失败", "登录失败"}}));
}

TEST_F(ZRSplashActivityRoadTest, AChangedPasswordClearsTheTokenAndReturnsToTheStartScreen)
{
    // Code 2004 on the token login means the stored token is no longer good, which differs from an
    // ordinary refusal by its own message.
    startServers(R"({"/game.check": {"reply": {"code": 200}}, "/tokenLogin": {"reply": {"code": 2004}}})");
    // The token login sends this stored value, and its clearing is checked below.
    eng::UserDefault::getInstance().setStringForKey("CCUSERDEFAULT_TOKEN", Token);

    startRoad(LOGIN_MODE_TOKEN);
    ASSERT_TRUE(stepUntil(atStartScreen)) << capturedLog();

    const std::vector<ServiceRequest>& seen = serviceRequests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].path, "/tokenLogin");
    EXPECT_EQ(seen[1].field("token"), Token);
    // The default "unset" would show if the key were missing, so the test asks for a token stored
    // as empty text.
    EXPECT_EQ(eng::UserDefault::getInstance().getStringForKey("CCUSERDEFAULT_TOKEN", "unset"), "");
    EXPECT_EQ(messages_->messages(), (std::vector<Message>{{"密码已修改", "请重新登录"}}));
    // The road must end at the login reply, before a game connection is tried.
    EXPECT_EQ(gameConnections(), 0);

    // The reply may come before the login screen's doors have closed; once every door has
    // moved, the start screen is what the player sees, never the login screen left behind.
    EXPECT_TRUE(stepUntil(currentSceneShown));
    EXPECT_TRUE(atStartScreen());
}

TEST_F(ZRSplashActivityRoadTest, AStoredDeviceTokenIsRegisteredAndItsPushSettingKept)
{
    startServers(fixtureScenario("login.json"));
    eng::UserDefault::getInstance().setStringForKey("devicetoken", "device-42");

    startRoad(LOGIN_MODE_QUICK);
    // Waits for the push setting as well, because its reply can come after the home base has
    // opened.
    ASSERT_TRUE(stepUntil([] {
        return atHome() && eng::UserDefault::getInstance().getBoolForKey("CCUSERDEFAULT_IS_TURN_OFF_PUSH_MESSAGE");
    })) << capturedLog();

    // The device is registered after the entry request, never before it.
    ASSERT_EQ(sentRoutes(), (std::vector<std::string>{ZRSplashActivity::EntryRoute, ZRSplashActivity::AddDeviceRoute}));
    EXPECT_EQ(services_.sent[1].body, R"({"device_token":"device-42","from":"android"})");
}

TEST_F(ZRSplashActivityRoadTest, AnAttackedBaseWaitsThenAsksAgainWithoutKickingTheAttacker)
{
    startServers(fixtureScenario("login.json"), "game_attacked.json");
    ZRSplashActivity* activity = startRoad(LOGIN_MODE_QUICK);
    // Sending and the reply are awaited together: the wait layer checked next depends on the reply
    // having arrived.
    ASSERT_TRUE(stepUntil([this, activity] { return services_.sent.size() == 1 && activity->getEntryReply(); }))
        << capturedLog();
    EXPECT_NE(activity->getScene()->getChildByTag(ZRSplashScene::WaitLayerTag), nullptr);

    // The wait of one second runs on game time; the second 550 shows the wait again.
    ASSERT_TRUE(stepUntil([this] { return services_.sent.size() == 2; }));
    EXPECT_EQ(services_.sent[1].route, ZRSplashActivity::EntryRoute);
    // The repeated request is shorter than the first one and adds "nokick":1. Comparing the whole
    // body also shows that the device fields are left out.
    EXPECT_EQ(services_.sent[1].body, std::string(R"({"app_flag":"orv","nokick":1,"token":")") + Token + "\"}");
    ASSERT_TRUE(stepUntil([activity] { return activity->getScene()->getChildByTag(ZRSplashScene::WaitLayerTag); }));
    // While the base is under attack the login screen stays, and waiting isn't a failure, so no
    // message may appear.
    EXPECT_FALSE(atHome());
    EXPECT_TRUE(messages_->messages().empty());
}

TEST_F(ZRSplashActivityRoadTest, AnEntryReplyOtherThanSuccessShowsAMessageAndReturnsToTheStartScreen)
{
    startServers(fixtureScenario("login.json"), "game_refused.json");
    startRoad(LOGIN_MODE_QUICK);
    ASSERT_TRUE(stepUntil(atStartScreen)) << capturedLog();

    // The connection itself worked here; it is the entry reply that was refused, hence a text
    // different from that of a failed connection.
    EXPECT_EQ(messages_->messages(), (std::vector<Message>{{"进入游戏失败，请重试", "连接失败"}}));
    // Going back to the start screen has to close the link too, or the next login would meet an
    // open one.
    EXPECT_FALSE(ZRNetworkService::getInstance()->isConnected());
}

TEST_F(ZRSplashActivityRoadTest, AFailedConnectionShowsAMessageAndReturnsToTheStartScreen)
{
    // A port with nothing listening: the login service's own, closed again.
    startServers(R"({"/game.check": {"reply": {"code": 200}},
                     "/login": {"reply": {"code": 200, "host": "127.0.0.1", "port": 1, "token": "t"}}})");
    // The version check and the login both succeed, so the game connection is the first step that
    // can fail.
    startRoad(LOGIN_MODE_QUICK);
    ASSERT_TRUE(stepUntil(atStartScreen)) << capturedLog();

    EXPECT_EQ(messages_->messages(), (std::vector<Message>{{"连接服务器失败，请重试", "连接失败"}}));
}

TEST_F(ZRSplashActivityRoadTest, AListedNameThatIsNotAPlainFileNameIsNeverReadNorWritten)
{
    // The second name leads back into the writable directory, to a file whose digest would
    // reach the version check if the name were read.
    const std::string roundabout = "../" + fs::path(writable_).parent_path().filename().string() + "/listed.plist";
    std::ofstream(writable_ + "listed.plist") << "kept";
    std::ofstream(writable_ + "VerifyFileConfig.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><array><string>../escaped.plist</string>)"
        << "<string>" << roundabout << "</string></array></plist>";
    // Two digests for two listed names, so the reply isn't turned down for its length and the road
    // gets as far as the downloads.
    startServers(R"({"/game.check": {"reply": {"code": 2011, "detail": ["0123456789abcdef0123456789abcdef",
                                                                          "0123456789abcdef0123456789abcdef"]}}})");
    startRoad(LOGIN_MODE_QUICK);
    ASSERT_TRUE(stepUntil([this] { return messageShown(); }));

    // No file is requested: the names are refused before a download address is made from them.
    EXPECT_EQ(servicePaths(), std::vector<std::string>{"/game.check"});
    // Refused names add nothing to the digest, so it equals that of an empty list. Had
    // listed.plist been read, its digest would have changed the total.
    EXPECT_EQ(serviceRequests()[0].field("plist"), MDString(""));
    // The first name, seen from the writable directory, would lead one level up, beside that
    // directory.
    EXPECT_FALSE(fs::exists(fs::path(writable_).parent_path().parent_path() / "escaped.plist"));
    EXPECT_EQ(readFile(writable_ + "listed.plist"), "kept");
    // The text is the one for a failed update and not for a failed check, which shows that the
    // check's reply itself was accepted.
    EXPECT_EQ(messages_->messages(), (std::vector<Message>{{"更新配置文件失败", "更新失败"}}));
}

// One unusable reply and what the player gets to see. clearsToken is false for the rows that fail
// at the version check and true for those that fail at the login.
struct MalformedCase {
    const char* name;
    const char* scenario;
    Message message;
    bool clearsToken;
};

class ZRSplashActivityMalformedTest : public ZRSplashActivityRoadTest,
                                      public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(ZRSplashActivityMalformedTest, IsAFailureWithAMessageAndNoConnection)
{
    // Stored beforehand, so a row can show whether its failure empties the token or leaves it.
    eng::UserDefault::getInstance().setStringForKey("CCUSERDEFAULT_TOKEN", Token);
    startServers(GetParam().scenario);
    startRoad(LOGIN_MODE_QUICK);
    ASSERT_TRUE(stepUntil([this] { return messageShown(); })) << capturedLog();
    // Frames after the message, in which a second message or a late connection attempt would
    // appear.
    for (int i = 0; i < 30; ++i)
        eng::Director::getInstance()->stepFrame(Frame);

    EXPECT_EQ(messages_->messages(), std::vector<Message>{GetParam().message});
    // Nothing may reach the game server on the strength of a reply that can't be used.
    EXPECT_EQ(gameConnections(), 0);
    EXPECT_TRUE(services_.sent.empty());
    EXPECT_FALSE(atHome());
    // A failed version check says nothing about the token, so it stays; a failed login empties it.
    EXPECT_EQ(eng::UserDefault::getInstance().getStringForKey("CCUSERDEFAULT_TOKEN").empty(), GetParam().clearsToken);
}

// One member of a scenario without its braces: each row adds "{" in front and the login part with
// "}" behind, and the compiler joins the neighbouring literals.
#define CHECK_OK R"("/game.check": {"reply": {"code": 200}})"
// The packaged list names three files, so four entries and one entry are both a wrong length for
// the detail. The login rows each lack or spoil one field of an otherwise good reply. The server's
// "error" text is shown when there is one, and the general text takes its place otherwise.
const MalformedCase malformedCases[] = {
    {"CheckNotJson", R"({"/game.check": {"raw": "<html>busy</html>"}})", {"版本检查失败", "登录失败"}, false},
    {"CheckWithoutCode", R"({"/game.check": {"reply": {"status": "ok"}}})", {"版本检查失败", "登录失败"}, false},
    {"DetailLonger", R"({"/game.check": {"reply": {"code": 2011, "detailOf":
        ["ZRGameConfig.plist", "ZRStoreConfig.plist", "ZRGuideConfig.plist", "ZRGuideConfig.plist"]}}})",
     {"版本检查失败", "登录失败"}, false},
    {"DetailShorter", R"({"/game.check": {"reply": {"code": 2011, "detailOf": ["ZRGameConfig.plist"]}}})",
     {"版本检查失败", "登录失败"}, false},
    {"DetailNotText", R"({"/game.check": {"reply": {"code": 2011, "detail": [1, 2, 3]}}})", {"版本检查失败", "登录失败"}, false},
    {"DetailNotAList", R"({"/game.check": {"reply": {"code": 2011, "detail": "abc"}}})", {"版本检查失败", "登录失败"}, false},
    {"LoginNotJson", "{" CHECK_OK R"(, "/login": {"raw": "not json"}})", {"登录失败", "登录失败"}, true},
    {"LoginWithoutHost", "{" CHECK_OK R"(, "/login": {"reply": {"code": 200, "port": "$GAME_PORT", "token": "t"}}})",
     {"登录失败", "登录失败"}, true},
    {"LoginWithoutPort", "{" CHECK_OK R"(, "/login": {"reply": {"code": 200, "host": "$GAME_HOST", "token": "t"}}})",
     {"登录失败", "登录失败"}, true},
    {"LoginWithoutToken", "{" CHECK_OK R"(, "/login": {"reply": {"code": 200, "host": "$GAME_HOST", "port": "$GAME_PORT"}}})",
     {"登录失败", "登录失败"}, true},
    {"LoginHostName", "{" CHECK_OK R"(, "/login": {"reply": {"code": 200, "host": "game.example.com", "port": "$GAME_PORT", "token": "t"}}})",
     {"登录失败", "登录失败"}, true},
    {"LoginPortAsText", "{" CHECK_OK R"(, "/login": {"reply": {"code": 200, "host": "$GAME_HOST", "port": "9000", "token": "t"}}})",
     {"登录失败", "登录失败"}, true},
    {"LoginRefusedWithError", "{" CHECK_OK R"(, "/login": {"reply": {"code": 1001, "error": "账号已封停"}}})",
     {"账号已封停", "登录失败"}, true},
    {"LoginRefusedWithoutError", "{" CHECK_OK R"(, "/login": {"reply": {"code": 1001}}})", {"登录失败", "登录失败"}, true},
};
#undef CHECK_OK

// The row's name becomes the test's name, so it must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Replies, ZRSplashActivityMalformedTest, ::testing::ValuesIn(malformedCases),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// One way for the road to fail, at a stage chosen by the two scenarios, with the message it must
// lead to.
struct RoadFailureCase {
    const char* name;
    LOGIN_MODE mode;
    const char* loginScenario;
    const char* gameScenario;
    Message message;
};

class ZRSplashActivityFailureTest : public ZRSplashActivityRoadTest,
                                    public ::testing::WithParamInterface<RoadFailureCase> {};

TEST_P(ZRSplashActivityFailureTest, ShowsItsMessageAndTheStartScreenWhosePressTriesAgain)
{
    const RoadFailureCase& failure = GetParam();
    // The TOKEN rows need a stored token to log in with; for the QUICK rows it does no harm.
    eng::UserDefault::getInstance().setStringForKey("CCUSERDEFAULT_TOKEN", Token);
    startServers(failure.loginScenario, failure.gameScenario);
    startRoad(failure.mode);
    // The start screen must be on the stage and not just current, so the press below happens where
    // a player could make it.
    ASSERT_TRUE(stepUntil([] { return atStartScreen() && currentSceneShown(); })) << capturedLog();
    // Comparing the full list also rules out a second message on the way back.
    EXPECT_EQ(messages_->messages(), std::vector<Message>{failure.message});
    EXPECT_FALSE(ZRNetworkService::getInstance()->isConnected());

    // Taken before the press, because a check that went to both addresses has already been counted
    // twice.
    const int checksBefore = versionChecksSeen();
    pressStartAndSignIn();
    // The press must ask for a new version check; whether the login activity is still the
    // current one when the test looks depends on how fast the failure comes back.
    ASSERT_TRUE(stepUntil([this, checksBefore] { return versionChecksSeen() > checksBefore; })) << capturedLog();
}

// As above, a member without braces; the rows join it with LOGIN_OK or with a login part of their
// own.
#define CHECK_OK R"("/game.check": {"reply": {"code": 200}})"
#define LOGIN_OK R"("/login": {"reply": {"code": 200, "host": "$GAME_HOST", "port": "$GAME_PORT", "token": "t"}})"
// The rows follow the road's order: version check, download, login, connection, entry.
// "CheckUnanswered" refuses the main and the alternate address alike. An HTTP failure of the token
// login has a text of its own, while a refused login shows the server's.
const RoadFailureCase roadFailureCases[] = {
    {"CheckUnanswered", LOGIN_MODE_QUICK, R"({"/game.check": {"refuse": true}})", "game.json",
     {"版本检查失败", "登录失败"}},
    {"CheckHttpStatus", LOGIN_MODE_QUICK, R"({"/game.check": {"status": 500, "raw": "oops"}})", "game.json",
     {"版本检查失败", "登录失败"}},
    {"CheckUnknownCode", LOGIN_MODE_QUICK, R"({"/game.check": {"reply": {"code": 1234}}})", "game.json",
     {"版本检查失败", "登录失败"}},
    {"CheckMalformed", LOGIN_MODE_QUICK, R"({"/game.check": {"raw": "<html>busy</html>"}})", "game.json",
     {"版本检查失败", "登录失败"}},
    {"DownloadMissing", LOGIN_MODE_QUICK,
     R"({"/game.check": {"reply": {"code": 2011, "detailOf": ["ZRGameConfig.plist", "ZRStoreConfig.plist", "ZRGuideConfig.plist"]}},
         "plist": {"status": 404}})",
     "game.json", {"更新配置文件失败", "更新失败"}},
    {"DownloadNotTheDescribedFile", LOGIN_MODE_QUICK,
     R"({"/game.check": {"reply": {"code": 2011, "detailOf": ["ZRGameConfig.plist", "ZRStoreConfig.plist", "ZRGuideConfig.plist"]}},
         "plist": {"raw": "<plist version=\"1.0\"><array/></plist>"}})",
     "game.json", {"更新配置文件失败", "更新失败"}},
    {"QuickLoginHttpStatus", LOGIN_MODE_QUICK, "{" CHECK_OK R"(, "/login": {"status": 502, "raw": ""}})", "game.json",
     {"登录失败", "登录失败"}},
    {"QuickLoginRefused", LOGIN_MODE_QUICK, "{" CHECK_OK R"(, "/login": {"reply": {"code": 1001, "error": "账号已封停"}}})",
     "game.json", {"账号已封停", "登录失败"}},
    {"TokenLoginHttpStatus", LOGIN_MODE_TOKEN, "{" CHECK_OK R"(, "/tokenLogin": {"status": 500, "raw": ""}})",
     "game.json", {"token验证失败", "登录失败"}},
    {"TokenLoginRefused", LOGIN_MODE_TOKEN, "{" CHECK_OK R"(, "/tokenLogin": {"reply": {"code": 1002, "error": "登录已过期"}}})",
     "game.json", {"登录已过期", "登录失败"}},
    {"ConnectFailed", LOGIN_MODE_QUICK,
     "{" CHECK_OK R"(, "/login": {"reply": {"code": 200, "host": "127.0.0.1", "port": 1, "token": "t"}}})", "game.json",
     {"连接服务器失败，请重试", "连接失败"}},
    {"EntryBusy", LOGIN_MODE_QUICK, "{" CHECK_OK ", " LOGIN_OK "}", "game_busy.json",
     {"服务器正忙，请稍候重试！", "连接失败"}},
    {"EntryRefused", LOGIN_MODE_QUICK, "{" CHECK_OK ", " LOGIN_OK "}", "game_refused.json",
     {"进入游戏失败，请重试", "连接失败"}},
};
#undef LOGIN_OK
#undef CHECK_OK

// Row names serve as test names here too, so they have to differ from each other.
INSTANTIATE_TEST_SUITE_P(Failures, ZRSplashActivityFailureTest, ::testing::ValuesIn(roadFailureCases),
                         [](const ::testing::TestParamInfo<RoadFailureCase>& info) { return info.param.name; });

struct RefusedDownloadCase {
    const char* name;
    const char* body;
    bool describedByTheCheck;  // the check gives the body's own digest
};

class ZRSplashActivityRefusedDownloadTest : public ZRSplashActivityRoadTest,
                                            public ::testing::WithParamInterface<RefusedDownloadCase> {};

TEST_P(ZRSplashActivityRefusedDownloadTest, KeepsTheFileHeldAndReportsTheFailure)
{
    const RefusedDownloadCase& download = GetParam();
    // The packaged file's contents serve as the copy the player already holds, and must still be
    // there at the end.
    const std::string held = readFile(RoadFixtures + "/app/ZRGameConfig.plist");
    // A list with a single name, so the check's detail needs one digest and the road makes one
    // download.
    std::ofstream(writable_ + "VerifyFileConfig.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><array><string>ZRGameConfig.plist</string></array></plist>)";
    std::ofstream(writable_ + "ZRGameConfig.plist") << held;
    const std::string servedFile = readFile(RoadFixtures + "/plist/11/sd/ZRGameConfig.plist");
    // Picks the barrier the body has to fail at. With the body's own digest the digest comparison
    // passes, so the refusal must come from reading it as a property list; with the served file's
    // digest the comparison itself must fail.
    const std::string digest = MDString(download.describedByTheCheck ? download.body : servedFile.c_str());

    // The scenario is built as a value and not as text because the bodies contain quotes, which
    // jansson escapes when it dumps them.
    json_t* scenario = parse(R"({"/game.check": {"reply": {"code": 2011}}, "plist": {}})");
    json_t* detail = json_array();
    json_array_append_new(detail, json_string(digest.c_str()));
    // The "_new" calls take over the reference they are given, so freeing scenario below is enough
    // for detail and the strings as well.
    json_object_set_new(json_object_get(json_object_get(scenario, "/game.check"), "reply"), "detail", detail);
    json_object_set_new(json_object_get(scenario, "plist"), "raw", json_string(download.body));
    startServers(dump(scenario));
    json_decref(scenario);

    startRoad(LOGIN_MODE_QUICK);
    ASSERT_TRUE(stepUntil(atStartScreen)) << capturedLog();

    // The default height of 768 gives the "sd" path. There is no login after it: a refused file
    // ends the road.
    EXPECT_EQ(servicePaths(), (std::vector<std::string>{"/game.check", "/plist/11/sd/ZRGameConfig.plist"}));
    EXPECT_EQ(messages_->messages(), (std::vector<Message>{{"更新配置文件失败", "更新失败"}}));
    // The held copy must come through unchanged, so the new body can't have been written over it
    // before it was checked.
    EXPECT_EQ(readFile(writable_ + "ZRGameConfig.plist"), held);
    // Nothing of the refused body is left beside it.
    for (const fs::directory_entry& entry : fs::directory_iterator(writable_))
        EXPECT_NE(entry.path().filename().string().rfind(".ZRGameConfig.plist", 0), 0u) << entry.path();
}

const RefusedDownloadCase refusedDownloadCases[] = {
    // A good property list, but not the file the check described.
    {"OtherDigest", R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>k</key><string>v</string></dict></plist>)", false},
    // The described bytes, but no property list: a proxy's error page, a cut-off file.
    {"NotAPropertyList", "<html>502 Bad Gateway</html>", true},
    {"CutOff", R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>k</key>)", true},
};

// Runs the same checks for each body, with the row's name as the test's name.
INSTANTIATE_TEST_SUITE_P(Bodies, ZRSplashActivityRefusedDownloadTest, ::testing::ValuesIn(refusedDownloadCases),
                         [](const ::testing::TestParamInfo<RefusedDownloadCase>& info) { return info.param.name; });

TEST_F(ZRSplashActivityRoadTest, AConnectionDroppedDuringTheDoorsShowsItsDialogOnTheLoginScreenWhoseReloadGetsHome)
{
    // Both login routes are answered: the first pass uses /login and the reload /tokenLogin. The
    // game scenario cuts one connection and then behaves.
    startServers(R"({"/game.check": {"reply": {"code": 200}},
                     "/login": {"reply": {"code": 200, "host": "$GAME_HOST", "port": "$GAME_PORT", "token": "t"}},
                     "/tokenLogin": {"reply": {"code": 200, "host": "$GAME_HOST", "port": "$GAME_PORT", "token": "t"}}})",
                 "game_dropped_once.json");
    // Registered before the road begins, so the first loss can't be missed. TearDown removes it.
    eng::NotificationCenter::getInstance().addObserver(&drops_, eng::selector(&DropCounter::onDisconnect),
                                                       "NOTIFICATION_TAG_DISCONNECT");
    eng::Director* director = eng::Director::getInstance();
    director->setFrameSize(eng::Size(1024, 768));
    application_ = new ZRApplication();
    application_->applicationDidFinishLaunching();
    // The launch's search paths lead to the shipped pictures; the start screen is made again
    // from the fixtures'.
    eng::FileUtils::getInstance().setSearchPaths({writable_, "", ZR_TEST_FIXTURES "/screens", ZR_TEST_FIXTURES "/store"});
    // The two-button dialog's pictures.
    ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(ZR_TEST_FIXTURES "/popups/popups.plist"));
    ZRApplication::switchActivity(new ZRNaviActivity());
    ASSERT_TRUE(stepUntil(currentSceneShown));
    pressStartAndSignIn();

    // Slow frames, so the whole road up to the drop runs while the doors close over the start
    // screen, as it does on a quick network.
    const auto deadline = SteadyClock::now() + std::chrono::seconds(10);
    while (drops_.drops == 0 && SteadyClock::now() < deadline) {
        // A tenth of a frame makes the doors take ten times as many steps, so the servers' replies
        // arrive while the doors are still moving.
        director->stepFrame(Frame / 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(drops_.drops, 1) << capturedLog();
    ASSERT_TRUE(atLogin());
    // Checks the test's own setting: a drop after the doors had opened would be the easy case and
    // leave the harder one untried.
    ASSERT_FALSE(currentSceneShown()) << "the drop came after the doors; the test shows nothing";
    // Kept to compare with the dialog's parent, which has to be the new screen and not the start
    // screen on its way out.
    eng::Scene* loginScene = ZRApplication::getCurrentActivity()->getScene();

    ASSERT_TRUE(stepUntil(currentSceneShown));
    // A few more frames for the dialog to be put up after the doors are done.
    for (int i = 0; i < 10; ++i)
        director->stepFrame(Frame);
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    ASSERT_EQ(popups->getParent(), loginScene);
    ASSERT_EQ(popups->getState(), ZRPopupPanelLayer::STATE_DIALOG);
    // One dialog for one drop; a second would mean that the loss was reported twice.
    ASSERT_EQ(popups->getDialogLayer()->getChildren().size(), 1u);
    // The cast gives null when the tag is missing or belongs to something that isn't a control,
    // and the ASSERT stops the test before the press.
    auto* reload = dynamic_cast<eng::Control*>(
        popups->getDialogLayer()->getChildren().front()->getChildByTag(ZRPopupPanelLayer::DIALOG_BUTTON_YES));
    ASSERT_NE(reload, nullptr);
    reload->sendActionsForControlEvents(eng::ControlEvent::TouchUpInside);

    ASSERT_TRUE(stepUntil(atHome)) << capturedLog();
    // The reload logs in with the token the first login brought, so the player doesn't sign in
    // again.
    EXPECT_EQ(servicePaths().back(), "/tokenLogin");
    // The entry cut short by the drop never went out on the new connection.
    json_t* stats = parse(game_.command(R"({"cmd":"stats"})"));
    // One connection was lost after its handshake, and one request arrived in all: the entry sent
    // on the second connection. A leftover entry from the first would make it 2.
    EXPECT_EQ(json_integer_value(json_object_get(stats, "droppedAfterHandshake")), 1);
    EXPECT_EQ(json_integer_value(json_object_get(stats, "requests")), 1);
    json_decref(stats);
    // The loss is told by the dialog alone; no message box may come up on top of it.
    EXPECT_TRUE(messages_->messages().empty());
}

} // namespace
