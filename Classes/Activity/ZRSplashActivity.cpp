/*
 * Drives the login as a chain of asynchronous steps, in which a callback starts the next request,
 * waits on the splash scene or ends in returnToStartScreen. Little state passes between the steps:
 * fileList and downloadQueue link the version check to the downloads, the token held by
 * ZRResourcesManager links the HTTP login to the entry request, and entryReply links the entry to
 * the home activity. loginMode decides which login request goes out and which callback reads its
 * reply. Once a step has switched activities, no member may be used, because the switch gives up
 * the application's reference.
 */
#include "Activity/ZRSplashActivity.h"

#include <cstring>

#include "Activity/ZRHomeActivity.h"
#include "Activity/ZRLoginService.h"
#include "Activity/ZRNaviActivity.h"
#include "Activity/md5.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Platform/ZRAndroidUtils.h"
#include "Platform/ZRFileUtils.h"
#include "Role/ZRRoleConfigCache.h"
#include "Scene/ZRSplashScene.h"
#include "ZRApplication.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/data/PropertyList.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

// These are values of the "code" field in the JSON replies, not HTTP statuses; the login service
// and the game server both use 200 for success. A version check can thus arrive with HTTP status
// 200 and still carry code 2011.
constexpr int CodeSuccess = 200;
constexpr int CodeNewVersion = 2010;
constexpr int CodeFilesChanged = 2011;
constexpr int CodePasswordChanged = 2004;
constexpr int CodeServerBusy = 500;
constexpr int CodeUnderAttack = 550;
// The connection notification passes a node whose tag holds the result. connectOver takes any
// other tag, or an object that is not a node, as a failed connection.
constexpr int ConnectedTag = 1;
// Frames taller than this use the high-definition configuration files.
constexpr float StandardFrameHeight = 768;

// An entry in eng::UserDefault: buildConnect writes it, verifyIdentity reads it in token mode, and
// clearStoredToken empties it.
const char* const TokenKey = "CCUSERDEFAULT_TOKEN";
const char* const LoginModeKey = "CCUSERDEFAULT_LOGIN_MODE";
const char* const PushOffKey = "CCUSERDEFAULT_IS_TURN_OFF_PUSH_MESSAGE";
const char* const SerialKey = "auth_code";
const char* const DeviceTokenKey = "devicetoken";
const char* const LoginFailedTitle = "登录失败";
const char* const ConnectFailedTitle = "连接失败";
// A message box says what failed in its title, as the login and connection failures do.
const char* const UpdateFailedTitle = "更新失败";
const char* const VersionCheckFailed = "版本检查失败";
const char* const EntryFailed = "进入游戏失败，请重试";

// Accepts exactly 32 characters from 0-9 and a-f. Upper case is refused because digests are
// compared as plain text, where "AB" and "ab" would differ. An empty entry already fails on its
// length.
bool isDigestText(const std::string& text)
{
    if (text.size() != 32)
        return false;
    for (const char character : text) {
        if (!((character >= '0' && character <= '9') || (character >= 'a' && character <= 'f')))
            return false;
    }
    return true;
}

// Stores an empty string under the key instead of removing it, and flushes at once so the change
// does not wait for a later save.
void clearStoredToken()
{
    eng::UserDefault::getInstance().setStringForKey(TokenKey, "");
    eng::UserDefault::getInstance().flush();
}

// A downloaded configuration file may replace the one held only when it is the file the
// version check described and the game can read it.
bool isUsableConfigFile(const std::string& name, const std::string& expectedDigest, const std::vector<char>& body)
{
    // The digest is taken over the bytes as received, before any parsing, so a body that was cut
    // short is turned down here.
    if (MDBytes(body.data(), body.size()) != expectedDigest) {
        eng::logError("config download: %s does not have the digest the version check gave", name.c_str());
        return false;
    }
    // Only the success of the parse matters; the parsed result is dropped. A body with the right
    // digest can still fail this test.
    if (!eng::PropertyList::readBuffer(body.data(), body.size(), name)) {
        eng::logError("config download: %s is not a property list", name.c_str());
        return false;
    }
    return true;
}

} // namespace

