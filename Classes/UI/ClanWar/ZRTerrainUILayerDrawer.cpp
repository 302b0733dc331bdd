// The war view's info drawer and option row, with their handlers.
#include "UI/ClanWar/ZRTerrainUILayer.h"

#include <cstdio>
#include <string>

#include "Data/ZRResourcesManager.h"
#include "Map/DialogBuilder.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRTerrainDialogLayer.h"
#include "Map/ZRTerrainPopupLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/Kit/ScreenParts.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Move.h"
#include "engine/base/Log.h"
#include "engine/controls/ControlButton.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {

// Lengths here are in design units and are multiplied by interfaceScale() at the point of use, so
// 300 becomes 450 pixels at a scale of 1.5. Values read back from a node, such as
// getContentSize(), are used as they come and must not be multiplied again.
constexpr float DrawerWidth = 300;
constexpr float DrawerHeight = 356;
constexpr float Margin = 20;
constexpr float RowGap = 20;
constexpr float SlideUpSeconds = 0.6f;
constexpr float SlideDownSeconds = 1.0f;
constexpr float RowHeight = 68;
constexpr float OneButtonRowWidth = 161;
// Equals three times OneButtonRowWidth and leaves out the two OptionGap spaces. It serves to
// centre the row; the buttons themselves are spaced by their own widths.
constexpr float ThreeButtonRowWidth = 483;
constexpr float OptionGap = 8;
constexpr float StripHeight = 60;
constexpr int OptionDepth = 6;
constexpr int ButtonPriority = -130;
// Marks the drawer's slide so that slideTo can stop that one action and leave others on the drawer
// running.
constexpr int SlideActionTag = 0x5D1DE;
constexpr const char* StripPicture = "btn_club_battle.png";
constexpr const char* CollapsedCaption = "展开显示消息";
constexpr const char* ExpandedCaption = "收起隐藏消息";
const eng::Color3B CounterColour{130, 250, 254};
const eng::Color3B Black{0, 0, 0};

// The anchor decides how a label grows when its text changes: {0, 0.5f} keeps the left edge fixed,
// {0.5f, 1} keeps the top centre fixed.
ZRShadowLabel* drawerLabel(const char* text, const char* font, float size, const eng::Color3B& colour,
                           const eng::Point& anchor)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, font, size);
    label->setAnchorPoint(anchor);
    label->setColor(colour);
    label->setShadowColor(Black);
    return label;
}

// A bar of the drawer: a control button on the stretched strip picture, 0.9 of the drawer wide.
eng::ControlButton* stripButton()
{
    const float s = interfaceScale();
    eng::ControlButton* strip = eng::ControlButton::create(ScreenParts::slicedFrame(StripPicture));
    strip->setPreferredSize(eng::Size{0.9f * DrawerWidth * s, StripHeight * s});
    strip->setTouchPriority(ButtonPriority);
    return strip;
}

// A picture button standing with its lower-left corner at x on the row's base line.
ZRButton* optionButton(eng::Node* row, const char* frame, float x, eng::Object* target, eng::ControlSelector click)
{
    // Returns null after logging when the picture cannot be loaded, and adds nothing to the row,
    // so callers have to test the result before using its size.
    ZRButton* button = ZRButton::createWithImage(frame);
    if (!button) {
        eng::logError("ZRTerrainUILayer: no option picture \"%s\"", frame);
        return nullptr;
    }
    // The position given is the button's centre, hence the half sizes: a 100 by 60 button at x =
    // 108 is placed at (158, 30).
    const eng::Size& size = button->getContentSize();
    button->setPosition(eng::Point{x + size.width / 2, size.height / 2});
    button->setOnClickListener(target, click);
    row->addChild(button);
    return button;
}

// A null node counts as width 0, so a neighbour placed by this width simply moves up.
float widthOf(const eng::Node* node)
{
    return node ? node->getContentSize().width : 0;
}

// The drawer's place when pulled down: the visible top-right corner, 10 in.
eng::Point restingPlace()
{
    return VisibleArea::rightTop() - eng::Point{10 * interfaceScale(), 0};
}

// A press in the middle of a slide starts the next one from where the drawer is, towards a
// fixed end, so the drawer always comes to rest where the last press points.
void slideTo(eng::Node* drawer, eng::ActionInterval* slide)
{
    // The old slide has to stop before the new one starts, or two moves would pull the drawer to
    // different ends. The tag is set before runAction so that the next press can find this slide.
    drawer->stopActionByTag(SlideActionTag);
    slide->setTag(SlideActionTag);
    drawer->runAction(slide);
}

} // namespace

