/*
 * Builds the tutorial's dialog layer from portraits, a text box with three lines, an arrow, a tip
 * and a hand. init creates the parts once, in an order that matters because the box is placed by
 * the left portrait's size. After that, tutorial steps only show, hide, move or fill them. Touches
 * the dialog claims are passed to the delegate if there is one. Since showAll hides the tip and
 * the hand, a step has to call it before showTipText or showHand.
 */
#include "UI/Tutorial/ZRGuideDialog.h"

#include "UI/Kit/VisibleArea.h"
#include "UI/Tutorial/ZRGuideDialogDelegate.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

// Opacity runs to 255, so 100 darkens the scene behind by about 39 percent.
constexpr unsigned char kDimOpacity = 100;
constexpr int kBoxDepth = 98;
// Arrow, tip and hand lie above the box and the left portrait, which share kBoxDepth; the right
// portrait lies below them at 0.
constexpr int kPointerDepth = 99;
constexpr float kPortraitScale = 1.35f;
constexpr float kPulseSeconds = 0.3f;
constexpr const char* kLineFont = "Arial-BoldMT";
const eng::Color3B kLineColour{90, 57, 0};

// A missing picture is reported by the frame cache; an empty sprite keeps its place, so every
// part stays there for the steps to drive.
eng::Sprite* frameSprite(const char* frame)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : eng::Sprite::create();
}

eng::LabelTTF* lineLabel(float fontSize, const eng::Color3B& colour)
{
    eng::LabelTTF* label = eng::LabelTTF::create("", kLineFont, fontSize);
    label->setColor(colour);
    return label;
}

} // namespace

ZRGuideDialog* ZRGuideDialog::create()
{
    auto* dialog = new ZRGuideDialog();
    return eng::autoreleasedOrNull(dialog, dialog->init());
}

ZRGuideDialog::~ZRGuideDialog()
{
    // Only a sheet that this dialog loaded itself is taken out of the cache.
    if (loadedPortraits_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(PortraitSheet);
}

bool ZRGuideDialog::init()
{
    // The sheet is loaded before any part asks for its frame. The result is stored before
    // initWithColor can fail, so the destructor knows about it in that case too. A failed load is
    // logged and the dialog is still built.
    loadedPortraits_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(PortraitSheet);
    if (!loadedPortraits_)
        eng::logError("ZRGuideDialog: could not load \"%s\"", PortraitSheet);
    if (!eng::LayerColor::initWithColor(eng::Color4B{0, 0, 0, kDimOpacity}))
        return false;
    setTouchEnabled(true);
    addPortraits();
    addBox();
    addArrow();
    addTip();
    addHand();
    return true;
}

void ZRGuideDialog::addPortraits()
{
    const eng::Point leftBottom = VisibleArea::leftBottom();
    leftPortrait_ = frameSprite(LeftPortraitFrame);
    const eng::Size portrait = leftPortrait_->getContentSize();
    leftPortrait_->setScale(kPortraitScale);
    leftPortrait_->setAnchorPoint(eng::Point(0, 0));
    // The offset uses the unscaled size. A portrait 400 high is drawn 540 high and sunk by 220, so
    // 320 of it stay above the bottom edge.
    leftPortrait_->setPosition(eng::Point(leftBottom.x, leftBottom.y - 0.55f * portrait.height));
    addChild(leftPortrait_, kBoxDepth);

    const eng::Point rightBottom = VisibleArea::rightBottom();
    rightPortrait_ = frameSprite(RightPortraitFrame);
    rightPortrait_->setScale(kPortraitScale);
    rightPortrait_->setAnchorPoint(eng::Point(1, 0));
    // The right portrait is shifted by the left one's size, and its anchor is the lower right
    // corner, so it reaches past the screen's right edge.
    rightPortrait_->setPosition(
        eng::Point(rightBottom.x + 0.35f * portrait.width, rightBottom.y - 0.15f * portrait.height));
    addChild(rightPortrait_, 0);
}

void ZRGuideDialog::addBox()
{
    const float s = interfaceScale();
    const eng::Point leftBottom = VisibleArea::leftBottom();
    const float portraitWidth = leftPortrait_->getContentSize().width;
    box_ = frameSprite(BoxFrame);
    box_->setAnchorPoint(eng::Point(0, 0));
    // The box starts at 1.1 times the portrait's unscaled width, so addPortraits must have run.
    box_->setPosition(eng::Point(leftBottom.x + 1.1f * portraitWidth, leftBottom.y + 50 * s));
    addChild(box_, kBoxDepth);

    const float fontSize = 24 * s * 1.2f;
    line1_ = lineLabel(fontSize, kLineColour);
    line2_ = lineLabel(fontSize, kLineColour);
    line3_ = lineLabel(fontSize, kLineColour);
    box_->addChild(line1_);
    box_->addChild(line2_);
    box_->addChild(line3_);
    // The layout reads all three lines and the box, so it comes last.
    resetLabelPosition();
}

void ZRGuideDialog::addArrow()
{
    arrow_ = frameSprite(ArrowFrame);
    arrow_->setAnchorPoint(eng::Point(0.5f, 0));
    arrow_->setPosition(VisibleArea::center());
    // ScaleBy works on the current scale and ScaleTo does not. The first round goes from 1 to 0.9
    // and up to 1.1; later ones swing between 0.99 and 1.1, each taking 0.6 s.
    arrow_->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::ScaleBy::create(kPulseSeconds, 0.9f),
        eng::ScaleTo::create(kPulseSeconds, 1.1f),
    })));
    arrow_->setVisible(false);
    addChild(arrow_, kPointerDepth);
}

