// The node panel's background, lines and buttons, by pattern.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Data/ZRNumberAtlas.h"
#include "Map/ZRFBStrongholdDataSource.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainPopupLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelFit.h"
#include "Widget/ZRLabelGroup.h"
#include "Widget/ZRLabelTTFTimer.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Log.h"
#include "engine/label/LabelAtlas.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {

const char* const BoldFont = "Arial-BoldMT";
const char* const DigitAtlas = "number/number_1.png";
const eng::Color3B Brown{62, 44, 14};
const eng::Color3B DarkRed{138, 0, 0};
const eng::Color3B Black{0, 0, 0};

// Factor for the panel's positions, widths and font sizes. The figures in this code are for scale
// 1; a margin of 30 becomes 45 at scale 1.5.
float s()
{
    return interfaceScale();
}

// A caption of the panel's lines, anchored on its left middle.
ZRShadowLabel* caption(const std::string& text, float fontSize, const eng::Color3B& colour)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, BoldFont, fontSize);
    label->setColor(colour);
    label->setAnchorPoint(eng::Point{0, 0.5f});
    return label;
}

// Draws text with the digit atlas, whose first character is the comma. The cell size is cut to
// whole pixels: at scale 1.25, 14 by 22 becomes 17 by 27. If the atlas cannot be made an empty
// node is returned, so callers can position and add the result without a null check.
eng::Node* digits(const std::string& text)
{
    const unsigned width = static_cast<unsigned>(14 * s());
    const unsigned height = static_cast<unsigned>(22 * s());
    eng::LabelAtlas* atlas = eng::LabelAtlas::create(converToZRNumberAtlas(text), DigitAtlas, width, height, ',');
    if (!atlas) {
        eng::logError("ZRTerrainPopupLayer: no digit atlas \"%s\"", DigitAtlas);
        return eng::Node::create();
    }
    atlas->setAnchorPoint(eng::Point{0, 0.5f});
    return atlas;
}

// A missing frame is logged and replaced by a blank sprite, so the rest of the line is still laid
// out.
eng::Sprite* icon(const char* frame, float scale)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) {
        eng::logError("ZRTerrainPopupLayer: missing frame \"%s\"", frame);
        sprite = eng::Sprite::create();
    }
    sprite->setScale(scale);
    sprite->setAnchorPoint(eng::Point{0, 0.5f});
    return sprite;
}

// A group of a bold caption and a bold value.
ZRLabelGroup* captionGroup(const char* title, const eng::Color3B& titleColour, const std::string& value,
                           const eng::Color3B& valueColour)
{
    ZRLabelGroup* group = ZRLabelGroup::create();
    // The font size is an integer and is cut, not rounded: 19 at scale 1.25 is 23.75 and becomes
    // 23.
    group->setFontSize(static_cast<int>(19 * s()));
    group->setAnchorPoint(eng::Point{0, 0.5f});
    group->addBoldLabel(titleColour, title);
    group->addBoldLabel(valueColour, value);
    return group;
}

// An empty line at the panel's left margin; y counts from the panel's bottom edge. At scale 1 the
// panel is 229 high, with the name at 193 and the lines below it at 145, 115, 82 and 36.
eng::Node* lineNode(float y)
{
    eng::Node* line = eng::Node::create();
    line->setAnchorPoint(eng::Point{0, 0.5f});
    line->setPosition(eng::Point{30 * s(), y});
    return line;
}

// The frame and caption of one button.
struct ButtonLook {
    TAG_OF_BUTTON tag;
    const char* frame;
    const char* label;
};

// createButton searches this table by tag, so the order of rows is free. A tag without a row gets
// no button, and addButton logs it.
const ButtonLook ButtonLooks[] = {
    {TAG_OF_BUTTON_VISIT, "btn_box2_green.png", "访问主城"},
    {TAG_OF_BUTTON_REVIVE, "btn_box2_red.png", "快速复活"},
    {TAG_OF_BUTTON_SUPPORT, "btn_box2_red.png", "支援修复"},
    {TAG_OF_BUTTON_DETECT, "btn_box2_blue.png", "侦查"},
    {TAG_OF_BUTTON_STATION, "btn_box2_green.png", "驻扎"},
    {TAG_OF_BUTTON_ATTACK, "btn_box2_red.png", "攻击"},
    {TAG_OF_BUTTON_MOVE, "btn_box2_green.png", "移动"},
    {TAG_OF_BUTTON_CANCEL, "btn_box2_red.png", "取消"},
};

}  // namespace

