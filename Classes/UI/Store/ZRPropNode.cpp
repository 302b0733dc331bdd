/*
 * Shows one item of the bag as a tile with icon, name, count, troop stars and an information
 * button. The fixed parts are built once; resetZRPropNodeData then refills the tile for whichever
 * item it stands for, replacing the icon and stars. The item's type text decides what appears:
 * troops get stars, runes a composed sprite, and some kinds no information button. The button
 * reports the tile's current item index to the owner's handler.
 */
#include "UI/Store/ZRPropNode.h"

#include <cstdio>
#include <string>

#include "Data/ZRJson.h"
#include "Data/ZRNumberAtlas.h"
#include "Data/ZRResourcesManager.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRSoldierStar.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr float kRuneIconScale = 0.8f;
constexpr int kInfoButtonPriority = -130;
constexpr int kFirstTroopKind = 1;
constexpr int kLastTroopKind = 10;

bool contains(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}

// Formats the count and then converts the text for display: 12 becomes "X 12" before the
// conversion.
std::string countText(int count)
{
    char text[32];
    std::snprintf(text, sizeof text, "X %d", count);
    return converToZRNumberAtlas(text);
}

std::string textOf(const json_t* item, const char* key)
{
    const char* text = jsonReadString(item, key);
    return text ? text : "";
}

// An unknown frame name gives an empty sprite, so the tile's layout code needs no null checks.
eng::Sprite* frameSprite(const char* frame)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : eng::Sprite::create();
}

// The player's research level of a troop kind; 0 for a kind outside 1 to 10 or past the
// levels the store holds.
int troopLevel(int kind)
{
    const eng::Array* levels = ZRResourcesManager::getInstance()->getTroopsLevel();
    if (!levels || kind < kFirstTroopKind || kind > kLastTroopKind || static_cast<std::size_t>(kind) > levels->count())
        return 0;
    // The first kind is 1 but sits at index 0, hence the minus one.
    const auto* level = dynamic_cast<const eng::Integer*>(levels->objectAtIndex(kind - 1));
    return level ? level->value() : 0;
}

} // namespace

ZRPropNode* ZRPropNode::create(const eng::Size& size, eng::Object* owner, ZRItemIndexSelector handler)
{
    auto* tile = new ZRPropNode();
    tile->owner_ = owner;
    tile->handler_ = handler;
    return eng::autoreleasedOrNull(tile, tile->initZRPropNode(size));
}

bool ZRPropNode::initZRPropNode(const eng::Size& size)
{
    if (!eng::Node::init())
        return false;
    const float s = interfaceScale();
    // Stored before the frame is placed, because iconCentre works from it.
    size_ = size;
    setContentSize(size);
    const float w = size.width;
    const float h = size.height;

    frame_ = frameSprite(FrameName);
    frame_->setPosition(iconCentre());
    addChild(frame_);

    starHolder_ = eng::Node::create();
    starHolder_->setAnchorPoint(eng::Point(0, 0));
    starHolder_->setPosition(eng::Point(w / 2 - 5 * s, 0.7f * h + 50 * s));
    starHolder_->setVisible(false);
    // Order 1 keeps the stars above the icon, which is added later at order 0. The information
    // button is raised in the same way.
    addChild(starHolder_, 1);

    infoButton_ = ZRButton::createWithImage("btn_info.png");
    // A plain button stands in when the picture is missing, as addIcon uses infoButton_ unchecked.
    if (!infoButton_)
        infoButton_ = ZRButton::create();
    infoButton_->setPosition(eng::Point(w / 2 + 40 * s, 0.7f * h + 45 * s));
    infoButton_->setTouchPriority(kInfoButtonPriority);
    infoButton_->setOnClickListener(this, eng::controlSelector(&ZRPropNode::infoBtnClicked));
    infoButton_->setVisible(false);
    addChild(infoButton_, 1);

    nameLabel_ = ZRShadowLabel::create("", "Arial", 16 * s);
    nameLabel_->setPosition(eng::Point(w / 2, 0.3f * h));
    nameLabel_->setColor(eng::Color3B{62, 44, 14});
    nameLabel_->setShadowColor(eng::Color3B{255, 255, 255});
    nameLabel_->setShadowOpacity(100);
    addChild(nameLabel_);

    eng::Sprite* countBackground = frameSprite("bg_smallboxtitle.png");
    countBackground->setPosition(eng::Point(w / 2, 0.12f * h));
    addChild(countBackground);

    countLabel_ = eng::LabelTTF::create("X 0", "Arial", 24 * s);
    countLabel_->setPosition(eng::Point(w / 2, 0.12f * h));
    countLabel_->setColor(eng::Color3B{255, 255, 0});
    addChild(countLabel_);
    return true;
}