// Builds the drawer from top to bottom, with y as the running height above its lower edge. The
// order matters: buildScoreRow reads the flags made by buildClanRow, the steps down read labels
// that were just created, and collapseInfoPanel needs the toggle strip. The top bar should exist
// by then too, since slideDistance counts a missing one as height 0.
void ZRTerrainUILayer::createInfoPanel()
{
    const float s = interfaceScale();
    infoPanel_ = ScreenParts::slicedFrame("bg_club_battle.png");
    infoPanel_->setPreferredSize(eng::Size{DrawerWidth * s, DrawerHeight * s});
    infoPanel_->setAnchorPoint(eng::Point{1, 1});
    infoPanel_->setPosition(restingPlace());
    addChild(infoPanel_, 0);

    // At scale 1 the first row is centred at 356 - 50 = 306, and the next lies one label height
    // plus 20 + 15 lower.
    float y = (DrawerHeight - 50) * s;
    buildCounterRow(y);
    y -= capturedLabel_->getContentSize().height + RowGap * s + 15 * s;
    const float markHeight = buildClanRow(y);
    // The flags are centred on y, so half their height leads to their lower edge, and 4 units more
    // give the top of the scores. The scores hang down from y, which is why their full height is
    // taken off next.
    y -= markHeight / 2 + 0.2f * RowGap * s;
    buildScoreRow(y);
    y -= redScoreLabel_->getContentSize().height + 1.5f * RowGap * s;
    y -= buildPanelButtonRow(y) + RowGap * s;
    y -= buildBackToNodeBar(y) / 2 + 1.4f * RowGap * s;
    buildToggleStrip(y);
    // The drawer starts at its pulled-down place and slides up from there. This call also gives
    // the strip its first action and its first caption; buildToggleStrip sets neither.
    collapseInfoPanel();
}

void ZRTerrainUILayer::buildCounterRow(float y)
{
    const float s = interfaceScale();
    // The scale applies before the 2 is taken off: 17 at scale 1, 36 at scale 2.
    const float size = 19 * s - 2;
    capturedLabel_ = drawerLabel("攻占: 0", "Arial", size, CounterColour, eng::Point{0, 0.5f});
    lostLabel_ = drawerLabel("失守: 0", "Arial", size, CounterColour, eng::Point{0, 0.5f});
    rescuedLabel_ = drawerLabel("救援: 0", "Arial", size, CounterColour, eng::Point{0, 0.5f});
    // Left edges in design units, about 90 apart. A counter that gains digits grows to the right,
    // towards the next column.
    const float xs[] = {20, 110, 202};
    ZRShadowLabel* labels[] = {capturedLabel_, lostLabel_, rescuedLabel_};
    for (int i = 0; i < 3; ++i) {
        labels[i]->setPosition(eng::Point{xs[i] * s, y});
        infoPanel_->addChild(labels[i]);
    }
}

// Places caption, red flag, versus mark and blue flag from left to right, each from the measured
// width of what stands before it. With a caption 80 wide and flags 30 wide at scale 1, the centres
// are 20 + 80 + 15 = 115, then 145, then 175. Returns the red flag's height for the caller's next
// step down.
float ZRTerrainUILayer::buildClanRow(float y)
{
    const float s = interfaceScale();
    eng::LabelTTF* caption = eng::LabelTTF::create("当前战况:", "Arial-BoldMT", 19 * s - 2);
    caption->setAnchorPoint(eng::Point{0, 0.5f});
    caption->setColor(eng::Color3B{170, 170, 170});
    caption->setPosition(eng::Point{Margin * s, y});
    infoPanel_->addChild(caption);
    redFlag_ = ScreenParts::frameSprite("icon_map_redpoint_3.png");
    const float redX = Margin * s + widthOf(caption) + widthOf(redFlag_) / 2;
    redFlag_->setPosition(eng::Point{redX, y});
    infoPanel_->addChild(redFlag_);
    eng::Sprite* versus = ScreenParts::frameSprite("club_vs.png");
    const float versusX = redX + widthOf(redFlag_);
    versus->setPosition(eng::Point{versusX, y});
    infoPanel_->addChild(versus);
    blueFlag_ = ScreenParts::frameSprite("icon_map_bluepoint_3.png");
    blueFlag_->setPosition(eng::Point{versusX + widthOf(blueFlag_), y});
    infoPanel_->addChild(blueFlag_);
    return redFlag_->getContentSize().height;
}