void ZRGuideDialog::addTip()
{
    const float s = interfaceScale();
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameForDrawing(TipBoxFrame, "ZRGuideDialog");
    if (frame) {
        const eng::Size size = frame->getOriginalSize();
        // Borders of 12.5 at the sides and 25 at top and bottom keep their shape when the box is
        // stretched. At scale 1, a frame of 100 by 80 leaves a centre of 75 by 30.
        const eng::Rect centre(12.5f * s, 25 * s, size.width - 25 * s, size.height - 50 * s);
        tipBox_ = eng::Scale9Sprite::createWithSpriteFrame(frame, centre);
    }
    // Covers both a missing frame and a failed creation, so showTipText can use tipBox_ untested.
    if (!tipBox_)
        tipBox_ = eng::Scale9Sprite::create();
    tipBox_->setContentSize(eng::Size(150 * s, 60 * s));
    tipBox_->setAnchorPoint(eng::Point(0.5f, 0));
    tipBox_->setPosition(VisibleArea::center());
    addChild(tipBox_, kPointerDepth);

    tipLabel_ = lineLabel(24 * s, eng::Color3B{0, 0, 0});
    tipLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    const eng::Size& box = tipBox_->getContentSize();
    tipLabel_->setPosition(eng::Point(box.width / 2, box.height / 2));
    tipBox_->addChild(tipLabel_);
}

void ZRGuideDialog::addHand()
{
    const float s = interfaceScale();
    const eng::Point leftBottom = VisibleArea::leftBottom();
    hand_ = frameSprite(HandFrame);
    hand_->setAnchorPoint(eng::Point(0.5f, 0));
    hand_->setPosition(eng::Point(leftBottom.x + hand_->getContentSize().width - 30 * s, leftBottom.y - 100 * s));
    hand_->setVisible(false);
    addChild(hand_, kPointerDepth);
}

bool ZRGuideDialog::touchBegan(eng::Touch* touch)
{
    // Returning false leaves the touch to others. A claimed touch is kept even when no delegate is
    // set.
    if (!touch || !claimsTouch(*touch))
        return false;
    if (delegate_)
        delegate_->onDialogTouchBegan(touch);
    return true;
}

void ZRGuideDialog::touchEnded(eng::Touch* touch)
{
    if (delegate_)
        delegate_->onDialogTouchEnded(touch);
}

void ZRGuideDialog::resetLabelPosition()
{
    layOutLines(70 * interfaceScale());
}

void ZRGuideDialog::resetLabelPosition1()
{
    layOutLines(35 * interfaceScale());
}

void ZRGuideDialog::layOutLines(float leftMargin)
{
    const float gap = 5 * interfaceScale();
    eng::LabelTTF* const lines[] = {line1_, line2_, line3_};
    float y = 0.6f * box_->getContentSize().height;
    for (eng::LabelTTF* line : lines) {
        line->setVisible(true);
        line->setAnchorPoint(eng::Point(0, 0));
        line->setPosition(eng::Point(leftMargin, y));
        y -= line->getContentSize().height + gap;
    }
}

// The point is the middle of the tip's bottom edge. A size of 200 by 100 puts the label's centre
// at (100, 60) inside the box. The layer's own visibility is untouched, so after hideAll the tip
// stays unseen until the layer is shown.
void ZRGuideDialog::showTipText(const std::string& text, const eng::Point& point, const eng::Size& size)
{
    tipBox_->setVisible(true);
    tipBox_->setContentSize(size);
    tipLabel_->setString(text);
    tipLabel_->setPosition(eng::Point(0.5f * size.width, 0.6f * size.height));
    tipBox_->setPosition(point);
}

void ZRGuideDialog::showAll()
{
    setVisible(true);
    box_->setVisible(true);
    arrow_->setVisible(true);
    leftPortrait_->setVisible(true);
    rightPortrait_->setVisible(false);
    tipBox_->setVisible(false);
    hand_->setVisible(false);
}

void ZRGuideDialog::hideAll()
{
    // The parts are hidden as well as the layer, so making only the layer visible again brings
    // none of them back.
    setVisible(false);
    box_->setVisible(false);
    arrow_->setVisible(false);
    leftPortrait_->setVisible(false);
    rightPortrait_->setVisible(false);
    tipBox_->setVisible(false);
    hand_->setVisible(false);
}

void ZRGuideDialog::showHand(const eng::Point& point)
{
    // The hand's anchor is its bottom middle, and that is what lands on the point.
    hand_->setPosition(point);
    hand_->setVisible(true);
}
