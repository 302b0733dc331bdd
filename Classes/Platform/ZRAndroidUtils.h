#pragma once

#include <string>

// The game's door to the Java side of the Android application: each operation calls one
// static method of the activity class "com/veltro/zr/ZRActivity". Every call first logs
// "isHave:%d" with whether the method was found; a missing method (or no Java VM at all)
// skips the call, and text results are then empty. A Java exception thrown by a method is
// logged and cleared, never left pending.
//
// Text arguments are UTF-8; a null one is sent as an empty text. Call from the main
// (drawing) thread only.
class ZRAndroidUtils {
public:
    static std::string getDeviceModel();
    static std::string getDeviceOsVersion();
    static std::string getDeviceSdk();
    static std::string getPackageVersion();
    static std::string getDeviceID();
    // The wlan0 MAC address file's whole contents, line end included; eth0's when there is
    // no wlan0. Read from the system, not through Java.
    static std::string getMacAddress();

    static void openWeb(const char* url);
    static void openNewsWeb(const char* url);
    // Deletes every downloaded file of the directory.
    static void deleteAllFile(const char* directory);
    // Hands over the login reply's extension data. It carries login details, so it is never
    // logged.
    static void setUserInfo(const char* json);
    static void umengLoginEvent(int playerId);
    // Starts the platform sign-in; the Java side calls the native start-login when it succeeds.
    static void sdkLogin();
    static void switchAccount();
    static void sdkPay(const char* productId, const char* title, int amount, int billNumber);
};
