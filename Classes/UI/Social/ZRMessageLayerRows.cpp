// The mail window's rows: which row each table gets, and how a row is filled from its entry.
#include <cstdio>
#include <string>

#include "Data/ZRJson.h"
#include "Data/ZRNumberAtlas.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTimeConvert.h"
#include "Data/ZRTypes.h"
#include "UI/Social/ZRMessageBattleTableViewCell.h"
#include "UI/Social/ZRMessageFriendTableViewCell.h"
#include "UI/Social/ZRMessageLayer.h"
#include "UI/Social/ZRMessageSystemTableViewCell.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRSoldierStar.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {

// systemRow finds the strip of a recycled row by this tag.
constexpr int kPrizeStripTag = 30;
// Design units from one card's left edge to the next, multiplied by interfaceScale() in
// addPrizeStrip.
constexpr float kSlotSpacing = 155;
constexpr float kSlotScale = 0.7f;
constexpr float kRuneScale = 0.56f;
constexpr int kLastTroopKind = 10;
const eng::Color3B kDarkRed{138, 0, 0};

// intOf and objectOf are file-local copies of the helpers in ZRMessageLayer.cpp; a change to one
// copy does not reach the other.
int intOf(const json_t* object, const char* key)
{
    int value = 0;
    return jsonReadInt(object, key, value) ? value : 0;
}

const json_t* objectOf(const json_t* object, const char* key)
{
    const json_t* value = json_object_get(object, key);
    return json_is_object(value) ? value : nullptr;
}

std::string textOf(const json_t* object, const char* key)
{
    const char* text = jsonReadString(object, key);
    // A std::string must not be built from a null pointer, so missing text becomes an empty
    // string.
    return text ? text : "";
}

std::string decimal(const char* format, int value)
{
    // snprintf cuts anything beyond 31 characters; an int printed with "%d" needs 11 at most.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Names alone: these prizes are single items whose count says nothing.
bool isNamedOnly(const std::string& id)
{
    return id == "p401" || id == "p402" || id == "p501" || id == "p502";
}

// The player's research level of a troop kind; 0 for a kind outside 1 to 10.
int troopLevelOf(int kind)
{
    if (kind < 1 || kind > kLastTroopKind)
        return 0;
    const eng::Array* levels = ZRResourcesManager::getInstance()->getTroopsLevel();
    // Kinds count from 1 and the array from 0, so kind 3 is read at index 2. A missing or shorter
    // array, or an element that is no Integer, gives level 0.
    const auto* level = levels && static_cast<std::size_t>(kind) <= levels->count()
                            ? dynamic_cast<const eng::Integer*>(levels->objectAtIndex(static_cast<std::size_t>(kind - 1)))
                            : nullptr;
    return level ? level->value() : 0;
}

eng::Sprite* slotPicture(const char* frame)
{
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(frame);
    // Only logs; each caller decides what to leave out when the picture is null.
    if (!picture)
        eng::logError("ZRMessageLayer: missing picture \"%s\"", frame);
    return picture;
}

} // namespace

eng::Size ZRMessageLayer::tableCellSizeForIndex(eng::TableView* table, unsigned idx)
{
    const float s = interfaceScale();
    switch (typeOfTable(table)) {
    case MESSAGE_TYPE_BATTLE: return eng::Size(810 * s, ZRMessageBattleTableViewCell::kRowHeight * s);
    case MESSAGE_TYPE_FRIEND: return eng::Size(810 * s, ZRMessageFriendTableViewCell::kRowHeight * s);
    case MESSAGE_TYPE_SYSTEM: break;
    }
    // The layout is 0 while no system list is held, and heightOf is then asked for the plain
    // layout, 1. systemRow folds 0 into 1 in the same way, so height and row agree.
    const int layout = getSystemMessageTypeByIndex(static_cast<int>(idx));
    return eng::Size(810 * s, ZRMessageSystemTableViewCell::heightOf(layout == 0 ? 1 : layout) * s);
}

eng::TableViewCell* ZRMessageLayer::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    switch (typeOfTable(table)) {
    case MESSAGE_TYPE_BATTLE: return battleRow(table, idx);
    case MESSAGE_TYPE_FRIEND: return friendRow(table, idx);
    case MESSAGE_TYPE_SYSTEM: break;
    }
    return systemRow(table, idx);
}

eng::TableViewCell* ZRMessageLayer::battleRow(eng::TableView* table, unsigned idx)
{
    // The cast gives null both for an empty queue and for a row of another class, and a new row is
    // made in either case. A recycled row still shows its former entry, so fillBattleRow has to
    // set every part that can differ.
    auto* row = dynamic_cast<ZRMessageBattleTableViewCell*>(table->dequeueCell());
    if (!row)
        row = ZRMessageBattleTableViewCell::create();
    if (row)
        fillBattleRow(row, entryAt(MESSAGE_TYPE_BATTLE, static_cast<int>(idx)), idx);
    return row;
}