// Takes its x positions from the two flags, so buildClanRow must have run. The top-centre anchor
// keeps a score of any length centred under its flag.
void ZRTerrainUILayer::buildScoreRow(float y)
{
    const float s = interfaceScale();
    const eng::Color3B gold{255, 222, 0};
    redScoreLabel_ = drawerLabel("0", "Arial-BoldMT", 30 * s, gold, eng::Point{0.5f, 1});
    redScoreLabel_->setPosition(eng::Point{redFlag_->getPositionX(), y});
    infoPanel_->addChild(redScoreLabel_);
    blueScoreLabel_ = drawerLabel("0", "Arial-BoldMT", 30 * s, gold, eng::Point{0.5f, 1});
    blueScoreLabel_->setPosition(eng::Point{blueFlag_->getPositionX(), y});
    infoPanel_->addChild(blueScoreLabel_);
}

// The centres, 0.28 and 0.72 of the width, are 84 and 216 at scale 1, the same distance from the
// middle at 150. A button without a picture is logged and skipped; the result is the height of the
// last one built, or 0 if there is none.
float ZRTerrainUILayer::buildPanelButtonRow(float y)
{
    const float s = interfaceScale();
    const struct {
        const char* label;
        float x;
        eng::ControlSelector click;
    } buttons[] = {
        {"战场消息", 0.28f, eng::controlSelector(&ZRTerrainUILayer::msgBtnClick)},
        {"战报", 0.72f, eng::controlSelector(&ZRTerrainUILayer::reportBtnClick)},
    };
    float height = 0;
    for (const auto& entry : buttons) {
        ZRButton* button = ZRButton::createWithImage("btn_box2_blue.png", 0.75f);
        if (!button) {
            eng::logError("ZRTerrainUILayer: no picture for the \"%s\" button", entry.label);
            continue;
        }
        button->add24BMFontLabel(entry.label, 0.8f);
        button->setPosition(eng::Point{entry.x * DrawerWidth * s, y});
        button->setOnClickListener(this, entry.click);
        infoPanel_->addChild(button);
        height = button->getContentSize().height;
    }
    return height;
}

float ZRTerrainUILayer::buildBackToNodeBar(float y)
{
    const float s = interfaceScale();
    eng::ControlButton* bar = stripButton();
    bar->setPosition(eng::Point{DrawerWidth * s / 2, y});
    bar->addTargetWithActionForControlEvents(this, eng::controlSelector(&ZRTerrainUILayer::resetBtnClick),
                                             eng::ControlEvent::TouchUpInside);
    infoPanel_->addChild(bar);
    // The icon and caption are children of the bar, so they are placed in the bar's own
    // coordinates, not the drawer's.
    const eng::Size& size = bar->getContentSize();
    eng::Sprite* icon = ScreenParts::frameSprite("icon_club_battle_back.png");
    icon->setPosition(eng::Point{0.2f * size.width, size.height / 2});
    bar->addChild(icon);
    eng::LabelTTF* caption = eng::LabelTTF::create("回到我的据点", "Arial-BoldMT", 24 * s);
    caption->setAnchorPoint(eng::Point{0, 0.5f});
    // One icon width from the icon's centre, which leaves half an icon of space before the text.
    caption->setPosition(icon->getPosition() + eng::Point{widthOf(icon), 0});
    bar->addChild(caption);
    return size.height;
}

void ZRTerrainUILayer::buildToggleStrip(float y)
{
    const float s = interfaceScale();
    drawerToggle_ = stripButton();
    // slideDistance takes half the strip's height off its position, which is right only with this
    // centred anchor.
    drawerToggle_->setAnchorPoint(eng::Point{0.5f, 0.5f});
    drawerToggle_->setPosition(eng::Point{DrawerWidth * s / 2, y});
    infoPanel_->addChild(drawerToggle_);
    // Only the arrow and the caption show: the strip's own picture is clear. (The button
    // hands its opacity down to children added later, so it stays opaque itself.)
    if (eng::Scale9Sprite* picture = drawerToggle_->getBackgroundSpriteForState(eng::ControlState::Normal))
        picture->setOpacity(0);
    const eng::Size& size = drawerToggle_->getContentSize();
    drawerArrow_ = ScreenParts::frameSprite("icon_club_battle_down.png");
    drawerArrow_->setPosition(eng::Point{0.25f * size.width, size.height / 2});
    drawerToggle_->addChild(drawerArrow_);
    // Empty until collapseInfoPanel or expandInfoPanel sets the text that fits the drawer's state.
    drawerCaption_ = eng::LabelTTF::create("", "Arial-BoldMT", 19 * s);
    drawerCaption_->setColor(eng::Color3B{255, 204, 81});
    drawerCaption_->setAnchorPoint(eng::Point{0, 0.5f});
    drawerCaption_->setPosition(drawerArrow_->getPosition() + eng::Point{widthOf(drawerArrow_), 0});
    drawerToggle_->addChild(drawerCaption_);
}

