/*
 * Loads the shared sprite sheets, puts up the start screen and turns a "start_login" notification
 * into a switch to the splash activity in quick-login mode. The notification handler only raises
 * startFlag_; the scheduled poll reads the flag, lowers it and makes the switch. The observer and
 * the poll are both set up in startActivity and taken back in clearUpActivity.
 */
#include "Activity/ZRNaviActivity.h"

#include "Activity/ZRAppServices.h"
#include "ZRApplication.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

// In this order; "transition.plist" holds the door pictures of every later scene change.
const char* const CommonSheets[] = {
    "uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist", "uihub_normal_rgba8888.plist",
    "building1.plist",      "building2.plist",      "transition.plist",     "friends.plist",
    "battle_overlay.plist", "clan.plist",
};

} // namespace

ZRNaviActivity::~ZRNaviActivity()
{
    // Covers destruction without a clearUpActivity before it, so the notification centre keeps no
    // entry for a dead object.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
}

void ZRNaviActivity::startActivity()
{
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    // Loaded before the scene is created, so its sprites can already find these frames.
    for (const char* sheet : CommonSheets)
        frames.addSpriteFramesWithFile(sheet);

    setScene(ZRAppServices::current().createNaviScene());
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRNaviActivity::startLogin),
                                                       "start_login");
    eng::Director::getInstance()->getScheduler().schedule(eng::selector(&ZRNaviActivity::_startLogin), this,
                                                          PollSeconds, false);
    ZRBaseActivity::startActivity();
}

void ZRNaviActivity::clearUpActivity()
{
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    eng::Director::getInstance()->getScheduler().unschedule(eng::selector(&ZRNaviActivity::_startLogin), this);
}

void ZRNaviActivity::startLogin(eng::Object*)
{
    eng::logInfo("startLogin");
    startFlag_ = true;
}

void ZRNaviActivity::_startLogin(float)
{
    if (!startFlag_)
        return;
    // Lowered before the switch, as members are out of bounds afterwards. Three notices between
    // two polls still give one switch.
    startFlag_ = false;
    eng::logInfo("_startLogin()");
    // The switch may release this activity; nothing here runs after it.
    ZRApplication::switchActivity(ZRAppServices::current().createSplashActivity(LOGIN_MODE_QUICK));
}
