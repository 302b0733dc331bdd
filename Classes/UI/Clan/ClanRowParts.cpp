/*
 * Builds and refreshes the pieces that clan rows and pages share, from flags and labels to digits,
 * buttons and edit boxes. The functions keep no state: the two member row builders add their
 * pieces to the row and hand back pointers for later updates. Pieces in a line are placed by the
 * right edge of the one before, so that one needs its text and position first. The VIP mark gets
 * its position from placeClanVipMark, once the name has its text.
 */
#include "UI/Clan/ClanRowParts.h"

#include <string>

#include "Data/ZRNumberAtlas.h"
#include "UI/Clan/ZRGroupLayer.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Log.h"
#include "engine/editbox/EditBox.h"
#include "engine/label/LabelAtlas.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

// The extern declarations in the header give these constants external linkage; a const defined
// without them would be local to this source.
const eng::Color3B kClanBrown{90, 57, 0};
const eng::Color3B kClanRed{140, 0, 0};
const eng::Color3B kClanInk{62, 44, 14};

namespace {

constexpr unsigned char kShadowOpacity = 150;
constexpr unsigned kFirstGlyph = ',';

}  // namespace

std::string clanFlagFrame(int flag)
{
    // Must come before the range check, which would refuse 0.
    if (flag == 0)
        flag = 1;
    if (flag < 1 || flag > 10)
        return std::string();
    return "icon_club_mark_" + std::to_string(flag) + ".png";
}

void showClanFlag(eng::Sprite* sprite, int flag)
{
    const std::string name = clanFlagFrame(flag);
    // An out-of-range flag leaves here without a log line; only a valid number whose frame is
    // missing is logged.
    if (!sprite || name.empty())
        return;
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(name))
        sprite->setDisplayFrame(frame);
    else
        eng::logError("clan rows: no %s", name.c_str());
}

eng::Sprite* clanFrameSprite(const char* name)
{
    if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name))
        return sprite;
    eng::logError("clan rows: no %s", name);
    // The member row builders use the result without a null check, so a missing picture still has
    // to yield a sprite.
    return eng::Sprite::create();
}

void showClanFrame(eng::Sprite* sprite, const char* name)
{
    if (!sprite)
        return;
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(name))
        sprite->setDisplayFrame(frame);
    else
        eng::logError("clan rows: no %s", name);
}

ZRShadowLabel* clanLabel(const std::string& text, const char* font, float size, const eng::Color3B& colour)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, font, size);
    if (!label)
        return nullptr;
    label->setColor(colour);
    label->setShadowOpacity(kShadowOpacity);
    return label;
}

ZRShadowLabel* clanBoxLabel(const std::string& text, const char* font, float size, const eng::Color3B& colour,
                            const eng::Size& box)
{
    ZRShadowLabel* label =
        ZRShadowLabel::create(text, font, size, box, eng::TextAlignment::Left, eng::VerticalTextAlignment::Top);
    if (!label)
        return nullptr;
    label->setColor(colour);
    label->setShadowOpacity(kShadowOpacity);
    return label;
}

eng::LabelAtlas* clanDigits(const char* atlas, int value)
{
    const float s = interfaceScale();
    // The cell size is cut to whole units: at an interface scale of 0.5, 23 by 40 becomes 11 by
    // 20. The number takes the same conversion as in setClanDigits, so first and later values are
    // drawn alike.
    eng::LabelAtlas* digits = eng::LabelAtlas::create(converToZRNumberAtlas(std::to_string(value)), atlas,
                                                      static_cast<unsigned>(23 * s), static_cast<unsigned>(40 * s),
                                                      kFirstGlyph);
    if (!digits)
        eng::logError("clan rows: the digits of %s cannot be made", atlas);
    return digits;
}

void setClanDigits(eng::LabelAtlas* digits, int value)
{
    if (digits)
        digits->setString(converToZRNumberAtlas(std::to_string(value)));
}

ZRButton* clanRowButton(const char* frame, float scale, const char* caption)
{
    // The background shrinks, not the button, so the caption keeps its own scale.
    ZRButton* button = ZRButton::createWithImage(frame);
    if (!button)
        return nullptr;
    // A preferred size of 200 by 80 at scale 0.5 becomes 100 by 40, while the caption stays at
    // 0.66.
    const eng::Size size = button->getPreferredSize();
    button->setPreferredSize(eng::Size(size.width * scale, size.height * scale));
    button->add24BMFontLabel(caption, 0.66f);
    return button;
}

// Gives 0 for null, so a piece placed after one that could not be made moves to the row's left
// edge plus its gap instead of failing.
float rightEdgeOf(const eng::Node* node)
{
    if (!node)
        return 0;
    // A shadow label stays at the origin and hands its place to its labels.
    if (const auto* shadow = dynamic_cast<const ZRShadowLabel*>(node))
        node = shadow->getLabel();
    const eng::Rect box = node->boundingBox();
    return box.origin.x + box.size.width;
}

