/*
 * Launching sets up drawing, file lookup and the makers of the displays, then starts the first
 * activity; from then on everything hangs on the current activity held in a static slot. Switching
 * clears up and releases the old activity before the new one starts. A check every 10 s compares
 * the last touch with the clock and ends an idle session. That check, the connection notices and
 * the purchase notice queue their dialogs in one list, which is emptied once the current
 * activity's scene is the running one. A reload answer drops the connection and switches to a
 * splash activity.
 */
#include "ZRApplication.h"

#include <jansson.h>

#include <utility>

#include "Activity/ZRActivityNaviManager.h"
#include "Activity/ZRAppServices.h"
#include "Activity/ZRBaseActivity.h"
#include "Activity/ZRNaviActivity.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Network/ZRRequest.h"
#include "Platform/ZRFileUtils.h"
#include "Platform/ZRNatives.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Scene/ZRNaviScene.h"
#include "UI/Battle/BattleUILayer.h"
#include "UI/Battle/ZRBattleReplayUILayer.h"
#include "UI/Home/HomeUILayer.h"
#include "UI/Home/ZRFriendHomeUILayer.h"
#include "UI/Kit/UILayer.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "Widget/ZRRuneSprite.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

const char* const LocalVersionKey = "CCUSERDEFAULT_LOCAL_VERSION";

// Set by the first instance's constructor and cleared only by that same instance's destructor, so
// a second instance neither replaces nor clears it.
ZRApplication* theApplication = nullptr;

// The renderer's first initialisation creates the application and launches it.
void launchApplication()
{
    // The constructor publishes the instance, so sharedApplication() already works while the
    // launch below runs. The initial reference is kept for the life of the process; nothing here
    // releases it.
    auto* application = new ZRApplication();
    application->applicationDidFinishLaunching();
}

// Registered when the library is loaded, before the Java side initialises its renderer.
const bool launcherRegistered = (setApplicationLauncher(&launchApplication), true);

// The visit overlay draws the visited player's runes with the icon every screen shares.
eng::Node* visitedRuneIcon(const std::string& itemId)
{
    return ZRRuneSprite::create(itemId);
}

} // namespace

// The heights of rows 0 to 2 are the thresholds in searchPathsForFrameHeight, so changing a size
// here also changes which directories are searched. The size of the chosen row becomes the design
// resolution.
const ZRApplication::DesignResolution ZRApplication::designResolutions[4] = {
    {eng::Size(1024, 768), "android-img"},
    {eng::Size(1024, 768), "android-img"},
    {eng::Size(1024, 768), "android-img"},
    {eng::Size(1024, 768), "android-img"},
};

// Each of the two slots owns one reference to its activity. Push and pop move that reference
// between the slots; switching and dropping release it.
ZRBaseActivity* ZRApplication::currentActivity = nullptr;
ZRBaseActivity* ZRApplication::lastActivity = nullptr;

// The idle count starts at creation. Starting from 0 would make the first check on a connected
// game see a huge idle time and log out at once.
ZRApplication::ZRApplication() : lastTouchTime_(nowSeconds())
{
    if (!theApplication)
        theApplication = this;
    eng::NotificationCenter::getInstance().addObserver(
        this, eng::selector(&ZRApplication::alipayPurchaseNotification), "NOTIFICATION_TAG_MESSAGE_BUY_SUCCESS");
}

ZRApplication::~ZRApplication()
{
    // One call takes back the registrations of both the constructor and the launch.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    if (theApplication == this)
        theApplication = nullptr;
}

ZRApplication* ZRApplication::sharedApplication()
{
    return theApplication;
}

std::int32_t ZRApplication::nowSeconds()
{
    return static_cast<std::int32_t>(eng::Clock::current().wallSeconds());
}

