/*
 * Builds one battle-log row from labels, pictures and digit strips, then lets its owner refill the
 * parts. init makes the left and right halves first and afterwards puts sample stars, troops and a
 * title into them, since those calls need the nodes the halves create. Fixed parts are placed by
 * at, in units multiplied by the interface scale. The honour and loot parts follow the width of
 * the text before them, so placeHonour and placeLoot must run again after such a text changes.
 */
#include "UI/Social/ZRMessageBattleTableViewCell.h"

#include <cstdio>

#include "Data/ZRNumberAtlas.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Log.h"
#include "engine/label/LabelAtlas.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const eng::Color3B kBrown{90, 57, 0};
const eng::Color3B kDarkRed{138, 0, 0};
// The first character of the digit sheets; a character's cell is its distance from ',', so '0' is
// cell 4 counted from 0.
constexpr unsigned kFirstGlyph = ',';
constexpr const char* kHonourDigits = "number/number_6.png";
constexpr const char* kLossDigits = "number/number_8.png";
constexpr float kIconScale = 0.7f;
// Used both to scale the loot digits and to work out where they end in placeLoot; the two uses
// must agree.
constexpr float kLootScale = 0.61f;
constexpr int kLastKind = 10;

float s()
{
    return interfaceScale();
}

// With an interface scale of 2, at(10, 20) gives the point (20, 40).
eng::Point at(float x, float y)
{
    return eng::Point(x * s(), y * s());
}

ZRShadowLabel* makeLabel(const char* text, const char* font, float size, const eng::Color3B& colour)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, font, size);
    label->setColor(colour);
    return label;
}

eng::Sprite* makePicture(const char* frame)
{
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(frame);
    if (!picture)
        eng::logError("ZRMessageBattleTableViewCell: missing picture \"%s\"", frame);
    return picture;
}

// The text is converted before it reaches the label, as in setNumberAtlasScore, so the label's own
// string is the converted form.
eng::LabelAtlas* makeDigits(const char* text, const char* atlas)
{
    return eng::LabelAtlas::create(converToZRNumberAtlas(text), atlas, static_cast<unsigned>(23 * s()),
                                   static_cast<unsigned>(40 * s()), kFirstGlyph);
}

// The content size ignores the node's scale; callers that need the drawn width multiply by the
// scale themselves.
float width(const eng::Node* node)
{
    return node->getContentSize().width;
}

} // namespace

ZRMessageBattleTableViewCell* ZRMessageBattleTableViewCell::create()
{
    auto* row = new ZRMessageBattleTableViewCell();
    return eng::autoreleasedOrNull(row, row->init());
}

bool ZRMessageBattleTableViewCell::init()
{
    if (!eng::TableViewCell::init() || !buildLeftParts() || !buildRightParts())
        return false;
    createStarWithPercentage(2);
    // These two icons are samples. createSoilder appends, so removeAllSoiler has to run before a
    // real entry's troops are added.
    createSoilder(1, 20);
    createSoilder(2, 15);
    setFinal(false);
    return true;
}

bool ZRMessageBattleTableViewCell::buildLeftParts()
{
    name_ = makeLabel("username", "Arial-BoldMT", 30, kBrown);
    name_->setAnchorPoint(eng::Point(0, 0));
    addChild(name_);
    honourIcon_ = makePicture("icon_honor_b.png");
    honour_ = makeDigits("123", kHonourDigits);
    troopRow_ = eng::Node::create();
    lootCaption_ = makeLabel("抢夺了", "Arial-BoldMT", 30, kDarkRed);
    goldIcon_ = makePicture("icon_money_b.png");
    gold_ = makeDigits("234", "number/number_5.png");
    elixirIcon_ = makePicture("icon_water_b.png");
    elixir_ = makeDigits("345", "number/number_7.png");
    // All parts are made before this one test, and the picture and digit pointers are not used
    // until it has passed.
    if (!honourIcon_ || !honour_ || !goldIcon_ || !gold_ || !elixirIcon_ || !elixir_)
        return false;
    honourIcon_->setAnchorPoint(eng::Point(0, 0));
    honourIcon_->setScale(kIconScale);
    addChild(honourIcon_);
    honour_->setScale(kIconScale);
    addChild(honour_);
    troopRow_->setPosition(at(39.85f, 78.2f));
    addChild(troopRow_);
    lootCaption_->setAnchorPoint(eng::Point(0, 0));
    lootCaption_->setPosition(at(35.8f, 22.06f));
    addChild(lootCaption_);
    for (eng::Sprite* icon : {goldIcon_, elixirIcon_}) {
        icon->setAnchorPoint(eng::Point(0, 0));
        icon->setScale(kIconScale);
        addChild(icon);
    }
    gold_->setScale(kLootScale);
    elixir_->setScale(kLootScale);
    addChild(gold_);
    addChild(elixir_);
    // The name's place is set before placeHonour, which reads a position from the name's label.
    name_->setPosition(at(35.8f, 179.4f));
    placeHonour();
    placeLoot();
    return true;
}