// How far up the drawer goes so that the strip's upper edge stops right below the top bar. With a
// drawer 356 high, the strip 60 high at y = 40 and a bar of 50, it is 356 - 40 - 30 - 50 = 236;
// the strip's upper edge, 286 below the drawer's top, then lies 50 below the top of the visible
// area.
float ZRTerrainUILayer::slideDistance() const
{
    const float barHeight = topBar_ ? topBar_->getContentSize().height : 0;
    return infoPanel_->getContentSize().height - drawerToggle_->getPositionY() -
           drawerToggle_->getContentSize().height / 2 - barHeight;
}

// Both handlers listen to the same event, so the old one has to go first; otherwise one press
// would run both and the second slide would replace the first.
void ZRTerrainUILayer::swapToggleAction(eng::ControlSelector from, eng::ControlSelector to)
{
    drawerToggle_->removeTargetWithActionForControlEvents(this, from, eng::ControlEvent::TouchUpInside);
    drawerToggle_->addTargetWithActionForControlEvents(this, to, eng::ControlEvent::TouchUpInside);
}

void ZRTerrainUILayer::collapseInfoPanel(eng::Object*, unsigned)
{
    if (!infoPanel_ || !drawerToggle_)
        return;
    eng::logInfo("drawer height:%f,btn position:%f", infoPanel_->getContentSize().height, drawerToggle_->getPositionY());
    slideTo(infoPanel_, eng::MoveTo::create(SlideUpSeconds, restingPlace() + eng::Point{0, slideDistance()}));
    // The arrow picture is upright while the drawer is up and mirrored by a vertical scale of -1
    // while it is down.
    drawerArrow_->setScaleY(1);
    swapToggleAction(eng::controlSelector(&ZRTerrainUILayer::collapseInfoPanel),
                     eng::controlSelector(&ZRTerrainUILayer::expandInfoPanel));
    drawerCaption_->setString(CollapsedCaption);
}

void ZRTerrainUILayer::expandInfoPanel(eng::Object*, unsigned)
{
    if (!infoPanel_ || !drawerToggle_)
        return;
    slideTo(infoPanel_, eng::EaseBounceOut::create(eng::MoveTo::create(SlideDownSeconds, restingPlace())));
    drawerArrow_->setScaleY(-1);
    swapToggleAction(eng::controlSelector(&ZRTerrainUILayer::expandInfoPanel),
                     eng::controlSelector(&ZRTerrainUILayer::collapseInfoPanel));
    drawerCaption_->setString(ExpandedCaption);
}

// Can be called again whenever the own node's state changes: the old row is dropped and a new one
// is built from the current state.
void ZRTerrainUILayer::createOptionArea()
{
    const ZRPlayerStrongholdDataSource* own = ownOccupant();
    if (!own)
        eng::reportAssertion(__FILE__, __func__, __LINE__, "无法读取自己据点");
    // Has to happen before optionArea_ is overwritten, because that field is how the layer finds
    // the old row.
    if (optionArea_)
        removeChild(optionArea_, true);
    const float s = interfaceScale();
    const bool recovering = own && own->state == STRONGHOLD_STATE_RECOVERING;
    // Without an own node there is nothing the player can do from the row.
    const float width = !own ? 0 : recovering ? OneButtonRowWidth : ThreeButtonRowWidth;
    // Made even without an own node, as an empty area of width 0, so optionArea_ is set after a
    // call that gets this far.
    optionArea_ = eng::Node::create();
    // Bottom centre, so the content width decides where the row begins: at scale 1, three buttons
    // start 241.5 left of the middle and a single one 80.5.
    optionArea_->setAnchorPoint(eng::Point{0.5f, 0});
    optionArea_->setContentSize(eng::Size{width * s, RowHeight * s});
    optionArea_->setPosition(VisibleArea::bottom() + eng::Point{0, 30 * s});
    addChild(optionArea_, OptionDepth);
    if (!own)
        return;
    eng::logInfo("state:%d", own->state);
    fillOptionRow(own->state);
}

