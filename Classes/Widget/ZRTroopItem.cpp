/*
 * Turns a troop kind and a panel mode into a portrait button with a price, and decides by
 * availability what a press does. The portrait is set up first because the info button, stars and
 * price are placed by shares of its size. Costs come from the kind's configuration combined with
 * the player's level, and missing configuration counts as 0 instead of failing. Later changes of
 * state swap the background portrait and leave the other parts in place.
 */
#include "Widget/ZRTroopItem.h"

#include <cstdio>

#include "Data/ZRResourcesManager.h"
#include "Role/ZRRoleConfigCache.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRGrayConvert.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRSoldierStar.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {

const char* const InfoButtonPicture = "btn_info.png";
const char* const ElixirDigits = "number/number_7.png";
const char* const CrystalDigits = "number/number_11.png";
// The cost_type that picks the crystal digits; every other value shows the elixir digits.
constexpr int CrystalCostType = 101;
constexpr float PulseScale = 1.06f;
const eng::Color3B Brown{62, 44, 14};

// The player's research level of a kind; 0 when the store has none.
int playerTroopLevel(ZR_ROLE_TYPE kind)
{
    const eng::Array* levels = ZRResourcesManager::getInstance()->getTroopsLevel();
    // Kinds count from 1 and entries from 0, so kind 3 reads entry 2. Kind 0 wraps to a huge
    // index, which the range check below rejects.
    const auto index = static_cast<std::size_t>(kind - 1);
    if (index >= levels->count())
        return 0;
    // An entry that is not an Integer counts as level 0.
    const auto* level = dynamic_cast<const eng::Integer*>(levels->objectAtIndex(index));
    return level ? level->value() : 0;
}

// Key of a level's entry in "property_level": 4 gives "level_4".
std::string levelKey(int level)
{
    return "level_" + std::to_string(level);
}

} // namespace

ZRTroopItem* ZRTroopItem::createWithSolider(ZR_ROLE_TYPE kind, int mode)
{
    auto* item = new ZRTroopItem();
    return eng::autoreleasedOrNull(item, item->initWithSolider(kind, mode));
}

bool ZRTroopItem::initWithSolider(ZR_ROLE_TYPE kind, int mode)
{
    // Clears what an earlier call made, so that initialising the item again does not stack a
    // second set of parts.
    removeAllChildrenWithCleanup(true);
    infoBtn_ = nullptr;
    stars_ = nullptr;
    priceLabel_ = nullptr;
    char picture[32];
    std::snprintf(picture, sizeof picture, "soldier_h%d.png", static_cast<int>(kind));
    pictureName_ = picture;
    if (!initWithImage(pictureName_))
        return false;
    // Panels place their items by the centre.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(eng::Point(0.5f, 0.5f));

    addInfoButton();
    const int level = playerTroopLevel(kind);
    addStars(level);

    const eng::Dictionary* config = ZRRoleConfigCache::getInstance()->getRoleConfigDict(kind, 1);
    const eng::Dictionary* base = config ? config->dictionaryForKey("property_base") : nullptr;
    const eng::Dictionary* levels = config ? config->dictionaryForKey("property_level") : nullptr;
    if (mode == MODE_TRAINING) {
        const eng::Dictionary* ofLevel = levels ? levels->dictionaryForKey(levelKey(level)) : nullptr;
        // The base cost plus the surcharge of the player's level: 50 and 20 give 70. A level
        // without an entry, such as 0 in a table that starts at "level_1", adds nothing.
        const int cost = (base ? base->intForKey("training_cost") : 0) +
                         (ofLevel ? ofLevel->intForKey("training_cost_plus") : 0);
        addPrice(cost, false);
        return true;
    }
    // The number of entries serves as the top level, which relies on the table having one entry
    // per level from "level_1" up. With 5 entries, level 3 reads "level_4", while levels 5 and 7
    // both read "level_5" and show the note. Without configuration the top level is 0, so the note
    // is shown as well.
    const int topLevel = levels ? static_cast<int>(levels->count()) : 0;
    // A level at or beyond the table's end is the top level: there is nothing left to research.
    const bool atTop = level >= topLevel;
    const eng::Dictionary* research = levels ? levels->dictionaryForKey(levelKey(atTop ? topLevel : level + 1)) : nullptr;
    // Set before the branch on the top level, so both research outcomes have it.
    requiredLabLevel_ = research ? research->intForKey("lab_lv_require") : 0;
    if (atTop) {
        addTopLevelNote();
        return true;
    }
    addPrice(research ? research->intForKey("upgrade_cost") : 0,
             research && research->intForKey("cost_type") == CrystalCostType);
    return true;
}