bool ZRMessageBattleTableViewCell::buildRightParts()
{
    age_ = makeLabel("30分钟前", "Arial", 24, kBrown);
    age_->setAnchorPoint(eng::Point(1, 0));
    age_->setPosition(at(539.71f, 179.4f));
    addChild(age_);
    title_ = makePicture("warlog_title_fail.png");
    if (!title_)
        return false;
    title_->setAnchorPoint(eng::Point(0, 0));
    title_->setPosition(at(613.17f, 179.4f));
    addChild(title_);
    ZRShadowLabel* caption = makeLabel("已摧毁:", "Arial-BoldMT", 19, kBrown);
    caption->setAnchorPoint(eng::Point(0, 0.5f));
    caption->setPosition(at(613.17f, 116.15f));
    addChild(caption);
    destruction_ = makeDigits("10%", kHonourDigits);
    if (!destruction_)
        return false;
    destruction_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    destruction_->setPosition(at(703.08f, 116.61f));
    destruction_->setScale(0.55f);
    addChild(destruction_);
    starRow_ = eng::Node::create();
    starRow_->setAnchorPoint(eng::Point(0, 0.5f));
    starRow_->setPosition(at(623.7f, 70.15f));
    addChild(starRow_);
    replay_ = makeButton("btn_box2_green.png", "回放", 609.12f);
    // The revenge button starts at its lone place, although a new row has a replay button too;
    // whoever fills the row sets the final places.
    revenge_ = makeButton("btn_box2_red.png", "复仇", kLoneRevengeX);
    eng::Sprite* changeIcon = makePicture("icon_honor_b.png");
    honourChange_ = makeDigits("-12", kLossDigits);
    if (!replay_ || !revenge_ || !changeIcon || !honourChange_)
        return false;
    changeIcon->setAnchorPoint(eng::Point(0, 0.5f));
    changeIcon->setScale(kIconScale);
    changeIcon->setPosition(at(625.32f, 150.65f));
    addChild(changeIcon);
    honourChange_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    honourChange_->setScale(kIconScale);
    honourChange_->setPosition(at(686.88f, 150.65f));
    addChild(honourChange_);
    // The separator and the result frame are decoration: a missing one does not make the row fail,
    // unlike the parts tested above.
    if (ZRCarving* separator = ZRCarving::createWithCount(52)) {
        separator->setAnchorPoint(eng::Point(0, 0.5f));
        separator->setPosition(at(36.45f, 6.9f));
        addChild(separator);
    }
    // Drawn last, so it frames the result over the parts beneath.
    if (eng::Sprite* frame = makePicture("warlog_bg_winlose.png")) {
        frame->setPosition(at(672.3f, 131.1f));
        addChild(frame);
    }
    return true;
}

// Adds the button to the row itself, so callers keep the pointer only for later access. Null when
// the button cannot be made, which fails the whole row.
ZRButton* ZRMessageBattleTableViewCell::makeButton(const char* frame, const char* text, float x)
{
    ZRButton* button = ZRButton::createWithImageAndLabelScale(frame, text, 1.08f);
    if (!button)
        return nullptr;
    button->setScale(0.72f);
    button->setZoomOnTouchDown(false);
    button->setTouchPriority(kButtonTouchPriority);
    button->setPosition(at(x, kButtonY));
    addChild(button);
    return button;
}

// At scale 1, a name 200 wide puts the icon at x 263.34. An icon 50 wide then puts the digits at
// 308.34, 4 above the icon's base.
void ZRMessageBattleTableViewCell::placeHonour()
{
    const eng::Point name = name_->getLabel()->getPosition();
    honourIcon_->setPosition(eng::Point(width(name_) + 63.34f * s(), name.y));
    honour_->setPosition(honourIcon_->getPosition() + eng::Point(width(honourIcon_) - 5 * s(), 4.0f * s()));
}

// Each part is placed from the one before, so the order matters. At scale 1, a caption 90 wide
// puts the gold icon at 150; an icon 40 wide puts its digits at 193, and digits 100 wide put the
// elixir icon at 274.
void ZRMessageBattleTableViewCell::placeLoot()
{
    goldIcon_->setPosition(eng::Point(width(lootCaption_) + 60 * s(), 19.55f * s()));
    gold_->setPosition(goldIcon_->getPosition() + eng::Point(width(goldIcon_) * kIconScale + 15 * s(), 5.35f * s()));
    elixirIcon_->setPosition(eng::Point(gold_->getPositionX() + width(gold_) * kLootScale + 20 * s(),
                                        goldIcon_->getPositionY()));
    elixir_->setPosition(elixirIcon_->getPosition() +
                         eng::Point(width(elixirIcon_) * kIconScale + 15 * s(), 5.35f * s()));
}