// The scene is made here and not in startActivity, so getSplashScene has something to return from
// construction on. The login step set here is moved on by the destructor, not by clearUpActivity.
ZRSplashActivity::ZRSplashActivity(LOGIN_MODE mode) : loginMode(mode)
{
    setScene(ZRSplashScene::create());
    ZRResourcesManager::getInstance()->setLoginStep(LOGIN_STEP_LOGIN_ACTIVITY);
}

ZRSplashActivity::~ZRSplashActivity()
{
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    // The scene may stay on the stage a while longer (a reload during the wait).
    if (ZRSplashScene* scene = getSplashScene())
        scene->forgetActivity(this);
    // json_decref ignores null, so an activity that never got an entry reply needs no test here.
    json_decref(entryReply);
    ZRResourcesManager::getInstance()->setLoginStep(LOGIN_STEP_LOGIN_DONE);
}

// The unchecked cast relies on the constructor having set a ZRSplashScene; no other method of this
// class sets a scene.
ZRSplashScene* ZRSplashActivity::getSplashScene() const
{
    return static_cast<ZRSplashScene*>(getScene());
}

void ZRSplashActivity::startActivity()
{
    ZRBaseActivity::startActivity();
    versionVerify();
    // The bar marks the stages: 20 here, 50 once the connection is started, 70 when the entry
    // request goes out and 100 when the troop configurations are loaded.
    getSplashScene()->setProgress(20);
}

void ZRSplashActivity::clearUpActivity()
{
    eng::NotificationCenter::getInstance().removeAllObservers(this);
}

// May run twice on one road, the second time against the alternate address. That is harmless to
// the state, since the resolution class and the file list are worked out afresh on each run.
void ZRSplashActivity::versionVerify()
{
    eng::logInfo("pre versionVerify()");
    // The comparison is strict: a frame 768 high gives "sd", one 769 high gives "hd". upgradeFile
    // uses the same value, so files are fetched for the class that was checked.
    resolutionClass = eng::Director::getInstance()->getFrameSize().height > StandardFrameHeight ? "hd" : "sd";
    readFileList();

    // The total digest is the MD5 of the single digests' text joined in list order. Three files of
    // 32 digits each give 96 characters to hash, and swapping two differing files would change the
    // result.
    std::string digests;
    for (const FileEntry& entry : fileList)
        digests += entry.second;
    const std::string totalDigest = MDString(digests.c_str());
    eng::logInfo("file_total_md5:%s", totalDigest.c_str());

    eng::HttpRequest* request = ZRLoginService::createVersionCheckRequest(totalDigest, resolutionClass);
    request->setResponseCallback(this, eng::selector(&ZRSplashActivity::responseOfVersionVerify));
    eng::HttpClient::getInstance()->send(request);
    eng::logInfo("suff versionVerify()");
}

void ZRSplashActivity::readFileList()
{
    fileList.clear();
    const eng::Array* names = eng::PropertyList::arrayFromFile(VerifyFileList);
    // A null list counts as an empty one. fileList then has no entries, and a 2011 reply fits it
    // only if it lists no digests.
    const std::size_t count = names ? names->count() : 0;
    eng::logInfo("VerifyFileConfig.plist,size:%zu", count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = names->valueAtIndex(i);
        // A name that could reach another path is never opened; with no digest it counts as
        // changed, and its download is refused in turn.
        if (!ZRFileUtils::isPlainFileName(name)) {
            eng::logError("VerifyFileConfig.plist lists \"%s\", not a plain file name; not read",
                          ZRFileUtils::encodeUrlComponent(name).c_str());
            // The entry is kept, not skipped, because the server's digests are matched to the list
            // by position: leaving one out would shift all the later ones.
            fileList.emplace_back(name, "");
            continue;
        }
        fileList.emplace_back(name, MDFile(name.c_str()));
    }
}

