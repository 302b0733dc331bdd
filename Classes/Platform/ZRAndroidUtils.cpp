/*
 * Calls static methods of the activity class through JNI, and reads the MAC address straight from
 * system files. Each wrapper builds an ActivityMethod, which looks up the class and method for
 * that one call; textMethod, voidMethod and textArgumentMethod cover the common signatures, and
 * the others fill their own argument array. A signature has to match the Java method exactly,
 * since a mismatch counts as a missing method and the call is skipped.
 */
#include "Platform/ZRAndroidUtils.h"

#include <fstream>
#include <sstream>

#include "Platform/ZRJniSupport.h"
#include "engine/base/Log.h"

namespace {

const char* const ActivityClass = "com/veltro/zr/ZRActivity";

// One static method of the activity class, found for one call. Its class reference is local
// to this call, so it is dropped when the call is done: the drawing thread may never return
// to Java, and local references would pile up there.
class ActivityMethod {
public:
    // The name is kept as a pointer, so it must outlive this object; the callers here pass string
    // literals. method_ can only be set when env_ and class_ are, so found() alone guards every
    // later use of them.
    ActivityMethod(const char* name, const char* signature) : name_(name)
    {
        env_ = ZRJniSupport::getEnv();
        if (env_) {
            class_ = env_->FindClass(ActivityClass);
            // A failed FindClass leaves an exception pending, and it has to be cleared before
            // further JNI calls are made.
            if (ZRJniSupport::clearPendingException(env_, "finding the activity class"))
                class_ = nullptr;
        }
        if (class_) {
            method_ = env_->GetStaticMethodID(class_, name, signature);
            // A missing method is expected of some Java sides; its NoSuchMethodError is not news.
            if (env_->ExceptionCheck())
                env_->ExceptionClear();
        }
        eng::logInfo("isHave:%d", method_ ? 1 : 0);
    }

    ~ActivityMethod()
    {
        if (class_)
            env_->DeleteLocalRef(class_);
    }

    ActivityMethod(const ActivityMethod&) = delete;
    ActivityMethod& operator=(const ActivityMethod&) = delete;

    bool found() const { return method_ != nullptr; }
    JNIEnv* env() const { return env_; }

    // Empty when the method is missing or returns null.
    std::string callForText()
    {
        if (!found())
            return {};
        auto result = static_cast<jstring>(env_->CallStaticObjectMethod(class_, method_));
        // Checked before result is touched, because the returned value means nothing after a Java
        // exception.
        if (ZRJniSupport::clearPendingException(env_, name_))
            return {};
        std::string text = ZRJniSupport::toUtf8(env_, result);
        env_->DeleteLocalRef(result);
        return text;
    }

    void call(const jvalue* arguments = nullptr)
    {
        if (!found())
            return;
        // JNI does not check the array against the signature, so its order and types must follow
        // it; null is enough for "()V".
        env_->CallStaticVoidMethodA(class_, method_, arguments);
        ZRJniSupport::clearPendingException(env_, name_);
    }

private:
    const char* name_;
    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
};

// A Java string argument, released when the call is done.
class JavaText {
public:
    // The argument parameter only names the missing text in the warning. The text itself is not
    // logged, which matters for setUserInfo.
    JavaText(JNIEnv* env, const char* text, const char* argument) : env_(env)
    {
        if (!text)
            eng::logWarning("%s: no text given, an empty one is sent", argument);
        text_ = ZRJniSupport::newJavaString(env_, text ? text : "");
    }
    ~JavaText()
    {
        if (text_)
            env_->DeleteLocalRef(text_);
    }
    JavaText(const JavaText&) = delete;
    JavaText& operator=(const JavaText&) = delete;

    jstring get() const { return text_; }

private:
    JNIEnv* env_;
    jstring text_ = nullptr;
};

std::string textMethod(const char* name)
{
    ActivityMethod method(name, "()Ljava/lang/String;");
    return method.callForText();
}

void voidMethod(const char* name)
{
    ActivityMethod method(name, "()V");
    method.call();
}

void textArgumentMethod(const char* name, const char* argumentName, const char* text)
{
    ActivityMethod method(name, "(Ljava/lang/String;)V");
    // Leaving here keeps JavaText from being built with a null environment when there is no Java
    // VM.
    if (!method.found())
        return;
    JavaText argument(method.env(), text, argumentName);
    jvalue arguments[1];
    arguments[0].l = argument.get();
    method.call(arguments);
}

// Copies the bytes unchanged. False means the file could not be opened, and contents is then left
// as it was; an empty file still counts as read.
bool readWholeFile(const char* path, std::string& contents)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream buffer;
    buffer << file.rdbuf();
    contents = buffer.str();
    return true;
}

} // namespace

std::string ZRAndroidUtils::getDeviceModel()
{
    return textMethod("getDeviceModel");
}

std::string ZRAndroidUtils::getDeviceOsVersion()
{
    return textMethod("getDeviceOsVersion");
}

std::string ZRAndroidUtils::getDeviceSdk()
{
    return textMethod("getDeviceSdk");
}

std::string ZRAndroidUtils::getPackageVersion()
{
    return textMethod("getPackageVersion");
}

std::string ZRAndroidUtils::getDeviceID()
{
    return textMethod("getDeviceID");
}

std::string ZRAndroidUtils::getMacAddress()
{
    std::string address;
    if (readWholeFile("/sys/class/net/wlan0/address", address))
        return address;
    eng::logInfo("路径1无效");
    // Reached only when the wlan0 file cannot be opened. If this one fails too, address is still
    // empty and that is what the caller gets.
    if (!readWholeFile("/sys/class/net/eth0/address", address))
        eng::logError("getMacAddress: neither wlan0 nor eth0 has an address file");
    return address;
}

void ZRAndroidUtils::openWeb(const char* url)
{
    textArgumentMethod("openWeb", "openWeb url", url);
}

void ZRAndroidUtils::openNewsWeb(const char* url)
{
    textArgumentMethod("openNewsWeb", "openNewsWeb url", url);
}

void ZRAndroidUtils::deleteAllFile(const char* directory)
{
    textArgumentMethod("deleteAllFile", "deleteAllFile directory", directory);
}

void ZRAndroidUtils::setUserInfo(const char* json)
{
    textArgumentMethod("setUserInfo", "setUserInfo json", json);
}

void ZRAndroidUtils::umengLoginEvent(int playerId)
{
    ActivityMethod method("umengLoginEvent", "(I)V");
    jvalue arguments[1];
    arguments[0].i = playerId;
    method.call(arguments);
}

void ZRAndroidUtils::sdkLogin()
{
    voidMethod("sdkLogin");
}

void ZRAndroidUtils::switchAccount()
{
    voidMethod("switchAccount");
}

// The array follows the signature, two strings and then two ints: an amount of 6 and a bill number
// of 41 land in arguments[2].i and arguments[3].i. It holds bare references, so product and
// itemTitle must live until the call returns.
void ZRAndroidUtils::sdkPay(const char* productId, const char* title, int amount, int billNumber)
{
    ActivityMethod method("sdkPay", "(Ljava/lang/String;Ljava/lang/String;II)V");
    if (!method.found())
        return;
    JavaText product(method.env(), productId, "sdkPay product id");
    JavaText itemTitle(method.env(), title, "sdkPay title");
    jvalue arguments[4];
    arguments[0].l = product.get();
    arguments[1].l = itemTitle.get();
    arguments[2].i = amount;
    arguments[3].i = billNumber;
    method.call(arguments);
}
