/*
 * Answers the game's JNI calls from plain C++ through two function tables, one for the VM and one
 * for its environment. The constructor fills both and then calls the game's JNI_OnLoad; from there
 * on the entries that need the object find it through currentSide, because JNI's signatures have
 * no place for it. A method is looked up by name and signature, and its id later leads to
 * answerText for strings or answerCall for calls without a result. What answerCall has to report
 * back is queued and run by runQueuedEvents, so the game is not re-entered from within its own
 * call.
 */
#include "DesktopJavaSide.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "PaymentScreen.h"
#include "Platform/ZRJniSupport.h"
#include "Platform/ZRNatives.h"

namespace {

const char* const ActivityClass = "com/veltro/zr/ZRActivity";
// The version the desktop's Java classes report as the package's.
const char* const PackageVersion = "1.0";
// The engine's key-value store lives in the writable directory beside the downloads.
const char* const KeyValueStoreFile = "UserDefault.xml";

// The activity's static methods, by name and signature; a method's id is its place here plus one.
enum Method {
    // The order must match the rows of activityMethods: getStaticMethodID hands out a row's place,
    // and answerText and answerCall switch on these values. A new method goes to the same place in
    // both.
    GetDeviceModel,
    GetDeviceOsVersion,
    GetDeviceSdk,
    GetPackageVersion,
    GetDeviceID,
    OpenWeb,
    OpenNewsWeb,
    DeleteAllFile,
    SetUserInfo,
    UmengLoginEvent,
    SdkLogin,
    SwitchAccount,
    SdkPay,
};

struct MethodSignature {
    const char* name;
    const char* signature;
};

// The return type in the signature decides the way in: the String rows are answered by
// callStaticObjectMethodV, the V rows by callStaticVoidMethodA.
const MethodSignature activityMethods[] = {
    {"getDeviceModel", "()Ljava/lang/String;"},
    {"getDeviceOsVersion", "()Ljava/lang/String;"},
    {"getDeviceSdk", "()Ljava/lang/String;"},
    {"getPackageVersion", "()Ljava/lang/String;"},
    {"getDeviceID", "()Ljava/lang/String;"},
    {"openWeb", "(Ljava/lang/String;)V"},
    {"openNewsWeb", "(Ljava/lang/String;)V"},
    {"deleteAllFile", "(Ljava/lang/String;)V"},
    {"setUserInfo", "(Ljava/lang/String;)V"},
    {"umengLoginEvent", "(I)V"},
    {"sdkLogin", "()V"},
    {"switchAccount", "()V"},
    {"sdkPay", "(Ljava/lang/String;Ljava/lang/String;II)V"},
};

DesktopJavaSide* currentSide = nullptr;

// Undoes the plus one of getStaticMethodID: sdkPay is row 12, gets id 13 and comes back as 12. The
// offset keeps row 0 from looking like a null id; a null id itself gives -1, which no case
// matches.
int methodOf(jmethodID id)
{
    return static_cast<int>(reinterpret_cast<std::size_t>(id)) - 1;
}

// A file that cannot be opened leaves the line empty, so a missing file and a blank first line
// both give an empty string.
std::string firstLine(const char* path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    const std::size_t start = line.find_first_not_of(" \t\r");
    const std::size_t end = line.find_last_not_of(" \t\r");
    // Both searches fail together on a blank line, so testing start is enough. For " ab " start is
    // 1 and end is 2, which takes 2 characters from place 1.
    return start == std::string::npos ? std::string() : line.substr(start, end + 1 - start);
}

void log(const std::string& line)
{
    std::printf("ZRActivity: %s\n", line.c_str());
}

} // namespace

