/*
 * Hands out one GLState, built on first use, whose pending error works as a one-place latch:
 * raiseError() fills it, and getError() or checkError() empties it.
 */
#include "engine/render/GLState.h"

#include <memory>

#include "engine/base/Log.h"

namespace eng {

namespace {

std::unique_ptr<GLState>& instanceSlot()
{
    static std::unique_ptr<GLState> instance;
    return instance;
}

} // namespace

GLState& GLState::getInstance()
{
    std::unique_ptr<GLState>& instance = instanceSlot();
    if (!instance)
        instance = std::make_unique<GLState>();
    return *instance;
}

// References taken earlier from getInstance() are no longer valid after this; the next
// getInstance() builds a new object.
void GLState::resetInstance()
{
    instanceSlot().reset();
}

unsigned GLState::getError()
{
    const unsigned error = pendingError_;
    pendingError_ = NoError;
    return error;
}

// After 0x0501 and then 0x0502, getError() gives 0x0501, then NoError.
void GLState::raiseError(unsigned error)
{
    if (pendingError_ == NoError)
        pendingError_ = error;
}

void GLState::checkError(const char* file, const char* function, int line)
{
    const unsigned error = getError();
    if (error != NoError)
        logError("OpenGL error 0x%04X in %s %s %d\n", error, file, function, line);
}

} // namespace eng
