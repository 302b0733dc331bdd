/*
 * Builds a prize tile once and refills it for each prize it is given. The background and both
 * labels live as long as the tile, while the picture and the troop shadow are found by tag,
 * dropped and made anew on each reset. A reset reads the id and count from the prize, looks the id
 * up in the bag configuration for its type, name and troop kind, adds the picture, then lays the
 * labels out from that picture's position, size and scale. The picture therefore has to be in
 * place before the labels.
 */
#include "UI/Store/ZROpenBoxNode.h"

#include <cstdio>

#include "Data/ZRJson.h"
#include "Data/ZRNumberAtlas.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr float kCrystalScale = 0.25f;
constexpr float kRuneScale = 0.6f;
constexpr float kShadowScale = 2.3f;
constexpr unsigned char kShadowOpacity = 165;

struct PrizeLook {
    const char* word;      // looked for in the item's "type", in this order
    const char* picture;   // null: the troop picture of its kind
    float left;            // design units
    float raise;           // design units above the background's middle
};

// The order decides: the first word found in the type wins, so a type that held both "crystal" and
// "gem" would get the crystal's look.
constexpr PrizeLook kLooks[] = {
    {"crystal", "icon_crystal_info.png", 30, 0},
    {"soldier", nullptr, 0, 0},
    {"gold", "icon_golds.png", 30, 12},
    {"elixir", "icon_waters.png", 30, 12},
    {"gem", "icon_gem_b.png", 35, 0},
};
constexpr float kRuneLeft = 30;

bool contains(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}

float visibleHeightRatio()
{
    return VisibleArea::getVisibleRect().size.height / eng::Director::getInstance()->getDesignResolutionSize().height;
}

} // namespace

ZROpenBoxNode* ZROpenBoxNode::create(const eng::Size& size)
{
    auto* tile = new ZROpenBoxNode();
    return eng::autoreleasedOrNull(tile, tile->initZROpenBoxNode(size));
}

bool ZROpenBoxNode::initZROpenBoxNode(const eng::Size& size)
{
    if (!eng::Node::init())
        return false;
    const float s = interfaceScale();
    size_ = size;
    setContentSize(size);

    // Without the frame an empty sprite stands in, so the later code can use the background
    // without a null check.
    background_ = eng::Scale9Sprite::createWithSpriteFrameName("bg_myclub.png");
    if (!background_)
        background_ = eng::Scale9Sprite::create();
    const eng::Size own = background_->getContentSize();
    // The background grows from its own picture, not from the tile: at a scale and height ratio of
    // 1, a 200 by 100 picture becomes 265 by 120.
    background_->setContentSize(eng::Size(own.width + 65 * s, own.height + 20 * s * visibleHeightRatio()));
    background_->setPosition(eng::Point(0.5f * size.width, 0.62f * size.height));
    addChild(background_);

    nameLabel_ = ZRShadowLabel::create("", "Arial", 20 * s);
    nameLabel_->setColor(eng::Color3B{62, 44, 14});
    nameLabel_->setAnchorPoint(eng::Point(0, 0.5f));
    addChild(nameLabel_);

    countLabel_ = ZRShadowLabel::create("X 0", "Arial", 24 * s);
    countLabel_->setColor(eng::Color3B{138, 0, 0});
    countLabel_->setShadowColor(eng::Color3B{255, 255, 255});
    countLabel_->setAnchorPoint(eng::Point(0, 1));
    addChild(countLabel_);
    return true;
}

void ZROpenBoxNode::resetZROpenBoxNodeData(const json_t* prize, int, const eng::Dictionary* bagConfig)
{
    // The last prize's picture and shadow go first, even when the tile is only being emptied;
    // otherwise a refilled tile would stack two under one tag.
    if (getChildByTag(PictureTag))
        removeChildByTag(PictureTag);
    if (getChildByTag(ShadowTag))
        removeChildByTag(ShadowTag);
    const bool shown = prize != nullptr;
    background_->setVisible(shown);
    nameLabel_->setVisible(shown);
    countLabel_->setVisible(shown);
    if (!shown)
        return;

    const char* idText = jsonReadString(prize, "id");
    const std::string id = idText ? idText : "";
    int count = 0;
    jsonReadInt(prize, "cnt", count);
    // An id without an entry leaves type and name empty and the kind 0. No word of the table
    // matches then, so the rune icon is tried and the name stays blank.
    const eng::Dictionary* item = bagConfig ? bagConfig->dictionaryForKey(id) : nullptr;
    const std::string type = item ? item->valueForKey("type") : std::string();
    const int troopKind = item ? item->intForKey("subType") : 0;

    const eng::Sprite* picture = addPicture(id, type, troopKind);
    placeLabels(picture, type, item ? item->valueForKey("name") : std::string(), count);
}

