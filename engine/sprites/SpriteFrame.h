#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"
#include "engine/textures/Texture2D.h"

namespace eng {

// A picture inside a texture. Sheets trim transparent borders: `rect` is what is stored in
// the texture, `originalSize` the untrimmed picture, and `offset` how far the stored part's
// centre lies from the untrimmed centre (y up). A rotated frame is stored turned a quarter
// clockwise, so its rect in the texture has width and height swapped.
class SpriteFrame : public Object {
public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Point& offset, const Size& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    // In texture pixels, unrotated size (as the picture is shown).
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Point& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

    // The name the frame cache knows it by, empty for frames made by hand.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset, const Size& originalSize);

    RetainPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_;
    Point offset_;
    Size originalSize_;
    std::string name_;
};

} // namespace eng
