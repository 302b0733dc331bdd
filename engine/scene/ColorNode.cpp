/*
 * Keeps each node's own colour and opacity apart from the displayed ones, which are recomputed as
 * own value times the parent's. Setting a value pulls from the direct parent, then pushes down
 * through cascading nodes. A child that is no ColorNode is passed over, and nothing reaches the
 * nodes below it.
 */
#include "engine/scene/ColorNode.h"

namespace eng {

namespace {

const Color3B White{255, 255, 255};
constexpr unsigned char Opaque = 255;

unsigned char multiplied(unsigned char value, unsigned char factor)
{
    // The product is computed as int, so 255 * 255 does not overflow. Division truncates: 128 by
    // 128 gives 64, while a factor of 255 leaves the value unchanged.
    return static_cast<unsigned char>(value * factor / 255);
}

Color3B multiplied(const Color3B& color, const Color3B& factor)
{
    return {multiplied(color.r, factor.r), multiplied(color.g, factor.g), multiplied(color.b, factor.b)};
}

// What a node's parent hands down to it. Free functions, so that each inlines into its one
// caller: a fade sets the opacity every frame.
Color3B colorFromParent(const Node& node)
{
    const ColorNode* parent = node.getParent() ? node.getParent()->asColorNode() : nullptr;
    // White is the neutral factor, used when there is no parent, the parent is no ColorNode or it
    // does not cascade.
    return parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : White;
}

unsigned char opacityFromParent(const Node& node)
{
    const ColorNode* parent = node.getParent() ? node.getParent()->asColorNode() : nullptr;
    return parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : Opaque;
}

} // namespace

ColorNode* ColorNode::create()
{
    ColorNode* node = new ColorNode();
    return autoreleasedOrNull(node, node->init());
}

void ColorNode::addChild(Node* child, int z, int tag)
{
    Node::addChild(child, z, tag);
    ColorNode* colored = child ? child->asColorNode() : nullptr;
    // The base call comes first, and the parent test then makes sure the child really ended up
    // under this node before its values are touched.
    if (!colored || colored->getParent() != this)
        return;
    if (cascadeColor_)
        colored->updateDisplayedColor(displayedColor_);
    if (cascadeOpacity_)
        colored->updateDisplayedOpacity(displayedOpacity_);
}

void ColorNode::setColor(const Color3B& color)
{
    color_ = color;
    // The parent's share is fetched afresh, because only the product is stored, not the factor.
    updateDisplayedColor(colorFromParent(*this));
}

const Color3B& ColorNode::getColor() const
{
    return color_;
}

const Color3B& ColorNode::getDisplayedColor() const
{
    return displayedColor_;
}

void ColorNode::setOpacity(unsigned char opacity)
{
    opacity_ = opacity;
    updateDisplayedOpacity(opacityFromParent(*this));
}

unsigned char ColorNode::getOpacity() const
{
    return opacity_;
}

unsigned char ColorNode::getDisplayedOpacity() const
{
    return displayedOpacity_;
}

bool ColorNode::isCascadeColorEnabled() const
{
    return cascadeColor_;
}

void ColorNode::setCascadeColorEnabled(bool enabled)
{
    cascadeColor_ = enabled;
    // Switching off hands down white, so the children return to their own colour instead of
    // keeping the last tint.
    handColorDown(enabled ? displayedColor_ : White);
}

bool ColorNode::isCascadeOpacityEnabled() const
{
    return cascadeOpacity_;
}

void ColorNode::setCascadeOpacityEnabled(bool enabled)
{
    cascadeOpacity_ = enabled;
    // Opaque plays the same neutral part here: a child of opacity 200 under a parent showing 128
    // goes from 100 back to 200.
    handOpacityDown(enabled ? displayedOpacity_ : Opaque);
}

void ColorNode::updateDisplayedColor(const Color3B& parentColor)
{
    // Starts from the node's own colour and not from the displayed one, so repeated updates do not
    // darken it further.
    displayedColor_ = multiplied(color_, parentColor);
    if (cascadeColor_)
        handColorDown(displayedColor_);
}

void ColorNode::updateDisplayedOpacity(unsigned char parentOpacity)
{
    displayedOpacity_ = multiplied(opacity_, parentOpacity);
    // Recursion stops at a node that does not cascade: its own opacity changes, but its children
    // keep theirs.
    if (cascadeOpacity_)
        handOpacityDown(displayedOpacity_);
}

void ColorNode::handColorDown(const Color3B& color)
{
    for (Node* child : getChildren()) {
        // The child's update is virtual and carries on to the grandchildren by itself if that
        // child cascades.
        if (ColorNode* colored = child->asColorNode())
            colored->updateDisplayedColor(color);
    }
}

void ColorNode::handOpacityDown(unsigned char opacity)
{
    for (Node* child : getChildren()) {
        if (ColorNode* colored = child->asColorNode())
            colored->updateDisplayedOpacity(opacity);
    }
}

} // namespace eng
