#pragma once

#include <jni.h>

// The entry points the Java side calls. The VM finds them by these exported names in the
// library it loaded; a process that links the game statically and starts its own VM binds
// them with registerGameNatives instead.
extern "C" {

// Hands the VM to the JNI support; the game needs JNI 1.4.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

// com.veltro.zr.ZRRenderer.nativeInit(int width, int height), from the GL thread once the
// drawing surface exists: the first call sets the frame size and launches the application;
// later calls (a surface made anew) leave the running game as it is.
JNIEXPORT void JNICALL Java_com_veltro_zr_ZRRenderer_nativeInit(JNIEnv* env, jclass type, jint width, jint height);

// The rest of com.veltro.zr.ZRRenderer: its GL thread's calls, the same thread as nativeInit.
// Where the packaged files and the writable directory are, before nativeInit; an empty text
// keeps the engine's default. A path that is not absolute is refused.
JNIEXPORT void JNICALL Java_com_veltro_zr_ZRRenderer_nativeSetPaths(JNIEnv* env, jclass type, jstring resourceRoot,
                                                                     jstring writablePath);
// One frame, its step measured on the process clock, as the phone's frame loop runs it. False
// once the director has ended: the Java side stops its loop then.
JNIEXPORT jboolean JNICALL Java_com_veltro_zr_ZRRenderer_nativeRender(JNIEnv* env, jclass type);
// One frame of a fixed step, for runs stepped faster than real time. False as nativeRender.
JNIEXPORT jboolean JNICALL Java_com_veltro_zr_ZRRenderer_nativeStepFrame(JNIEnv* env, jclass type, jfloat seconds);
// A finger at a frame pixel (y down from the top) goes down, moves or comes up.
JNIEXPORT void JNICALL Java_com_veltro_zr_ZRRenderer_nativeTouchesBegin(JNIEnv* env, jclass type, jint id, jfloat x,
                                                                         jfloat y);
JNIEXPORT void JNICALL Java_com_veltro_zr_ZRRenderer_nativeTouchesMove(JNIEnv* env, jclass type, jint id, jfloat x,
                                                                        jfloat y);
JNIEXPORT void JNICALL Java_com_veltro_zr_ZRRenderer_nativeTouchesEnd(JNIEnv* env, jclass type, jint id, jfloat x,
                                                                       jfloat y);
// The game leaves the screen / comes back; ignored before the application has launched.
JNIEXPORT void JNICALL Java_com_veltro_zr_ZRRenderer_nativeOnPause(JNIEnv* env, jclass type);
JNIEXPORT void JNICALL Java_com_veltro_zr_ZRRenderer_nativeOnResume(JNIEnv* env, jclass type);

// com.veltro.zr.ZRNative. They touch the notification centre and the director, so the Java
// side calls them on its GL thread.
// The platform sign-in is done: posts "start_login".
JNIEXPORT void JNICALL Java_com_veltro_zr_ZRNative_startLogin(JNIEnv* env, jclass type);
// An embedded payment or news page was closed: posts "NOTIFICATION_TAG_UI_HIDE_LODADING_LAYER".
JNIEXPORT void JNICALL Java_com_veltro_zr_ZRNative_onPayEmbedWebViewClosed(JNIEnv* env, jclass type);
// Ends the director, which closes the game.
JNIEXPORT void JNICALL Java_com_veltro_zr_ZRNative_dirctorEnd(JNIEnv* env, jclass type);

} // extern "C"

// Creates the application object and runs it. The application registers its launcher before
// the Java side initialises the renderer; the first nativeInit calls it, after the frame size
// is set on the director.
using ZRApplicationLauncher = void (*)();
void setApplicationLauncher(ZRApplicationLauncher launcher);

// Binds the native methods of com.veltro.zr.ZRNative and com.veltro.zr.ZRRenderer to the
// functions above. False, with the Java error logged and cleared, when a class or a method
// does not match.
bool registerGameNatives(JNIEnv* env);
