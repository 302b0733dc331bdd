#pragma once

#include <unordered_map>

#include "engine/scene/Node.h"

namespace eng {

// The 3D camera a node is seen through, when an action has moved it off the default view
// (eye on the z axis looking at the node). The renderer applies it; headless it is recorded.
struct NodeCamera {
    float eye[3] = {0, 0, 1};
    float center[3] = {0, 0, 0};
    float up[3] = {0, 1, 0};
    // Spherical form of the eye about the centre: radius, angle from the z axis and angle
    // about it, in degrees, as the orbit action drives them.
    float radius = 1;
    float zenithDegrees = 0;
    float azimuthDegrees = 0;
    // An eye on the centre sees nothing: the node is not drawn.
    bool isDegenerate() const { return eye[0] == center[0] && eye[1] == center[1] && eye[2] == center[2]; }
};

// Cameras by node. Entries are matched on the node's object id as well as its address, so a
// dead node's entry never applies to a new node at the same address.
class NodeCameras {
public:
    static NodeCameras& getInstance();

    void set(const Node& node, const NodeCamera& camera);
    // Null when the node keeps the default view.
    const NodeCamera* find(const Node& node) const;
    void remove(const Node& node);
    void clear() { cameras_.clear(); }
    bool empty() const { return cameras_.empty(); }

private:
    struct Entry {
        unsigned long objectId;
        NodeCamera camera;
    };
    std::unordered_map<const Node*, Entry> cameras_;
};

} // namespace eng
