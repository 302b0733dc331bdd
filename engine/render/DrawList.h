#pragma once

#include <unordered_map>
#include <vector>

#include "engine/render/RenderCommand.h"
#include "engine/render/RenderSink.h"
#include "engine/scene/Node.h"

namespace eng {

class LayerColor;

// The headless renderer: walks a tree in draw order and keeps every command, so a frame can
// be inspected. Nodes that implement Drawable describe themselves; custom drawing reaches it
// through DrawPrimitives. Colour layers are recorded as coloured quads. A node under a turned
// camera (NodeCameras, the nearest one above it) has its commands marked with the turn, or
// none when that camera sees nothing.
class DrawList : public NodeVisitor, public RenderSink {
public:
    // Walks `root` as the director would draw it, `root` being placed in world space.
    void capture(Node& root);
    // Walks a subtree whose root's parent maps to world space by `parentToWorld`.
    void capture(Node& root, const AffineTransform& parentToWorld);
    void clear();

    const std::vector<RenderCommand>& commands() const { return commands_; }
    // Commands of one node, in draw order.
    std::vector<const RenderCommand*> commandsOf(const Node* node) const;

    void drawNode(const Node& node, const AffineTransform& nodeToWorld) override;
    void addCommand(RenderCommand command) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;

private:
    // What a node's camera, or the nearest one above it, makes of the node's drawing.
    struct NodeView {
        bool hidden = false;
        bool turned = false;
        ViewTurn turn;
    };

    void addColorQuad(const LayerColor& layer, const AffineTransform& nodeToWorld);
    const NodeView& viewOf(const Node& node);

    std::vector<RenderCommand> commands_;
    std::vector<Rect> clips_;  // each entry already intersected with the one below
    // The views found in this walk, by node: each node is looked up once, not once per
    // command and ancestor.
    std::unordered_map<const Node*, NodeView> views_;
};

} // namespace eng
