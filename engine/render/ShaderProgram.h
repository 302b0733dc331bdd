#pragma once

#include <map>
#include <string>

#include "engine/base/Object.h"

namespace eng {

// A GL program made from vertex and fragment source. Headless it keeps what it was given and
// what was done to it (attributes bound, link, uniform updates) so a renderer can build the
// real program later and tests can check the steps. Operations GL would refuse raise the GL
// error that GLState reports and are logged.
class ShaderProgram : public Object {
public:
    // The standard attribute names and the slots every program binds them to.
    static constexpr const char* AttributeNamePosition = "a_position";
    static constexpr const char* AttributeNameColor = "a_color";
    static constexpr const char* AttributeNameTexCoord = "a_texCoord";
    static constexpr unsigned VertexAttribPosition = 0;
    static constexpr unsigned VertexAttribColor = 1;
    static constexpr unsigned VertexAttribTexCoords = 2;

    // The vertex shader of textured, coloured quads that the standard sprite program uses.
    static const char* positionTextureColorVertexSource();

    static ShaderProgram* create();
    // The living program with that id, null when none; a renderer builds the real program
    // for the id a render command carries.
    static ShaderProgram* findById(unsigned programId);
    ~ShaderProgram() override;

    // False (logged) when either source is empty; the program then cannot link.
    bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
    // Takes effect at the next link, as in GL.
    void addAttribute(const char* name, unsigned index);
    // False (logged, GL error raised) without compiled sources.
    bool link();
    // Looks up the standard uniforms; needs a linked program.
    void updateUniforms();

    // A process-unique id, never 0 (0 stands for the standard program in render commands).
    unsigned getProgramId() const { return programId_; }
    const std::string& vertexSource() const { return vertexSource_; }
    const std::string& fragmentSource() const { return fragmentSource_; }
    // Bound attribute slots by name.
    const std::map<std::string, unsigned>& attributes() const { return attributes_; }
    bool isLinked() const { return linked_; }
    bool areUniformsUpdated() const { return uniformsUpdated_; }

private:
    ShaderProgram();

    const unsigned programId_;
    std::string vertexSource_;
    std::string fragmentSource_;
    bool compiled_ = false;
    std::map<std::string, unsigned> attributes_;
    bool linked_ = false;
    bool uniformsUpdated_ = false;
};

} // namespace eng