void ZRMessageLayer::fillBattleRow(ZRMessageBattleTableViewCell* row, const json_t* entry, unsigned idx)
{
    // The entry may be null. The helpers pass that on, and the row then shows empty text and
    // zeros.
    const json_t* data = objectOf(entry, "data");
    const json_t* user = objectOf(data, "user");
    const json_t* stat = objectOf(data, "statInfo");
    row->getNameLabel()->setString(textOf(user, "name"));
    // "rank" occurs twice: the one under "user" goes to the honour label, the one under "statInfo"
    // is passed to setHonourChange further down.
    ZRMessageBattleTableViewCell::setNumberAtlasScore(row->getHonourLabel(), decimal("%d", intOf(user, "rank")));
    row->placeHonour();
    row->getAgeLabel()->setString(timeConvert(intOf(entry, "pass_time"), 2));
    // Troops are added one by one below, so those of a recycled row's former entry have to go
    // first.
    row->removeAllSoiler();
    const json_t* troops = objectOf(stat, "soldier_cnt");
    const char* code = nullptr;
    json_t* count = nullptr;
    // The macro takes a non-const pointer, but the loop only reads. A null object gives no rounds.
    json_object_foreach(const_cast<json_t*>(troops), code, count)
    {
        // The keys are the server's troop codes, translated before use; a count that is no integer
        // becomes 0.
        row->createSoilder(soldierTypeOfServerToClient(code), json_is_integer(count) ? static_cast<int>(json_integer_value(count)) : 0);
    }
    ZRMessageBattleTableViewCell::setNumberAtlasScore(row->getGoldLabel(), decimal("%d", intOf(stat, "gold")));
    ZRMessageBattleTableViewCell::setNumberAtlasScore(row->getElixirLabel(), decimal("%d", intOf(stat, "elixir")));
    row->placeLoot();
    row->setHonourChange(intOf(stat, "rank"));
    // Read as text, unlike the other figures, and passed on as received.
    ZRMessageBattleTableViewCell::setNumberAtlasScore(row->getDestructionLabel(), textOf(stat, "ruins_cnt"));
    const int stars = intOf(stat, "star_cnt");
    row->createStarWithPercentage(stars);
    // True for 0 stars, false from 1 star up.
    row->setFinal(stars < 1);

    ZRButton* replay = row->getReplayButton();
    replay->setTag(static_cast<int>(idx));
    // replayBtnChecked disables the button after use, so a recycled row has to enable it again.
    replay->setEnabled(true);
    // A recycled button already has this handler. Removing it before adding it keeps one press
    // from calling replayBtnChecked twice; the revenge button is treated alike.
    replay->removeTargetWithActionForControlEvents(this, eng::controlSelector(&ZRMessageLayer::replayBtnChecked),
                                                   eng::ControlEvent::TouchUpInside);
    replay->setOnClickListener(this, eng::controlSelector(&ZRMessageLayer::replayBtnChecked));
    // A text comparison: the number 11 in the JSON would not do for "ver" unless jsonReadString
    // accepts numbers.
    replay->setVisible(textOf(data, "ver") == "11");

    ZRButton* revenge = row->getRevengeButton();
    revenge->setEnabled(true);
    // The tag is left alone here, as a hidden button needs no row index.
    if (intOf(data, "is_revenge") == 1) {
        revenge->setVisible(false);
    } else {
        revenge->setTag(static_cast<int>(idx));
        revenge->removeTargetWithActionForControlEvents(
            this, eng::controlSelector(&ZRMessageLayer::revengeBtnChecked), eng::ControlEvent::TouchUpInside);
        revenge->setOnClickListener(this, eng::controlSelector(&ZRMessageLayer::revengeBtnChecked));
        revenge->setVisible(true);
    }
    const float s = interfaceScale();
    // Depends on the replay button's visibility, so it must come after that is set. Beside a
    // replay button 120 wide, revenge stands 90 to its right; alone it takes kLoneRevengeX.
    if (!replay->isVisible())
        revenge->setPosition(eng::Point(ZRMessageBattleTableViewCell::kLoneRevengeX * s,
                                        ZRMessageBattleTableViewCell::kButtonY * s));
    else
        revenge->setPosition(replay->getPosition() + eng::Point(replay->getContentSize().width * 0.75f, 0));
}

