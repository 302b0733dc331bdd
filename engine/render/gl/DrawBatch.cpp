/*
 * Sorts polygons into calls by state and issues them to GL in flush(). addFan() measures a
 * polygon's box, asks callToJoin() for a call it may enter without changing what covers what, and
 * otherwise starts one with openCall(). Nothing reaches GL before a flush, so the last addFan() of
 * a frame must be followed by one. A flush only sets the open count to zero, which lets later
 * calls reuse the vectors' storage.
 */
#include "engine/render/gl/DrawBatch.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

#include "engine/render/ShaderProgram.h"
#include "engine/render/gl/GLProgramCache.h"

namespace eng {

// Scissor numbers are compared only when both states are clipped, so leftover values in unclipped
// states do not split a call.
bool BatchState::operator==(const BatchState& other) const
{
    return texture == other.texture && blend == other.blend && program == other.program && clipped == other.clipped
        && (!clipped || std::equal(scissor, scissor + 4, other.scissor));
}

namespace {

// Polygons closer than this (world units) count as overlapping, so rounding at a shared edge
// can never let a moved polygon change a pixel.
constexpr float OverlapMargin = 1.0f;

} // namespace

// Along x, a box ending at 10 overlaps one starting at 10.5, since 10.5 < 11, but not one starting
// at 11.
bool DrawBatch::Bounds::overlaps(const Bounds& other) const
{
    return minX < other.maxX + OverlapMargin && other.minX < maxX + OverlapMargin && minY < other.maxY + OverlapMargin
        && other.minY < maxY + OverlapMargin;
}

void DrawBatch::Bounds::include(const Bounds& other)
{
    minX = std::min(minX, other.minX);
    minY = std::min(minY, other.minY);
    maxX = std::max(maxX, other.maxX);
    maxY = std::max(maxY, other.maxY);
}

void DrawBatch::setProjection(const float matrix[16])
{
    // Polygons already gathered belong to the old matrix, and draw() reads projection_ only when
    // it issues them.
    flush();
    std::copy(matrix, matrix + 16, projection_);
}

void DrawBatch::addFan(const BatchState& state, const BatchVertex* vertices, std::size_t count)
{
    if (count < 3 || !state.program)
        return;
    // Dividing by w gives the world point, so w must not be 0. The box starts at the first vertex
    // because a zeroed one would stretch to the origin.
    Bounds bounds{vertices[0].x / vertices[0].w, vertices[0].y / vertices[0].w, vertices[0].x / vertices[0].w,
                  vertices[0].y / vertices[0].w};
    for (std::size_t index = 1; index < count; ++index) {
        const float x = vertices[index].x / vertices[index].w;
        const float y = vertices[index].y / vertices[index].w;
        bounds.include({x, y, x, y});
    }
    Call* call = callToJoin(state, bounds, count);
    if (!call)
        call = &openCall(state);
    const auto first = static_cast<std::uint16_t>(call->vertices.size());
    call->vertices.insert(call->vertices.end(), vertices, vertices + count);
    // A fan of n vertices makes n - 2 triangles: with `first` 8 and `count` 4 the indices are 8,
    // 9, 10 and 8, 10, 11.
    for (std::size_t index = 1; index + 1 < count; ++index) {
        call->indices.push_back(first);
        call->indices.push_back(static_cast<std::uint16_t>(first + index));
        call->indices.push_back(static_cast<std::uint16_t>(first + index + 1));
    }
    // openCall() does not reset `area`, so the first polygon must overwrite the box left from the
    // call's last use.
    if (call->polygons.empty())
        call->area = bounds;
    else
        call->area.include(bounds);
    call->polygons.push_back(bounds);
}

DrawBatch::Call* DrawBatch::callToJoin(const BatchState& state, const Bounds& bounds, std::size_t count)
{
    for (std::size_t back = 0; back < std::min(openCalls_, MaxLookBack); ++back) {
        Call& call = calls_[openCalls_ - 1 - back];
        // The search ends at the nearest call of the same state. If that one is full, null makes
        // addFan() open a new call at the end, which keeps the drawing order.
        if (call.state == state)
            return call.vertices.size() + count <= MaxVertices ? &call : nullptr;
        // Moving before a call is safe only when the polygon covers none of its polygons.
        if (call.area.overlaps(bounds)) {
            // The area can span gaps between polygons, so a hit on it is settled box by box.
            for (const Bounds& drawn : call.polygons)
                if (drawn.overlaps(bounds))
                    return nullptr;
        }
    }
    return nullptr;
}

DrawBatch::Call& DrawBatch::openCall(const BatchState& state)
{
    // Growing calls_ can move its elements, so a Call pointer or reference taken before this must
    // not be used afterwards.
    if (openCalls_ == calls_.size())
        calls_.emplace_back();
    Call& call = calls_[openCalls_++];
    call.state = state;
    call.vertices.clear();
    call.indices.clear();
    call.polygons.clear();
    return call;
}

void DrawBatch::flush()
{
    for (std::size_t index = 0; index < openCalls_; ++index)
        draw(calls_[index]);
    openCalls_ = 0;
}

void DrawBatch::draw(const Call& call)
{
    if (call.indices.empty())
        return;
    const GLProgram& program = *call.state.program;
    glUseProgram(program.id);
    glUniformMatrix4fv(program.mvpLocation, 1, GL_FALSE, projection_);
    glUniform1i(program.samplerLocation, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, call.state.texture);
    glEnable(GL_BLEND);
    glBlendFunc(call.state.blend.source, call.state.blend.destination);
    if (call.state.clipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(call.state.scissor[0], call.state.scissor[1], call.state.scissor[2], call.state.scissor[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // Vertices and indices are read straight from client memory. With a buffer object bound to the
    // array or element target, GL would take these pointers as offsets into it.
    const auto* base = reinterpret_cast<const unsigned char*>(call.vertices.data());
    const GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(ShaderProgram::VertexAttribPosition);
    glEnableVertexAttribArray(ShaderProgram::VertexAttribTexCoords);
    glEnableVertexAttribArray(ShaderProgram::VertexAttribColor);
    glVertexAttribPointer(ShaderProgram::VertexAttribPosition, 4, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(BatchVertex, x));
    glVertexAttribPointer(ShaderProgram::VertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(BatchVertex, u));
    glVertexAttribPointer(ShaderProgram::VertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(BatchVertex, color));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.indices.size()), GL_UNSIGNED_SHORT, call.indices.data());
    ++drawCalls_;
}

} // namespace eng
