#pragma once

#include "engine/scene/Layer.h"

namespace eng {

// A layer filled with one colour over its content rectangle. At a displayed opacity of 0 it
// draws nothing itself, but its children still draw.
class LayerColor : public Layer {
public:
    // Transparent black over the window.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld) override;

    // By default the colour's alpha blends over what lies below.
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

private:
    BlendFunc blend_{blend::SourceAlpha, blend::OneMinusSourceAlpha};
};

} // namespace eng
