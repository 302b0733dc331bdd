#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/GLContext.h"

struct SDL_Window;

namespace eng {

// A pointer event of the window: a press, drag or release at a point in frame pixels, y down
// from the top (as Director::convertFrameToDesign takes it).
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    float x = 0;
    float y = 0;
};

// An SDL2 window with an ES 2 context, for the desktop shell (under Xvfb when no display is
// attached). One window per process.
class WindowGLContext : public GLContext {
public:
    // Null, with a logged error, when no window can be opened.
    static std::unique_ptr<WindowGLContext> create(const std::string& title, int width, int height);
    ~WindowGLContext() override;

    bool makeCurrent() override;
    void swapBuffers() override;
    int width() const override;
    int height() const override;

    // Takes the window's pending events; the mouse's left button stands for the finger.
    // False once the window has been asked to close.
    bool pollEvents(std::vector<PointerEvent>& pointerEvents);

private:
    WindowGLContext() = default;
    bool initialize(const std::string& title, int width, int height);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool pressed_ = false;
};

} // namespace eng
