/*
 * Builds an ES 2 context on an EGL pbuffer and keeps it for the life of the object. The factory
 * checks the size, then initialises in stages: display, configuration, surface, context, make
 * current. Each handle goes into its member as soon as it exists, so when a stage fails the
 * destructor releases just what was made. A context that the factory returns is already current on
 * the calling thread.
 */
#include "engine/render/gl/OffscreenGLContext.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <cstdlib>

#include "engine/base/Log.h"

namespace eng {

std::unique_ptr<OffscreenGLContext> OffscreenGLContext::create(int width, int height)
{
    if (width <= 0 || height <= 0) {
        logError("off-screen GL: size %dx%d is not drawable", width, height);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it. Ownership starts before
    // initialisation, so the early return below also runs the destructor.
    std::unique_ptr<OffscreenGLContext> context(new OffscreenGLContext(width, height));
    if (!context->initialize())
        return nullptr;
    return context;
}

bool OffscreenGLContext::initialize()
{
    // Without a display server EGL's default platform cannot initialise.
    setenv("EGL_PLATFORM", "surfaceless", 0);
    // The platform variable has to be set before this call, because EGL picks its platform when
    // the default display is looked up.
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        logError("off-screen GL: EGL cannot initialise (error 0x%04X)", eglGetError());
        return false;
    }
    // Stored only after eglInitialize succeeded: a null display_ tells the destructor that there
    // is nothing to release.
    display_ = display;
    // The renderer clips with the scissor box alone, so no stencil buffer is asked for.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_DEPTH_SIZE, 16, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // EGL can report success and still match no configuration, so the count is tested too. The
    // sizes asked for are minimums.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1) {
        logError("off-screen GL: no RGBA8 pbuffer configuration for ES 2");
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface_ == EGL_NO_SURFACE) {
        logError("off-screen GL: pbuffer %dx%d refused (error 0x%04X)", width_, height_, eglGetError());
        return false;
    }
    // eglCreateContext makes a context for the API bound on this thread, so the binding comes
    // first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT) {
        logError("off-screen GL: no ES 2 context (error 0x%04X)", eglGetError());
        return false;
    }
    return makeCurrent();
}

OffscreenGLContext::~OffscreenGLContext()
{
    if (!display_)
        return;
    // A context or surface that is still current is only marked for deletion by EGL. Releasing it
    // first lets the two destroy calls take effect at once.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_)
        eglDestroyContext(display_, context_);
    if (surface_)
        eglDestroySurface(display_, surface_);
    // The display is shared by every context of the process, so it stays initialised.
}

bool OffscreenGLContext::makeCurrent()
{
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
        logError("off-screen GL: context cannot be made current (error 0x%04X)", eglGetError());
        return false;
    }
    return true;
}

void OffscreenGLContext::swapBuffers()
{
    // A pbuffer has no front buffer to show, so ending a frame means waiting until GL has carried
    // out its commands.
    glFinish();
}

} // namespace eng
