/*
 * Carries the shell's frame and mouse calls to the engine's OpenGL display. Opening makes the
 * display and attaches it to the director, the show calls present through it, and destruction
 * detaches it, so the director must outlive this object. Without ZR_HOST_GL the same methods open
 * nothing and draw nothing, and callers need no conditional code.
 */
#include "ShellDisplay.h"

#include "engine/base/Log.h"

#ifdef ZR_HOST_GL

#include "engine/render/gl/GLDisplay.h"
#include "engine/scene/Director.h"

std::unique_ptr<ShellDisplay> ShellDisplay::open(Surface surface, const eng::Size& frame, eng::Director& director)
{
    const auto kind = surface == Surface::Window ? eng::GLDisplay::Surface::Window : eng::GLDisplay::Surface::Offscreen;
    std::unique_ptr<eng::GLDisplay> display =
        eng::GLDisplay::create(kind, static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (!display) {
        eng::logError("shell: no %s display could be made", surface == Surface::Window ? "window" : "off-screen");
        return nullptr;
    }
    display->attach(director);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ShellDisplay>(new ShellDisplay(std::move(display), director));
}

ShellDisplay::ShellDisplay(std::unique_ptr<eng::GLDisplay> display, eng::Director& director)
    : display_(std::move(display)), director_(director)
{
}

ShellDisplay::~ShellDisplay()
{
    // This body runs before the members are destroyed, so the director lets go of the display
    // while it still exists.
    display_->detach(director_);
}

void ShellDisplay::show(float dt)
{
    display_->present(dt);
}

bool ShellDisplay::showAndCapture(float dt, const std::string& path)
{
    return display_->presentAndCapture(dt, path);
}

bool ShellDisplay::takePointers(std::vector<Pointer>& pointers)
{
    std::vector<eng::PointerEvent> events;
    const bool open = display_->pollEvents(events);
    for (const eng::PointerEvent& event : events) {
        // A new Pointer starts as Down, so only Move and Up need translating.
        Pointer pointer;
        pointer.at = eng::Point(event.x, event.y);
        if (event.type == eng::PointerEvent::Type::Move)
            pointer.phase = Pointer::Phase::Move;
        else if (event.type == eng::PointerEvent::Type::Up)
            pointer.phase = Pointer::Phase::Up;
        // Events are appended; whatever the caller's vector already held stays.
        pointers.push_back(pointer);
    }
    return open;
}

#else

// Built without the OpenGL renderer: the shell can only run headless. No display is ever
// made; the member pointer only needs a complete type to be destroyed.
namespace eng {
class GLDisplay {
};
} // namespace eng

std::unique_ptr<ShellDisplay> ShellDisplay::open(Surface, const eng::Size&, eng::Director&)
{
    eng::logError("shell: built without OpenGL; only the headless mode is there");
    return nullptr;
}

ShellDisplay::~ShellDisplay() = default;

void ShellDisplay::show(float)
{
}

bool ShellDisplay::showAndCapture(float, const std::string&)
{
    return false;
}

bool ShellDisplay::takePointers(std::vector<Pointer>&)
{
    // True means still open; false would tell the caller that the window was closed.
    return true;
}

#endif