eng::Point ZRPropNode::iconCentre() const
{
    // Shared by the frame and the icon to keep them concentric. A tile of 200 by 180 gives the
    // point 100, 126.
    return eng::Point(size_.width / 2, 0.7f * size_.height);
}

void ZRPropNode::resetZRPropNodeData(const json_t* item, int itemIndex, const eng::Dictionary* bagConfig)
{
    // Set before the check for a null item, so an emptied tile holds the new index as well.
    itemIndex_ = itemIndex;
    // The tile is reused for other items, so the old icon has to go first; otherwise two would lie
    // on top of each other. The tag finds it whichever class it has.
    if (getChildByTag(IconTag))
        removeChildByTag(IconTag);
    if (!item) {
        setVisible(false);
        return;
    }
    // Undoes the hiding from an earlier call with a null item.
    setVisible(true);
    const std::string id = textOf(item, "id");
    const std::string type = textOf(item, "type");
    const eng::Dictionary* itemConfig = bagConfig ? bagConfig->dictionaryForKey(id) : nullptr;

    // Stars left from the previous item are dropped even if the new one is no troop.
    starHolder_->removeAllChildren();
    starHolder_->setVisible(false);
    if (contains(type, "soldier"))
        showStarsOfTroop(itemConfig);
    addIcon(id, type, itemConfig);

    int count = 0;
    jsonReadInt(item, "cnt", count);
    modifyCountLabel(textOf(item, "name"), count);
}

void ZRPropNode::showStarsOfTroop(const eng::Dictionary* itemConfig)
{
    starHolder_->setVisible(true);
    // Without configuration or a known level this is 0, and the holder stays empty.
    const int level = itemConfig ? troopLevel(itemConfig->intForKey("subType")) : 0;
    if (level > 0)
        createStar(level);
}

void ZRPropNode::addIcon(const std::string& id, const std::string& type, const eng::Dictionary* itemConfig)
{
    // Runes return early: their icon is composed from the id, so they need neither the
    // configuration nor the "picture" frame.
    if (contains(type, "rune")) {
        infoButton_->setVisible(false);
        if (ZRRuneSprite* icon = ZRRuneSprite::create(id)) {
            icon->setScale(kRuneIconScale);
            icon->setPosition(iconCentre());
            addChild(icon, 0, IconTag);
        }
        return;
    }
    // Set in both directions on every refill, since the previous item may have left the button
    // shown or hidden. Gold, elixir and gems go without it; troops and boxes, for example, have
    // it.
    infoButton_->setVisible(!contains(type, "gold") && !contains(type, "elixir") && !contains(type, "gem"));
    const std::string picture = itemConfig ? itemConfig->valueForKey("picture") : std::string();
    // An item without a picture still shows its frame, name and count.
    if (picture.empty())
        return;
    if (eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(picture)) {
        icon->setAnchorPoint(eng::Point(0.5f, 0.5f));
        icon->setPosition(iconCentre());
        // The tag is what lets the next refill find and remove this icon.
        addChild(icon, 0, IconTag);
    }
}

void ZRPropNode::createStar(int level)
{
    if (ZRSoldierStar* stars = ZRSoldierStar::createWithCount(level)) {
        stars->setPosition(eng::Point(0, 0));
        starHolder_->addChild(stars);
    }
}

// Also reached through the row on its own, so a changed count can be shown without rebuilding the
// icon or the stars.
void ZRPropNode::modifyCountLabel(const std::string& name, int count)
{
    nameLabel_->setString(name);
    countLabel_->setString(countText(count));
}

void ZRPropNode::infoBtnClicked(eng::Object*, unsigned)
{
    // Sends the index from the latest refill, so a reused tile reports the item it shows now.
    if (owner_ && handler_)
        (owner_->*handler_)(itemIndex_);
}
