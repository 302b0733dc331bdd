/*
 * Receives the Java side's calls and passes them on to the director, the application and the
 * notification centre. JNI_OnLoad stores the VM; the launcher must be registered, and any paths
 * set, before the nativeInit that sets the frame size and starts the application. From then on the
 * render calls drive the frames and report whether the loop goes on, while touches are converted
 * to design coordinates on their way to the dispatcher. registerGameNatives binds these same
 * functions by table for a process that does not rely on their exported names.
 */
#include "Platform/ZRNatives.h"

#include <iterator>
#include <string>
#include <vector>

#include "Platform/ZRJniSupport.h"
#include "ZRApplication.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace {

// Null until setApplicationLauncher runs, and nativeInit starts nothing while it is. A later
// registration replaces an earlier one, but matters only before the launch.
ZRApplicationLauncher applicationLauncher = nullptr;
// The headless engine has no GL view object; the view exists once the first
// initialisation has set the frame size and launched the application.
bool viewCreated = false;

// Binds the whole table to one class. On either failure the Java exception is cleared here, so the
// caller can go on using env.
bool registerMethods(JNIEnv* env, const char* className, const JNINativeMethod* methods, jint count)
{
    jclass type = env->FindClass(className);
    if (!type) {
        ZRJniSupport::clearPendingException(env, "finding a class with native methods");
        return false;
    }
    const bool registered = env->RegisterNatives(type, methods, count) == JNI_OK;
    // Dropping the reference before looking at the result is legal even after a failure:
    // DeleteLocalRef is one of the few JNI calls allowed while an exception is pending.
    env->DeleteLocalRef(type);
    if (!registered)
        ZRJniSupport::clearPendingException(env, "registering native methods");
    return registered;
}

enum class TouchPhase { Began, Moved, Ended };

// The dispatcher takes lists of ids and points, but each call from Java brings one finger, so both
// lists have exactly one entry. Two fingers moving together arrive as two separate calls.
void dispatchTouch(TouchPhase phase, jint id, jfloat x, jfloat y)
{
    eng::Director* director = eng::Director::getInstance();
    const eng::Point design = director->convertFrameToDesign(eng::Point(x, y));
    eng::TouchDispatcher& touches = director->getTouchDispatcher();
    const std::vector<int> ids{static_cast<int>(id)};
    if (phase == TouchPhase::Began)
        touches.touchesBegan(ids, {design});
    else if (phase == TouchPhase::Moved)
        touches.touchesMoved(ids, {design});
    else
        touches.touchesEnded(ids, {design});
}

// Empty keeps the default; anything else must be absolute, so the game's files never depend
// on the directory the process was started in.
bool acceptedPath(const std::string& path, const char* what)
{
    // The empty test comes first because front() needs a character. "/data/game" passes, while
    // "data/game" is logged and refused.
    if (path.empty() || path.front() == '/')
        return true;
    eng::logError("nativeSetPaths: refused the %s \"%s\": not an absolute path", what, path.c_str());
    return false;
}

} // namespace

void setApplicationLauncher(ZRApplicationLauncher launcher)
{
    applicationLauncher = launcher;
}

extern "C" {

// The VM calls this when it loads the library. The returned version is the same one getEnv asks
// for.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    ZRJniSupport::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_veltro_zr_ZRRenderer_nativeInit(JNIEnv* /*env*/, jclass /*type*/, jint width,
                                                                 jint height)
{
    // Tested before the size, so a new surface of other dimensions does not change the frame size
    // set at launch.
    if (viewCreated) {
        eng::logInfo("nativeInit: the game is already running; the new surface takes it over");
        return;
    }
    // A refusal here or below leaves viewCreated false, so a later call with a proper size can
    // still launch the game.
    if (width <= 0 || height <= 0) {
        eng::logError("nativeInit: refused the frame size %dx%d", static_cast<int>(width), static_cast<int>(height));
        return;
    }
    if (!applicationLauncher) {
        eng::logError("nativeInit: no application has been registered to launch");
        return;
    }
    eng::Director::getInstance()->setFrameSize(eng::Size(static_cast<float>(width), static_cast<float>(height)));
    // Set before the launcher runs, so a nativeInit reached from inside it would find the game
    // running and not launch it twice.
    viewCreated = true;
    applicationLauncher();
}

JNIEXPORT void JNICALL Java_com_veltro_zr_ZRRenderer_nativeSetPaths(JNIEnv* env, jclass /*type*/, jstring resourceRoot,
                                                                     jstring writablePath)
{
    // A null Java string comes back empty from toUtf8, so null also keeps the engine's default.
    const std::string resources = ZRJniSupport::toUtf8(env, resourceRoot);
    const std::string writable = ZRJniSupport::toUtf8(env, writablePath);
    // Both paths are checked before either is applied: a good resource root with a relative
    // writable directory changes nothing. The test stops at the first refusal, so only that one is
    // logged.
    if (!acceptedPath(resources, "resource root") || !acceptedPath(writable, "writable directory"))
        return;
    eng::FileUtils& files = eng::FileUtils::getInstance();
    if (!resources.empty())
        files.setResourceRoot(resources);
    if (!writable.empty())
        files.setWritablePath(writable);
}

