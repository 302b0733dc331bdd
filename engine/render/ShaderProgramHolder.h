#pragma once

#include "engine/base/RetainPtr.h"
#include "engine/render/ShaderProgram.h"

namespace eng {

class Node;

// The part of a drawing node that carries a shader program of its own, retained. Without
// one the node draws with the engine's standard program for its kind.
class ShaderProgramHolder {
public:
    void setShaderProgram(ShaderProgram* program) { shaderProgram_.reset(program); }
    ShaderProgram* getShaderProgram() const { return shaderProgram_.get(); }
    // The id render commands carry: 0 for the standard program.
    unsigned shaderProgramId() const { return shaderProgram_ ? shaderProgram_->getProgramId() : 0; }

protected:
    ~ShaderProgramHolder() = default;

private:
    RetainPtr<ShaderProgram> shaderProgram_;
};

// The node's program holder, or null for a node that draws nothing of its own.
ShaderProgramHolder* shaderProgramHolderOf(Node* node);

} // namespace eng
