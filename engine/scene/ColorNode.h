#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {

// A node with a colour and an opacity. What is shown is the displayed colour and opacity: the
// node's own values multiplied by those its parent hands down. A node with cascading switched on
// hands its displayed value down to its ColorNode children; one with it off (the default) hands
// nothing down, so below it the children show their own values.
class ColorNode : public Node {
public:
    static ColorNode* create();

    ColorNode* asColorNode() override { return this; }
    const ColorNode* asColorNode() const override { return this; }

    // A child added to a cascading node takes on what the node hands down at once.
    void addChild(Node* child, int z, int tag) override;
    using Node::addChild;

    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const;
    virtual const Color3B& getDisplayedColor() const;
    // 0 is fully transparent, 255 opaque.
    virtual void setOpacity(unsigned char opacity);
    virtual unsigned char getOpacity() const;
    virtual unsigned char getDisplayedOpacity() const;

    virtual bool isCascadeColorEnabled() const;
    virtual void setCascadeColorEnabled(bool enabled);
    virtual bool isCascadeOpacityEnabled() const;
    virtual void setCascadeOpacityEnabled(bool enabled);

    // Recomputes the displayed value from what the parent hands down, and hands it on when
    // this node cascades.
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(unsigned char parentOpacity);

private:
    void handColorDown(const Color3B& color);
    void handOpacityDown(unsigned char opacity);

    Color3B color_;
    Color3B displayedColor_;
    unsigned char opacity_ = 255;
    unsigned char displayedOpacity_ = 255;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;
};

} // namespace eng