ClanMemberName addClanMemberName(eng::Node* row, float x)
{
    const float s = interfaceScale();
    ClanMemberName parts;
    parts.name = clanLabel("", "Arial-BoldMT", 24 * s, kClanBrown);
    // Without a name the row also gets no mark and no line, and both pointers stay null;
    // placeClanVipMark accepts that.
    if (!parts.name)
        return parts;
    parts.name->setAnchorPoint(eng::Point(0, 0.5f));
    parts.name->setPosition(eng::Point(x, ZRGroupLayer::kRowHeight * s / 2));
    row->addChild(parts.name);
    parts.vipMark = clanFrameSprite("icon_mark_vip.png");
    parts.vipMark->setAnchorPoint(eng::Point(0, 0.5f));
    // Hidden and not yet positioned, because its x depends on the width of the name, which is
    // still empty here.
    parts.vipMark->setVisible(false);
    row->addChild(parts.vipMark);
    if (ZRCarving* line = ZRCarving::createWithCountAndSpriteFrameName(215, "club_line.png")) {
        line->setAnchorPoint(eng::Point(0, 0));
        line->setPosition(eng::Point(0, 0));
        row->addChild(line);
    }
    return parts;
}

// Positions are worked out once, from left to right. With s = 1 and the level ending at 300, the
// icon starts at 320; if the icon then ends at 350, the digits start at 360. A later change of the
// level text or the digits moves none of the neighbours.
ClanMemberStats addClanMemberStats(eng::Node* row, float x, const std::string& level, int honour)
{
    const float s = interfaceScale();
    const float middle = ZRGroupLayer::kRowHeight * s / 2;
    ClanMemberStats stats;
    ZRShadowLabel* caption = clanLabel("主城等级:", "Arial", 24 * 0.8f * s, kClanBrown);
    if (caption) {
        caption->setAnchorPoint(eng::Point(0, 0.5f));
        caption->setPosition(eng::Point(x, middle));
        row->addChild(caption);
    }
    stats.level = clanLabel(level, "Arial", 24 * s, kClanRed);
    if (stats.level) {
        stats.level->setAnchorPoint(eng::Point(0, 0.5f));
        stats.level->setPosition(eng::Point(rightEdgeOf(caption) + 5 * s, middle));
        row->addChild(stats.level);
    }
    stats.honourIcon = clanFrameSprite("icon_honor_b.png");
    stats.honourIcon->setScale(0.7f);
    stats.honourIcon->setAnchorPoint(eng::Point(0, 0.5f));
    stats.honourIcon->setPosition(eng::Point(rightEdgeOf(stats.level) + 20 * s, middle));
    row->addChild(stats.honourIcon);
    stats.honour = clanDigits("number/number_6.png", honour);
    if (stats.honour) {
        stats.honour->setScale(0.7f);
        stats.honour->setAnchorPoint(eng::Point(0, 0.5f));
        // Slightly above the middle line that the other pieces use, at 0.52 of the row height
        // instead of 0.5.
        stats.honour->setPosition(
            eng::Point(rightEdgeOf(stats.honourIcon) + 10 * s, ZRGroupLayer::kRowHeight * s * 0.52f));
        row->addChild(stats.honour);
    }
    return stats;
}

// Has to be called again whenever the name's text changes, since the mark does not follow it. The
// height is read from the inner label because the shadow label itself stays at the origin.
void placeClanVipMark(eng::Sprite* mark, const ZRShadowLabel* name, bool shown)
{
    if (!mark || !name)
        return;
    mark->setVisible(shown);
    mark->setPosition(eng::Point(rightEdgeOf(name) + 10 * interfaceScale(), name->getLabel()->getPositionY()));
}

ZRShadowLabel* clanCaption(const char* text, float size, const eng::Point& at)
{
    ZRShadowLabel* caption = ZRShadowLabel::create(text, "Arial", size);
    if (!caption)
        return nullptr;
    caption->setColor(kClanInk);
    // The right anchor lets captions of different lengths end at the same x, with longer ones
    // growing to the left.
    caption->setAnchorPoint(eng::Point(1, 0.5f));
    caption->setPosition(at);
    return caption;
}

eng::EditBox* makeClanEditBox(float s, float width)
{
    eng::Scale9Sprite* background = eng::Scale9Sprite::createWithSpriteFrameName("textbox.png");
    // Null when either the background or the box cannot be made, so callers have to check. Both
    // sides follow the s passed in: a width of 320 at s = 0.5 gives 160 by 25.
    eng::EditBox* box = background ? eng::EditBox::create(eng::Size(width * s, 50 * s), background) : nullptr;
    if (!box)
        return nullptr;
    box->setTouchPriority(ZRGroupLayer::kEditBoxPriority);
    box->setFontColor(eng::Color3B(62, 44, 14));
    return box;
}

float clanHeightRatio()
{
    // A visible height of 720 over a design height of 640 gives 1.125; equal heights give 1 and no
    // stretch.
    return VisibleArea::getVisibleRect().size.height / eng::Director::getInstance()->getDesignResolutionSize().height;
}