void ZRSplashActivity::responseOfVersionVerify(eng::HttpClient*, eng::HttpResponse* response)
{
    const ZRLoginServiceReply reply = ZRLoginService::readVersionCheckReply(response);
    if (reply.outcome == ZRLoginServiceOutcome::NoReply || reply.outcome == ZRLoginServiceOutcome::HttpFailure) {
        // Gives one second try at most. The first check without a reply switches the address and
        // starts over; if the alternate address does not reply either, the call returns false and
        // the road ends. An HTTP status such as 503 never leads to a switch, as that server did
        // reply.
        if (ZRLoginService::switchToAlternateLoginServer(reply)) {
            versionVerify();
            return;
        }
        returnToStartScreen(VersionCheckFailed, LoginFailedTitle);
        return;
    }
    if (reply.outcome == ZRLoginServiceOutcome::Malformed) {
        returnToStartScreen(VersionCheckFailed, LoginFailedTitle);
        return;
    }
    const std::vector<char>& body = response->getResponseData();
    // The body is a byte vector with no terminating zero, so its length goes along with the
    // pointer.
    eng::logInfo("版本检查返回结果:%.*s", static_cast<int>(body.size()), body.data());

    // No further request is sent on this branch: the road stops at the scene's new-version notice.
    if (reply.code == CodeNewVersion) {
        showNewVersion(reply.newVersionPage);
    } else if (reply.code == CodeFilesChanged) {
        if (!queueChangedFiles(reply.fileDigests)) {
            returnToStartScreen(VersionCheckFailed, LoginFailedTitle);
            return;
        }
        // The queue can be empty even though the server reported changes, for instance when every
        // listed digest equals the local one. With nothing to download, no download callback would
        // come to carry the road on, so the login starts here.
        if (downloadQueue.empty())
            verifyIdentity();
        else
            upgradeFile();
    } else if (reply.code == CodeSuccess) {
        verifyIdentity();
    } else {
        eng::logError("version check: unexpected code %d", reply.code);
        returnToStartScreen(VersionCheckFailed, LoginFailedTitle);
    }
}

// Checks the count and the form of all digests before it touches downloadQueue, so a refused reply
// leaves the queue as it was.
bool ZRSplashActivity::queueChangedFiles(const std::vector<std::string>& serverDigests)
{
    if (serverDigests.size() != fileList.size()) {
        eng::logError("version check: %zu digests for %zu listed files", serverDigests.size(), fileList.size());
        return false;
    }
    for (const std::string& digest : serverDigests) {
        if (!isDigestText(digest)) {
            eng::logError("version check: a listed file's digest is not 32 lower-case hexadecimal digits");
            return false;
        }
    }
    downloadQueue.clear();
    // Pairs are matched by index. With local files (a, X) and (b, Y) and server digests X and Z,
    // only (b, Z) is queued. The server's digest is stored, not the local one, because the
    // download is tested against it.
    for (std::size_t i = 0; i < fileList.size(); ++i) {
        if (serverDigests[i] != fileList[i].second) {
            eng::logInfo("file verify fiald,fileName:%s", fileList[i].first.c_str());
            downloadQueue.emplace_back(fileList[i].first, serverDigests[i]);
        }
    }
    return true;
}

void ZRSplashActivity::upgradeFile()
{
    if (downloadQueue.empty())
        return;
    // A copy, not a reference: pop_front destroys the element, and the lambda below needs the name
    // and digest when the body arrives.
    const FileEntry file = downloadQueue.front();
    // Taken off before the download starts, so resultOfUpgradeFile sees only the files still to
    // come. A file that fails is not put back; the next road builds its own queue.
    downloadQueue.pop_front();
    // An unusable name gives no address; the file utility then refuses it and reports failure.
    const std::string url = ZRLoginService::configFileUrl(resolutionClass, file.first);
    ZRFileUtils::getInstance()->saveFileWithUrl(
        url, file.first, this, eng::selector(&ZRSplashActivity::resultOfUpgradeFile),
        [file](const std::vector<char>& body) { return isUsableConfigFile(file.first, file.second, body); });
}

