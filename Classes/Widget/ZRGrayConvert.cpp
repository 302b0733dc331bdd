/*
 * Walks a node tree and gives each node that can hold a shader a freshly built grey one. The
 * fragment weights add up to 1, so white stays white while pure red becomes a grey of 0.299.
 */
#include "Widget/ZRGrayConvert.h"

#include "engine/render/GLState.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderProgramHolder.h"
#include "engine/scene/Node.h"

namespace {

// v_fragmentColor is declared to match the standard vertex shader but left unused.
const char* const GrayFragmentSource =
    "#ifdef GL_ES\n"
    "precision mediump float;\n"
    "#endif\n"
    "uniform sampler2D u_texture;\n"
    "varying vec2 v_texCoord;\n"
    "varying vec4 v_fragmentColor;\n"
    "void main(void)\n"
    "{\n"
    "    vec4 sampled = texture2D(u_texture, v_texCoord);\n"
    "    float gray = dot(sampled.rgb, vec3(0.299, 0.587, 0.114));\n"
    "    gl_FragColor = vec4(gray, gray, gray, sampled.a);\n"
    "}\n";

} // namespace

void gray_convert(eng::Node* node)
{
    if (!node)
        return;
    for (eng::Node* child : node->getChildren())
        gray_convert(child);
    _gray_convert(node);
}

void _gray_convert(eng::Node* node)
{
    // A node without a holder is skipped here alone; gray_convert has already handled its
    // children.
    eng::ShaderProgramHolder* holder = eng::shaderProgramHolderOf(node);
    if (!holder)
        return;
    // Autoreleased: once the node holds it, the node is its only owner.
    eng::ShaderProgram* program = eng::ShaderProgram::create();
    program->initWithVertexShaderByteArray(eng::ShaderProgram::positionTextureColorVertexSource(),
                                           GrayFragmentSource);
    holder->setShaderProgram(program);
    ENG_CHECK_GL_ERROR();
    // OpenGL applies attribute bindings at the next link, so all three must be made before link()
    // for the vertex data to reach the right inputs.
    program->addAttribute(eng::ShaderProgram::AttributeNamePosition, eng::ShaderProgram::VertexAttribPosition);
    program->addAttribute(eng::ShaderProgram::AttributeNameColor, eng::ShaderProgram::VertexAttribColor);
    program->addAttribute(eng::ShaderProgram::AttributeNameTexCoord, eng::ShaderProgram::VertexAttribTexCoords);
    ENG_CHECK_GL_ERROR();
    program->link();
    ENG_CHECK_GL_ERROR();
    // Uniform locations exist only once the program is linked, so this has to follow link().
    program->updateUniforms();
    ENG_CHECK_GL_ERROR();
}
