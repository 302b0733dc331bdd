#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/textures/Texture2D.h"

namespace eng {

RenderTexture* RenderTexture::create(int width, int height)
{
    auto* texture = new RenderTexture();
    return autoreleasedOrNull(texture, texture->initWithSize(width, height));
}

bool RenderTexture::initWithSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        logError("render texture: size %dx%d is not drawable", width, height);
        return false;
    }
    if (!init())
        return false;
    Texture2D* texture = Texture2D::createBlank("render-texture:" + std::to_string(objectId()), width, height);
    sprite_.reset(Sprite::createWithTexture(texture));
    if (!sprite_)
        return false;
    setContentSize(texture->getContentSize());
    setAnchorPoint(Point(0.5f, 0.5f));
    // The sprite shows the whole picture centred on the node's origin.
    sprite_->setPosition(Point());
    return true;
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    Pass pass;
    pass.cleared = true;
    pass.clearColor = {r, g, b, a};
    passes_.push_back(std::move(pass));
}

void RenderTexture::begin()
{
    if (drawing_) {
        logError("render texture: begin while already drawing");
        return;
    }
    drawing_ = true;
    pass_.clear();
}

void RenderTexture::render(Node& node)
{
    if (!drawing_) {
        logError("render texture: render outside begin and end; nothing drawn");
        return;
    }
    // A node drawn into the texture is placed by its own transform from the texture's origin.
    node.visit(pass_, AffineTransform::identity());
}

void RenderTexture::end()
{
    if (!drawing_) {
        logError("render texture: end without begin");
        return;
    }
    drawing_ = false;
    Pass pass;
    pass.commands = pass_.commands();
    passes_.push_back(std::move(pass));
    pass_.clear();
}

void RenderTexture::draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld)
{
    // A GL renderer finds the texture's passes through the node; the picture itself is the sprite's.
    visitor.drawNode(*this, nodeToWorld);
    // The sprite is centred on the anchor: shift to the node's centre first.
    const Size& size = getContentSize();
    sprite_->visit(visitor, nodeToWorld.after(AffineTransform::translation(size.width / 2, size.height / 2)));
}

} // namespace eng
