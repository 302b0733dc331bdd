#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RetainPtr.h"
#include "engine/render/Drawable.h"
#include "engine/render/ShaderProgramHolder.h"
#include "engine/scene/ColorNode.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace eng {

// A picture cut in a 3 by 3 grid by its cap insets and stretched to any size: the corners
// keep their size, the edges stretch along one axis and the centre along both. The cap
// insets are the centre piece's rectangle inside the picture (pixels, y down from the
// picture's top); without insets the centre is the middle third each way. When the size is
// smaller than the two caps together, the caps shrink in proportion and the centre vanishes.
class Scale9Sprite : public ColorNode, public Drawable, public ShaderProgramHolder {
public:
    // An empty 9-slice of size zero; it draws nothing until given a picture.
    static Scale9Sprite* create();
    // Null (logged) when the picture or frame cannot be had.
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets);

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // Replaces the picture, keeping the current size when one was set.
    void setSpriteFrame(SpriteFrame* frame);
    Texture2D* getTexture() const { return texture_.get(); }
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    // The picture's own (untrimmed) size.
    const Size& getOriginalSize() const { return originalSize_; }
    // The size it is stretched to; the same as the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }

    // A rect of size zero asks for the default (middle third).
    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    // The insets in use, after the default and clamping into the picture.
    Rect getCapInsets() const;

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    struct Slice {
        Rect local;        // where it is drawn, node space
        Rect textureRect;  // what it shows, texture pixels as a sprite's rect
    };
    // The pieces drawn at the current size, bottom row first, left to right; empty pieces left out.
    std::vector<Slice> slices() const;

    void draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld) override;
    void appendRenderCommands(RenderSink& sink, const AffineTransform& nodeToWorld) const override;

private:
    Scale9Sprite() = default;
    Rect textureRectOf(float left, float top, float width, float height) const;

    RetainPtr<Texture2D> texture_;
    RetainPtr<SpriteFrame> frame_;
    Rect rect_;  // the picture in the texture
    bool rotated_ = false;
    Size originalSize_;
    Rect capInsets_;
    BlendFunc blend_;
};

} // namespace eng
