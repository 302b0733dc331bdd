/*
 * Records a scene walk for a GL renderer, turning text into one textured quad per visible
 * character. drawNode() sorts nodes by type: each kind of label has its own layout method ending
 * in addLocalQuad(), render textures and emitters are noted in side collections, and other nodes
 * go straight to DrawList::drawNode(). The side collections grow during the walk and last until
 * reset().
 */
#include "engine/render/gl/FrameCapture.h"

#include <algorithm>
#include <cmath>

#include "engine/label/FontCache.h"
#include "engine/label/FontFace.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/scene/ColorNode.h"
#include "engine/textures/TextureCache.h"

namespace eng {

void FrameCapture::reset()
{
    clear();
    renderTextures_.clear();
    emitters_.clear();
}

// Entries are matched by address alone, so ask only about nodes captured since the last reset(),
// which also ends the returned pointer.
const ParticleEmitter* FrameCapture::emitterOf(const Node* node) const
{
    auto found = emitters_.find(node);
    return found == emitters_.end() ? nullptr : &found->second;
}

// A render texture gets no quad here, because RenderTexture::draw() visits its sprite separately
// and that brings in the picture.
void FrameCapture::drawNode(const Node& node, const AffineTransform& nodeToWorld)
{
    if (const auto* label = dynamic_cast<const LabelTTF*>(&node))
        addTrueTypeText(*label, nodeToWorld);
    else if (const auto* label = dynamic_cast<const LabelBMFont*>(&node))
        addBitmapText(*label, nodeToWorld);
    else if (const auto* label = dynamic_cast<const LabelAtlas*>(&node))
        addAtlasText(*label, nodeToWorld);
    else if (const auto* target = dynamic_cast<const RenderTexture*>(&node))
        renderTextures_.emplace_back(const_cast<RenderTexture*>(target));
    else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&node))
        addEmitter(*particles, nodeToWorld);
    else
        DrawList::drawNode(node, nodeToWorld);
}

void FrameCapture::addEmitter(const ParticleSystem& particles, const AffineTransform& nodeToWorld)
{
    // The emitter's place is the node's local origin in world space. Capturing the same node again
    // replaces its entry.
    emitters_[&particles] = ParticleEmitter::of(particles, nodeToWorld.apply(Point()));
    DrawList::drawNode(particles, nodeToWorld);
}

void FrameCapture::addTrueTypeText(const LabelTTF& label, const AffineTransform& nodeToWorld)
{
    FontFace* face = FontCache::getInstance().faceForName(label.getFontName());
    if (!face)
        return;
    const float size = label.getFontSize();
    // Glyphs are rasterised at whole pixel sizes and scaled back: size 15 at scale 1.5 is 22.5,
    // rounded to 23, and pixelsToPoints is then 15 / 23, so the text keeps its size of 15.
    const int pixelSize = static_cast<int>(std::lround(size * pixelScale_));
    // A size that rounds to 0 would make the division below fail.
    if (pixelSize <= 0)
        return;
    const float pixelsToPoints = size / static_cast<float>(pixelSize);
    // A line's box runs from its origin up by the line height; the baseline sits the face's
    // ascender below the box's top.
    const float baselineFromBottom = label.getLineHeight() - face->ascender(size);
    // Only a label with a fixed height has its glyphs cut at the box; otherwise they are drawn
    // whole.
    const bool boxed = label.getDimensions().height > 0;
    for (const TextLine& line : label.getLines()) {
        float penX = line.origin.x;
        const float baseline = line.origin.y + baselineFromBottom;
        for (std::size_t index = 0; index < line.text.size(); ++index) {
            const char32_t character = line.text[index];
            if (index > 0)
                penX += face->kerning(line.text[index - 1], character, size);
            if (const AtlasGlyph* glyph = atlas_.glyph(face->path(), character, pixelSize)) {
                // `left` and `top` are pixel offsets from the pen and the baseline. With `top` 18,
                // a cell 24 high and 0.5 points per pixel, the quad starts 3 points below the
                // baseline.
                const Rect local(penX + glyph->left * pixelsToPoints, baseline + (glyph->top - glyph->cell.size.height) * pixelsToPoints,
                                 glyph->cell.size.width * pixelsToPoints, glyph->cell.size.height * pixelsToPoints);
                addLocalQuad(label, nodeToWorld, local, glyph->cell, GlyphAtlas::TextureKey, boxed);
            }
            // The pen moves on even when the atlas gives no glyph, so such a character still takes
            // its width.
            penX += face->advance(character, size);
        }
    }
}