eng::TableViewCell* ZRMessageLayer::friendRow(eng::TableView* table, unsigned idx)
{
    auto* row = dynamic_cast<ZRMessageFriendTableViewCell*>(table->dequeueCell());
    if (!row) {
        row = ZRMessageFriendTableViewCell::create();
        if (!row)
            return nullptr;
        // Registered once, when the row is made, and kept through recycling. Only the tag changes
        // with the entry, so fillFriendRow need not remove and add the listener as fillBattleRow
        // does.
        row->getAddButton()->setOnClickListener(this, eng::controlSelector(&ZRMessageLayer::addFriend));
    }
    fillFriendRow(row, entryAt(MESSAGE_TYPE_FRIEND, static_cast<int>(idx)), idx);
    return row;
}

void ZRMessageLayer::fillFriendRow(ZRMessageFriendTableViewCell* row, const json_t* entry, unsigned idx)
{
    row->getNameLabel()->setString(textOf(objectOf(entry, "data"), "name"));
    ZRButton* add = row->getAddButton();
    // "is_friend" is on the entry itself, while the name is inside "data".
    if (intOf(entry, "is_friend") == 1) {
        add->setVisible(false);
        row->getRelationLabel()->setString("已与您成为好友");
    } else {
        add->setVisible(true);
        add->setTag(static_cast<int>(idx));
        row->getRelationLabel()->setString("添加您为好友");
    }
    // The button zooms on touch and addFriend hides it during the press, so a reused row is set
    // back to its resting scale of 0.75.
    add->setScale(ZRMessageFriendTableViewCell::kAddButtonScale);
}

eng::TableViewCell* ZRMessageLayer::systemRow(eng::TableView* table, unsigned idx)
{
    const int wanted = getSystemMessageTypeByIndex(static_cast<int>(idx)) == 2 ? 2 : 1;
    auto* row = dynamic_cast<ZRMessageSystemTableViewCell*>(table->dequeueCell());
    // A row's layout is chosen when it is created, so a recycled row of the other type is dropped
    // and replaced.
    if (!row || row->getType() != wanted)
        row = ZRMessageSystemTableViewCell::createWithType(wanted);
    if (!row)
        return nullptr;
    const json_t* entry = entryAt(MESSAGE_TYPE_SYSTEM, static_cast<int>(idx));
    const json_t* data = objectOf(entry, "data");
    row->getTitleLabel()->setString(textOf(data, "title"));
    row->getAgeLabel()->setString(timeConvert(intOf(entry, "pass_time"), 2));
    row->setText(textOf(data, "content"));
    // Removed even when the new mail has prizes, since addPrizeStrip adds a fresh strip and the
    // old cards would remain beneath it.
    if (eng::Node* old = row->getChildByTag(kPrizeStripTag))
        row->removeChild(old, true);
    if (wanted == 2)
        addPrizeStrip(row, data);
    return row;
}

void ZRMessageLayer::addPrizeStrip(ZRMessageSystemTableViewCell* row, const json_t* data) const
{
    // All cards hang on this one node, so systemRow can clear them with a single removal. It stays
    // at the row's origin, which makes positions in the strip the same as positions in the row.
    eng::Node* strip = eng::Node::create();
    row->addChild(strip, 0, kPrizeStripTag);
    const eng::Point text = row->getTextLabel()->getLabel()->getPosition();
    // Measured only: the height of the whole text on one line.
    eng::LabelTTF* measure = eng::LabelTTF::create(textOf(data, "content"), "Arial", 24);
    const float textHeight = measure->getContentSize().height;
    // The top-left corner of a card. At an interface scale of 1, slot 2 begins 310 to the right of
    // the text's x; the y is the same for all slots, 0.4 of the measured height below the text's
    // y.
    const auto corner = [&](int slot) {
        return eng::Point(text.x + kSlotSpacing * interfaceScale() * static_cast<float>(slot), text.y - 0.4f * textHeight);
    };
    const json_t* prizes = json_object_get(data, "prize");
    // A "prize" that is no array counts as empty, though it still selects the prize layout; the
    // strip then holds only the extras.
    const int count = json_is_array(prizes) ? static_cast<int>(json_array_size(prizes)) : 0;
    for (int slot = 0; slot < count; ++slot)
        addPrizeSlot(strip, json_array_get(prizes, static_cast<std::size_t>(slot)), corner(slot));
    // The extras follow the listed prizes: with three prizes in slots 0 to 2, the score takes slot
    // 3 and the rank slot 4.
    const struct {
        const char* key;
        const char* frame;
        const char* caption;
        int slot;
    } extras[] = {{"prize_score", "soldier_h18.png", "公会积分 + ", count},
                  {"prize_rank", "soldier_h19.png", "荣誉 + ", count + 1}};
    for (const auto& extra : extras) {
        const int amount = intOf(data, extra.key);
        // A missing key reads as 0, so absent, zero and negative amounts get no card.
        if (amount <= 0)
            continue;
        eng::Sprite* slot = slotPicture("soldier_h.png");
        eng::Sprite* icon = slotPicture(extra.frame);
        // Without the card the whole extra is left out; without the icon, card and caption are
        // still shown.
        if (!slot)
            continue;
        const eng::Point at = corner(extra.slot);
        slot->setAnchorPoint(eng::Point(0, 1));
        slot->setScale(kSlotScale);
        slot->setPosition(at);
        strip->addChild(slot);
        // The content size does not include the scale, so it is applied here: a picture 150 wide
        // covers 105.
        const eng::Size size = slot->getContentSize() * kSlotScale;
        if (icon) {
            icon->setScale(kSlotScale);
            icon->setPosition(at + eng::Point(size.width / 2, -size.height / 2));
            strip->addChild(icon);
        }
        ZRShadowLabel* caption = ZRShadowLabel::create(extra.caption + std::to_string(amount), "Arial", 19);
        caption->setColor(kDarkRed);
        caption->setShadowOpacity(165);
        // Centred under the card, 12% of its height below the lower edge: 112 down from the corner
        // for a card 100 high on screen.
        caption->setPosition(at + eng::Point(size.width / 2, -size.height - 0.12f * size.height));
        strip->addChild(caption);
    }
}

