/*
 * Holds the process's Java VM pointer, gives a calling thread its JNI environment and converts
 * text between UTF-8 and Java's UTF-16. setJavaVM must run before getEnv can succeed; the two
 * share one atomic pointer, so they may run on different threads. Text passes through whole code
 * points in both directions, with the engine's codec on the UTF-8 side and the surrogate handling
 * here on the other. When making or reading a Java string fails, clearPendingException takes over,
 * and it uses toUtf8 in turn to log the Java error.
 */
#include "Platform/ZRJniSupport.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/label/Utf8.h"

namespace {

std::atomic<JavaVM*> javaVM{nullptr};

// Lives in each thread that getEnv attached; its destruction at thread end detaches it,
// because the VM cannot shut down while threads it knows of are gone without a word.
class AttachedThread {
public:
    explicit AttachedThread(JavaVM* vm) : vm_(vm) {}
    ~AttachedThread() { vm_->DetachCurrentThread(); }

private:
    JavaVM* vm_;
};

void appendUtf16(std::u16string& out, char32_t character)
{
    // Above the basic plane a character becomes two units: 0x1F600 leaves the offset 0xF600, whose
    // top bits give 0xD83D and whose low ten bits give 0xDE00.
    if (character >= 0x10000 && character <= 0x10FFFF) {
        const char32_t offset = character - 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    } else if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
        out.push_back(u'\uFFFD');
    } else {
        out.push_back(static_cast<char16_t>(character));
    }
}

std::u32string decodeUtf16(const jchar* units, jsize length)
{
    std::u32string decoded;
    decoded.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        const char32_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        // A high half counts only when a low half follows within the length. Otherwise it is
        // replaced alone, and the next unit is examined on its own.
        if (high && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            decoded.push_back(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            decoded.push_back(0xFFFD);
        } else {
            decoded.push_back(unit);
        }
    }
    return decoded;
}

std::string describeThrowable(JNIEnv* env, jthrowable throwable)
{
    jclass throwableClass = env->GetObjectClass(throwable);
    jmethodID toString = env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;");
    env->DeleteLocalRef(throwableClass);
    // The lookup, and toString itself, may raise a second exception. It is cleared on the spot,
    // because clearPendingException would call back into this function.
    if (!toString) {
        env->ExceptionClear();
        return "(no description)";
    }
    auto text = static_cast<jstring>(env->CallObjectMethod(throwable, toString));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "(no description)";
    }
    std::string description = ZRJniSupport::toUtf8(env, text);
    env->DeleteLocalRef(text);
    return description;
}

} // namespace

void ZRJniSupport::setJavaVM(JavaVM* vm)
{
    javaVM.store(vm);
}

JavaVM* ZRJniSupport::getJavaVM()
{
    return javaVM.load();
}

JNIEnv* ZRJniSupport::getEnv()
{
    JavaVM* vm = javaVM.load();
    if (!vm) {
        eng::logError("JNI: no Java VM has been handed over");
        return nullptr;
    }
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_4);
    if (state == JNI_OK)
        return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) {
        eng::logError("JNI: the VM refused this thread an environment (%d)", static_cast<int>(state));
        return nullptr;
    }
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        eng::logError("JNI: could not attach this thread to the VM");
        return nullptr;
    }
    // Reached only after a successful attach, so a thread the VM already knew is not detached from
    // here.
    thread_local AttachedThread attached(vm);
    return static_cast<JNIEnv*>(env);
}

jstring ZRJniSupport::newJavaString(JNIEnv* env, const std::string& utf8)
{
    std::u16string units;
    units.reserve(utf8.size());
    for (char32_t character : eng::decodeUtf8(utf8))
        appendUtf16(units, character);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!text)
        clearPendingException(env, "making a Java string");
    return text;
}

std::string ZRJniSupport::toUtf8(JNIEnv* env, jstring text)
{
    if (!text)
        return {};
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) {
        clearPendingException(env, "reading a Java string");
        return {};
    }
    std::u32string decoded = decodeUtf16(units, length);
    // The decoded copy no longer needs the VM's characters, so they are handed back before the
    // UTF-8 is built.
    env->ReleaseStringChars(text, units);
    return eng::encodeUtf8(decoded);
}

bool ZRJniSupport::clearPendingException(JNIEnv* env, const char* during)
{
    jthrowable throwable = env->ExceptionOccurred();
    if (!throwable)
        return false;
    // Cleared before the description is fetched, because describeThrowable makes JNI calls that
    // are not allowed while an exception is pending. The local reference keeps the throwable
    // usable until then.
    env->ExceptionClear();
    eng::logError("JNI: Java exception while %s: %s", during, describeThrowable(env, throwable).c_str());
    env->DeleteLocalRef(throwable);
    return true;
}