// The result holds at most 159 bytes, and snprintf cuts anything longer. Chinese characters take
// three bytes each in UTF-8, so that is about 53 of them. The format must take exactly one int.
std::string ZRTerrainPopupLayer::withNumber(const char* format, int value)
{
    char text[160];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Builds the whole panel for the pattern and returns its background, which the caller has to add
// to a parent. The node must not be null, since its position and occupant are read without a
// check.
eng::Node* ZRTerrainPopupLayer::createPanel(PATTERN_OF_PANEL pattern, ZRStronghold* node)
{
    pattern_ = pattern;
    const float width = (pattern == PATTERN_OF_PANEL_FREE_POSITION ? 325 : 380) * s();
    eng::Scale9Sprite* background = createPanelBg(node, eng::Size{width, 229 * s()});
    ZRShadowLabel* name = createNameLabel(node);
    // The full name is kept, because fitName shortens from the original text and can run only once
    // the buttons exist.
    const std::string nameText = name->getString();
    background->addChild(name);
    switch (pattern) {
    case PATTERN_OF_PANEL_EMPTY:
        addNote(background, "此处无人占领。", 19 * s());
        break;
    case PATTERN_OF_PANEL_FREE_POSITION:
        addNote(background, "确认驻扎？", 24 * s());
        break;
    // Both player patterns show level, counters and score. Only the own side's panel gets the
    // bottom line, which holds the countdown or the support reward.
    case PATTERN_OF_PANEL_ENEMY:
    case PATTERN_OF_PANEL_PLAYER:
        background->addChild(createLevelAndStateNode(node));
        background->addChild(createInfoNode(node));
        background->addChild(createScroeNode(node));
        if (pattern == PATTERN_OF_PANEL_PLAYER)
            background->addChild(createBottomNode(node));
        break;
    case PATTERN_OF_PANEL_GUARD:
        background->addChild(createLevelAndStateNode(node));
        break;
    }
    addButtons(background, pattern, node);
    // Must come after addButtons: fitName looks for a top right button among the background's
    // children, and before that call it would find none and let the name run under the button.
    fitName(name, nameText, background);
    return background;
}

// Picks the side the panel opens to. A node in the map's right half gets the other frame and an
// anchor on the right edge, so the panel extends to the left of its position; otherwise it extends
// to the right.
eng::Scale9Sprite* ZRTerrainPopupLayer::createPanelBg(ZRStronghold* node, const eng::Size& size)
{
    eng::TMXTiledMap* map = terrainScene_ ? terrainScene_->getTerrainMap() : nullptr;
    // On a map 2000 wide the border is 1000: a node at 1000 still counts as left, one at 1001 as
    // right. Without a map the border is 0, so a positive x counts as right.
    const float half = map ? 0.5f * map->getContentSize().width : 0;
    const bool rightHalf = node->getPosition().x > half;
    const char* frame = rightHalf ? "bg_club_dialog_2.png" : "bg_club_dialog.png";
    eng::Scale9Sprite* background = eng::Scale9Sprite::createWithSpriteFrameName(frame);
    if (!background) {
        eng::logError("ZRTerrainPopupLayer: missing frame \"%s\"", frame);
        background = eng::Scale9Sprite::create();
    }
    background->setPreferredSize(size);
    background->setAnchorPoint(rightHalf ? eng::Point{1, 0.5f} : eng::Point{0, 0.5f});
    return background;
}

// A player's name comes before a guard's, and a node with neither is shown as vacant ground. An
// unscouted enemy shows question marks in place of the name.
ZRShadowLabel* ZRTerrainPopupLayer::createNameLabel(ZRStronghold* node)
{
    std::string name = "空地";
    if (ZRPlayerStrongholdDataSource* player = node->getPlayerDataSource())
        name = isHidden(node) ? "???" : player->name;
    else if (ZRFBStrongholdDataSource* guard = node->getFBDataSource())
        name = guard->name;
    ZRShadowLabel* label = caption(name, 30 * s(), Black);
    label->setPosition(eng::Point{30 * s(), 193 * s()});
    return label;
}

void ZRTerrainPopupLayer::fitName(ZRShadowLabel* name, const std::string& text, const eng::Node* background)
{
    // The panel's left margin, kept on the right as well.
    const float margin = 30 * s();
    const eng::Size& size = background->getContentSize();
    // At scale 1 a panel 380 wide lets the name reach 350. A top button whose left edge is at 240
    // lowers that to 230, leaving a gap of 10.
    float right = size.width - margin;
    for (const eng::Node* child : background->getChildren()) {
        // Only buttons in the upper half share the name's row. At scale 1 half the height is
        // 114.5, so a button at 193 counts and one at 36 does not.
        if (dynamic_cast<const ZRButton*>(child) && child->getPositionY() > 0.5f * size.height)
            right = std::min(right, child->boundingBox().minX() - 10 * s());
    }
    ZRLabelFit::setShortened(*name->getLabel(), text, right - name->getLabel()->getPositionX());
    // The shortening was done on the inner label alone; setting the result on the outer label
    // gives the whole shadow label the same text.
    name->setString(name->getLabel()->getString());
}

// Level and state of a player or a guard; without either, the level shows dashes and the state
// stays empty.
eng::Node* ZRTerrainPopupLayer::createLevelAndStateNode(ZRStronghold* node)
{
    ZRPlayerStrongholdDataSource* player = node->getPlayerDataSource();
    ZRFBStrongholdDataSource* guard = node->getFBDataSource();
    std::string level = "--";
    std::string state;
    if (player) {
        // Only the level is masked for an unscouted enemy. The state is shown in any case, and
        // addButtons also uses it to decide on the attack button.
        level = isHidden(node) ? "??" : withNumber("%d 级", player->clevel);
        state = player->getStateName();
    } else if (guard) {
        level = withNumber("%d 级", guard->clevel);
        state = guard->getStateName();
    }
    eng::Node* line = lineNode(145 * s());
    ZRLabelGroup* levelGroup = captionGroup("主城等级：", Brown, level, DarkRed);
    line->addChild(levelGroup);
    ZRLabelGroup* stateGroup = captionGroup("状态：", Brown, state, DarkRed);
    // The state starts 40 scaled units after the level group's measured width, so a longer level
    // text pushes it right instead of overlapping it.
    stateGroup->setPosition(eng::Point{levelGroup->getContentSize().width + 40 * s(), 0});
    line->addChild(stateGroup);
    return line;
}

eng::Node* ZRTerrainPopupLayer::createInfoNode(ZRStronghold* node)
{
    ZRPlayerStrongholdDataSource* player = node->getPlayerDataSource();
    const bool hidden = isHidden(node);
    // Dashes mean there is no player, question marks that the player is unscouted. The first test
    // has to win, as there would be nothing to hide without a player.
    auto count = [&](int value) -> std::string {
        if (!player)
            return "--";
        return hidden ? "??" : withNumber("%d 次", value);
    };
    eng::Node* line = lineNode(115 * s());
    const struct {
        const char* title;
        int value;
        eng::Color3B colour;
    } counters[] = {{"攻占：", player ? player->G : 0, {228, 0, 0}},
                    {"失守：", player ? player->S : 0, {46, 114, 0}},
                    {"救援：", player ? player->Z : 0, {0, 81, 119}}};
    // Each group starts where the one before it ended, plus a gap of 20. Groups 90 and 100 wide at
    // scale 1 put the three at 0, 110 and 230.
    float x = 0;
    for (const auto& counter : counters) {
        ZRLabelGroup* group = captionGroup(counter.title, counter.colour, count(counter.value), counter.colour);
        group->setPosition(eng::Point{x, 0});
        line->addChild(group);
        x += group->getContentSize().width + 20 * s();
    }
    return line;
}

// The score line, empty without a player. For a recovering player it goes on with a second part
// that depends on the viewer: the caption of the revive countdown on the own node, the support
// price on a node of the same side, and nothing for the other side.
eng::Node* ZRTerrainPopupLayer::createScroeNode(ZRStronghold* node)
{
    eng::Node* line = eng::Node::create();
    line->setPosition(eng::Point{30 * s(), 82 * s()});
    ZRPlayerStrongholdDataSource* player = node->getPlayerDataSource();
    if (!player)
        return line;
    const float size = 19 * s();
    ZRShadowLabel* title = caption("本轮积分:", size, Brown);
    line->addChild(title);
    eng::Sprite* scoreIcon = icon("icon_score_b.png", 0.8f);
    scoreIcon->setPosition(eng::Point{title->getContentSize().width, 0});
    line->addChild(scoreIcon);
    eng::Node* score = digits(isHidden(node) ? "??" : std::to_string(player->score));
    // The score begins half the icon's content width plus 20 scaled units past the icon's left
    // edge: for an icon 40 wide at scale 1, that is 40 further right.
    score->setPosition(eng::Point{scoreIcon->getPosition().x + 0.5f * scoreIcon->getContentSize().width + 20 * s(), 0});
    line->addChild(score);
    if (player->state != STRONGHOLD_STATE_RECOVERING)
        return line;
    const float x = score->getPosition().x + score->getContentSize().width + 40 * s();
    ZRPlayerStrongholdDataSource* own = ownOccupant();
    // The caption only announces the time; the running countdown is put below it by
    // createBottomNode, which tests the same conditions. The two must be changed together.
    if (terrainScene_ && node == terrainScene_->getSelfStronghold()) {
        ZRShadowLabel* revive = caption("复活时间还有:", size, Brown);
        revive->setPosition(eng::Point{x, 0});
        line->addChild(revive);
    } else if (own && own->site == player->site) {
        ZRShadowLabel* price = caption("所需", size, Brown);
        price->setPosition(eng::Point{x, 0});
        line->addChild(price);
        eng::Sprite* gemIcon = icon("icon_gem_b.png", 0.6f);
        gemIcon->setPosition(eng::Point{x + price->getContentSize().width, 0});
        line->addChild(gemIcon);
        eng::Node* gems = digits(std::to_string(player->gem));
        gems->setPosition(eng::Point{gemIcon->getPosition().x + 0.8f * gemIcon->getContentSize().width, 0});
        line->addChild(gems);
    }
    return line;
}

// Completes the score line for a recovering player: the countdown on the own node, the reward note
// on a node of the same side. In other cases the line stays empty.
eng::Node* ZRTerrainPopupLayer::createBottomNode(ZRStronghold* node)
{
    eng::Node* line = lineNode(36 * s());
    ZRPlayerStrongholdDataSource* player = node->getPlayerDataSource();
    if (!player || player->state != STRONGHOLD_STATE_RECOVERING)
        return line;
    ZRPlayerStrongholdDataSource* own = ownOccupant();
    if (terrainScene_ && node == terrainScene_->getSelfStronghold()) {
        ZRLabelTTFTimer* countdown = ZRLabelTTFTimer::create(BoldFont, 19 * s());
        countdown->setAnchorPoint(eng::Point{0, 0.5f});
        countdown->setColor(Brown);
        // The timer gets the address of the occupant's own left_time, not a copy, and is then
        // started from the same value.
        countdown->setSyncObject(&player->left_time);
        line->addChild(countdown);
        // A count below one second (a negative one too) leaves the label at its end text.
        countdown->startCountDown(player->left_time);
    } else if (own && own->site == player->site) {
        // The text wraps in a box 180 wide. With the line starting at 30 it ends at 210 at scale
        // 1, left of the support button placed at 290. The 2 taken off the font size is not
        // scaled: size 17 at scale 1, 36 at scale 2.
        ZRShadowLabel* reward = ZRShadowLabel::create("救援将可以获得一个青铜宝箱!", BoldFont, 19 * s() - 2,
                                                      eng::Size{180 * s(), 50 * s()}, eng::TextAlignment::Left);
        reward->setColor(DarkRed);
        reward->setAnchorPoint(eng::Point{0, 0.5f});
        line->addChild(reward);
    }
    return line;
}

// Returns null when the tag has no row in the table or the image cannot be made. The tag set here
// is what btnClick switches on.
ZRButton* ZRTerrainPopupLayer::createButton(TAG_OF_BUTTON tag)
{
    for (const ButtonLook& look : ButtonLooks) {
        if (look.tag != tag)
            continue;
        ZRButton* button = ZRButton::createWithImage(look.frame, 0.7f);
        if (!button)
            return nullptr;
        button->add24BMFontLabel(look.label, 0.8f);
        button->setTag(tag);
        button->setTouchPriority(TouchPriority);
        button->setOnClickListener(this, eng::controlSelector(&ZRTerrainPopupLayer::btnClick));
        return button;
    }
    return nullptr;
}

// A button that cannot be made is logged and left out; the rest of the panel is still built.
void ZRTerrainPopupLayer::addButton(eng::Node* background, TAG_OF_BUTTON tag, float x, float y)
{
    ZRButton* button = createButton(tag);
    if (!button) {
        eng::logError("ZRTerrainPopupLayer: no button %d", tag);
        return;
    }
    button->setPosition(eng::Point{x, y});
    background->addChild(button);
}

void ZRTerrainPopupLayer::addNote(eng::Node* background, const char* text, float fontSize)
{
    ZRShadowLabel* note = ZRShadowLabel::create(text, BoldFont, fontSize);
    note->setColor(Brown);
    note->setAnchorPoint(eng::Point{0.5f, 0.5f});
    // Centred on the background's actual width, so it suits both the 325 and the 380 wide panel.
    note->setPosition(eng::Point{0.5f * background->getContentSize().width, 115 * s()});
    background->addChild(note);
}

// Decides what the own player may do with this node. At most one button goes at the top right and
// one at the bottom right, except in placement, which has a pair at the bottom.
void ZRTerrainPopupLayer::addButtons(eng::Node* background, PATTERN_OF_PANEL pattern, ZRStronghold* node)
{
    const float right = 290 * s();
    const float top = 193 * s();
    const float bottom = 36 * s();
    const float width = background->getContentSize().width;
    if (pattern == PATTERN_OF_PANEL_FREE_POSITION) {
        // For the 325 wide panel at scale 1 the two buttons are at 97.5 and 227.5. This pattern
        // returns before the own node is looked at, so confirming a position does not depend on
        // already having one.
        addButton(background, TAG_OF_BUTTON_CANCEL, 0.3f * width, bottom);
        addButton(background, TAG_OF_BUTTON_STATION, 0.7f * width, bottom);
        return;
    }
    ZRStronghold* ownNode = terrainScene_ ? terrainScene_->getSelfStronghold() : nullptr;
    ZRPlayerStrongholdDataSource* own = ownOccupant();
    // On the war map every action starts from the own node; without one the panel only shows.
    if (isWarMap() && !own)
        return;
    // Null for a vacant or guarded node; only the enemy and player cases below may use it.
    ZRPlayerStrongholdDataSource* player = node->getPlayerDataSource();
    // A player whose own node is not in the normal state, such as a recovering one, gets no button
    // to move, support or attack another player.
    const bool ownReady = own && own->state == STRONGHOLD_STATE_NORMAL;
    switch (pattern) {
    case PATTERN_OF_PANEL_EMPTY:
        if (node->getReachAble() && ownReady)
            addButton(background, TAG_OF_BUTTON_MOVE, right, bottom);
        break;
    case PATTERN_OF_PANEL_ENEMY:
        // own is used without a check: this pattern belongs to the war map, where the return above
        // has ruled out a null own. Scouting needs neither reach nor a ready own node, and its
        // button is gone once the player has been detected.
        if (!own->isDetected(player->pid))
            addButton(background, TAG_OF_BUTTON_DETECT, right, top);
        // Attacking a player takes three things: the node is within reach, the own node is ready,
        // and the target is in the normal state, so a recovering enemy cannot be attacked.
        if (node->getReachAble() && ownReady && player->state == STRONGHOLD_STATE_NORMAL)
            addButton(background, TAG_OF_BUTTON_ATTACK, right, bottom);
        break;
    case PATTERN_OF_PANEL_PLAYER:
        if (node != ownNode)
            addButton(background, TAG_OF_BUTTON_VISIT, right, top);
        // A recovering node offers revival to its owner, who is by definition not ready, and
        // support to others, who must be.
        if (player->state == STRONGHOLD_STATE_RECOVERING) {
            if (node == ownNode)
                addButton(background, TAG_OF_BUTTON_REVIVE, right, bottom);
            else if (ownReady)
                addButton(background, TAG_OF_BUTTON_SUPPORT, right, bottom);
        }
        break;
    case PATTERN_OF_PANEL_GUARD:
        // The node must have a guard here, since its data is read without a check. A guard of the
        // own site gets no attack button.
        if (own && node->getFBDataSource()->site != own->site && node->getReachAble())
            addButton(background, TAG_OF_BUTTON_ATTACK, right, bottom);
        break;
    // Already handled by the return above; the case keeps the switch complete over the patterns.
    case PATTERN_OF_PANEL_FREE_POSITION:
        break;
    }
}