std::vector<std::string> ZRApplication::searchPathsForFrameHeight(const std::string& localDirectory,
                                                                  float frameHeight, int* designRow)
{
    const DesignResolution* rows = designResolutions;
    std::vector<std::string> paths{localDirectory, "ZRConfig"};
    int row = 2;
    // The comparison is strict: with thresholds of 768, a frame 768 high falls through to the last
    // branch and row 2, while one 1080 high takes this branch and row 3. In both cases the local
    // directory and ZRConfig stay in front and android-img/home_map comes last.
    if (frameHeight > rows[2].size.height) {
        row = 3;
        paths.insert(paths.end(), {rows[3].directory, rows[2].directory, "hd/home_map", "sd/home_map"});
    } else if (frameHeight > rows[1].size.height) {
        paths.insert(paths.end(), {rows[2].directory, rows[3].directory, "sd/home_map", "hd/home_map"});
    } else if (frameHeight > rows[0].size.height) {
        paths.insert(paths.end(), {rows[1].directory, rows[3].directory, "sd/home_map", "hd/home_map"});
    } else {
        paths.insert(paths.end(), {rows[0].directory, rows[3].directory, "sd/home_map", "hd/home_map"});
    }
    paths.emplace_back("android-img/home_map");
    if (designRow)
        *designRow = row;
    return paths;
}

void ZRApplication::applicationDidFinishLaunching()
{
    eng::Director* director = eng::Director::getInstance();
    // The game is flat: design space is drawn straight on.
    director->setProjection(eng::Director::Projection::TwoD);

    const std::string localDirectory = ZRFileUtils::getInstance()->getLocalDirectory();
    eng::logInfo("local_dic:%s", localDirectory.c_str());

    // Files downloaded by an older build are thrown away once.
    eng::UserDefault& store = eng::UserDefault::getInstance();
    // A missing key reads as 0, so a first launch clears the directory too. The version is stored
    // only after the removal, so a launch cut short in between repeats it next time. Once 11 is
    // stored the test fails, and downloaded files stay.
    if (store.getIntegerForKey(LocalVersionKey, 0) <= 10)
        ZRAppServices::current().removeAllFiles(localDirectory);
    store.setIntegerForKey(LocalVersionKey, localVersion);
    store.flush();

    // Downloaded configuration in the local directory wins over the packaged files.
    int designRow = 2;
    // This call also fills designRow, so it must come before the design resolution is set from
    // that row.
    eng::FileUtils::getInstance().setSearchPaths(
        searchPathsForFrameHeight(localDirectory, director->getFrameSize().height, &designRow));
    director->setDesignResolutionSize(designResolutions[designRow].size);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    eng::NotificationCenter& notifications = eng::NotificationCenter::getInstance();
    notifications.addObserver(this, eng::selector(&ZRApplication::onOtherLogin), "NOTIFICATION_TAG_OTHER_LOGIN");
    notifications.addObserver(this, eng::selector(&ZRApplication::onDisconnect), "NOTIFICATION_TAG_DISCONNECT");

    // The display creators are registered before switchActivity, because that call starts the
    // first activity immediately and a display asked for from there needs its creator.
    UILayer::setDisplayCreator(UILayer::DISPLAY_FRIEND_HOME, &ZRFriendHomeUILayer::createDisplay);
    ZRFriendHomeUILayer::setRuneIconMaker(&visitedRuneIcon);
    UILayer::setDisplayCreator(UILayer::DISPLAY_BATTLE, &BattleUILayer::createDisplay);
    UILayer::setDisplayCreator(UILayer::DISPLAY_BATTLE_REPLAY, &ZRBattleReplayUILayer::createDisplay);
    UILayer::setDisplayCreator(UILayer::DISPLAY_HOME, &HomeUILayer::createDisplay);
    switchActivity(new ZRNaviActivity());

    director->getTouchDispatcher().addTargetedDelegate(this, touchPriority, false);
    // With checks 10 s apart, an idle game is logged out somewhere between 301 and about 311 s
    // after the last touch.
    director->getScheduler().schedule(eng::selector(&ZRApplication::timeUpdate), this, idleCheckSeconds, false);
}

void ZRApplication::applicationDidEnterBackground()
{
    eng::Director::getInstance()->pause();
    eng::logInfo("**********************onPause************************");
    ZRAppServices& services = ZRAppServices::current();
    if (services.isServerConnected()) {
        services.sendRequest(new ZRRequest("player.reportHandler.onHome"));
        // The idle count restarts on leaving, and returning does not restart it. The count uses
        // the wall clock, so time in the background counts: after 400 s away, a game still
        // connected is logged out at the next check unless a touch comes first.
        clearTimer();
    }
    eng::AudioEngine::getInstance().pauseBackgroundMusic();
}

