#pragma once

#include <jansson.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Activity/ZRAppServices.h"
#include "Activity/ZRBaseActivity.h"
#include "Scene/ZRSplashSceneDelegate.h"

namespace eng {
class HttpClient;
class HttpResponse;
}

class ZRSplashScene;
struct ZRLoginServiceReply;

// The login activity: takes the player from the start screen (or a reload) into the game.
// It walks one fixed road, each step started from the previous one's completion: check the
// client version and the configuration files against the login service, download the files
// that differ one at a time, log in over HTTP (device serial or stored token), connect to the
// game server, send the entry request, preload the troop configurations and hand the entry
// reply to the home controller.
//
// Every failure of the road (version check, download, login, connection, entry) shows its
// system message box and goes back to the start screen, where a press starts the road again.
// A downloaded configuration file takes the place of the one held only when it has the digest
// the version check gave for it and reads as a property list. The login token, the device
// serial and the login reply's extension data are never logged.
class ZRSplashActivity : public ZRBaseActivity, public ZRSplashSceneDelegate {
public:
    // One configuration file of "VerifyFileConfig.plist" and its local digest.
    using FileEntry = std::pair<std::string, std::string>;

    static constexpr const char* VerifyFileList = "VerifyFileConfig.plist";
    static constexpr const char* ConnectNotification = "connect_complete";
    static constexpr const char* EntryRoute = "connector.entryHandler.entry";
    static constexpr const char* AddDeviceRoute = "player.pushHandler.addDevice";
    static constexpr int TroopKindCount = 10;

    explicit ZRSplashActivity(LOGIN_MODE mode);
    ~ZRSplashActivity() override;

    // Shows the scene, starts the version check and moves the bar to 20.
    void startActivity() override;
    // Stops listening, so an activity still held by a reply in flight takes no part in the
    // next road.
    void clearUpActivity() override;

    // The road, in its order.
    void versionVerify();
    void responseOfVersionVerify(eng::HttpClient* client, eng::HttpResponse* response);
    void upgradeFile();
    void resultOfUpgradeFile(eng::Object* succeeded);
    void verifyIdentity();
    void responseOfQuickLogin(eng::HttpClient* client, eng::HttpResponse* response);
    void responseOfTokenLogin(eng::HttpClient* client, eng::HttpResponse* response);
    void buildConnect(const std::string& host, int port);
    void connectOver(eng::Object* node);
    void loadUserData();
    void onLoadUserDataSuccess(json_t& reply);
    void onProgressLoadComplete();
    void resultOfAddDevice(json_t& reply);

    // The splash scene's calls.
    void reLoadUserData() override;
    void toDownloadNewVersion(eng::Object* sender) override;

    LOGIN_MODE getLoginMode() const { return loginMode; }
    const std::vector<FileEntry>& getFileList() const { return fileList; }
    // The files still to download, each with the digest the version check gave for it.
    const std::deque<FileEntry>& getDownloadQueue() const { return downloadQueue; }
    const std::string& getResolutionClass() const { return resolutionClass; }
    // The last entry reply that was not "busy"; null before one arrived.
    const json_t* getEntryReply() const { return entryReply; }
    ZRSplashScene* getSplashScene() const;

private:
    void readFileList();
    // True when "detail" holds one well-formed digest per listed file.
    bool queueChangedFiles(const std::vector<std::string>& serverDigests);
    void showNewVersion(const std::string& page);
    // A login failure: the stored token is cleared, then as returnToStartScreen.
    void failLogin(const std::string& text);
    // Shows the message, then leaves for the start screen.
    void returnToStartScreen(const std::string& text, const char* title);
    // The entry failed on an open connection: it is closed, then as returnToStartScreen.
    void failEntry(const char* text);
    void sendEntryRequest(ZRRequest* request);

    const LOGIN_MODE loginMode;
    // Owned; the home controller reads it while it is being made.
    json_t* entryReply = nullptr;
    std::vector<FileEntry> fileList;
    std::deque<FileEntry> downloadQueue;
    std::string resolutionClass;
};
