#pragma once

#include "engine/base/Geometry.h"

namespace eng {

// The GL state the game switches by hand, kept headless: depth testing, the blend function
// of custom drawing and the pending error that GL would report. Main thread only.
class GLState {
public:
    static constexpr unsigned NoError = 0;
    static constexpr unsigned InvalidValue = 0x0501;
    static constexpr unsigned InvalidOperation = 0x0502;

    static GLState& getInstance();
    // Back to the defaults: depth test on, standard blending, no error (tests).
    static void resetInstance();

    void setDepthTest(bool enabled) { depthTest_ = enabled; }
    bool isDepthTestEnabled() const { return depthTest_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // Like glGetError: the first error raised since the last call, then NoError.
    unsigned getError();
    // Operations that GL would refuse raise their error here; the first one is kept.
    void raiseError(unsigned error);

    // Logs "OpenGL error 0x%04X in <file> <function> <line>" when an error is pending.
    void checkError(const char* file, const char* function, int line);

private:
    bool depthTest_ = true;
    BlendFunc blend_;
    unsigned pendingError_ = NoError;
};

} // namespace eng

#define ENG_CHECK_GL_ERROR() ::eng::GLState::getInstance().checkError(__FILE__, __func__, __LINE__)