void ZRApplication::applicationWillEnterForeground()
{
    eng::Director::getInstance()->resume();
    eng::logInfo("**********************onResume************************");
    eng::AudioEngine::getInstance().resumeBackgroundMusic();
    // A sign-in cancelled on the Java side brings the game back without "start_login";
    // the start screen listens for this to offer its button again.
    eng::NotificationCenter::getInstance().postNotification(ZRNaviScene::EnterForegroundNotification);
}

void ZRApplication::switchActivity(ZRBaseActivity* activity)
{
    if (!activity) {
        eng::logError("switchActivity: no activity to switch to; the current one stays");
        return;
    }
    // The doors of the switch need a running director, which the first battle's lesson stops.
    ZRGuideManager::resumePausedBattle();
    ZRActivityNaviManager::sharedNaviManager()->setOnTransition(true);
    // The old activity is cleared up while it is still the current one, and the slot is emptied
    // before the release, so the slot never points to a released activity. The new activity must
    // therefore be a different object from the old one.
    if (ZRBaseActivity* old = currentActivity) {
        old->clearUpActivity();
        currentActivity = nullptr;
        old->release();
    }
    // Set before the start, so code run by startActivity already finds the new activity as the
    // current one.
    currentActivity = activity;
    activity->startActivity();
}

void ZRApplication::pushActivity(ZRBaseActivity* activity)
{
    if (!activity) {
        eng::logError("pushActivity: no activity to push");
        return;
    }
    ENG_ASSERT(!activity->getReplace(), "要使用pushActivity,activity必须是非替换的");
    if (lastActivity) {
        // The stack is one deep: the activity kept from an earlier push goes.
        lastActivity->clearUpActivity();
        lastActivity->release();
    }
    // The covered activity keeps its reference and is not cleared up, so popActivity can make it
    // current again without starting it anew.
    lastActivity = currentActivity;
    currentActivity = activity;
    activity->startActivity();
}

void ZRApplication::popActivity()
{
    ENG_ASSERT(currentActivity && lastActivity, "popActivity needs a pushed activity");
    // Returning here leaves the director's scene stack untouched when there is nothing to go back
    // to.
    if (!currentActivity || !lastActivity)
        return;
    eng::Director::getInstance()->popScene();
    ZRBaseActivity* popped = currentActivity;
    popped->clearUpActivity();
    currentActivity = lastActivity;
    lastActivity = nullptr;
    popped->release();
}

void ZRApplication::dropActivities()
{
    // The kept activity goes before the current one. Each slot is emptied before its activity is
    // cleared up, so a nested call during the clean-up cannot release the same activity twice.
    for (ZRBaseActivity** slot : {&lastActivity, &currentActivity}) {
        if (ZRBaseActivity* activity = *slot) {
            *slot = nullptr;
            activity->clearUpActivity();
            activity->release();
        }
    }
    // A switch whose doors were still closing will never finish: navigation is free again.
    ZRActivityNaviManager::sharedNaviManager()->setOnTransition(false);
}

void ZRApplication::clearTimer()
{
    lastTouchTime_ = nowSeconds();
}

void ZRApplication::timeUpdate(float)
{
    ZRAppServices& services = ZRAppServices::current();
    if (!services.isServerConnected())
        return;
    // Widened to 64 bits so the subtraction cannot overflow. A clock set back gives a negative
    // result, which counts as not idle.
    const std::int64_t idleSeconds = static_cast<std::int64_t>(nowSeconds()) - lastTouchTime_;
    if (idleSeconds < idleLogoutSeconds)
        return;
    ZRDialogRequest dialog;
    dialog.type = 2;
    dialog.text = "首领，您还在吗？";
    dialog.yesLabel = "我还在";
    dialog.target = this;
    dialog.yesCallback = static_cast<ZRDialogCallback>(&ZRApplication::onConfirmReload);
    showOnCurrentScene(dialog);
    // Disconnecting clears the connected flag, so the notice is shown once.
    services.disconnectServer();
    ZRGuideManager::getInstance()->hide();
}

void ZRApplication::showConnectionDialog(const char* text, const char* reloadLabel, const char* exitLabel)
{
    ZRDialogRequest dialog;
    dialog.type = 3;
    dialog.text = text;
    dialog.yesLabel = reloadLabel;
    dialog.noLabel = exitLabel;
    dialog.target = this;
    dialog.yesCallback = static_cast<ZRDialogCallback>(&ZRApplication::onConfirmReload);
    dialog.noCallback = static_cast<ZRDialogCallback>(&ZRApplication::onConfirmExit);
    showOnCurrentScene(dialog);
    // The guide is hidden at once, even when the dialog itself still has to wait for its scene.
    ZRGuideManager::getInstance()->hide();
}