DesktopJavaSide::DesktopJavaSide()
{
    // Set before JNI_OnLoad runs: the load hook may ask for the environment at once, and getEnv
    // dereferences current().
    currentSide = this;
    vmFunctions_.GetEnv = getEnv;
    vmFunctions_.AttachCurrentThread = attachCurrentThread;
    vm_.functions = &vmFunctions_;
    // Entries not set here stay null from the tables' initialisers, so a JNI function the game
    // newly calls needs its own entry first.
    envFunctions_.FindClass = findClass;
    envFunctions_.GetStaticMethodID = getStaticMethodID;
    // The environment's variadic calls come here with their argument list.
    envFunctions_.CallStaticObjectMethodV = callStaticObjectMethodV;
    envFunctions_.CallStaticVoidMethodA = callStaticVoidMethodA;
    envFunctions_.NewString = newString;
    envFunctions_.GetStringLength = getStringLength;
    envFunctions_.GetStringChars = getStringChars;
    envFunctions_.ReleaseStringChars = releaseStringChars;
    envFunctions_.DeleteLocalRef = deleteLocalRef;
    // Nothing here throws, so no exception is ever pending.
    envFunctions_.ExceptionCheck = [](JNIEnv*) -> jboolean { return JNI_FALSE; };
    envFunctions_.ExceptionOccurred = [](JNIEnv*) -> jthrowable { return nullptr; };
    envFunctions_.ExceptionClear = [](JNIEnv*) {};
    env_.functions = &envFunctions_;
    JNI_OnLoad(&vm_, nullptr);
}

DesktopJavaSide::~DesktopJavaSide()
{
    // The game loses the VM while the tables and strings are still whole; then the strings it
    // never released are freed.
    ZRJniSupport::setJavaVM(nullptr);
    for (JavaString* text : strings_)
        delete text;
    currentSide = nullptr;
}

void DesktopJavaSide::runQueuedEvents()
{
    // Events queued while these run wait for the next frame.
    std::vector<GameEvent> events;
    // The swap also keeps the loop below valid: an event may call back into answerCall, which
    // appends to queuedEvents_.
    events.swap(queuedEvents_);
    for (GameEvent event : events)
        event(&env_, nullptr);
}

DesktopJavaSide* DesktopJavaSide::current()
{
    return currentSide;
}

// The requested version is not looked at, and every caller gets the same environment; there is no
// state per thread.
jint DesktopJavaSide::getEnv(JavaVM*, void** env, jint)
{
    *env = &current()->env_;
    return JNI_OK;
}

jint DesktopJavaSide::attachCurrentThread(JavaVM* vm, void** env, void*)
{
    return getEnv(vm, env, JNI_VERSION_1_4);
}

jclass DesktopJavaSide::findClass(JNIEnv*, const char* name)
{
    return std::strcmp(name, ActivityClass) ? nullptr : reinterpret_cast<jclass>(&current()->activityClass_);
}

jmethodID DesktopJavaSide::getStaticMethodID(JNIEnv*, jclass, const char* name, const char* signature)
{
    for (std::size_t index = 0; index < std::size(activityMethods); ++index) {
        if (!std::strcmp(activityMethods[index].name, name) && !std::strcmp(activityMethods[index].signature, signature))
            return reinterpret_cast<jmethodID>(index + 1);
    }
    return nullptr;
}

// The argument list can be ignored because the methods that return text take no arguments. An id
// of another method falls to the default and gives an empty string.
jobject DesktopJavaSide::callStaticObjectMethodV(JNIEnv*, jclass, jmethodID method, va_list)
{
    DesktopJavaSide* side = current();
    return side->makeString(side->answerText(methodOf(method)));
}

void DesktopJavaSide::callStaticVoidMethodA(JNIEnv*, jclass, jmethodID method, const jvalue* arguments)
{
    current()->answerCall(methodOf(method), arguments);
}

// The units are copied, so the caller's buffer may go afterwards. Entering the string in strings_
// makes this side its owner until deleteLocalRef or the destructor frees it.
jstring DesktopJavaSide::newString(JNIEnv*, const jchar* units, jsize length)
{
    auto* text = new JavaString{std::u16string(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(length))};
    current()->strings_.insert(text);
    return reinterpret_cast<jstring>(text);
}

jsize DesktopJavaSide::getStringLength(JNIEnv*, jstring text)
{
    if (!text)
        return 0;
    return static_cast<jsize>(reinterpret_cast<const JavaString*>(text)->units.size());
}

// Hands out the string's own units, not a copy, so releaseStringChars has nothing to free. The
// pointer holds only as long as the string itself.
const jchar* DesktopJavaSide::getStringChars(JNIEnv*, jstring text, jboolean* isCopy)
{
    if (isCopy)
        *isCopy = JNI_FALSE;
    return reinterpret_cast<const jchar*>(reinterpret_cast<const JavaString*>(text)->units.data());
}

void DesktopJavaSide::releaseStringChars(JNIEnv*, jstring, const jchar*)
{
}

