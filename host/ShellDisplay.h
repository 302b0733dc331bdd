#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Director;
class GLDisplay;
} // namespace eng

// What the shell shows the game's frames through when it does not run headless: an OpenGL ES 2
// display, off-screen or in a window, that the director walks its scene into.
class ShellDisplay {
public:
    enum class Surface { Offscreen, Window };

    // A press, drag or release of the window's mouse, in frame pixels (y down from the top).
    struct Pointer {
        enum class Phase { Down, Move, Up };
        Phase phase = Phase::Down;
        eng::Point at;
    };

    // Null (logged) when the surface cannot be made or the shell was built without OpenGL.
    // The director draws into the display until it is destroyed, which must come first.
    static std::unique_ptr<ShellDisplay> open(Surface surface, const eng::Size& frame, eng::Director& director);
    ~ShellDisplay();

    // Draws the frame the director walked and shows it.
    void show(float dt);
    // Shows the frame and writes it as a PNG; false (logged) when it cannot be written.
    bool showAndCapture(float dt, const std::string& path);
    // The mouse's events since the last call; false once the window was closed.
    bool takePointers(std::vector<Pointer>& pointers);

private:
    ShellDisplay(std::unique_ptr<eng::GLDisplay> display, eng::Director& director);

    std::unique_ptr<eng::GLDisplay> display_;
    eng::Director& director_;
};
