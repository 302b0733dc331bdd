/*
 * Shows a rectangle of a texture as a single quad, placed inside a content size that may be larger
 * than the rectangle. The factories lead to initWithTexture or initWithSpriteFrame, and picture
 * changes end in the three-argument setTextureRect, which stores the rectangle, sets the content
 * size and recomputes the quad's offset. A trimming offset has to be stored before that call,
 * because the recomputation reads it. Drawing then uses the stored values alone.
 */
#include "engine/sprites/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/RenderSink.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace eng {

Sprite* Sprite::create()
{
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture)
        return nullptr;  // the cache has logged why
    return createWithTexture(texture);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture)
        return nullptr;  // the cache has logged why
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    if (!texture) {
        logError("sprite: null texture");
        return nullptr;
    }
    return createWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->initWithTexture(texture, rect, false));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameForDrawing(name, "sprite");
    if (!frame)
        return nullptr;
    return createWithSpriteFrame(frame);
}

bool Sprite::init()
{
    if (!ColorNode::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!texture) {
        logError("sprite: null texture");
        return false;
    }
    if (!init())
        return false;
    texture_.reset(texture);
    // Passing the rect's own size as the untrimmed size means no trimming, so the quad fills the
    // content.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        logError("sprite: null sprite frame");
        return false;
    }
    if (!init())
        return false;
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    texture_.reset(texture);
    // Dropping the frame makes displayFrame return null and keeps its name out of later render
    // commands.
    frame_.reset();
    unflippedOffset_ = Point();
    // A null texture is accepted: the rect and content size become empty and draw stops handing
    // the sprite on.
    setTextureRect(texture ? Rect(Point(), texture->getContentSize()) : Rect(), false,
                   texture ? texture->getContentSize() : Size());
}

void Sprite::setTextureRect(const Rect& rect)
{
    // The rotation flag carries over, so the new rect is read in the same orientation as the one
    // before.
    setTextureRect(rect, rectRotated_, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    rect_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
    // Has to come last, since it reads both the rect and the content size just set.
    updateOffsetPosition();
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame) {
        logError("sprite: null display frame ignored");
        return;
    }
    // The frames of an animation share their sheet's texture: a reference that stays is kept
    // rather than taken and given back.
    if (frame_.get() != frame)
        frame_.reset(frame);
    if (texture_.get() != frame->getTexture())
        texture_.reset(frame->getTexture());
    // Stored unflipped, so that switching a flip on and off gives back the same value.
    unflippedOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    if (!frame)
        return false;
    // Compares what is shown rather than the frame object, so another frame with the same texture
    // and rect also counts as displayed.
    return frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::setFlipX(bool flip)
{
    flipX_ = flip;
    updateOffsetPosition();
}

void Sprite::setFlipY(bool flip)
{
    flipY_ = flip;
    updateOffsetPosition();
}

void Sprite::updateOffsetPosition()
{
    // The trimmed part sits centred in the content, moved by the frame's offset; a flip
    // mirrors that offset so the picture stays in place.
    const Size& content = getContentSize();
    // With content 100 wide, a rect 60 wide and an offset of 10, the quad starts at 20 + 10 = 30
    // and leaves 10 free on the right. Flipped, it starts at 20 - 10 = 10 and leaves 30, the exact
    // mirror.
    const float offsetX = flipX_ ? -unflippedOffset_.x : unflippedOffset_.x;
    const float offsetY = flipY_ ? -unflippedOffset_.y : unflippedOffset_.y;
    offsetPosition_ = Point(offsetX + (content.width - rect_.size.width) / 2,
                            offsetY + (content.height - rect_.size.height) / 2);
}

Rect Sprite::localQuadRect() const
{
    // The rect's size is that of the upright picture, so a rotated frame needs no swap of width
    // and height here.
    return Rect(offsetPosition_, rect_.size);
}

void Sprite::draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld)
{
    if (texture_)
        visitor.drawNode(*this, nodeToWorld);
}

void Sprite::appendRenderCommands(RenderSink& sink, const AffineTransform& nodeToWorld) const
{
    if (!texture_)
        return;
    const Rect local = localQuadRect();
    RenderCommand command;
    command.kind = RenderCommand::Kind::Quad;
    command.node = this;
    command.quad = {nodeToWorld.apply(Point(local.minX(), local.minY())),
                    nodeToWorld.apply(Point(local.maxX(), local.minY())),
                    nodeToWorld.apply(Point(local.maxX(), local.maxY())),
                    nodeToWorld.apply(Point(local.minX(), local.maxY()))};
    command.texturePath = texture_->getKey();
    // frame_ can outlive its picture: setTextureRect changes the rect but leaves the frame. The
    // name is sent only while the frame's texture and rect are still the ones shown.
    command.frameName = frame_ && isFrameDisplayed(frame_.get()) ? frame_->getName() : std::string();
    command.textureRect = rect_;
    command.textureRotated = rectRotated_;
    // The quad's corners are not swapped for a flip; only its offset was mirrored, so the renderer
    // has to mirror the picture from these flags.
    command.flipX = flipX_;
    command.flipY = flipY_;
    command.color = getDisplayedColor();
    command.opacity = getDisplayedOpacity();
    command.blend = blend_;
    command.shaderProgram = shaderProgramId();
    sink.addCommand(std::move(command));
}

} // namespace eng
