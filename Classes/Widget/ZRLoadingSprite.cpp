/*
 * Assembles the plate, the pattern and the caption, and gives the last two endless actions, so
 * nothing has to drive the animation from outside. Children are added in drawing order, the plate
 * first.
 */
#include "Widget/ZRLoadingSprite.h"

#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/sprites/Sprite.h"

ZRLoadingSprite* ZRLoadingSprite::create()
{
    auto* sprite = new ZRLoadingSprite();
    return eng::autoreleasedOrNull(sprite, sprite->init());
}

bool ZRLoadingSprite::init()
{
    if (!eng::Node::init())
        return false;
    eng::Sprite* background = eng::Sprite::createWithSpriteFrameName("bg_pattern_loading.png");
    eng::Sprite* pattern = eng::Sprite::createWithSpriteFrameName("pattern_loading.png");
    ZRShadowLabel* label = ZRShadowLabel::create("正在加载...", "Arial-BoldMT", 24 * interfaceScale());
    // All three parts are checked before any is added or stored, so a failed init leaves no
    // half-built indicator.
    if (!background || !pattern || !label)
        return false;
    const eng::Point centre(getContentSize().width / 2, getContentSize().height / 2);
    const float patternHeight = pattern->getContentSize().height;

    background_ = background;
    background_->setPosition(centre);
    addChild(background_);

    pattern_ = pattern;
    pattern_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    // The offsets are shares of the pattern's height: a 100 high pattern has its middle at 22 and
    // the caption's at -48.
    pattern_->setPosition(eng::Point(centre.x, 0.22f * patternHeight));
    // One full turn takes two seconds.
    pattern_->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0f, 360.0f)));
    addChild(pattern_);

    label_ = label;
    label_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    if (label_->getShadowLabel())
        label_->getShadowLabel()->setVisible(false);
    label_->setPosition(eng::Point(centre.x, -0.48f * patternHeight));
    // One blink takes 1.4 seconds, half fading out and half fading in.
    label_->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeOut::create(0.7f), eng::FadeIn::create(0.7f)})));
    addChild(label_);
    return true;
}