JNIEXPORT jboolean JNICALL Java_com_veltro_zr_ZRRenderer_nativeRender(JNIEnv* /*env*/, jclass /*type*/)
{
    eng::Director* director = eng::Director::getInstance();
    if (!director->isEnded())
        director->mainLoop();
    // Asked again after the frame, in case the frame itself ended the director; the Java loop then
    // stops without another call.
    return director->isEnded() ? JNI_FALSE : JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_com_veltro_zr_ZRRenderer_nativeStepFrame(JNIEnv* /*env*/, jclass /*type*/,
                                                                         jfloat seconds)
{
    eng::Director* director = eng::Director::getInstance();
    // Written as a negated range so that NaN, which fails both comparisons, is refused too; 0 and
    // 1 themselves are accepted. A refused step runs no frame but still reports the director's
    // state, so a bad value alone does not stop the Java loop.
    if (!(seconds >= 0 && seconds <= 1)) {
        eng::logError("nativeStepFrame: refused a step of %g s", static_cast<double>(seconds));
        return director->isEnded() ? JNI_FALSE : JNI_TRUE;
    }
    if (!director->isEnded())
        director->stepFrame(seconds);
    return director->isEnded() ? JNI_FALSE : JNI_TRUE;
}

JNIEXPORT void JNICALL Java_com_veltro_zr_ZRRenderer_nativeTouchesBegin(JNIEnv* /*env*/, jclass /*type*/, jint id,
                                                                         jfloat x, jfloat y)
{
    dispatchTouch(TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_com_veltro_zr_ZRRenderer_nativeTouchesMove(JNIEnv* /*env*/, jclass /*type*/, jint id,
                                                                        jfloat x, jfloat y)
{
    dispatchTouch(TouchPhase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_com_veltro_zr_ZRRenderer_nativeTouchesEnd(JNIEnv* /*env*/, jclass /*type*/, jint id,
                                                                       jfloat x, jfloat y)
{
    dispatchTouch(TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_com_veltro_zr_ZRRenderer_nativeOnPause(JNIEnv* /*env*/, jclass /*type*/)
{
    if (ZRApplication* application = ZRApplication::sharedApplication())
        application->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_veltro_zr_ZRRenderer_nativeOnResume(JNIEnv* /*env*/, jclass /*type*/)
{
    if (ZRApplication* application = ZRApplication::sharedApplication())
        application->applicationWillEnterForeground();
}

JNIEXPORT void JNICALL Java_com_veltro_zr_ZRNative_startLogin(JNIEnv* /*env*/, jclass /*type*/)
{
    eng::logInfo("Java_com_veltro_zr_ZRNative_startLogin");
    eng::NotificationCenter::getInstance().postNotification("start_login");
}

JNIEXPORT void JNICALL Java_com_veltro_zr_ZRNative_onPayEmbedWebViewClosed(JNIEnv* /*env*/, jclass /*type*/)
{
    eng::logInfo("Java_com_veltro_zr_ZRNative_onPayEmbedWebViewClosed");
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_HIDE_LODADING_LAYER");
}

JNIEXPORT void JNICALL Java_com_veltro_zr_ZRNative_dirctorEnd(JNIEnv* /*env*/, jclass /*type*/)
{
    eng::logInfo("Java_com_veltro_zr_ZRNative_dirctorEnd");
    // The Java loop learns of the end through the false that nativeRender or nativeStepFrame then
    // returns.
    eng::Director::getInstance()->end();
}

} // extern "C"

bool registerGameNatives(JNIEnv* env)
{
    // Each row joins a Java method name, its JNI signature and the function that serves it:
    // "(IFF)V" takes an int and two floats and returns nothing, "(F)Z" takes a float and returns a
    // boolean. The casts to void* hide the function types from the compiler, so a signature must
    // be kept in step with its function by hand.
    const JNINativeMethod gameNatives[] = {
        {const_cast<char*>("startLogin"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_veltro_zr_ZRNative_startLogin)},
        {const_cast<char*>("onPayEmbedWebViewClosed"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_veltro_zr_ZRNative_onPayEmbedWebViewClosed)},
        {const_cast<char*>("dirctorEnd"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_veltro_zr_ZRNative_dirctorEnd)},
    };
    const JNINativeMethod rendererNatives[] = {
        {const_cast<char*>("nativeInit"), const_cast<char*>("(II)V"),
         reinterpret_cast<void*>(&Java_com_veltro_zr_ZRRenderer_nativeInit)},
        {const_cast<char*>("nativeSetPaths"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_com_veltro_zr_ZRRenderer_nativeSetPaths)},
        {const_cast<char*>("nativeRender"), const_cast<char*>("()Z"),
         reinterpret_cast<void*>(&Java_com_veltro_zr_ZRRenderer_nativeRender)},
        {const_cast<char*>("nativeStepFrame"), const_cast<char*>("(F)Z"),
         reinterpret_cast<void*>(&Java_com_veltro_zr_ZRRenderer_nativeStepFrame)},
        {const_cast<char*>("nativeTouchesBegin"), const_cast<char*>("(IFF)V"),
         reinterpret_cast<void*>(&Java_com_veltro_zr_ZRRenderer_nativeTouchesBegin)},
        {const_cast<char*>("nativeTouchesMove"), const_cast<char*>("(IFF)V"),
         reinterpret_cast<void*>(&Java_com_veltro_zr_ZRRenderer_nativeTouchesMove)},
        {const_cast<char*>("nativeTouchesEnd"), const_cast<char*>("(IFF)V"),
         reinterpret_cast<void*>(&Java_com_veltro_zr_ZRRenderer_nativeTouchesEnd)},
        {const_cast<char*>("nativeOnPause"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_veltro_zr_ZRRenderer_nativeOnPause)},
        {const_cast<char*>("nativeOnResume"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_veltro_zr_ZRRenderer_nativeOnResume)},
    };
    // The renderer is bound only after ZRNative has succeeded; if the renderer then fails,
    // ZRNative stays bound although the result is false. The literal 3 is the row count of
    // gameNatives and must change with that table, while the renderer's count follows its own.
    return registerMethods(env, "com/veltro/zr/ZRNative", gameNatives, 3)
        && registerMethods(env, "com/veltro/zr/ZRRenderer", rendererNatives,
                           static_cast<jint>(std::size(rendererNatives)));
}
