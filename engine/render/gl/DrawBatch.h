#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

struct GLProgram;
struct GLTexture;

// A vertex as the standard program reads it: position in world space, texture coordinate and
// colour (premultiplied when the blend function expects it).
struct BatchVertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    unsigned char color[4] = {255, 255, 255, 255};
};

// What one draw call shares: texture, blend function, program and scissor box (pixels).
struct BatchState {
    unsigned texture = 0;
    BlendFunc blend;
    const GLProgram* program = nullptr;
    bool clipped = false;
    int scissor[4] = {0, 0, 0, 0};

    bool operator==(const BatchState& other) const;
};

// Gathers convex polygons that share a state into one draw call: a run of commands with the
// same texture and state costs one call, whatever the number of sprites.
class DrawBatch {
public:
    // Column-major world-to-clip matrix for the calls that follow; flushes first.
    void setProjection(const float matrix[16]);
    // A convex polygon as a fan from its first vertex; flushes when the state changes.
    void addFan(const BatchState& state, const BatchVertex* vertices, std::size_t count);
    void flush();

    unsigned drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

private:
    static constexpr std::size_t MaxVertices = 65535;

    BatchState state_;
    float projection_[16] = {};
    std::vector<BatchVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    unsigned drawCalls_ = 0;
};

} // namespace eng
