#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RetainPtr.h"
#include "engine/render/Drawable.h"
#include "engine/render/ShaderProgramHolder.h"
#include "engine/scene/ColorNode.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace eng {

// A textured quad. Its content size is the untrimmed size of what it shows, so a trimmed
// frame is drawn where the untrimmed picture would be; flipping mirrors the picture inside
// the content size without moving it.
class Sprite : public ColorNode, public Drawable, public ShaderProgramHolder {
public:
    // A sprite with no picture, of size zero; it draws nothing until given a texture or frame.
    static Sprite* create();
    // The whole file, through the texture cache; null (logged) when it cannot be loaded.
    static Sprite* create(const std::string& file);
    // Part of the file; the rect is in texture pixels, y down.
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // Null (logged) when the frame is null.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null (logged) when the frame cache has no frame of that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    Sprite* asSprite() override { return this; }
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows the whole texture; the content size becomes the texture's size.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }

    // Shows that part of the texture untrimmed: the content size becomes the rect's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Where the stored part of a trimmed picture starts inside the content, y up.
    const Point& getOffsetPosition() const { return offsetPosition_; }

    // Shows the frame: texture, rect, trimming, and the frame's untrimmed size as content size.
    void setDisplayFrame(SpriteFrame* frame);
    // The frame last shown, null when the picture was set otherwise.
    SpriteFrame* displayFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld) override;
    void appendRenderCommands(RenderSink& sink, const AffineTransform& nodeToWorld) const override;

    // The quad's corners in the sprite's own space: bottom-left, bottom-right, top-right, top-left.
    Rect localQuadRect() const;

protected:
    Sprite() = default;

private:
    void updateOffsetPosition();

    RetainPtr<Texture2D> texture_;
    RetainPtr<SpriteFrame> frame_;
    Rect rect_;
    bool rectRotated_ = false;
    Point unflippedOffset_;  // the frame's trimming offset
    Point offsetPosition_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_;
};

} // namespace eng
