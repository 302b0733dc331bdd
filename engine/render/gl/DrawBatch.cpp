#include "engine/render/gl/DrawBatch.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

#include "engine/render/ShaderProgram.h"
#include "engine/render/gl/GLProgramCache.h"

namespace eng {

bool BatchState::operator==(const BatchState& other) const
{
    return texture == other.texture && blend == other.blend && program == other.program && clipped == other.clipped
        && (!clipped || std::equal(scissor, scissor + 4, other.scissor));
}

void DrawBatch::setProjection(const float matrix[16])
{
    flush();
    std::copy(matrix, matrix + 16, projection_);
}

void DrawBatch::addFan(const BatchState& state, const BatchVertex* vertices, std::size_t count)
{
    if (count < 3 || !state.program)
        return;
    if (!(state == state_) || vertices_.size() + count > MaxVertices)
        flush();
    state_ = state;
    const auto first = static_cast<std::uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    for (std::size_t index = 1; index + 1 < count; ++index) {
        indices_.push_back(first);
        indices_.push_back(static_cast<std::uint16_t>(first + index));
        indices_.push_back(static_cast<std::uint16_t>(first + index + 1));
    }
}

void DrawBatch::flush()
{
    if (indices_.empty())
        return;
    const GLProgram& program = *state_.program;
    glUseProgram(program.id);
    glUniformMatrix4fv(program.mvpLocation, 1, GL_FALSE, projection_);
    glUniform1i(program.samplerLocation, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, state_.texture);
    glEnable(GL_BLEND);
    glBlendFunc(state_.blend.source, state_.blend.destination);
    if (state_.clipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(state_.scissor[0], state_.scissor[1], state_.scissor[2], state_.scissor[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    const auto* base = reinterpret_cast<const unsigned char*>(vertices_.data());
    const GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(ShaderProgram::VertexAttribPosition);
    glEnableVertexAttribArray(ShaderProgram::VertexAttribTexCoords);
    glEnableVertexAttribArray(ShaderProgram::VertexAttribColor);
    glVertexAttribPointer(ShaderProgram::VertexAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(BatchVertex, x));
    glVertexAttribPointer(ShaderProgram::VertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(BatchVertex, u));
    glVertexAttribPointer(ShaderProgram::VertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(BatchVertex, color));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, indices_.data());
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

} // namespace eng