// Must make the same choice by state as the width in createOptionArea, or the buttons will stand
// off centre. A change to the set of buttons therefore needs a change to the row widths as well.
void ZRTerrainUILayer::fillOptionRow(int ownState)
{
    if (ownState == STRONGHOLD_STATE_RECOVERING) {
        optionButton(optionArea_, "btn_map_resurrection.png", 0, this,
                     eng::controlSelector(&ZRTerrainUILayer::repairBtnClick));
        return;
    }
    const float gap = OptionGap * interfaceScale();
    float x = 0;
    const struct {
        const char* frame;
        eng::ControlSelector click;
    } buttons[] = {
        {"btn_map_move.png", eng::controlSelector(&ZRTerrainUILayer::movableBtnClick)},
        {"btn_map_battle.png", eng::controlSelector(&ZRTerrainUILayer::attackableBtnClick)},
        {"btn_map_support.png", eng::controlSelector(&ZRTerrainUILayer::showSupportPanel)},
    };
    // x moves on only past a button that was made, so a missing picture leaves no hole. Widths of
    // 150 at scale 1 give left edges at 0, 158 and 316.
    for (const auto& entry : buttons) {
        if (ZRButton* button = optionButton(optionArea_, entry.frame, x, this, entry.click))
            x += button->getContentSize().width + gap;
    }
}

void ZRTerrainUILayer::msgBtnClick(eng::Object*, unsigned)
{
    showMsgPanel();
}

void ZRTerrainUILayer::reportBtnClick(eng::Object*, unsigned)
{
    showReportPanel();
}

void ZRTerrainUILayer::resetBtnClick(eng::Object*, unsigned)
{
    if (terrainScene_)
        terrainScene_->moveToSelfLocation();
}

void ZRTerrainUILayer::movableBtnClick(eng::Object*, unsigned)
{
    pointOutStrongholds(&ZRTerrainScene::flashMovableStrongholds);
}

void ZRTerrainUILayer::attackableBtnClick(eng::Object*, unsigned)
{
    pointOutStrongholds(&ZRTerrainScene::flashAttackableStrongholds);
}

// Shared by the move and battle buttons, which differ just in the scene method they hand over.
void ZRTerrainUILayer::pointOutStrongholds(void (ZRTerrainScene::*flash)(bool tip))
{
    if (!terrainScene_)
        return;
    // The move or the attack itself starts from the node panel of a tapped node.
    (terrainScene_->*flash)(true);
    if (terrainScene_->getPopupLayer())
        terrainScene_->getPopupLayer()->hideStrongholdPanel();
}

void ZRTerrainUILayer::repairBtnClick(eng::Object*, unsigned)
{
    const ZRPlayerStrongholdDataSource* own = ownOccupant();
    ZRTerrainDialogLayer* dialogs = terrainScene_ ? terrainScene_->getDialogLayer() : nullptr;
    if (!own || !dialogs)
        return;
    // Compared unsigned, so a price below 0 from the server is never affordable.
    const unsigned price = static_cast<unsigned>(own->gem);
    DialogBuilder builder;
    // Declared outside the branches because builder.text is set from its c_str() and showDialog
    // runs after the branch has ended.
    std::string text;
    // A balance equal to the price is enough: 50 gems pay for a price of 50, while 49 lead to the
    // notice. A price of -1 becomes 4294967295 with a 32-bit unsigned. The notice gets no target
    // or callback, so closing it revives nothing.
    if (ZRResourcesManager::getInstance()->getCurrentDiamond() < price) {
        builder.type = DialogBuilder::Notice;
        builder.text = "宝石不足，无法快速复活！";
    } else {
        // The fixed text takes 45 bytes in UTF-8 and a 32-bit number at most 11 more, so the
        // question fits with room to spare; a longer wording would be cut off by snprintf.
        char question[128];
        std::snprintf(question, sizeof question, "复活将消耗您%d个宝石，确认复活？", own->gem);
        text = question;
        builder.text = text.c_str();
        builder.target = this;
        builder.okCallback = eng::controlSelector(&ZRTerrainUILayer::confirmRepair);
    }
    dialogs->showDialog(builder, nullptr, nullptr);
}

// Runs from the dialog's ok button, some time after the question was put, so the scene is checked
// again here.
void ZRTerrainUILayer::confirmRepair(eng::Object*, unsigned)
{
    if (terrainScene_)
        terrainScene_->repairSelfStronghold();
}
