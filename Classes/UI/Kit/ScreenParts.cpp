/*
 * Wraps the engine's factories so that screens can build their parts without testing each picture,
 * and manages a loading indicator that is found by its tag. The sprite and small label makers log
 * a failure and fall back to an empty object; digitAtlas() and showLoading() have no such
 * fallback.
 */
#include "UI/Kit/ScreenParts.h"

#include "Data/ZRNumberAtlas.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLoadingSprite.h"
#include "engine/base/Log.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace ScreenParts {

eng::Sprite* frameSprite(const char* frame)
{
    if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame))
        return sprite;
    eng::logError("screen: no picture \"%s\"; an empty node stands for it", frame);
    return eng::Sprite::create();
}

eng::Scale9Sprite* slicedFrame(const char* frame, const eng::Rect& capInsets)
{
    if (eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName(frame, capInsets))
        return sprite;
    eng::logError("screen: no picture \"%s\"; an empty node stands for it", frame);
    return eng::Scale9Sprite::create();
}

eng::LabelBMFont* smallLabel(const std::string& text)
{
    if (eng::LabelBMFont* label = eng::LabelBMFont::create(text, SmallFont))
        return label;
    eng::logError("screen: no font \"%s\"", SmallFont);
    return eng::LabelBMFont::create();
}

eng::LabelAtlas* digitAtlas(const char* file, const std::string& text)
{
    const float s = interfaceScale();
    // The casts drop the fraction: with a scale of 1.5 a cell of 34.5 by 60 becomes 34 by 60.
    return eng::LabelAtlas::create(converToZRNumberAtlas(text), file, static_cast<unsigned>(23 * s),
                                   static_cast<unsigned>(40 * s), ',');
}

eng::Size frameSize(const char* frame)
{
    const eng::SpriteFrame* found = eng::SpriteFrameCache::getInstance().spriteFrameByName(frame);
    return found ? found->getOriginalSize() : eng::Size();
}

ZRLoadingSprite* showLoading(eng::Node* parent, int tag, int z)
{
    // The parent's child tag is the only record of the indicator, so the tag must not be shared
    // with another child of that parent.
    if (eng::Node* shown = parent->getChildByTag(tag)) {
        shown->setVisible(true);
        return nullptr;
    }
    ZRLoadingSprite* loading = ZRLoadingSprite::create();
    // Null also means that no indicator could be made, so callers test the result before fitting
    // it.
    if (!loading)
        return nullptr;
    const eng::Size& size = parent->getContentSize();
    loading->setPosition(eng::Point(size.width / 2, size.height / 2));
    parent->addChild(loading, z, tag);
    return loading;
}

void removeLoading(eng::Node* parent, int tag)
{
    // Asking first makes the call harmless when nothing is shown under the tag.
    if (parent->getChildByTag(tag))
        parent->removeChildByTag(tag);
}

} // namespace ScreenParts
