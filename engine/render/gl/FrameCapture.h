#pragma once

#include <unordered_map>
#include <vector>

#include "engine/base/RetainPtr.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/ParticleSimulator.h"

namespace eng {

class GlyphAtlas;
class LabelAtlas;
class LabelBMFont;
class LabelTTF;
class ParticleSystem;
class ColorNode;

// The render walk of a GL frame: everything the headless walk records, plus labels turned
// into glyph quads (TrueType glyphs through the atlas, bitmap and atlas fonts from their
// pictures) and the render textures met on the way, kept alive until the frame is drawn.
class FrameCapture : public DrawList {
public:
    explicit FrameCapture(GlyphAtlas& atlas) : atlas_(atlas) {}

    // Glyphs are rasterised at their size times this, the frame's pixels per design unit.
    void setPixelScale(float scale) { pixelScale_ = scale; }
    void reset();

    const std::vector<RetainPtr<RenderTexture>>& renderTextures() const { return renderTextures_; }
    // The emitter behind a particles command, by the command's node; null for other nodes.
    const ParticleEmitter* emitterOf(const Node* node) const;

    void drawNode(const Node& node, const AffineTransform& nodeToWorld) override;

private:
    void addEmitter(const ParticleSystem& particles, const AffineTransform& nodeToWorld);
    void addTrueTypeText(const LabelTTF& label, const AffineTransform& nodeToWorld);
    void addBitmapText(const LabelBMFont& label, const AffineTransform& nodeToWorld);
    void addAtlasText(const LabelAtlas& label, const AffineTransform& nodeToWorld);
    // A textured quad for a rect of the node's space, cut to the node's height when `cutToHeight`.
    void addLocalQuad(const ColorNode& node, const AffineTransform& nodeToWorld, Rect local, Rect textureRect,
                      const std::string& texturePath, bool cutToHeight);

    GlyphAtlas& atlas_;
    float pixelScale_ = 1;
    std::vector<RetainPtr<RenderTexture>> renderTextures_;
    std::unordered_map<const Node*, ParticleEmitter> emitters_;
};

} // namespace eng
