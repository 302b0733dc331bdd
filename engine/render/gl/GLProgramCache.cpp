/*
 * Builds GL programs from pairs of shader sources and hands them out by shader program id. The two
 * built-in programs share a vertex source and are made up front by init(); programs that nodes
 * bring are made the first time programFor() meets their id, and the outcome is kept, failure
 * included. A GLProgram with id 0 stands for a failed build, which init(), programFor() and the
 * destructor test for. Building and deleting are both GL calls, so the context has to be current
 * for the destructor too.
 */
#include "engine/render/gl/GLProgramCache.h"

#include <GLES2/gl2.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/render/ShaderProgram.h"

namespace eng {

namespace {

const char* const StandardFragment = R"(
precision mediump float;
uniform sampler2D CC_Texture0;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
}
)";

// Coverage textures hold alpha alone: the texel is white at that coverage.
const char* const CoverageFragment = R"(
precision mediump float;
uniform sampler2D CC_Texture0;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord).a;
}
)";

// Gives 0 on failure, a name GL never gives a shader, so buildProgram() can test the result as a
// flag.
GLuint compileShader(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return shader;
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    logError("GL: %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
    glDeleteShader(shader);
    return 0;
}

// Samplers other programs name are all bound to unit 0, where the renderer puts the texture.
GLint findSampler(GLuint program)
{
    // The first name the program really uses wins; glGetUniformLocation answers -1 for a name that
    // is missing or was optimised away.
    for (const char* name : {"CC_Texture0", "u_texture", "s_texture"}) {
        const GLint location = glGetUniformLocation(program, name);
        if (location >= 0)
            return location;
    }
    return -1;
}

GLProgram buildProgram(const char* vertexSource, const char* fragmentSource)
{
    // Both stages are compiled before either result is tested, so errors in both reach the log in
    // one go.
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    GLProgram built;
    if (vertex && fragment) {
        const GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Attribute bindings take effect at the next link, so they have to come before
        // glLinkProgram. Fixed indices let one vertex layout feed each program built here.
        glBindAttribLocation(program, ShaderProgram::VertexAttribPosition, ShaderProgram::AttributeNamePosition);
        glBindAttribLocation(program, ShaderProgram::VertexAttribColor, ShaderProgram::AttributeNameColor);
        glBindAttribLocation(program, ShaderProgram::VertexAttribTexCoords, ShaderProgram::AttributeNameTexCoord);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked) {
            built.id = program;
            built.mvpLocation = glGetUniformLocation(program, "CC_MVPMatrix");
            built.samplerLocation = findSampler(program);
        } else {
            char message[1024] = {};
            glGetProgramInfoLog(program, sizeof message, nullptr, message);
            logError("GL: program does not link: %s", message);
            glDeleteProgram(program);
        }
    }
    // A shader still attached to a program is only marked here; GL frees it when the program is
    // deleted.
    if (vertex)
        glDeleteShader(vertex);
    if (fragment)
        glDeleteShader(fragment);
    return built;
}

} // namespace

GLProgramCache::~GLProgramCache()
{
    for (const auto& [id, program] : custom_) {
        if (program.id)
            glDeleteProgram(program.id);
    }
    for (const GLProgram* program : {&standard_, &coverage_}) {
        if (program->id)
            glDeleteProgram(program->id);
    }
}

bool GLProgramCache::init()
{
    standard_ = buildProgram(ShaderProgram::positionTextureColorVertexSource(), StandardFragment);
    coverage_ = buildProgram(ShaderProgram::positionTextureColorVertexSource(), CoverageFragment);
    return standard_.id != 0 && coverage_.id != 0;
}

const GLProgram& GLProgramCache::programFor(unsigned shaderProgramId)
{
    if (shaderProgramId == 0)
        return standard_;
    auto found = custom_.find(shaderProgramId);
    if (found == custom_.end()) {
        GLProgram built;
        if (const ShaderProgram* program = ShaderProgram::findById(shaderProgramId))
            built = buildProgram(program->vertexSource().c_str(), program->fragmentSource().c_str());
        if (!built.id)
            logError("GL: shader program %u cannot be built; drawn with the standard program", shaderProgramId);
        // Failures are stored as well: a second request for the id finds the entry and neither
        // compiles nor logs again.
        found = custom_.emplace(shaderProgramId, built).first;
    }
    // An unordered_map does not move its elements when it grows, so the reference stays good after
    // later insertions; the renderer keeps its address in batch states.
    return found->second.id ? found->second : standard_;
}

} // namespace eng
