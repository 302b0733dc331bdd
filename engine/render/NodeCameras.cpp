/*
 * Keeps cameras in one shared map keyed by node address, storing beside each the object id that
 * find() compares before handing it out.
 */
#include "engine/render/NodeCameras.h"

namespace eng {

NodeCameras& NodeCameras::getInstance()
{
    static NodeCameras instance;
    return instance;
}

void NodeCameras::set(const Node& node, const NodeCamera& camera)
{
    cameras_[&node] = {node.objectId(), camera};
}

// The result points into the map, so removing or clearing the entry ends it.
const NodeCamera* NodeCameras::find(const Node& node) const
{
    auto found = cameras_.find(&node);
    if (found == cameras_.end() || found->second.objectId != node.objectId())
        return nullptr;
    return &found->second.camera;
}

void NodeCameras::remove(const Node& node)
{
    cameras_.erase(&node);
}

} // namespace eng
