#pragma once

namespace eng {

// A surface with an OpenGL ES 2 context that the renderer draws into: an off-screen buffer
// for tests and screenshots, or a window for the desktop shell. The context is current on the
// creating thread once made.
class GLContext {
public:
    virtual ~GLContext() = default;

    virtual bool makeCurrent() = 0;
    // Shows the frame just drawn; off-screen it only finishes the drawing.
    virtual void swapBuffers() = 0;
    // The drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
};

} // namespace eng