void ZRSplashActivity::resultOfUpgradeFile(eng::Object* succeeded)
{
    // The cast gives null for a null pointer or an object of another type, and both count as a
    // failed download.
    const auto* result = dynamic_cast<const eng::Bool*>(succeeded);
    if (!result || !result->value()) {
        returnToStartScreen("更新配置文件失败", UpdateFailedTitle);
        return;
    }
    eng::logInfo("更新配置文件成功，剩余：%zu个", downloadQueue.size());
    // This method and upgradeFile call for each other in turn until the queue is empty. With two
    // files queued, the first success finds one left and fetches it; the second finds none and
    // moves on to the login.
    if (!downloadQueue.empty()) {
        upgradeFile();
        return;
    }
    // Later loads must find the new files in the writable directory.
    eng::FileUtils::getInstance().purgeCachedEntries();
    verifyIdentity();
}

void ZRSplashActivity::verifyIdentity()
{
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    eng::HttpRequest* request = nullptr;
    // Any mode but the token one logs in by device serial. The callbacks differ because only the
    // quick login handles code 2010 and passes "ext" on, and only the token login handles code
    // 2004.
    if (loginMode == LOGIN_MODE_TOKEN) {
        request = ZRLoginService::createTokenLoginRequest(settings.getStringForKey(TokenKey));
        request->setResponseCallback(this, eng::selector(&ZRSplashActivity::responseOfTokenLogin));
    } else {
        request = ZRLoginService::createQuickLoginRequest(settings.getStringForKey(SerialKey));
        request->setResponseCallback(this, eng::selector(&ZRSplashActivity::responseOfQuickLogin));
    }
    eng::HttpClient::getInstance()->send(request);
}

void ZRSplashActivity::responseOfQuickLogin(eng::HttpClient*, eng::HttpResponse* response)
{
    const ZRLoginServiceReply reply = ZRLoginService::readLoginReply(response);
    if (reply.outcome == ZRLoginServiceOutcome::NoReply || reply.outcome == ZRLoginServiceOutcome::HttpFailure) {
        // The response may be null when no reply arrived, so it is tested before its error text is
        // read.
        eng::logError("http error:%s", response ? response->getErrorBuffer().c_str() : "");
        failLogin("登录失败");
        return;
    }
    if (reply.outcome == ZRLoginServiceOutcome::Malformed) {
        failLogin("登录失败");
        return;
    }
    if (reply.code == CodeNewVersion) {
        showNewVersion(reply.newVersionPage);
        return;
    }
    if (reply.code != CodeSuccess) {
        // The server's own text is shown when there is one; the fixed text only fills in for an
        // empty one.
        failLogin(reply.error.empty() ? "登录失败" : reply.error);
        return;
    }
    ZRAndroidUtils::setUserInfo(reply.ext.c_str());
    // Must come before buildConnect, which saves this token for later logins; loadUserData then
    // sends it to the game server.
    ZRResourcesManager::getInstance()->setToken(reply.token);
    buildConnect(reply.host, reply.port);
}

void ZRSplashActivity::responseOfTokenLogin(eng::HttpClient*, eng::HttpResponse* response)
{
    const ZRLoginServiceReply reply = ZRLoginService::readLoginReply(response);
    if (reply.outcome != ZRLoginServiceOutcome::Answered) {
        failLogin("token验证失败");
        return;
    }
    // Handled apart from the other codes because it has its own message and title; the stored
    // token is cleared here as failLogin would do.
    if (reply.code == CodePasswordChanged) {
        clearStoredToken();
        returnToStartScreen("密码已修改", "请重新登录");
        return;
    }
    if (reply.code != CodeSuccess) {
        failLogin(reply.error.empty() ? "token验证失败" : reply.error);
        return;
    }
    ZRResourcesManager::getInstance()->setToken(reply.token);
    buildConnect(reply.host, reply.port);
}

// Clears the token after network failures as well as after refusals, so a later token login
// depends on buildConnect having saved a new one.
void ZRSplashActivity::failLogin(const std::string& text)
{
    clearStoredToken();
    returnToStartScreen(text, LoginFailedTitle);
}

void ZRSplashActivity::showNewVersion(const std::string& page)
{
    eng::logInfo("新版本地址%s", page.c_str());
    getSplashScene()->showNewVersionTips(this, eng::String::create(page));
}

