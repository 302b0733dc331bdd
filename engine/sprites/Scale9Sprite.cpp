/*
 * Cuts a picture into up to nine pieces and emits one quad for each. The initialisers store the
 * texture, the picture's rectangle in it and the requested insets, and set the content size to the
 * picture's size. Nothing about the cut is cached: slices() works it out from the current insets,
 * rectangle and content size whenever it is called, so setters need no update step. It pairs each
 * piece's place in the node, y up, with its source in the texture, y down, and
 * appendRenderCommands turns the pairs into commands.
 */
#include "engine/sprites/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/RenderSink.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace eng {

namespace {

// Negative sides count as empty too.
bool hasArea(const Rect& rect)
{
    return rect.size.width > 0 && rect.size.height > 0;
}

// Splits `length` into two caps and a stretched middle; caps that do not fit shrink in proportion.
void splitLength(float length, float startCap, float endCap, float& start, float& middle, float& end)
{
    const float caps = startCap + endCap;
    // With caps of 10 and 10, a length of 50 gives 10, 30, 10. Testing for caps of 0 keeps the
    // division below from dividing by zero when the length is negative.
    if (length >= caps || caps <= 0) {
        start = startCap;
        end = endCap;
        middle = std::max(0.0f, length - caps);
        return;
    }
    // A length of 10 with the same caps gives a factor of 0.5, hence 5, 0, 5. A negative length is
    // taken as 0.
    const float factor = std::max(0.0f, length) / caps;
    start = startCap * factor;
    end = endCap * factor;
    middle = 0;
}

} // namespace

