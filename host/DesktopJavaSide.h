#pragma once

#include <jni.h>

#include <cstdarg>
#include <set>
#include <string>
#include <vector>

#include "ShellOptions.h"

// The direct mode's Java side. The game reaches Java only through the VM its load hook is
// handed, so the shell hands it one of its own: a VM whose activity class answers the calls the
// bridge makes as the desktop's Java classes (host/java) answer them, with this machine's facts,
// one account that is always signed in, web pages and analytics only printed, and payments
// played by PaymentScreen.
// What the Java side reports back to the game (the sign-in, a closed page) waits for the next
// frame, as the Java side's queued events do.
//
// One at a time, on the shell's thread: it stands for the process's only VM.
class DesktopJavaSide {
public:
    // Hands the VM to the game through its load hook.
    DesktopJavaSide();
    // Takes the VM back from the game.
    ~DesktopJavaSide();
    DesktopJavaSide(const DesktopJavaSide&) = delete;
    DesktopJavaSide& operator=(const DesktopJavaSide&) = delete;

    // Before each frame: tells the game what the Java side has queued for it since the last.
    void runQueuedEvents();
    // How the payment screen ends (closed unpaid until set).
    void setPayment(const ShellOptions::PaymentSettings& payment) { payment_ = payment; }

private:
    using GameEvent = void (*)(JNIEnv*, jclass);

    // A Java string as the game sees it: a local reference the game releases.
    struct JavaString {
        std::u16string units;
    };

    static DesktopJavaSide* current();
    static jint getEnv(JavaVM* vm, void** env, jint version);
    static jint attachCurrentThread(JavaVM* vm, void** env, void* arguments);
    static jclass findClass(JNIEnv* env, const char* name);
    static jmethodID getStaticMethodID(JNIEnv* env, jclass type, const char* name, const char* signature);
    static jobject callStaticObjectMethodV(JNIEnv* env, jclass type, jmethodID method, va_list arguments);
    static void callStaticVoidMethodA(JNIEnv* env, jclass type, jmethodID method, const jvalue* arguments);
    static jstring newString(JNIEnv* env, const jchar* units, jsize length);
    static jsize getStringLength(JNIEnv* env, jstring text);
    static const jchar* getStringChars(JNIEnv* env, jstring text, jboolean* isCopy);
    static void releaseStringChars(JNIEnv* env, jstring text, const jchar* units);
    static void deleteLocalRef(JNIEnv* env, jobject object);

    // The activity's text answers and its calls without a result.
    std::string answerText(int method) const;
    void answerCall(int method, const jvalue* arguments);
    void deleteAllFile(const std::string& directory) const;

    jstring makeString(const std::string& utf8);
    std::string readString(jstring text);

    JNINativeInterface_ envFunctions_{};
    JNIInvokeInterface_ vmFunctions_{};
    JNIEnv env_{};
    JavaVM vm_{};
    // Its address stands for the activity class.
    int activityClass_ = 0;
    std::set<JavaString*> strings_;
    std::vector<GameEvent> queuedEvents_;
    ShellOptions::PaymentSettings payment_;
};
