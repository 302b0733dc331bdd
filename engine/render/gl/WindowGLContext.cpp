/*
 * Opens an SDL window with an ES 2 context and turns its mouse events into pointer events.
 * Creation runs from SDL's video start through attributes, window and context to making it
 * current, and a failed stage makes the factory return null. Each frame can then poll events, draw
 * and swap. The pressed flag outlives a poll, so a drag may span many frames.
 */
#include "engine/render/gl/WindowGLContext.h"

#include <SDL2/SDL.h>

#include "engine/base/Log.h"

namespace eng {

std::unique_ptr<WindowGLContext> WindowGLContext::create(const std::string& title, int width, int height)
{
    if (width <= 0 || height <= 0) {
        logError("window: size %dx%d is not drawable", width, height);
        return nullptr;
    }
    std::unique_ptr<WindowGLContext> context(new WindowGLContext());
    if (!context->initialize(title, width, height))
        return nullptr;
    return context;
}

bool WindowGLContext::initialize(const std::string& title, int width, int height)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        logError("window: SDL video cannot start: %s", SDL_GetError());
        return false;
    }
    // SDL applies these attributes when it creates the window and the context, so they all have to
    // be set before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    // The renderer clips with the scissor box alone, so no stencil buffer is asked for.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window_) {
        logError("window: cannot open %dx%d: %s", width, height, SDL_GetError());
        return false;
    }
    // The context is made from the window, whose pixel format the attributes above have already
    // settled.
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        logError("window: no ES 2 context: %s", SDL_GetError());
        return false;
    }
    return makeCurrent();
}

// Also runs when initialisation stopped half-way, hence the null tests. The context goes before
// the window it draws to, and the video subsystem last.
WindowGLContext::~WindowGLContext()
{
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowGLContext::makeCurrent()
{
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        logError("window: context cannot be made current: %s", SDL_GetError());
        return false;
    }
    return true;
}

void WindowGLContext::swapBuffers()
{
    SDL_GL_SwapWindow(window_);
}

// Asks SDL on each call for the drawable's size in pixels, which can differ from the window size
// passed at creation.
int WindowGLContext::width() const
{
    int width = 0;
    SDL_GL_GetDrawableSize(window_, &width, nullptr);
    return width;
}

int WindowGLContext::height() const
{
    int height = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &height);
    return height;
}

// Appends to the list without clearing it, so the caller empties it between polls. The result
// covers this call alone: only the poll that takes the quit event returns false.
bool WindowGLContext::pollEvents(std::vector<PointerEvent>& pointerEvents)
{
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            // The loop goes on after a quit, so events queued behind it are still delivered.
            open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                pressed_ = true;
                pointerEvents.push_back({PointerEvent::Type::Down, float(event.button.x), float(event.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only as a drag, while the left button is held; plain hovering yields
            // nothing.
            if (pressed_)
                pointerEvents.push_back({PointerEvent::Type::Move, float(event.motion.x), float(event.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            // A release is reported only after a reported press, so each Up has its Down.
            if (event.button.button == SDL_BUTTON_LEFT && pressed_) {
                pressed_ = false;
                pointerEvents.push_back({PointerEvent::Type::Up, float(event.button.x), float(event.button.y)});
            }
            break;
        default:
            break;
        }
    }
    return open;
}

} // namespace eng
