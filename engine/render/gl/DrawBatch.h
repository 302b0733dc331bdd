#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

struct GLProgram;
struct GLTexture;

// A vertex as the standard program reads it: position in world space, texture coordinate and
// colour (premultiplied when the blend function expects it). The position is homogeneous:
// flat drawing keeps z 0 and w 1; a turned node's points carry their depth and perspective
// in z and w (the world point is x / w, y / w), so its pictures are mapped in perspective.
struct BatchVertex {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;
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

// Gathers convex polygons that share a state into one draw call. A polygon whose state
// differs from the last call's may join an earlier call of its own state when it overlaps
// nothing drawn since that call, which leaves the picture as it was: interleaved sheets and
// labels that do not cover each other cost one call per state, not one per change.
class DrawBatch {
public:
    // Column-major world-to-clip matrix for the calls that follow; flushes first.
    void setProjection(const float matrix[16]);
    // A convex polygon as a fan from its first vertex.
    void addFan(const BatchState& state, const BatchVertex* vertices, std::size_t count);
    // Draws the gathered calls in order.
    void flush();

    unsigned drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

private:
    static constexpr std::size_t MaxVertices = 65535;
    // How many calls back a polygon looks for one of its state: bounds the cost per polygon.
    static constexpr std::size_t MaxLookBack = 8;

    // World-space bounding box of a polygon.
    struct Bounds {
        float minX = 0;
        float minY = 0;
        float maxX = 0;
        float maxY = 0;

        bool overlaps(const Bounds& other) const;
        void include(const Bounds& other);
    };

    struct Call {
        BatchState state;
        std::vector<BatchVertex> vertices;
        std::vector<std::uint16_t> indices;
        std::vector<Bounds> polygons;
        Bounds area;
    };

    // The open call the polygon can join without being drawn over anything it overlaps, or null.
    Call* callToJoin(const BatchState& state, const Bounds& bounds, std::size_t count);
    Call& openCall(const BatchState& state);
    void draw(const Call& call);

    float projection_[16] = {};
    // Calls gathered since the last flush are the first openCalls_; the rest keep their storage.
    std::vector<Call> calls_;
    std::size_t openCalls_ = 0;
    unsigned drawCalls_ = 0;
};

} // namespace eng
