/*
 * Swallows touches through a targeted delegate that claims each one, and rebuilds its optional
 * loading indicator on every entry to the scene.
 */
#include "UI/Store/ZRMaskLayer.h"

#include "Widget/ZRLoadingSprite.h"
#include "engine/scene/Director.h"

ZRMaskLayer* ZRMaskLayer::create()
{
    auto* mask = new ZRMaskLayer();
    return eng::autoreleasedOrNull(mask, mask->init());
}

void ZRMaskLayer::removeLoadingView()
{
    if (getChildByTag(LoadingTag))
        removeChildByTag(LoadingTag, true);
}

void ZRMaskLayer::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, TouchPriority, true);
}

bool ZRMaskLayer::touchBegan(eng::Touch*)
{
    return true;
}

void ZRMaskLayer::onEnter()
{
    eng::Layer::onEnter();
    // onEnter runs again when the layer re-enters a scene, so the old indicator goes first;
    // otherwise a second one would pile up under the same tag.
    removeLoadingView();
    if (!showLoading_)
        return;
    if (ZRLoadingSprite* loading = ZRLoadingSprite::create()) {
        loading->setAnchorPoint(eng::Point(0.5f, 0.5f));
        loading->setPosition(eng::Point(getContentSize().width / 2, getContentSize().height / 2));
        addChild(loading, 0, LoadingTag);
    }
}
