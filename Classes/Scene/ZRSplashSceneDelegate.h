#pragma once

namespace eng {
class Object;
}

// What the splash scene calls back into: the login activity that owns it. The scene holds
// no logic of the login road; it only reports the end of the under-attack wait and the
// press of the new-version prompt's button.
class ZRSplashSceneDelegate {
public:
    virtual ~ZRSplashSceneDelegate() = default;

    // The wait is over: send the entry request again.
    virtual void reLoadUserData() = 0;
    // The new-version button was pressed; its user data (and user object) is the download
    // page address as an eng::String.
    virtual void toDownloadNewVersion(eng::Object* sender) = 0;
};
