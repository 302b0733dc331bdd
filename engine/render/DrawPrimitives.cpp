/*
 * Turns lines given in a node's space into world-space commands and passes them to the visitor
 * when it is also a command sink.
 */
#include "engine/render/DrawPrimitives.h"

#include "engine/render/RenderSink.h"
#include "engine/scene/Node.h"

namespace eng {

// The cast gives null for other visitors. Node and visitor are not owned and must outlive this
// object.
DrawPrimitives::DrawPrimitives(NodeVisitor& visitor, const Node& node, const AffineTransform& nodeToWorld)
    : sink_(dynamic_cast<RenderSink*>(&visitor)), node_(node), nodeToWorld_(nodeToWorld)
{
}

void DrawPrimitives::drawLine(const Point& from, const Point& to)
{
    drawPoly({from, to}, false);
}

void DrawPrimitives::drawPoly(const std::vector<Point>& points, bool closed)
{
    if (!sink_ || points.empty())
        return;
    RenderCommand command;
    command.kind = RenderCommand::Kind::Lines;
    command.node = &node_;
    command.lineWidth = lineWidth_;
    command.lineColor = color_;
    command.blend = blend_;
    command.closedPolyline = closed;
    for (const Point& point : points)
        command.vertices.push_back(nodeToWorld_.apply(point));
    // A single open point is doubled, so the line has a start and an end.
    if (!closed && points.size() == 1)
        command.vertices.push_back(command.vertices.front());
    sink_->addCommand(std::move(command));
}

} // namespace eng