void DesktopJavaSide::deleteLocalRef(JNIEnv*, jobject object)
{
    // The activity class is no string; it stays.
    auto* text = reinterpret_cast<JavaString*>(object);
    // The address is only compared here, not read, until the set confirms it as one of its
    // strings; a null reference is simply not found.
    if (current()->strings_.erase(text))
        delete text;
}

std::string DesktopJavaSide::answerText(int method) const
{
    utsname system{};
    const bool named = uname(&system) == 0;
    switch (method) {
    case GetDeviceModel: {
        const std::string product = firstLine("/sys/class/dmi/id/product_name");
        // Without a product name the machine type stands in, for example x86_64; if uname failed
        // too, the answer is empty.
        return product.empty() && named ? system.machine : product;
    }
    case GetDeviceOsVersion:
        return named ? std::string(system.sysname) + " " + system.release : std::string();
    case GetDeviceSdk:
        // No Java runtime runs in this mode, so there is no interface level to name.
        return "";
    case GetPackageVersion:
        return PackageVersion;
    case GetDeviceID:
        return firstLine("/etc/machine-id");
    default:
        return "";
    }
}

// The members read from arguments must follow the signature in activityMethods: sdkPay's two
// strings are in .l of 0 and 1, its two integers in .i of 2 and 3.
void DesktopJavaSide::answerCall(int method, const jvalue* arguments)
{
    switch (method) {
    case OpenWeb:
        log("web page: " + readString(static_cast<jstring>(arguments[0].l)));
        break;
    case OpenNewsWeb:
        // The page counts as closed at once, as on the desktop's Java side.
        log("web page: " + readString(static_cast<jstring>(arguments[0].l)));
        queuedEvents_.push_back(Java_com_veltro_zr_ZRNative_onPayEmbedWebViewClosed);
        break;
    case DeleteAllFile:
        deleteAllFile(readString(static_cast<jstring>(arguments[0].l)));
        break;
    case SetUserInfo:
        // It carries login details, so only its length is told.
        log("setUserInfo: received " + std::to_string(getStringLength(&env_, static_cast<jstring>(arguments[0].l)))
            + " characters");
        break;
    case UmengLoginEvent:
        log("analytics: login event");
        break;
    case SdkLogin:
        log("sdkLogin: signed in");
        queuedEvents_.push_back(Java_com_veltro_zr_ZRNative_startLogin);
        break;
    case SwitchAccount:
        log("switchAccount: the desktop has one account");
        break;
    case SdkPay:
        PaymentScreen::play(payment_, readString(static_cast<jstring>(arguments[0].l)),
                            readString(static_cast<jstring>(arguments[1].l)), arguments[2].i, arguments[3].i, log);
        // Queued whichever way the payment ended, so the game hears of the closed page on the next
        // runQueuedEvents.
        queuedEvents_.push_back(Java_com_veltro_zr_ZRNative_onPayEmbedWebViewClosed);
        break;
    default:
        break;
    }
}

// The regular files directly inside the directory, except the key-value store; subdirectories
// and links are left alone, and a path that is not an absolute directory is refused, so nothing
// outside the directory can be reached.
void DesktopJavaSide::deleteAllFile(const std::string& directory) const
{
    namespace fs = std::filesystem;
    const fs::path folder(directory);
    std::error_code error;
    // symlink_status reports a link as a link, not as its target, so a folder whose last part is a
    // link is refused too.
    if (!folder.is_absolute() || !fs::is_directory(fs::symlink_status(folder, error))) {
        log("deleteAllFile: refused " + directory + ": not an absolute directory");
        return;
    }
    int deleted = 0;
    // The error_code forms keep a file system failure from throwing through the game's call; a
    // folder that cannot be opened gives the end iterator at once and a count of 0.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().filename() == KeyValueStoreFile || !fs::is_regular_file(entry->symlink_status(error)))
            continue;
        if (fs::remove(entry->path(), error))
            ++deleted;
    }
    if (error)
        log("deleteAllFile: stopped in " + directory + ": " + error.message());
    log("deleteAllFile: deleted " + std::to_string(deleted) + " files in " + directory);
}

jstring DesktopJavaSide::makeString(const std::string& utf8)
{
    return ZRJniSupport::newJavaString(&env_, utf8);
}

std::string DesktopJavaSide::readString(jstring text)
{
    return ZRJniSupport::toUtf8(&env_, text);
}
