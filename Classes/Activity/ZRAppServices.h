#pragma once

#include <string>

#include "engine/base/Object.h"

class ZRBaseActivity;
class ZRRequest;

namespace eng {
class Scene;
}

// How the login activity logs in: with the device serial, or with the stored token.
enum LOGIN_MODE : int {
    LOGIN_MODE_QUICK = 0,
    LOGIN_MODE_TOKEN = 1,
};

// A dialog callback: a member function of the dialog's target, given the pressed button and
// the button's data.
using ZRDialogCallback = void (eng::Object::*)(eng::Object* sender, void* data);

// A standard dialog as the application core asks for it: kind 2 is a one-button notice, kind
// 3 has two buttons. Texts are literals that outlive the dialog.
struct ZRDialogRequest {
    int type = 2;
    const char* text = nullptr;
    const char* yesLabel = nullptr;
    const char* noLabel = nullptr;
    eng::Object* target = nullptr;
    ZRDialogCallback yesCallback = nullptr;
    ZRDialogCallback noCallback = nullptr;
};

// What the application and its activities reach outside the application core: the
// game-server link, the Java side's file deletion, and the screens built by other modules (the
// login activity, the start screen, the popup manager's dialogs). The default services use the
// real link and the real screens; tests install doubles.
class ZRAppServices {
public:
    virtual ~ZRAppServices() = default;

    // The services in use: the installed ones, else the defaults.
    static ZRAppServices& current();
    // Not owned; null restores the defaults.
    static void install(ZRAppServices* services);

    virtual bool isServerConnected();
    virtual void disconnectServer();
    // The link owns the request from now on.
    virtual void sendRequest(ZRRequest* request);

    // Deletes every downloaded file of the directory.
    virtual void removeAllFiles(const std::string& directory);

    // A new login activity (one reference for the caller).
    virtual ZRBaseActivity* createSplashActivity(LOGIN_MODE mode);
    // The start screen, initialised with its start layer shown (autoreleased).
    virtual eng::Scene* createNaviScene();
    virtual void showDialog(const ZRDialogRequest& dialog);
};
