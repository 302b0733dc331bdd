/*
 * Plays the opening story on one layer whose sprites are reused from page to page. init lays out
 * page 1 and starts it; from then on taps and timers meet in callNextStep, and pageCount_ decides
 * which page is built. Each builder relies on the one before it, as page 3 flashes the sprite that
 * page 2 created. After the flashes, showEm adds the closing pictures and calls callNextStep once
 * more, which stores the end step.
 */
#include "UI/Tutorial/ZRGuideP1.h"

#include "Data/ZRResourcesManager.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const eng::Color4B kPaper{251, 240, 195, 255};
const eng::Color3B kHintColour{70, 50, 30};
constexpr const char* kFont = "Arial-BoldMT";
constexpr float kDesignHeight = 768;
constexpr float kFirstPageSeconds = 5;
constexpr float kSecondPageSeconds = 4.5f;
constexpr float kSwayPoints = 50;
constexpr float kSwayStepSeconds = 1;
constexpr float kMeetSeconds = 0.5f;
constexpr float kSlideInSeconds = 0.8f;
constexpr float kFlashSeconds = 0.05f;
constexpr float kFlashPauseSeconds = 0.2f;
constexpr unsigned kFlashes = 3;

constexpr const char* kCaptions[ZRGuideP1::kPages] = {
    "苍岭的战火正在持续蔓延，英勇的防卫者们为长久的和平而奋战。",
    "首领带领自己的子民建造家园，攻城略地，抢夺资源！",
    "然而，落后意味着被掠夺......",
};

// A missing frame is reported by the cache; an empty sprite keeps the page's layout going.
eng::Sprite* storySprite(const char* frame)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite)
        sprite = eng::Sprite::create();
    sprite->setScale(interfaceScale());
    return sprite;
}

// A missing frame leaves the sprite's former picture in place and is logged.
void showFrame(eng::Sprite* sprite, const char* frame)
{
    if (eng::SpriteFrame* found = eng::SpriteFrameCache::getInstance().spriteFrameByName(frame))
        sprite->setDisplayFrame(found);
    else
        eng::logError("ZRGuideP1: no frame \"%s\"", frame);
}

eng::Sprite* addSprite(eng::Node* parent, const char* frame, const eng::Point& anchor, const eng::Point& position)
{
    eng::Sprite* sprite = storySprite(frame);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

} // namespace

ZRGuideP1* ZRGuideP1::create()
{
    auto* story = new ZRGuideP1();
    return eng::autoreleasedOrNull(story, story->init());
}

// The sheet is loaded in the constructor because init already creates sprites from its frames.
ZRGuideP1::ZRGuideP1()
{
    sheetLoaded_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    if (!sheetLoaded_)
        eng::logError("ZRGuideP1: could not load \"%s\"", kSheet);
}

ZRGuideP1::~ZRGuideP1()
{
    // Released only if the load succeeded. The sheet is counted, so releasing one that was never
    // acquired would take it from another user.
    if (sheetLoaded_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(kSheet);
}

bool ZRGuideP1::init()
{
    if (!eng::LayerColor::initWithColor(kPaper))
        return false;
    const float s = interfaceScale();
    background_ = addSprite(this, "1-0.jpg", eng::Point(0.5f, 1), VisibleArea::top());
    caption_ = eng::LabelTTF::create(kCaptions[0], kFont, 24 * s);
    caption_->setAnchorPoint(eng::Point(0.5f, 1));
    caption_->setPosition(VisibleArea::top() + eng::Point(0, -55 * s));
    addChild(caption_);
    centrePicture_ = addSprite(this, "1-1.png", eng::Point(0.5f, 1), VisibleArea::center());
    // Anchored by its right edge at the left corner, so it starts just outside the screen; the
    // right picture mirrors it. Page 1 then slides both in.
    leftPicture_ = addSprite(this, "1-3.png", eng::Point(1, 0), VisibleArea::leftBottom());
    rightPicture_ = addSprite(this, "1-2.png", eng::Point(0, 0), VisibleArea::rightBottom());
    playAnimations();
    return true;
}

void ZRGuideP1::callNextStep()
{
    if (pageCount_ < kPages)
        playAnimations();
    else
        ZRResourcesManager::getInstance()->setGuideStep(kStoryEndStep);
}

void ZRGuideP1::playAnimations()
{
    switch (pageCount_) {
    case 0:
        buildFirstPage();
        break;
    case 1:
        buildSecondPage();
        break;
    case 2:
        buildThirdPage();
        break;
    default:
        return;
    }
    // Counted after the page is built. replaceBg depends on it: it runs from an action, once the
    // builder has returned, and finds 2 there. Called directly inside buildSecondPage it would
    // still find 1 and choose page 1's background.
    ++pageCount_;
}

void ZRGuideP1::replaceBg()
{
    // From page 2 on the background is page 2's: a tap that builds page 3 before the fade-in
    // has begun must not bring page 1's back.
    showFrame(background_, pageCount_ >= 2 ? "2-0.jpg" : "1-0.jpg");
}

// The delay runs on background_, whose actions no page stops. On centrePicture_ it would be lost,
// as pages 2 and 3 call stopAllActions there.
void ZRGuideP1::turnAfter(float seconds)
{
    background_->runAction(eng::Sequence::create({
        eng::DelayTime::create(seconds),
        eng::CallFunc::create(this, eng::selector(&ZRGuideP1::callNextStep)),
    }));
}

void ZRGuideP1::buildFirstPage()
{
    turnAfter(kFirstPageSeconds);
    // The four moves add up to zero: the picture goes to -50, back to 0, to +50 and back to 0 in 4
    // s, so the endless repeat does not drift.
    centrePicture_->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::MoveBy::create(kSwayStepSeconds, eng::Point(-kSwayPoints, 0)),
        eng::MoveBy::create(kSwayStepSeconds, eng::Point(kSwayPoints, 0)),
        eng::MoveBy::create(kSwayStepSeconds, eng::Point(kSwayPoints, 0)),
        eng::MoveBy::create(kSwayStepSeconds, eng::Point(-kSwayPoints, 0)),
    })));
    const float width = VisibleArea::getVisibleRect().size.width;
    // The left picture's right edge stops at 55 % of the width and the right picture's left edge
    // at 45 %, so they overlap: on 1000 points, from 450 to 550.
    leftPicture_->runAction(eng::MoveTo::create(kMeetSeconds, eng::Point(0.55f * width, 0)));
    rightPicture_->runAction(eng::MoveTo::create(kMeetSeconds, eng::Point(0.45f * width, 0)));
}

