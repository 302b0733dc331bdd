#include "jni/JavaTestVm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Platform/ZRNatives.h"

// The VM raises SIGSEGV on purpose (null checks, safepoints) and handles it itself, so the
// address sanitizer must leave that signal to it. What the VM and its libraries keep until
// exit (held from the Java heap, which the leak checker cannot see into) is theirs.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\n";
}

JNIEnv* startJavaVm(const std::string& classPath, bool handOver)
{
    // The desktop Java side opens web pages in $BROWSER; tests only want them printed.
    ::unsetenv("BROWSER");
    std::string classPathOption = "-Djava.class.path=" + classPath;
    std::string optionTexts[] = {classPathOption, "-Xrs", "-Xmx64m", "-XX:+UseSerialGC", "-XX:-UsePerfData"};
    std::vector<JavaVMOption> options;
    for (std::string& text : optionTexts)
        options.push_back(JavaVMOption{text.data(), nullptr});
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(options.size());
    arguments.options = options.data();
    arguments.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &arguments) != JNI_OK) {
        std::fprintf(stderr, "the Java VM did not start\n");
        return nullptr;
    }
    auto* javaEnv = static_cast<JNIEnv*>(env);
    if (!handOver)
        return javaEnv;
    JNI_OnLoad(vm, nullptr);
    if (!registerGameNatives(javaEnv))
        std::fprintf(stderr, "the game's natives could not be bound\n");
    return javaEnv;
}

JNIEnv* testJavaEnv()
{
    static JNIEnv* env = startJavaVm(ZR_JAVA_CLASSPATH);
    return env;
}

namespace {

bool callStatic(JNIEnv* env, const char* className, const char* method, const char* signature, jint first,
                jint second)
{
    jclass type = env->FindClass(className);
    jmethodID id = type ? env->GetStaticMethodID(type, method, signature) : nullptr;
    if (id)
        env->CallStaticVoidMethod(type, id, first, second);
    if (type)
        env->DeleteLocalRef(type);
    if (!env->ExceptionCheck())
        return id != nullptr;
    env->ExceptionDescribe();
    return false;
}

} // namespace

bool callJavaStatic(JNIEnv* env, const char* className, const char* method)
{
    return callStatic(env, className, method, "()V", 0, 0);
}

bool callJavaStatic(JNIEnv* env, const char* className, const char* method, int first, int second)
{
    return callStatic(env, className, method, "(II)V", first, second);
}

LogLines::LogLines()
{
    previous_ = eng::setLogSink([this](eng::LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogLines::~LogLines()
{
    eng::setLogSink(previous_);
}

int LogLines::count(const std::string& line) const
{
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

bool LogLines::containsFragment(const std::string& fragment) const
{
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}