// 12 shows as "+12", -12 as "-12" and 0 as "0" without a sign. Only a negative change uses the
// loss sheet. The buffer holds any int with its sign.
void ZRMessageBattleTableViewCell::setHonourChange(int change)
{
    char text[16];
    std::snprintf(text, sizeof text, change > 0 ? "+%d" : "%d", change);
    setNumberAtlasScore(honourChange_, text);
    const eng::Point anchor = honourChange_->getAnchorPoint();
    // Initialised again to change the digit sheet. The string passed is the label's own, already
    // converted, so it is not converted twice.
    honourChange_->initWithString(honourChange_->getString(), change < 0 ? kLossDigits : kHonourDigits,
                                  static_cast<unsigned>(23 * s()), static_cast<unsigned>(40 * s()), kFirstGlyph);
    // Puts back the anchor read before the new initialisation, so the digits keep their alignment
    // to their position.
    honourChange_->setAnchorPoint(anchor);
}

// Clears the row first, so it can be called repeatedly. 0 or less lights none, and anything above
// 3 lights all three.
void ZRMessageBattleTableViewCell::createStarWithPercentage(int stars)
{
    starRow_->removeAllChildrenWithCleanup(true);
    for (int i = 1; i <= 3; ++i) {
        eng::Sprite* star = makePicture(i <= stars ? "bg_damage_star.png" : "bg_damage_star_disable.png");
        if (!star)
            continue;
        star->setAnchorPoint(eng::Point(0, 0));
        // Stars step by 0.75 of their full width but are drawn at 0.65, which leaves a gap: 40
        // wide, they start at 0, 30 and 60 and are 26 wide.
        star->setPosition(eng::Point(width(star) * static_cast<float>(i - 1) * 0.75f, 0));
        star->setScale(0.65f);
        starRow_->addChild(star);
    }
}

void ZRMessageBattleTableViewCell::createSoilder(int kind, int count)
{
    eng::Sprite* background = makePicture("soilder_bg.png");
    if (!background)
        return;
    background->setScale(0.8f);
    char frame[32];
    // Kind 10 gives "battle_h10.png"; kind 11 or 0 falls back to "battle_h1.png".
    std::snprintf(frame, sizeof frame, "battle_h%d.png", kind >= 1 && kind <= kLastKind ? kind : 1);
    const eng::Size& size = background->getContentSize();
    // Without the troop picture the icon still appears with its background and count.
    if (eng::Sprite* troop = makePicture(frame)) {
        troop->setPosition(eng::Point(size.width / 2, size.height / 2));
        background->addChild(troop);
    }
    char caption[24];
    std::snprintf(caption, sizeof caption, "x %d", count);
    ZRShadowLabel* label = makeLabel(caption, "Arial", 24, kBrown);
    label->setAnchorPoint(eng::Point(0.5f, 1));
    // The top of the count sits just under the background's lower edge, so it hangs below the
    // picture. As a child it shrinks with the background's 0.8 scale.
    label->setPosition(eng::Point(size.width / 2, -0.07f * size.height));
    background->addChild(label);
    troopRow_->addChild(background);
    // Runs after the new icon has joined the row, so that the icon gets its place too.
    updateSoildersPosition();
}

// Places all icons afresh by their order in the row. Backgrounds 100 wide start at 0, 110 and 220;
// drawn at 0.8 they leave 30 between them.
void ZRMessageBattleTableViewCell::updateSoildersPosition()
{
    float index = 0;
    for (eng::Node* icon : troopRow_->getChildren()) {
        icon->setAnchorPoint(eng::Point(0, 0));
        icon->setPosition(eng::Point(index * width(icon) * 1.1f, 23 * s()));
        ++index;
    }
}

void ZRMessageBattleTableViewCell::removeAllSoiler()
{
    troopRow_->removeAllChildrenWithCleanup(true);
}

void ZRMessageBattleTableViewCell::setFinal(bool held)
{
    // Stored before the picture is looked up, so isShownHeld gives the new result even when the
    // picture is missing and the title keeps its old one.
    held_ = held;
    const char* frame = held ? "warlog_title_win.png" : "warlog_title_fail.png";
    if (eng::SpriteFrame* picture = eng::SpriteFrameCache::getInstance().spriteFrameByName(frame))
        title_->setDisplayFrame(picture);
    else
        eng::logError("ZRMessageBattleTableViewCell: missing picture \"%s\"", frame);
}

void ZRMessageBattleTableViewCell::setNumberAtlasScore(eng::LabelAtlas* label, const std::string& text)
{
    label->setString(converToZRNumberAtlas(text));
}
