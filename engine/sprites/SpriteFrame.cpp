/*
 * Builds sprite frames: the short factory fills in the untrimmed case and hands on to the full
 * one, which refuses a null texture before constructing anything, so a frame made here starts out
 * with a texture.
 */
#include "engine/sprites/SpriteFrame.h"

#include "engine/base/Log.h"

namespace eng {

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                         const Size& originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize)
{
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    // A picture with no trimmed border: zero offset, original size equal to the stored size.
    return createWithTexture(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Point& offset, const Size& originalSize)
{
    if (!texture) {
        logError("sprite frame: no texture");
        return nullptr;
    }
    auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

} // namespace eng
