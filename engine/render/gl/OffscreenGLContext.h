#pragma once

#include <memory>

#include "engine/render/gl/GLContext.h"

namespace eng {

// An EGL pbuffer with an ES 2 context, needing no display server: EGL is asked for its
// surfaceless platform unless EGL_PLATFORM already names one.
class OffscreenGLContext : public GLContext {
public:
    // Null, with a logged error, when EGL offers no such surface.
    static std::unique_ptr<OffscreenGLContext> create(int width, int height);
    ~OffscreenGLContext() override;

    bool makeCurrent() override;
    void swapBuffers() override;
    int width() const override { return width_; }
    int height() const override { return height_; }

private:
    OffscreenGLContext(int width, int height) : width_(width), height_(height) {}
    bool initialize();

    int width_;
    int height_;
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
};

} // namespace eng
