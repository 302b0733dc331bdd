/*
 * Takes shader programs through a fixed order of steps: sources first, then link(), then
 * updateUniforms(). The last two refuse to run until the step before has succeeded, and a refusal
 * leaves an error in the shared GLState. A registry filled by the constructor and emptied by the
 * destructor lets findById() turn an id back into its program.
 */
#include "engine/render/ShaderProgram.h"

#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/render/GLState.h"

namespace eng {

namespace {

unsigned nextProgramId = 1;

// The map holds plain pointers and owns nothing, so the destructor must take its entry out or
// findById() would return a dead program.
std::unordered_map<unsigned, ShaderProgram*>& livingPrograms()
{
    static std::unordered_map<unsigned, ShaderProgram*> programs;
    return programs;
}
// GL guarantees at least this many vertex attribute slots.
constexpr unsigned MaxVertexAttribs = 16;

// A fragment shader paired with this one receives the colour and texture coordinate only if it
// declares v_fragmentColor and v_texCoord under the same names.
const char* const PositionTextureColorVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 CC_MVPMatrix;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

} // namespace

const char* ShaderProgram::positionTextureColorVertexSource()
{
    return PositionTextureColorVertex;
}

ShaderProgram::ShaderProgram() : programId_(nextProgramId++)
{
    livingPrograms()[programId_] = this;
}

ShaderProgram::~ShaderProgram()
{
    livingPrograms().erase(programId_);
}

ShaderProgram* ShaderProgram::findById(unsigned programId)
{
    auto found = livingPrograms().find(programId);
    return found == livingPrograms().end() ? nullptr : found->second;
}

ShaderProgram* ShaderProgram::create()
{
    auto* program = new ShaderProgram();
    program->autorelease();
    return program;
}

// A null source counts as empty. New sources drop the earlier link and uniform state, while
// attributes already bound stay for the next link.
bool ShaderProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource)
{
    vertexSource_ = vertexSource ? vertexSource : "";
    fragmentSource_ = fragmentSource ? fragmentSource : "";
    compiled_ = !vertexSource_.empty() && !fragmentSource_.empty();
    linked_ = false;
    uniformsUpdated_ = false;
    if (!compiled_)
        logError("shader program %u: %s source is empty", programId_, vertexSource_.empty() ? "vertex" : "fragment");
    return compiled_;
}

void ShaderProgram::addAttribute(const char* name, unsigned index)
{
    // Slots 0 to 15 pass and 16 is refused. The name is tested first because a null one cannot
    // become a map key.
    if (!name || !*name || index >= MaxVertexAttribs) {
        logError("shader program %u: cannot bind attribute %s to slot %u", programId_, name ? name : "(null)", index);
        GLState::getInstance().raiseError(GLState::InvalidValue);
        return;
    }
    attributes_[name] = index;
}

bool ShaderProgram::link()
{
    if (!compiled_) {
        logError("shader program %u: link without compiled sources", programId_);
        GLState::getInstance().raiseError(GLState::InvalidOperation);
        linked_ = false;
        return false;
    }
    linked_ = true;
    return true;
}

void ShaderProgram::updateUniforms()
{
    if (!linked_) {
        logError("shader program %u: uniforms updated before a successful link", programId_);
        GLState::getInstance().raiseError(GLState::InvalidOperation);
        return;
    }
    uniformsUpdated_ = true;
}

} // namespace eng