void ZRMessageLayer::addPrizeSlot(eng::Node* strip, const json_t* prize, const eng::Point& corner) const
{
    eng::Sprite* slot = slotPicture("soldier_h.png");
    if (!slot)
        return;
    slot->setAnchorPoint(eng::Point(0, 1));
    slot->setScale(kSlotScale);
    slot->setPosition(corner);
    strip->addChild(slot);
    const eng::Size size = slot->getContentSize() * kSlotScale;
    const std::string id = textOf(prize, "id");
    const int amount = intOf(prize, "cnt");
    // Without a configuration every prize takes the nameless path below.
    const eng::Dictionary* record = bagConfig_ ? bagConfig_->dictionaryForKey(id) : nullptr;
    std::string caption;
    if (!record) {
        eng::logWarning("ZRMessageLayer: the prize \"%s\" is not in the bag configuration", id.c_str());
        // No name is known here, so an amount of 5 gives "x " and the converted 5.
        caption = "x " + converToZRNumberAtlas(std::to_string(amount));
    } else {
        // The rune is tried only when the record has no "picture" text. A picture that is named
        // but cannot be loaded leaves the card without an icon.
        if (const auto* picture = dynamic_cast<const eng::String*>(record->objectForKey("picture"))) {
            if (eng::Sprite* icon = slotPicture(picture->text().c_str())) {
                // Shares the card's anchor, corner and scale, so the two line up from the top
                // left; the rune below is placed by the card's centre instead.
                icon->setAnchorPoint(eng::Point(0, 1));
                icon->setScale(kSlotScale);
                icon->setPosition(corner);
                strip->addChild(icon);
            }
        } else if (ZRRuneSprite* rune = ZRRuneSprite::create(id)) {
            rune->setScale(kRuneScale);
            rune->setPosition(corner + eng::Point(size.width / 2, -size.height / 2));
            strip->addChild(rune);
        }
        caption = record->valueForKey("name");
        // For the other prizes the amount follows the name, so 5 of an item reads as its name, " x
        // " and the converted 5.
        if (!isNamedOnly(id)) {
            caption += " x " + converToZRNumberAtlas(std::to_string(amount));
            // Matches "soldier" anywhere in the type, not only as the whole word. "subType" is
            // then read as the troop kind.
            if (record->valueForKey("type").find("soldier") != std::string::npos) {
                const int kind = record->intForKey("subType");
                // An unknown kind has no research level to show.
                if (kind >= 1 && kind <= kLastTroopKind) {
                    // The stars show the player's own research level, not anything sent with the
                    // prize.
                    if (ZRSoldierStar* stars = ZRSoldierStar::createWithCount(troopLevelOf(kind))) {
                        stars->setAnchorPoint(eng::Point(0.5f, 0.5f));
                        // Low on the card, clear of the text above and of the caption under it.
                        stars->setPosition(corner + eng::Point(size.width / 2, -0.7f * size.height));
                        strip->addChild(stars);
                    }
                }
            }
        }
    }
    // Reached on both paths, so a prize the configuration does not know still gets a caption,
    // placed like those of the extras.
    ZRShadowLabel* label = ZRShadowLabel::create(caption, "Arial", 19);
    label->setColor(kDarkRed);
    label->setShadowOpacity(165);
    label->setPosition(corner + eng::Point(size.width / 2, -size.height - 0.12f * size.height));
    strip->addChild(label);
}
