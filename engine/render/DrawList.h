#pragma once

#include <vector>

#include "engine/render/RenderCommand.h"
#include "engine/render/RenderSink.h"
#include "engine/scene/Node.h"

namespace eng {

class LayerColor;

// The headless renderer: walks a tree in draw order and keeps every command, so a frame can
// be inspected. Nodes that implement Drawable describe themselves; custom drawing reaches it
// through DrawPrimitives. Colour layers are recorded as coloured quads.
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
    void addColorQuad(const LayerColor& layer, const AffineTransform& nodeToWorld);

    std::vector<RenderCommand> commands_;
    std::vector<Rect> clips_;  // each entry already intersected with the one below
};

} // namespace eng
