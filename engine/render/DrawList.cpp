/*
 * Records what a scene walk would draw as a flat list of commands. capture starts the walk, the
 * nodes call back into drawNode, and each command passes through addCommand, which adds the camera
 * turn and the current clip. Commands pile up over several captures until clear is called, whereas
 * the camera views are kept for one walk only.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Drawable.h"
#include "engine/render/NodeCameras.h"
#include "engine/scene/LayerColor.h"

namespace eng {

namespace {

Rect intersection(const Rect& first, const Rect& second)
{
    const float minX = std::max(first.minX(), second.minX());
    const float minY = std::max(first.minY(), second.minY());
    const float maxX = std::min(first.maxX(), second.maxX());
    const float maxY = std::min(first.maxY(), second.maxY());
    // Rectangles that do not meet give a size of zero, not a negative one: x ranges 0 to 10 and 20
    // to 30 give width 0.
    return {minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
}

} // namespace

void DrawList::capture(Node& root)
{
    capture(root, AffineTransform::identity());
}

void DrawList::capture(Node& root, const AffineTransform& parentToWorld)
{
    // Cameras and the tree may change between walks, so views from the last one cannot be reused.
    views_.clear();
    root.visit(*this, parentToWorld);
    if (!clips_.empty()) {
        logError("draw list: %zu clip(s) left pushed by the walk", clips_.size());
        // A leftover clip would otherwise cut the commands of the next capture.
        clips_.clear();
    }
}

void DrawList::clear()
{
    commands_.clear();
    clips_.clear();
    views_.clear();
}

// The pointers lead into commands_ and hold only until another command is added or the list is
// cleared.
std::vector<const RenderCommand*> DrawList::commandsOf(const Node* node) const
{
    std::vector<const RenderCommand*> found;
    for (const RenderCommand& command : commands_) {
        if (command.node == node)
            found.push_back(&command);
    }
    return found;
}

void DrawList::drawNode(const Node& node, const AffineTransform& nodeToWorld)
{
    if (const auto* drawable = dynamic_cast<const Drawable*>(&node)) {
        drawable->appendRenderCommands(*this, nodeToWorld);
        // Returning here keeps a colour layer that is also a Drawable from being recorded twice.
        return;
    }
    if (const auto* layer = dynamic_cast<const LayerColor*>(&node))
        addColorQuad(*layer, nodeToWorld);
}

void DrawList::addColorQuad(const LayerColor& layer, const AffineTransform& nodeToWorld)
{
    const Size& size = layer.getContentSize();
    RenderCommand command;
    command.kind = RenderCommand::Kind::ColorQuad;
    command.node = &layer;
    command.quad = {nodeToWorld.apply(Point(0, 0)), nodeToWorld.apply(Point(size.width, 0)),
                    nodeToWorld.apply(Point(size.width, size.height)), nodeToWorld.apply(Point(0, size.height))};
    command.color = layer.getDisplayedColor();
    command.opacity = layer.getDisplayedOpacity();
    command.blend = layer.getBlendFunc();
    // Going through addCommand gives the quad the same clip and camera handling as other commands.
    addCommand(std::move(command));
}

const DrawList::NodeView& DrawList::viewOf(const Node& node)
{
    const auto known = views_.find(&node);
    if (known != views_.end())
        return known->second;
    NodeView view;
    // A node's own camera replaces those above it; they are not combined. Without one the parent's
    // view is copied, and a root without a camera keeps the defaults, visible and unturned.
    if (const NodeCamera* camera = NodeCameras::getInstance().find(node)) {
        const Point pivot = node.nodeToWorldTransform().apply(node.getAnchorPointInPoints());
        view.hidden = camera->isDegenerate() || !ViewTurn::fromCamera(*camera, pivot, view.turn);
        view.turned = !view.hidden && !view.turn.isStraight();
    } else if (const Node* parent = node.getParent()) {
        view = viewOf(*parent);
    }
    // The map's elements keep their place when it grows, so the reference stays good.
    return views_.emplace(&node, view).first->second;
}

void DrawList::addCommand(RenderCommand command)
{
    // With no cameras registered, the lookup up the tree is skipped for each command.
    if (command.node && !NodeCameras::getInstance().empty()) {
        const NodeView& view = viewOf(*command.node);
        if (view.hidden)
            return;
        command.turned = view.turned;
        command.turn = view.turn;
    }
    if (!clips_.empty()) {
        command.clipped = true;
        // The top entry is enough, since pushClip has already cut it by those below.
        command.clipRect = clips_.back();
    }
    commands_.push_back(std::move(command));
}

void DrawList::pushClip(const Rect& worldRect)
{
    // Pushing x 5 to 20 over x 0 to 10 stores 5 to 10, and popping brings back 0 to 10 without
    // recomputing.
    clips_.push_back(clips_.empty() ? worldRect : intersection(clips_.back(), worldRect));
}

void DrawList::popClip()
{
    if (clips_.empty()) {
        logError("draw list: clip popped without a push");
        return;
    }
    clips_.pop_back();
}

} // namespace eng
