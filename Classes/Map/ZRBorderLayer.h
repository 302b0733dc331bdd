#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Layer.h"

// The no-deploy outline over the map: closed polylines in map space, drawn in the layer's
// own colour and opacity so that a fade action on the layer fades the lines. Its child
// grid-mark layer holds the tile marks shown with the outline.
//
// Colour and opacity belong to the lines alone: they are not handed down to the grid marks,
// not taken from the parent, and opacity does not tint the colour.
class ZRBorderLayer : public eng::Layer {
public:
    // One closed outline, its points in drawing order; the last one joins back to the first.
    using Outline = std::vector<eng::Point>;

    static ZRBorderLayer* create();

    bool init() override;

    // No outlines (the initial state) draws nothing.
    const std::vector<Outline>& getArrayPoints() const { return arrayPoints_; }
    void setArrayPoints(const std::vector<Outline>& outlines);

    void setColor(const eng::Color3B& color) override { color_ = color; }
    const eng::Color3B& getColor() const override { return color_; }
    const eng::Color3B& getDisplayedColor() const override { return color_; }
    void setOpacity(unsigned char opacity) override { opacity_ = opacity; }
    unsigned char getOpacity() const override { return opacity_; }
    unsigned char getDisplayedOpacity() const override { return opacity_; }

    bool isCascadeColorEnabled() const override { return false; }
    void setCascadeColorEnabled(bool) override {}
    bool isCascadeOpacityEnabled() const override { return false; }
    void setCascadeOpacityEnabled(bool) override {}
    void updateDisplayedColor(const eng::Color3B&) override {}
    void updateDisplayedOpacity(unsigned char) override {}

    eng::Layer* getGridMarkLayer() const { return gridMarkLayer_.get(); }

    // Makes the layer invisible and drops every grid mark, stopping their actions.
    void hide();

    void draw(eng::NodeVisitor& visitor, const eng::AffineTransform& nodeToWorld) override;

private:
    ZRBorderLayer() = default;

    std::vector<Outline> arrayPoints_;
    eng::Color3B color_{255, 255, 255};
    unsigned char opacity_ = 100;
    eng::RetainPtr<eng::Layer> gridMarkLayer_;
};
