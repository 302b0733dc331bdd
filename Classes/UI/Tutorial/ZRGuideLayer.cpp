/*
 * Decides for each touch whether the tutorial keeps it, and draws the darkness with a hole cut in
 * it. The touch side needs only the stored step and the list of enable rectangles. The drawing
 * side builds an off-screen hole node, renders it once into a window-sized texture and shows that
 * texture as a child of the layer. The two sides are not linked: a hole opens no way for touches,
 * so a caller that wants the spot pressed must add a matching enable rectangle itself.
 */
#include "UI/Tutorial/ZRGuideLayer.h"

#include "Data/ZRResourcesManager.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

// ZRGuideManager has a constant of the same name and value. Change both together, or the blocker
// and the manager would disagree on when the tutorial is over.
constexpr int kLastTutorialStep = 99;
constexpr unsigned char kCoverOpacity = 100;
// 127 of 255 is about 0.498, which matches the 0.5 alpha of the darkened texture, so the corners
// blend into the darkness around the hole.
constexpr unsigned char kCornerOpacity = 127;

struct CornerPlacement {
    bool flipX;
    bool flipY;
    bool right;
    bool top;
};

// The picture is the top-right piece of a rounding; its mirror images make the others.
constexpr CornerPlacement kCorners[] = {
    {false, false, true, true},
    {true, false, false, true},
    {true, true, false, false},
    {false, true, true, false},
};

} // namespace

ZRGuideLayer* ZRGuideLayer::create()
{
    auto* layer = new ZRGuideLayer();
    return eng::autoreleasedOrNull(layer, layer->init());
}

bool ZRGuideLayer::init()
{
    if (!eng::LayerColor::initWithColor(eng::Color4B{0, 0, 0, kCoverOpacity}))
        return false;
    setTouchEnabled(true);
    return true;
}

void ZRGuideLayer::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, TouchPriority, true);
}

bool ZRGuideLayer::touchBegan(eng::Touch* touch)
{
    return touch && claimsTouch(*touch);
}

bool ZRGuideLayer::claimsTouch(const eng::Touch& touch) const
{
    if (ZRResourcesManager::getInstance()->getGuideStep() > kLastTutorialStep)
        return false;
    const eng::Rect finger(touch.getLocation().x, touch.getLocation().y, 1, 1);
    for (const eng::Rect& rect : enableRects_) {
        if (rect.intersectsRect(finger)) {
            // The call can move the tutorial on and so change the enable rectangles. Returning
            // straight after it keeps the loop off iterators that such a change would invalidate,
            // and reports a touch in two overlapping rectangles once.
            ZRGuideManager::getInstance()->checkGuideOnBtnClicked();
            return false;
        }
    }
    return true;
}

void ZRGuideLayer::addEnableRect(const eng::Rect& rect)
{
    enableRects_.push_back(rect);
}

void ZRGuideLayer::removeAllEnableRect()
{
    enableRects_.clear();
}

void ZRGuideLayer::onSetSpriteAndPosition(float width, float height, const eng::Point& position)
{
    clearOnSetSprite();
    const bool hasHole = width != 0 && height != 0;
    if (hasHole)
        makeHoleNode(width, height, position);

    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    eng::RenderTexture* texture =
        eng::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
    if (!texture) {
        // The old spotlight is gone by now and the hole node is already the new one, so callers
        // can still place their pointers by it.
        eng::logError("ZRGuideLayer: no spotlight texture for a %gx%g window", window.width, window.height);
        return;
    }
    texture->getSprite()->setBlendFunc({eng::blend::SourceAlpha, eng::blend::OneMinusSourceAlpha});
    texture->clear(0, 0, 0, 0.5f);
    texture->setPosition(eng::Point(window.width / 2, window.height / 2));
    addChild(texture, 0);
    texture->begin();
    if (hasHole)
        texture->render(*holeNode_);
    texture->end();
    spotlight_ = texture;
    spotlightShown_ = true;
}

void ZRGuideLayer::makeHoleNode(float width, float height, const eng::Point& position)
{
    holeWidth_ = width;
    holeHeight_ = height;
    holeNode_.reset(eng::LayerColor::create(eng::Color4B{0, 0, 0, 255}, width, height));
    // Drawn into the darkened picture, the opaque hole wipes its alpha away.
    holeNode_->setBlendFunc({eng::blend::Zero, eng::blend::OneMinusSourceAlpha});
    holeNode_->setPosition(position);

    // The comparison is exact and looks at the width alone, so a caller must pass the very product
    // 175 * interfaceScale() to get the small rounding. A width of 256 * interfaceScale() takes
    // the other picture.
    const char* picture = width == SmallCornerHoleSize * interfaceScale() ? SmallCornerPicture : CornerPicture;
    for (const CornerPlacement& placement : kCorners) {
        eng::Sprite* corner = eng::Sprite::create(picture);
        if (!corner) {
            eng::logError("ZRGuideLayer: the corner picture %s is missing; the hole stays square", picture);
            return;
        }
        const eng::Size& size = corner->getContentSize();
        corner->setFlipX(placement.flipX);
        corner->setFlipY(placement.flipY);
        corner->setPosition(eng::Point(placement.right ? width - size.width / 2 : size.width / 2,
                                       placement.top ? height - size.height / 2 : size.height / 2));
        // Into the cleared hole the corners put back half of the darkness.
        corner->setBlendFunc({eng::blend::One, eng::blend::OneMinusDestinationAlpha});
        corner->setOpacity(kCornerOpacity);
        // Above the hole's own fill, so that the corners are drawn after the fill has cleared the
        // alpha; drawn before it, they would be wiped away too.
        holeNode_->addChild(corner, 1);
    }
}

void ZRGuideLayer::clearOnSetSprite()
{
    if (!spotlightShown_)
        return;
    if (spotlight_)
        spotlight_->removeFromParentAndCleanup(true);
    spotlight_ = nullptr;
    spotlightShown_ = false;
}