void ZRTroopItem::addInfoButton()
{
    infoBtn_ = ZRButton::createWithImage(InfoButtonPicture);
    if (!infoBtn_)
        return;
    const eng::Size& size = getContentSize();
    infoBtn_->setPosition(eng::Point(0.82f * size.width, 0.85f * size.height));
    addChild(infoBtn_, 1);
}

void ZRTroopItem::addStars(int level)
{
    stars_ = ZRSoldierStar::createWithCount(level);
    if (!stars_)
        return;
    const eng::Size& size = getContentSize();
    // The row is anchored at its left middle, so more stars extend it to the right from this
    // point.
    stars_->setPosition(eng::Point(0.26f * size.width, 0.85f * size.height));
    addChild(stars_, 1);
}

void ZRTroopItem::addPrice(int price, bool crystal)
{
    const float scale = interfaceScale();
    // The atlas starts at ',', which puts '0' in its fifth cell. Cell sizes are truncated to whole
    // pixels: at scale 0.5 a cell is 11 by 20.
    priceLabel_ = eng::LabelAtlas::create(std::to_string(price), crystal ? CrystalDigits : ElixirDigits,
                                          static_cast<unsigned>(23 * scale), static_cast<unsigned>(40 * scale), ',');
    if (!priceLabel_) {
        eng::logError("ZRTroopItem: no price digits \"%s\"", crystal ? CrystalDigits : ElixirDigits);
        return;
    }
    const eng::Size& size = getContentSize();
    priceLabel_->setScale(0.6f);
    priceLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    priceLabel_->setPosition(eng::Point(0.5f * size.width, 0.2f * size.height));
    addChild(priceLabel_, 1);
}

// Takes the same spot as the price; initWithSolider adds one or the other, never both.
void ZRTroopItem::addTopLevelNote()
{
    eng::LabelTTF* note = eng::LabelTTF::create("最高等级", "Arial-BoldMT", 19 * interfaceScale());
    if (!note)
        return;
    const eng::Size& size = getContentSize();
    note->setColor(Brown);
    note->setAnchorPoint(eng::Point(0.5f, 0.5f));
    note->setPosition(eng::Point(0.5f * size.width, 0.2f * size.height));
    addChild(note, 1);
}

bool ZRTroopItem::showPortrait(bool gray)
{
    // The grey conversion is applied to the sprite itself, so returning to colour takes a new
    // sprite from the same frame.
    eng::Sprite* portrait = eng::Sprite::createWithSpriteFrameName(pictureName_);
    if (!portrait) {
        eng::logError("ZRTroopItem: missing portrait \"%s\"", pictureName_.c_str());
        return false;
    }
    if (gray)
        _gray_convert(portrait);
    setBackground(portrait);
    return true;
}

// The flag steers apply() in this class, and setValid passes the same value to the base class.
// Both change even when no portrait could be made.
void ZRTroopItem::setAvailable(bool available)
{
    available_ = available;
    showPortrait(!available);
    setValid(available);
}

void ZRTroopItem::setGray()
{
    showPortrait(true);
}

void ZRTroopItem::setStarCount(int count)
{
    if (stars_)
        stars_->setCount(count);
}

void ZRTroopItem::setInfoBtnSelector(eng::Object* target, eng::ControlSelector selector)
{
    if (infoBtn_)
        infoBtn_->setOnClickListener(target, selector);
}

void ZRTroopItem::apply()
{
    if (available_) {
        ZRLongTouchButton::apply();
        return;
    }
    // A press may interrupt an earlier pulse halfway. ScaleBy multiplies the current scale, so
    // without this reset a pulse stopped at 1.03 would next peak at about 1.09 and settle at 1.03
    // instead of 1.
    setScale(1.0f);
    stopAllActions();
    // Growing takes half the interval and shrinking back the other half, so one pulse lasts one
    // interval.
    eng::ScaleBy* grow = eng::ScaleBy::create(0.5f * getInterval(), PulseScale);
    runAction(eng::Sequence::create({grow, grow->reverse()}));
}