bool ZRApplication::isCurrentSceneOnStage()
{
    // Without an activity or a scene there is nothing to wait for, so dialogs are shown at once.
    const eng::Scene* scene = currentActivity ? currentActivity->getScene() : nullptr;
    return !scene || scene == eng::Director::getInstance()->getRunningScene();
}

void ZRApplication::showOnCurrentScene(const ZRDialogRequest& dialog)
{
    // The dialog joins the queue even when it can be shown now, so earlier waiting ones come
    // first. The direct call below shows them without waiting a frame, and the scheduled one
    // retries if the scene is not yet running.
    waitingDialogs_.push_back(dialog);
    eng::Scheduler& scheduler = eng::Director::getInstance()->getScheduler();
    if (!scheduler.isScheduled(eng::selector(&ZRApplication::showWaitingDialogs), this))
        scheduler.schedule(eng::selector(&ZRApplication::showWaitingDialogs), this, 0, false);
    showWaitingDialogs(0);
}

void ZRApplication::showWaitingDialogs(float)
{
    if (!isCurrentSceneOnStage())
        return;
    // Unscheduled before any dialog is shown; done afterwards, it would also cancel the retry of a
    // dialog queued during the loop.
    eng::Director::getInstance()->getScheduler().unschedule(eng::selector(&ZRApplication::showWaitingDialogs), this);
    // Taken out first: a dialog shown may lead to another.
    const std::vector<ZRDialogRequest> dialogs = std::exchange(waitingDialogs_, {});
    for (const ZRDialogRequest& dialog : dialogs)
        ZRAppServices::current().showDialog(dialog);
}

void ZRApplication::onOtherLogin(eng::Object*)
{
    showConnectionDialog("您的帐号在别处登录，是否重新登录？", "是", "否");
}

void ZRApplication::onDisconnect(eng::Object*)
{
    showConnectionDialog("与服务器的连接已断开", "重新登录", "退出游戏");
}

void ZRApplication::alipayPurchaseNotification(eng::Object*)
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    if (store->getPendingNotifyData().empty())
        return;
    json_t* payload = store->pendingNotifyDataForKey(NOTIFYS_DATA_PURCHASE);
    if (!payload)
        return;
    int gems = 0;
    // A missing, zero or negative count leaves the diamonds unchanged; a count of 500 adds 500.
    if (jsonReadInt(payload, "gem", gems) && gems > 0)
        store->updateCurrentDiamond(gems);
    // With the entry gone, a repeated notification finds no payload and does not add the same gems
    // again.
    store->erasePendingNotifyData(NOTIFYS_DATA_PURCHASE);

    ZRDialogRequest dialog;
    dialog.type = 2;
    dialog.text = "充值成功，宝石已到账！";
    dialog.yesLabel = "确定";
    showOnCurrentScene(dialog);
}

void ZRApplication::onConfirmReload(eng::Object*, void*)
{
    clearTimer();
    ZRBattleUnitDataSource::getInstance()->resetData();
    ZRAppServices& services = ZRAppServices::current();
    // Requests of the lost session (the entry of a login cut short) must not go out on the
    // next connection, nor their replies reach screens the game has left.
    services.disconnectServer();
    switchActivity(services.createSplashActivity(LOGIN_MODE_TOKEN));
}

void ZRApplication::onConfirmExit(eng::Object*, void*)
{
    eng::Director::getInstance()->end();
}

void ZRApplication::exitGame()
{
    eng::Director::getInstance()->end();
}

void ZRApplication::onConfirmOtherLogin()
{
    switchActivity(new ZRNaviActivity());
}

bool ZRApplication::touchBegan(eng::Touch*)
{
    // Only the start of a touch renews the idle count. Since the touch is declined, its later
    // moves and end do not come here, so a finger held down for 301 s still counts as idle.
    clearTimer();
    return false;
}

void ZRApplication::touchMoved(eng::Touch*)
{
}

void ZRApplication::touchEnded(eng::Touch*)
{
}

void ZRApplication::touchCancelled(eng::Touch*)
{
}