void ZRSplashActivity::buildConnect(const std::string& host, int port)
{
    // Registered before connectServer is called, so that a result posted while that call is still
    // running is not missed.
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRSplashActivity::connectOver),
                                                       ConnectNotification);
    ZRNetworkService* link = ZRNetworkService::getInstance();
    link->_ip = host;
    link->_port = port;
    link->connectServer();
    getSplashScene()->setProgress(50);

    // From here on a reload can log in by token.
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    // Saved as soon as the HTTP login has succeeded, without waiting for the outcome of the
    // connection.
    settings.setStringForKey(TokenKey, ZRResourcesManager::getInstance()->getToken());
    settings.setIntegerForKey(LoginModeKey, static_cast<int>(loginMode));
    settings.flush();
}

void ZRSplashActivity::connectOver(eng::Object* node)
{
    // One notification settles this login. Without the removal, a later "connect_complete" would
    // send the entry request a second time.
    eng::NotificationCenter::getInstance().removeObserver(this, ConnectNotification);
    const auto* result = dynamic_cast<const eng::Node*>(node);
    if (result && result->getTag() == ConnectedTag) {
        loadUserData();
        return;
    }
    eng::logError("连接失败...");
    returnToStartScreen("连接服务器失败，请重试", ConnectFailedTitle);
}

void ZRSplashActivity::loadUserData()
{
    getSplashScene()->setProgress(70);
    auto* request = new ZRRequest(EntryRoute);
    request->putString("token", ZRResourcesManager::getInstance()->getToken().c_str());
    request->putString("app_flag", channelFlag);
    request->putString("app_ver", ZRAndroidUtils::getPackageVersion().c_str());
    request->putString("device", ZRAndroidUtils::getDeviceModel().c_str());
    request->putString("os", ZRAndroidUtils::getDeviceOsVersion().c_str());
    request->putString("os_ver", ZRAndroidUtils::getDeviceSdk().c_str());
    sendEntryRequest(request);
}

// Asks for entry again after the under-attack wait. It leaves the bar alone and sends no version
// or device details, but its reply reaches the same handler as the first one, which may show the
// wait once more.
void ZRSplashActivity::reLoadUserData()
{
    auto* request = new ZRRequest(EntryRoute);
    request->putString("token", ZRResourcesManager::getInstance()->getToken().c_str());
    request->putString("app_flag", channelFlag);
    request->putInt("nokick", 1);
    sendEntryRequest(request);
}

void ZRSplashActivity::sendEntryRequest(ZRRequest* request)
{
    request->setResponse(new ZRResponse(this, responseSelector(&ZRSplashActivity::onLoadUserDataSuccess)));
    ZRAppServices::current().sendRequest(request);
}

void ZRSplashActivity::onLoadUserDataSuccess(json_t& reply)
{
    // A reply to an activity the game has left (a reload while the entry was out) is stale.
    if (ZRApplication::getCurrentActivity() != this) {
        eng::logWarning("entry: a reply for a login the game has left; ignored");
        return;
    }
    int code = 0;
    if (!jsonReadInt(&reply, "code", code)) {
        eng::logError("entry: the reply has no integer \"code\"");
        failEntry(EntryFailed);
        return;
    }
    // Tested before entryReply is replaced, so a busy answer leaves the reply kept from an earlier
    // entry in place.
    if (code == CodeServerBusy) {
        failEntry("服务器正忙，请稍候重试！");
        return;
    }
    // A second entry after an under-attack wait finds the first reply still held, so that one is
    // released first. The deep copy is needed because the data is read again in
    // onProgressLoadComplete, after this callback has ended.
    json_decref(entryReply);
    entryReply = json_deep_copy(&reply);

    // The road pauses here with the connection open until reLoadUserData sends the entry again.
    if (code == CodeUnderAttack) {
        int seconds = 0;
        const char* attacker = jsonReadString(&reply, "war_name");
        if (!jsonReadInt(&reply, "left_time", seconds))
            eng::logError("entry: an under-attack reply without its remaining time; waiting 0 s");
        getSplashScene()->showAttackedTips(this, seconds, attacker ? attacker : "");
        return;
    }
    // json_deep_copy returns null when it fails. Catching that here lets onProgressLoadComplete
    // use entryReply without a test.
    if (code != CodeSuccess || !entryReply) {
        eng::logError("entry: code %d; not entering", code);
        failEntry(EntryFailed);
        return;
    }
    // What the last session kept for this player (a raid cut short by a dropped link) goes
    // out now that the server knows them again.
    int playerId = 0;
    jsonReadInt(json_object_get(entryReply, "player"), "id", playerId);
    ZRNetworkService::getInstance()->releaseHeldRequests(playerId);
    ZRRoleConfigCache* troops = ZRRoleConfigCache::getInstance();
    // Kinds count from 1, so the bound is inclusive: 1 to 10, ten calls. The returned values are
    // not used.
    for (int kind = 1; kind <= TroopKindCount; ++kind)
        troops->getRoleConfigDict(kind, 1);
    ZRSplashScene* scene = getSplashScene();
    // Set before the bar is sent to 100, so the callback is in place however soon the bar reports
    // its end.
    scene->progressCompleteCallback(this, eng::selector(&ZRSplashActivity::onProgressLoadComplete));
    scene->setProgress(100);
}