void ZRGuideP1::buildSecondPage()
{
    turnAfter(kSecondPageSeconds);
    // Made transparent first, so the change of picture is not seen and the new one fades in.
    background_->setOpacity(0);
    background_->runAction(eng::Sequence::create({
        eng::CallFunc::create(this, eng::selector(&ZRGuideP1::replaceBg)),
        eng::FadeIn::create(kSlideInSeconds),
    }));
    caption_->setString(kCaptions[1]);

    const eng::Point bottom = VisibleArea::bottom();
    // The sway repeats forever and would go on moving the picture away from its new place if it
    // were not stopped.
    centrePicture_->stopAllActions();
    showFrame(centrePicture_, "2-1.png");
    centrePicture_->setAnchorPoint(eng::Point(0.5f, 0));
    centrePicture_->setPosition(bottom);

    const float heightRatio = VisibleArea::getVisibleRect().size.height / kDesignHeight;
    lowerPicture_ = addSprite(this, "2-2.png", eng::Point(0.5f, 0), bottom);
    // Follows the visible height as well as the interface scale: 384 points against the design's
    // 768 halve the picture. The scale is set before the height is read, because the start
    // position depends on the scaled height.
    lowerPicture_->setScale(interfaceScale() * heightRatio);
    const float height = lowerPicture_->getContentSize().height * lowerPicture_->getScaleY();
    // With its anchor at the bottom edge, a picture 300 points high starts at -600 and its top at
    // -300, wholly below the screen, before it rises.
    lowerPicture_->setPosition(bottom + eng::Point(0, -2 * height));
    lowerPicture_->runAction(eng::MoveTo::create(kSlideInSeconds, bottom));

    leftPicture_->setVisible(false);
    rightPicture_->setVisible(false);
}

// Needs lowerPicture_, which buildSecondPage creates; pageCount_ guarantees that order.
void ZRGuideP1::buildThirdPage()
{
    caption_->setString(kCaptions[2]);
    centrePicture_->stopAllActions();
    showFrame(centrePicture_, "3-1.png");
    centrePicture_->setAnchorPoint(eng::Point(0.5f, 0));
    centrePicture_->setPosition(VisibleArea::bottom());

    showFrame(lowerPicture_, "3-2.png");
    lowerPicture_->setOpacity(0);
    // One flash takes 0.05 + 0.2 + 0.05 + 0.2 = 0.5 s, so three take 1.5 s before showEm runs. The
    // last fade leaves the picture invisible.
    eng::FiniteTimeAction* flash = eng::Sequence::create({
        eng::FadeIn::create(kFlashSeconds),
        eng::DelayTime::create(kFlashPauseSeconds),
        eng::FadeOut::create(kFlashSeconds),
        eng::DelayTime::create(kFlashPauseSeconds),
    });
    lowerPicture_->runAction(eng::Sequence::create({
        eng::Repeat::create(flash, kFlashes),
        eng::CallFunc::create(this, eng::selector(&ZRGuideP1::showEm)),
    }));
}

void ZRGuideP1::showEm()
{
    const float s = interfaceScale();
    addSprite(this, "3-4.png", eng::Point(0, 0.5f), VisibleArea::left() + eng::Point(30 * s, 0));
    addSprite(this, "3-3.png", eng::Point(1, 0.5f), VisibleArea::right() + eng::Point(-20 * s, 0));
    eng::LabelTTF* hint = eng::LabelTTF::create("点击继续......", kFont, 48 * s);
    hint->setColor(kHintColour);
    hint->setAnchorPoint(eng::Point(0, 0.5f));
    // Measured from the hint's own width so that any text fits: one 200 points wide starts 220
    // left of the right edge and keeps a margin of 20.
    hint->setPosition(VisibleArea::rightBottom() + eng::Point(-1.1f * hint->getContentSize().width, 60 * s));
    addChild(hint);
    // All three pages are built by now, so this call stores the end step and does not build a
    // page.
    callNextStep();
}
