/*
 * Finds a node's program holder by run-time cast; a null node gives null.
 */
#include "engine/render/ShaderProgramHolder.h"

#include "engine/scene/Node.h"

namespace eng {

ShaderProgramHolder* shaderProgramHolderOf(Node* node)
{
    return dynamic_cast<ShaderProgramHolder*>(node);
}

} // namespace eng
