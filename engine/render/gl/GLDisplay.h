#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/GLContext.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/render/gl/WindowGLContext.h"

namespace eng {

class Director;

// What the desktop shell shows the game through when it does not run headless: a context
// (off-screen or a window) and the renderer drawing the director's frames into it.
//
//     auto display = GLDisplay::create(GLDisplay::Surface::Window, 1024, 768);
//     display->attach(*Director::getInstance());   // the director walks into the renderer
//     each frame: director->mainLoop(); display->present(dt); display->pollEvents(events);
//     or, for a frame to keep: display->presentAndCapture(dt, "frame.png");
class GLDisplay {
public:
    enum class Surface { Offscreen, Window };

    // Null (logged) when the surface or the renderer cannot be made.
    static std::unique_ptr<GLDisplay> create(Surface surface, int width, int height);
    ~GLDisplay();

    // Sets the director's frame size and its render visitor to this display's renderer.
    void attach(Director& director);
    // Stops the director drawing into this display.
    void detach(Director& director);
    // Draws the frame the director walked, with its design size and projection, then shows it.
    void present(float dt);
    // Presents the frame and writes it as a PNG file; false (logged) when it cannot be written.
    bool presentAndCapture(float dt, const std::string& path);
    // Window events; false once the window was closed. Off-screen there are none.
    bool pollEvents(std::vector<PointerEvent>& pointerEvents);

    GLRenderer& renderer() { return renderer_; }
    int width() const { return context_->width(); }
    int height() const { return context_->height(); }

private:
    GLDisplay(std::unique_ptr<GLContext> context, WindowGLContext* window);
    void draw(float dt);

    std::unique_ptr<GLContext> context_;
    WindowGLContext* window_;  // the context, when it is a window
    GLRenderer renderer_;
    Director* director_ = nullptr;
};

} // namespace eng