void ZRSplashActivity::onProgressLoadComplete()
{
    const std::string deviceToken = eng::UserDefault::getInstance().getStringForKey(DeviceTokenKey);
    if (!deviceToken.empty()) {
        auto* request = new ZRRequest(AddDeviceRoute);
        request->putString("device_token", deviceToken.c_str());
        request->putString("from", "android");
        // This reply may arrive after the home activity has taken over, so resultOfAddDevice works
        // on eng::UserDefault alone and uses neither the scene nor a member.
        request->setResponse(new ZRResponse(this, responseSelector(&ZRSplashActivity::resultOfAddDevice)));
        ZRAppServices::current().sendRequest(request);
    }
    // The switch releases this activity: keep it until the frame ends, and touch no member
    // after the switch.
    retain();
    autorelease();
    ZRApplication::switchActivity(new ZRHomeActivity(*entryReply, ZR_MAP_SCENE_STATE_HOME));
    // Allowed after the switch because it reads from the resources manager, not from this
    // activity.
    ZRAndroidUtils::umengLoginEvent(ZRResourcesManager::getInstance()->getPlayerID());
}

// A failed registration ends here without a message to the player, as the road does not depend on
// it.
void ZRSplashActivity::resultOfAddDevice(json_t& reply)
{
    int code = 0;
    int setting = 0;
    if (!jsonReadInt(&reply, "code", code) || code != CodeSuccess)
        return;
    if (!jsonReadInt(&reply, "setting", setting)) {
        eng::logError("addDevice: the reply has no integer \"setting\"");
        return;
    }
    // The key records that push messages are off: a setting of 0 stores false, any other number
    // stores true.
    eng::UserDefault::getInstance().setBoolForKey(PushOffKey, setting != 0);
    eng::UserDefault::getInstance().flush();
}

// The address makes a round trip: showNewVersion hands it to the scene as an eng::String, and it
// is read back here from the button's user object. A sender that is no node, or has no such
// string, opens nothing.
void ZRSplashActivity::toDownloadNewVersion(eng::Object* sender)
{
    const auto* button = dynamic_cast<const eng::Node*>(sender);
    const auto* page = button ? dynamic_cast<const eng::String*>(button->getUserObject()) : nullptr;
    if (!page) {
        eng::logError("toDownloadNewVersion: the button carries no download address");
        return;
    }
    ZRAndroidUtils::openWeb(page->text().c_str());
}

// Meant for failures after connectOver has reported success. The link is closed first because the
// next road opens its own through buildConnect.
void ZRSplashActivity::failEntry(const char* text)
{
    ZRAppServices::current().disconnectServer();
    returnToStartScreen(text, ConnectFailedTitle);
}

void ZRSplashActivity::returnToStartScreen(const std::string& text, const char* title)
{
    eng::showMessageBox(text, title);
    // Called from callbacks that may hold only the application's reference to this activity.
    retain();
    // Balances the retain, so the object lives until the autorelease pool is next drained and the
    // methods still on the call stack can return through it.
    autorelease();
    ZRApplication::switchActivity(new ZRNaviActivity());
}
