#include "Platform/ZRNatives.h"

#include "Platform/ZRJniSupport.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"

namespace {

ZRApplicationLauncher applicationLauncher = nullptr;
// The headless engine has no GL view object; the view exists once the first
// initialisation has set the frame size and launched the application.
bool viewCreated = false;

bool registerMethods(JNIEnv* env, const char* className, const JNINativeMethod* methods, jint count)
{
    jclass type = env->FindClass(className);
    if (!type) {
        ZRJniSupport::clearPendingException(env, "finding a class with native methods");
        return false;
    }
    const bool registered = env->RegisterNatives(type, methods, count) == JNI_OK;
    env->DeleteLocalRef(type);
    if (!registered)
        ZRJniSupport::clearPendingException(env, "registering native methods");
    return registered;
}

} // namespace

void setApplicationLauncher(ZRApplicationLauncher launcher)
{
    applicationLauncher = launcher;
}

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    ZRJniSupport::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_veltro_zr_ZRRenderer_nativeInit(JNIEnv* /*env*/, jclass /*type*/, jint width,
                                                                 jint height)
{
    if (viewCreated) {
        eng::logInfo("nativeInit: the game is already running; the new surface takes it over");
        return;
    }
    if (width <= 0 || height <= 0) {
        eng::logError("nativeInit: refused the frame size %dx%d", static_cast<int>(width), static_cast<int>(height));
        return;
    }
    if (!applicationLauncher) {
        eng::logError("nativeInit: no application has been registered to launch");
        return;
    }
    eng::Director::getInstance()->setFrameSize(eng::Size(static_cast<float>(width), static_cast<float>(height)));
    viewCreated = true;
    applicationLauncher();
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
    eng::Director::getInstance()->end();
}

} // extern "C"

bool registerGameNatives(JNIEnv* env)
{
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
    };
    return registerMethods(env, "com/veltro/zr/ZRNative", gameNatives, 3)
        && registerMethods(env, "com/veltro/zr/ZRRenderer", rendererNatives, 1);
}
