#include "engine/render/gl/GLDisplay.h"

#include "engine/platform/FreedMemory.h"
#include "engine/render/gl/OffscreenGLContext.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

// Blocks from this size on get mappings of their own: pictures, their decode bands and the GL
// driver's copies of textures.
constexpr int LargeBlockBytes = 256 * 1024;

} // namespace

std::unique_ptr<GLDisplay> GLDisplay::create(Surface surface, int width, int height)
{
    // Textures come and go with the scenes: each goes back to the system when freed.
    mapLargeBlocksApart(LargeBlockBytes);
    std::unique_ptr<GLContext> context;
    WindowGLContext* window = nullptr;
    if (surface == Surface::Window) {
        std::unique_ptr<WindowGLContext> opened = WindowGLContext::create("ZR", width, height);
        window = opened.get();
        context = std::move(opened);
    } else {
        context = OffscreenGLContext::create(width, height);
    }
    if (!context)
        return nullptr;
    std::unique_ptr<GLDisplay> display(new GLDisplay(std::move(context), window));
    if (!display->renderer_.init())
        return nullptr;
    return display;
}

GLDisplay::GLDisplay(std::unique_ptr<GLContext> context, WindowGLContext* window)
    : context_(std::move(context)), window_(window)
{
}

GLDisplay::~GLDisplay()
{
    if (director_)
        detach(*director_);
}

void GLDisplay::attach(Director& director)
{
    director.setFrameSize(Size(static_cast<float>(width()), static_cast<float>(height())));
    director.setRenderVisitor(&renderer_.frameVisitor());
    director_ = &director;
}

void GLDisplay::detach(Director& director)
{
    director.setRenderVisitor(nullptr);
    director_ = nullptr;
}

void GLDisplay::draw(float dt)
{
    context_->makeCurrent();
    const Size design = director_ ? director_->getDesignResolutionSize() : Size(1024, 768);
    renderer_.setFrame(width(), height(), design);
    renderer_.setProjection(director_ ? director_->getProjection() : Director::Projection::TwoD);
    renderer_.drawCapturedFrame(dt);
}

void GLDisplay::present(float dt)
{
    draw(dt);
    context_->swapBuffers();
}

bool GLDisplay::presentAndCapture(float dt, const std::string& path)
{
    draw(dt);
    // Read before the swap: a window's back buffer is undefined afterwards.
    const bool written = Screenshot::capture(width(), height(), path);
    context_->swapBuffers();
    return written;
}

bool GLDisplay::pollEvents(std::vector<PointerEvent>& pointerEvents)
{
    return window_ ? window_->pollEvents(pointerEvents) : true;
}

} // namespace eng
