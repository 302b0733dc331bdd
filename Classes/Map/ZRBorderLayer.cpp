/*
 * Draws closed outlines as line segments over the map, and owns a child layer for the tile marks.
 * init must succeed before hide is called, because it creates that child. Each draw reads the
 * stored outlines and the layer's own colour and opacity.
 */
#include "Map/ZRBorderLayer.h"

#include "engine/render/DrawPrimitives.h"
#include "engine/render/GLState.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kLineWidth = 4.0f;

// Line widths follow the device's pixels, not the design units.
float frameScale()
{
    // A frame 2048 wide gives a scale of 2, so the lines are drawn 8 wide.
    return eng::Director::getInstance()->getFrameSize().width / 1024.0f;
}

}  // namespace

ZRBorderLayer* ZRBorderLayer::create()
{
    auto* layer = new ZRBorderLayer();
    return eng::autoreleasedOrNull(layer, layer->init());
}

bool ZRBorderLayer::init()
{
    if (!eng::Layer::init())
        return false;
    gridMarkLayer_.reset(eng::Layer::create());
    addChild(gridMarkLayer_.get());
    return true;
}

void ZRBorderLayer::setArrayPoints(const std::vector<Outline>& outlines)
{
    arrayPoints_ = outlines;
}

void ZRBorderLayer::hide()
{
    // The outlines stay stored, so making the layer visible again draws them until they are
    // replaced.
    setVisible(false);
    gridMarkLayer_->removeAllChildrenWithCleanup(true);
}

void ZRBorderLayer::draw(eng::NodeVisitor& visitor, const eng::AffineTransform& nodeToWorld)
{
    if (arrayPoints_.empty())
        return;
    eng::GLState& gl = eng::GLState::getInstance();
    eng::DrawPrimitives pen(visitor, *this, nodeToWorld);

    pen.setLineWidth(kLineWidth * frameScale());
    ENG_CHECK_GL_ERROR();
    pen.setDrawColor(eng::Color4B{color_.r, color_.g, color_.b, opacity_});
    ENG_CHECK_GL_ERROR();
    const eng::BlendFunc alphaBlend{eng::blend::SourceAlpha, eng::blend::OneMinusSourceAlpha};
    gl.setBlendFunc(alphaBlend);
    pen.setBlendFunc(alphaBlend);
    ENG_CHECK_GL_ERROR();

    for (const Outline& outline : arrayPoints_) {
        const std::size_t count = outline.size();
        for (std::size_t j = 0; j < count; ++j) {
            // The modulo joins the last point to the first: with 4 points, j = 3 draws from point
            // 3 to point 0. An empty outline never enters the loop.
            pen.drawLine(outline[j], outline[(j + 1) % count]);
            ENG_CHECK_GL_ERROR();
        }
    }

    gl.setBlendFunc(eng::BlendFunc{eng::blend::One, eng::blend::OneMinusSourceAlpha});
    ENG_CHECK_GL_ERROR();
}
