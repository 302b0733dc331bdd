#pragma once

#include <jni.h>

#include <string>

// The game's hold on the Java VM that loaded it. The load hook hands the VM over once; from
// then on any thread can reach Java through getEnv.
class ZRJniSupport {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's JNI environment, attaching the thread to the VM the first time it
    // asks; a thread attached here is detached when it ends. Null, with a logged error, when
    // there is no VM or the attach fails.
    static JNIEnv* getEnv();

    // Java strings are UTF-16. The conversions go through it explicitly instead of the VM's
    // "modified UTF-8", which differs from UTF-8 for characters outside the basic plane and
    // which the VM may refuse outright when the bytes are malformed. Malformed input becomes
    // U+FFFD. newJavaString gives a local reference (null only when the VM is out of memory);
    // toUtf8 of a null string is empty.
    static jstring newJavaString(JNIEnv* env, const std::string& utf8);
    static std::string toUtf8(JNIEnv* env, jstring text);

    // Logs and clears a Java exception left by the last call, so the next JNI call is legal.
    // True when there was one.
    static bool clearPendingException(JNIEnv* env, const char* during);
};
