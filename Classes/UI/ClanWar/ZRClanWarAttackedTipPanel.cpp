/*
 * Builds a modal notice in one pass: a dimming layer, a background scaled to the visible height,
 * and on it the picture, heading, attacker's name, explanation and the button home. Positions are
 * fractions of the background's unscaled content size, so one scale on the background resizes the
 * whole notice. After creation the panel only swallows touches. The button reports directly to the
 * overlay passed in, and the panel has no click handler of its own.
 */
#include "UI/ClanWar/ZRClanWarAttackedTipPanel.h"

#include <algorithm>

#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "UI/Kit/ScreenParts.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelFit.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Log.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

// The background has scale 1 at this visible height; a visible height of 1536 gives 2.
constexpr float DesignHeight = 768;
// The texts' column starts at this share of the background's width; the name is centred
// further right.
constexpr float TextColumnX = 0.43f;
constexpr float NameX = 0.67f;
const eng::Color3B Ink{62, 44, 14};

// A shadow label placed at a fraction of the background's size.
ZRShadowLabel* addText(eng::Node* background, const char* text, const char* font, float size,
                       const eng::Point& fraction, const eng::Point& anchor, const eng::Color3B& colour)
{
    // The fraction says where the anchor point lands: {0, 0.5f} starts the text at that x, {0.5f,
    // 0.5f} centres it there.
    ZRShadowLabel* label = ZRShadowLabel::create(text, font, size);
    label->setAnchorPoint(anchor);
    label->setColor(colour);
    const eng::Size& area = background->getContentSize();
    label->setPosition(eng::Point{fraction.x * area.width, fraction.y * area.height});
    background->addChild(label);
    return label;
}

} // namespace

ZRClanWarAttackedTipPanel* ZRClanWarAttackedTipPanel::createWithData(const char* attacker, ZRTerrainUILayer* overlay)
{
    // Null is tested before the first character is read, and both cases end before anything is
    // allocated.
    if (!attacker || !*attacker)
        return nullptr;
    auto* panel = new ZRClanWarAttackedTipPanel();
    return eng::autoreleasedOrNull(panel, panel->initWithData(attacker, overlay));
}

bool ZRClanWarAttackedTipPanel::initWithData(const char* attacker, ZRTerrainUILayer* overlay)
{
    if (!eng::LayerColor::initWithColor(eng::Color4B{20, 20, 20, 150}))
        return false;
    setTouchEnabled(true);
    const float s = interfaceScale();
    eng::Sprite* background = ScreenParts::frameSprite("bg_box3.jpg");
    background->setPosition(VisibleArea::center());
    background->setScale(VisibleArea::getVisibleRect().size.height / DesignHeight);
    addChild(background);
    const eng::Size area = background->getContentSize();
    // Captures area by reference, so it may be used only within this method. On a 1000 by 600
    // background, at(0.15f, 0.6f) is (150, 360).
    auto at = [&area](float x, float y) { return eng::Point{x * area.width, y * area.height}; };

    eng::Sprite* soldier = ScreenParts::frameSprite("soldier_b8.png");
    soldier->setPosition(at(0.15f, 0.6f));
    soldier->setScale(1.5f);
    background->addChild(soldier);

    eng::LabelBMFont* heading = ScreenParts::smallLabel("首领，您的据点被袭击了！");
    heading->setAnchorPoint(eng::Point{0, 0.5f});
    heading->setPosition(at(0.25f, 0.915f));
    heading->setScale(1.2f);
    background->addChild(heading);

    addText(background, "敌军:", "Arial-BoldMT", 30 * s, {TextColumnX, 0.765f}, {0, 0.5f}, Ink);
    ZRShadowLabel* name =
        addText(background, attacker, "Arial-BoldMT", 48 * s, {NameX, 0.66f}, {0.5f, 0.5f}, eng::Color3B{138, 0, 0});
    // A name wider than the column about its centre ends in an ellipsis, still centred.
    const float nameRoom = 2 * std::min(NameX - TextColumnX, 1 - NameX) * area.width;
    // The smaller side of the centre decides: 0.67 - 0.43 = 0.24 to the left against 0.33 to the
    // right, so the name gets 0.48 of the width, 480 on a background 1000 wide. The fit works on
    // the inner label, so the shortened text is then set again through the shadow label.
    ZRLabelFit::setShortened(*name->getLabel(), attacker, nameRoom);
    name->setString(name->getLabel()->getString());

    // The text gets a fixed box, left-aligned and centred vertically. With the scale of 1.1 the
    // box covers 0.495 of the width, from 0.43 to 0.925, so it stays inside the background.
    ZRShadowLabel* explanation =
        ZRShadowLabel::create("正在袭击您的据点，我军暂时无法行动。先回去训练一些战士吧。", "Helvetica", 24 * s,
                              eng::Size{0.45f * area.width, 0.3f * area.height}, eng::TextAlignment::Left,
                              eng::VerticalTextAlignment::Center);
    explanation->setAnchorPoint(eng::Point{0, 0.5f});
    explanation->setPosition(at(TextColumnX, 0.5f));
    explanation->setScale(1.1f);
    explanation->setColor(Ink);
    background->addChild(explanation);

    if (ZRCarving* separator = ZRCarving::createWithCount(30)) {
        separator->setAnchorPoint(eng::Point{0, 0.5f});
        separator->setPosition(at(0.4f, 0.37f));
        background->addChild(separator);
    }

    ZRButton* back = ZRButton::createWithImage("btn_box2_blue.png");
    // A missing picture costs only the button: it is logged, and init still succeeds with the
    // notice complete up to here.
    if (!back) {
        eng::logError("ZRClanWarAttackedTipPanel: no picture for the way home");
        return true;
    }
    back->add24BMFontLabel("返回主城", 1);
    back->setPosition(at(0.5f, 0.2f));
    // One below the panel's own priority, so the button is offered a touch before the panel
    // swallows it.
    back->setTouchPriority(BackButtonPriority);
    back->setOnClickListener(overlay, eng::controlSelector(&ZRTerrainUILayer::backBtnClick));
    background->addChild(back);
    return true;
}

void ZRClanWarAttackedTipPanel::registerWithTouchDispatcher()
{
    // The last argument makes the panel swallow the touches it claims, and touchBegan claims each
    // one, so the map below does not react.
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, TouchPriority, true);
}

bool ZRClanWarAttackedTipPanel::touchBegan(eng::Touch*)
{
    return true;
}
