#pragma once

#include <unordered_map>

namespace eng {

// A linked GL program with the uniforms the renderer sets.
struct GLProgram {
    unsigned id = 0;
    int mvpLocation = -1;
    int samplerLocation = -1;
};

// The compiled programs: the standard one for everything the engine draws (textured,
// coloured vertices; untextured drawing samples a white texel), its twin for coverage
// textures (glyphs) and the programs nodes bring
// (ShaderProgram sources), built on first use by their id. Needs a current context.
class GLProgramCache {
public:
    GLProgramCache() = default;
    ~GLProgramCache();
    GLProgramCache(const GLProgramCache&) = delete;
    GLProgramCache& operator=(const GLProgramCache&) = delete;

    // False (logged) when the standard programs do not build.
    bool init();
    const GLProgram& standard() const { return standard_; }
    // The standard program for textures of one alpha byte a texel.
    const GLProgram& coverage() const { return coverage_; }
    // The program of a render command's id; the standard one for 0, and for an id whose
    // program is gone or does not build (logged once).
    const GLProgram& programFor(unsigned shaderProgramId);

private:
    std::unordered_map<unsigned, GLProgram> custom_;  // id 0 entries: failed builds
    GLProgram standard_;
    GLProgram coverage_;
};

} // namespace eng