Scale9Sprite* Scale9Sprite::create()
{
    auto* sprite = new Scale9Sprite();
    return autoreleasedOrNull(sprite, sprite->init());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture)
        return nullptr;  // the cache has logged why
    // The empty insets select the default cut into thirds.
    return create(file, Rect(Point(), texture->getContentSize()), Rect());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture)
        return nullptr;  // the cache has logged why
    auto* sprite = new Scale9Sprite();
    return autoreleasedOrNull(sprite, sprite->initWithTexture(texture, rect, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createWithSpriteFrame(frame, Rect());
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    auto* sprite = new Scale9Sprite();
    return autoreleasedOrNull(sprite, sprite->initWithSpriteFrame(frame, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrameName(name, Rect());
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameForDrawing(name, "9-slice sprite");
    if (!frame)
        return nullptr;
    return createWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::init()
{
    if (!ColorNode::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets)
{
    if (!texture) {
        logError("9-slice sprite: null texture");
        return false;
    }
    if (!init())
        return false;
    texture_.reset(texture);
    rect_ = rect;
    rotated_ = false;
    originalSize_ = rect.size;
    capInsets_ = capInsets;
    setContentSize(originalSize_);
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame) {
        logError("9-slice sprite: null sprite frame");
        return false;
    }
    if (!init())
        return false;
    capInsets_ = capInsets;
    setSpriteFrame(frame);
    // setSpriteFrame leaves the content size alone, so it is set here, once originalSize_ has been
    // filled from the frame.
    setContentSize(originalSize_);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        logError("9-slice sprite: null sprite frame ignored");
        return;
    }
    // The requested insets are kept as they are; getCapInsets clamps them to whichever picture is
    // current.
    frame_.reset(frame);
    texture_.reset(frame->getTexture());
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    // Slicing works on the stored picture; trimmed borders are not part of it.
    originalSize_ = frame->getRect().size;
}

Rect Scale9Sprite::getCapInsets() const
{
    const float width = rect_.size.width;
    const float height = rect_.size.height;
    // The thirds are used when origin and size are all zero: a 30 by 60 picture gives the centre
    // (10, 20) with size 10 by 20. A zero-size rect at another origin is used as given.
    if (capInsets_.size.width == 0 && capInsets_.size.height == 0 && capInsets_.origin == Point())
        return Rect(width / 3, height / 3, width / 3, height / 3);
    // Left and top are clamped first because they are the lower bounds for right and bottom, which
    // keeps the centre's size from going negative. In a picture 30 wide, insets from 20 to 40
    // become 20 to 30.
    const float left = std::clamp(capInsets_.minX(), 0.0f, width);
    const float top = std::clamp(capInsets_.minY(), 0.0f, height);
    const float right = std::clamp(capInsets_.maxX(), left, width);
    const float bottom = std::clamp(capInsets_.maxY(), top, height);
    return Rect(left, top, right - left, bottom - top);
}

Rect Scale9Sprite::textureRectOf(float left, float top, float width, float height) const
{
    if (!rotated_)
        return Rect(rect_.minX() + left, rect_.minY() + top, width, height);
    // A rotated picture is stored turned: its x runs down the texture and its y (up) runs right.
    const float storedX = rect_.minX() + rect_.size.height - (top + height);
    // Width and height stay those of the upright picture. For a 40 by 20 picture stored at (100,
    // 50), the 10 by 5 piece at its top left gives (115, 50) with size 10 by 5, and covers 5
    // across and 10 down in the texture.
    const float storedY = rect_.minY() + left;
    return Rect(storedX, storedY, width, height);
}

std::vector<Scale9Sprite::Slice> Scale9Sprite::slices() const
{
    std::vector<Slice> pieces;
    if (!texture_)
        return pieces;
    const Rect insets = getCapInsets();
    // Source columns left to right and rows top to bottom, in picture pixels.
    const float sourceX[3] = {0, insets.minX(), insets.maxX()};
    // The three widths add up to the picture's width, as the heights below do to its height, so
    // the pieces cover the picture without overlap.
    const float sourceWidth[3] = {insets.minX(), insets.size.width, rect_.size.width - insets.maxX()};
    const float sourceY[3] = {0, insets.minY(), insets.maxY()};
    const float sourceHeight[3] = {insets.minY(), insets.size.height, rect_.size.height - insets.maxY()};

    const Size& size = getContentSize();
    float width[3];
    float height[3];  // top, middle, bottom
    // Only the outer source sizes are passed, as the middle takes whatever is left of the content
    // size.
    splitLength(size.width, sourceWidth[0], sourceWidth[2], width[0], width[1], width[2]);
    splitLength(size.height, sourceHeight[0], sourceHeight[2], height[0], height[1], height[2]);
    // A 30 by 30 picture cut in thirds and sized 100 by 50 has widths 10, 80, 10 and heights 10,
    // 30, 10, so the columns start at 0, 10, 90 and the rows, from the top, at 40, 10, 0.
    const float localX[3] = {0, width[0], width[0] + width[1]};
    const float localY[3] = {height[2] + height[1], height[2], 0};

    for (int row = 2; row >= 0; --row) {
        for (int column = 0; column < 3; ++column) {
            const Rect local(localX[column], localY[row], width[column], height[row]);
            const Rect source = textureRectOf(sourceX[column], sourceY[row], sourceWidth[column], sourceHeight[row]);
            // A piece can vanish on either side: the middle has no local size when the caps fill
            // the length, and no source when the insets have no width or height. In the second
            // case its stretch of the node stays undrawn.
            if (hasArea(local) && hasArea(source))
                pieces.push_back({local, source});
        }
    }
    return pieces;
}

void Scale9Sprite::draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld)
{
    if (texture_)
        visitor.drawNode(*this, nodeToWorld);
}

void Scale9Sprite::appendRenderCommands(RenderSink& sink, const AffineTransform& nodeToWorld) const
{
    // Without a texture slices() is empty, so texture_ is set whenever the body runs.
    for (const Slice& slice : slices()) {
        RenderCommand command;
        command.kind = RenderCommand::Kind::Quad;
        command.node = this;
        const Rect& local = slice.local;
        // Corners run bottom-left, bottom-right, top-right, top-left, and are transformed one by
        // one so that rotation and skew carry over.
        command.quad = {nodeToWorld.apply(Point(local.minX(), local.minY())),
                        nodeToWorld.apply(Point(local.maxX(), local.minY())),
                        nodeToWorld.apply(Point(local.maxX(), local.maxY())),
                        nodeToWorld.apply(Point(local.minX(), local.maxY()))};
        command.texturePath = texture_->getKey();
        // The pieces of one picture share the frame's name; textureRect tells them apart.
        command.frameName = frame_ ? frame_->getName() : std::string();
        command.textureRect = slice.textureRect;
        command.textureRotated = rotated_;
        command.color = getDisplayedColor();
        command.opacity = getDisplayedOpacity();
        command.blend = blend_;
        command.shaderProgram = shaderProgramId();
        sink.addCommand(std::move(command));
    }
}

} // namespace eng