void FrameCapture::addBitmapText(const LabelBMFont& label, const AffineTransform& nodeToWorld)
{
    Texture2D* page = TextureCache::getInstance().addImage(label.getTextureFile());
    if (!page)
        return;
    // The label has already laid out its glyphs, so both rectangles are used as they are, without
    // cutting.
    for (const BitmapGlyphQuad& quad : label.getGlyphQuads())
        addLocalQuad(label, nodeToWorld, quad.rect, quad.textureRect, page->getKey(), false);
}

void FrameCapture::addAtlasText(const LabelAtlas& label, const AffineTransform& nodeToWorld)
{
    Texture2D* picture = TextureCache::getInstance().addImage(label.getCharMapFile());
    if (!picture)
        return;
    const Size item = label.getItemSize();
    const float pictureWidth = static_cast<float>(picture->getPixelsWide());
    const float pictureHeight = static_cast<float>(picture->getPixelsHigh());
    const std::vector<int>& cells = label.getCells();
    for (std::size_t index = 0; index < cells.size(); ++index) {
        // A skipped cell leaves a gap, because x comes from the index: with items 10 wide, index 3
        // sits at 30 whatever came before.
        if (cells[index] == LabelAtlas::NoCell)
            continue;
        const Rect cell = label.cellRect(cells[index], pictureWidth);
        // A character past the picture's last cell has nothing to show.
        if (cell.maxY() > pictureHeight || cell.maxX() > pictureWidth)
            continue;
        const Rect local(static_cast<float>(index) * item.width, 0, item.width, item.height);
        addLocalQuad(label, nodeToWorld, local, cell, picture->getKey(), false);
    }
}

// Both rectangles are passed by value, so cutting them leaves the caller's glyph data alone.
void FrameCapture::addLocalQuad(const ColorNode& node, const AffineTransform& nodeToWorld, Rect local, Rect textureRect,
                                const std::string& texturePath, bool cutToHeight)
{
    if (cutToHeight) {
        const float height = node.getContentSize().height;
        const float bottom = std::max(local.minY(), 0.0f);
        const float top = std::min(local.maxY(), height);
        // Nothing is left inside the box, or the height is 0 and could not be divided by below.
        if (top <= bottom || local.size.height <= 0)
            return;
        // Texture rows run down from the top, opposite to the node's y.
        const float texelsPerPoint = textureRect.size.height / local.size.height;
        // This must run before `local` is overwritten, as it needs the uncut top. In a box 20
        // high, a quad from 15 to 25 with 30 texture rows from row 40 has 3 texels per point: the
        // start moves by 15 to 55 and 15 rows remain.
        textureRect.origin.y += (local.maxY() - top) * texelsPerPoint;
        textureRect.size.height = (top - bottom) * texelsPerPoint;
        local.origin.y = bottom;
        local.size.height = top - bottom;
    }
    RenderCommand command;
    command.kind = RenderCommand::Kind::Quad;
    command.node = &node;
    // Each corner is transformed on its own because a rotated node's quad is no longer an upright
    // rectangle. The order is the one RenderCommand::quad lays down.
    command.quad = {nodeToWorld.apply(Point(local.minX(), local.minY())),
                    nodeToWorld.apply(Point(local.maxX(), local.minY())),
                    nodeToWorld.apply(Point(local.maxX(), local.maxY())),
                    nodeToWorld.apply(Point(local.minX(), local.maxY()))};
    command.texturePath = texturePath;
    command.textureRect = textureRect;
    command.color = node.getDisplayedColor();
    command.opacity = node.getDisplayedOpacity();
    addCommand(std::move(command));
}

} // namespace eng