eng::Sprite* ZROpenBoxNode::addPicture(const std::string& id, const std::string& type, int troopKind)
{
    const float s = interfaceScale();
    const float middle = background_->getPosition().y;
    eng::Sprite* picture = nullptr;
    float left = kRuneLeft * s;
    float y = middle;
    const PrizeLook* look = nullptr;
    for (const PrizeLook& candidate : kLooks) {
        if (contains(type, candidate.word)) {
            look = &candidate;
            break;
        }
    }
    if (look) {
        char troopPicture[32];
        // Kind 3 gives "soldier_s3.png". The longest int still fits the 32 characters.
        std::snprintf(troopPicture, sizeof troopPicture, "soldier_s%d.png", troopKind);
        picture = eng::Sprite::createWithSpriteFrameName(look->picture ? look->picture : troopPicture);
        left = look->left * s;
        y = middle + look->raise * s;
        // The shrinking hangs on the id, not on the matched word: just the one crystal id is drawn
        // at a quarter of its size.
        if (picture)
            picture->setScale(id == CrystalId ? kCrystalScale : 1.0f);
    } else if ((picture = ZRRuneSprite::create(id))) {
        // No word matched, so the id itself has chosen the picture.
        picture->setScale(kRuneScale);
    }
    if (!picture)
        return nullptr;
    picture->setAnchorPoint(eng::Point(0, 0.5f));
    picture->setPosition(eng::Point(left, y));
    // This asks for the exact type, while the table accepts the word anywhere in it. It has to
    // follow the placing and scaling, which the shadow reads.
    if (type == "soldier")
        addTroopShadow(*picture);
    addChild(picture, 0, PictureTag);
    return picture;
}

void ZROpenBoxNode::addTroopShadow(const eng::Sprite& picture)
{
    eng::Sprite* shadow = eng::Sprite::createWithSpriteFrameName("role_shadow.png");
    if (!shadow)
        return;
    const eng::Size& size = picture.getContentSize();
    const float scale = picture.getScale();
    // A 100 by 100 picture at scale 1 with its left middle at (0, 50) puts the shadow's position
    // at (65, 22).
    shadow->setPosition(eng::Point(picture.getPosition().x + 0.65f * size.width * scale,
                                   picture.getPosition().y - 0.28f * size.height * scale));
    shadow->setScale(kShadowScale);
    shadow->setOpacity(kShadowOpacity);
    addChild(shadow, -1, ShadowTag);
}

void ZROpenBoxNode::placeLabels(const eng::Sprite* picture, const std::string& type, const std::string& name, int count)
{
    const float s = interfaceScale();
    // With no picture the labels start from the rune's left offset at the background's middle.
    eng::Point origin(kRuneLeft * s, background_->getPosition().y);
    eng::Size size;
    float scale = 1;
    if (picture) {
        origin = picture->getPosition();
        size = picture->getContentSize();
        scale = picture->getScale();
    }
    // Gold and elixir pictures are raised by 12, and the name takes the same 12 off again. With s
    // = 1, a middle of 100 and a picture 50 high, the name stands at 112 + 5 - 12 = 105.
    float nameY = origin.y + 0.1f * size.height * scale;
    if (contains(type, "elixir") || contains(type, "gold"))
        nameY -= 12 * s;
    nameLabel_->setString(name);
    nameLabel_->setPosition(eng::Point(origin.x + size.width * scale + 10 * s, nameY));

    char text[32];
    std::snprintf(text, sizeof text, "x %d", count);
    countLabel_->setString(converToZRNumberAtlas(text));
    // The height is read after the new name is set. The count hangs by its top edge below the
    // name: a name at 105 and 20 high ends at 95, and a picture 50 high puts the count's top at
    // 87.5.
    const float nameBottom = nameY - nameLabel_->getContentSize().height / 2;
    countLabel_->setPosition(eng::Point(origin.x + size.width * scale + 10 * s, nameBottom - 0.15f * size.height * scale));
}
