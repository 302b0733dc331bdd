#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/AffineTransform.h"

namespace eng {

class Node;
class NodeVisitor;
class RenderSink;

// Lines drawn by a node's own draw(): made there with the visitor and the node's transform,
// it turns points in the node's space into line commands of the walk, with the pen's width,
// colour and blend function at the time of each call. A visitor that keeps no commands gets
// nothing.
class DrawPrimitives {
public:
    DrawPrimitives(NodeVisitor& visitor, const Node& node, const AffineTransform& nodeToWorld);

    void setLineWidth(float width) { lineWidth_ = width; }
    void setDrawColor(const Color4B& color) { color_ = color; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

    void drawLine(const Point& from, const Point& to);
    // A polyline through the points; closed, it goes back from the last to the first.
    void drawPoly(const std::vector<Point>& points, bool closed);

private:
    RenderSink* sink_;
    const Node& node_;
    AffineTransform nodeToWorld_;
    float lineWidth_ = 1;
    Color4B color_;
    BlendFunc blend_;
};

} // namespace eng
