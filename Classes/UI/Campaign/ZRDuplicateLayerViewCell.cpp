/*
 * Builds one campaign row's widgets once and refills them whenever the cell is given a level. A
 * fill starts with resetCellData, which sets name, loot, reset widgets and rewards; canAttack then
 * picks the open or the locked look, and createStar and resetItem complete an open row. The reset
 * part has three looks, namely hidden, done and priced, chosen from the level's "reset" entries
 * and the loot taken. Presses go back to the owner through one callback with a kind and the cell's
 * current row.
 */
#include "UI/Campaign/ZRDuplicateLayerViewCell.h"

#include <algorithm>
#include <cstdio>

#include "Data/ZRNumberAtlas.h"
#include "UI/Kit/ScreenParts.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelTTFTimer.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {

const eng::Color3B White{255, 255, 255};
const eng::Color3B Black{0, 0, 0};

// `dimensions` of width 0 keep the text on one line; a width wraps it to lines of that width.
ZRShadowLabel* shadowLabel(const char* text, const char* font, float size, const eng::Color3B& colour,
                           const eng::Size& dimensions = eng::Size())
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, font, size, dimensions, eng::TextAlignment::Center);
    label->setColor(colour);
    label->setShadowColor(Black);
    label->setShadowOpacity(100);
    return label;
}

// Where a shadow label's copy stands: 2 units under the main label.
float shadowY(const ZRShadowLabel* label)
{
    return label->getShadowLabel()->getPositionY();
}

// A value of the level's "reset" dictionary; 0 when it or the key is missing.
int resetValue(const eng::Dictionary* level, const char* key)
{
    const eng::Dictionary* reset = level->dictionaryForKey("reset");
    return reset ? reset->intForKey(key) : 0;
}

// Without a "reset" dictionary no reset is offered. ZRDuplicateLayer writes "config" as "0" or "1"
// when it merges the server's states.
bool resetOffered(const eng::Dictionary* level)
{
    const eng::Dictionary* reset = level->dictionaryForKey("reset");
    return reset && reset->boolForKey("config");
}

// Either amount is enough: 0 gold and 50 elixir taken count as loot.
bool lootTaken(const eng::Dictionary* level)
{
    return level->intForKey("gold_snatch") > 0 || level->intForKey("elixir_snatch") > 0;
}

} // namespace

ZRDuplicateLayerViewCell* ZRDuplicateLayerViewCell::create(const eng::Size& size, eng::Object* owner, Callback callback)
{
    auto* cell = new ZRDuplicateLayerViewCell();
    // The cell joins the autorelease pool only at the end, so a failed one is deleted directly
    // here.
    if (!cell->initZRDuplicateLayerViewCell(size)) {
        delete cell;
        return nullptr;
    }
    cell->owner_ = owner;
    cell->callback_ = callback;
    cell->autorelease();
    return cell;
}

ZRDuplicateLayerViewCell::~ZRDuplicateLayerViewCell() = default;

// The build order is fixed by the positions: buildButtons places its buttons by starHolder_ and
// resetTimeLabel_ and adds them to rightBlock_, all of which buildRightBlock makes.
bool ZRDuplicateLayerViewCell::initZRDuplicateLayerViewCell(const eng::Size& size)
{
    if (!eng::TableViewCell::init())
        return false;
    size_ = size;
    setContentSize(size);
    buildBackgrounds();
    buildLeftSide();
    buildRightBlock();
    buildButtons();
    const float s = interfaceScale();
    const float b = 80 * s;
    lockIcon_ = ScreenParts::frameSprite("icon_battle_lock.png");
    lockIcon_->setAnchorPoint(eng::Point(0, 0));
    // At scale 1 a cell 900 wide puts the icon's left edge at 900 - 80 - 30 - 160 = 630. The
    // anchor is the lower left corner, so half the icon's height is taken off to centre it.
    lockIcon_->setPosition(eng::Point(size_.width - b - 30 * s - 160 * s,
                                      size_.height * 0.5f - lockIcon_->getContentSize().height * 0.5f));
    addChild(lockIcon_);
    return true;
}

void ZRDuplicateLayerViewCell::buildBackgrounds()
{
    const float s = interfaceScale();
    const float b = 80 * s;
    const float c = 10 * s;
    // The same margins apply on both sides: a cell of 900 by 200 at scale 1 gives a panel of 740
    // by 180 at (80, 10). All three backgrounds share this place, and canAttack shows either the
    // first two or the last.
    const eng::Size panel(size_.width - 2 * b, size_.height - 2 * c);
    auto place = [&](eng::Scale9Sprite* sprite) {
        sprite->setAnchorPoint(eng::Point(0, 0));
        sprite->setPosition(eng::Point(b, c));
        sprite->setPreferredSize(panel);
        addChild(sprite, 0);
        return sprite;
    };
    openHighlight_ = place(ScreenParts::slicedFrame("bg_fuben_tablist_over.png"));
    const eng::Size right = ScreenParts::frameSize("bg_fuben_battleright.png");
    rightPanel_ = place(ScreenParts::slicedFrame("bg_fuben_battleright.png", eng::Rect(0, 0, right.width, right.height)));
    closedBackground_ = place(ScreenParts::slicedFrame("bg_fuben_tablist.png"));
}

// The positions form a chain: the items picture hangs under the name, the gold icon stands beside
// that picture, the elixir icon hangs under the gold icon, and the digits follow their icons.
// Moving one of them moves those after it. The name and the digits are placeholders until
// resetCellData runs.
void ZRDuplicateLayerViewCell::buildLeftSide()
{
    const float s = interfaceScale();
    const float a = 5 * s;
    const float b = 80 * s;
    const float c = 10 * s;
    nameLabel_ = shadowLabel("副本名", "Arial-BoldMT", 30 * s, White);
    nameLabel_->setAnchorPoint(eng::Point(0, 1));
    nameLabel_->setPosition(eng::Point(b + 30 * s, size_.height - c - 30 * s));
    addChild(nameLabel_, 1);

    eng::Sprite* items = ScreenParts::frameSprite("bg_fuben_items.png");
    items->setAnchorPoint(eng::Point(0, 1));
    items->setPosition(eng::Point(b + 30 * s, shadowY(nameLabel_) - nameLabel_->getContentSize().height - 4 * a));
    addChild(items, 1);

    eng::Sprite* gold = ScreenParts::frameSprite("icon_money_b.png");
    gold->setAnchorPoint(eng::Point(0, 1));
    gold->setScale(0.6f);
    gold->setPosition(eng::Point(items->getPositionX() + items->getContentSize().width * 1.12f, items->getPositionY()));
    addChild(gold, 1);
    goldDigits_ = ScreenParts::digitAtlas("number/number_5.png", "0");
    goldDigits_->setAnchorPoint(eng::Point(0, 1));
    goldDigits_->setScale(0.6f);
    // The icon is drawn at 0.6 of its size, and the digits start at 0.65 of its full width. For an
    // icon 100 wide that is 65 against an edge at 60, which leaves a gap of 5.
    goldDigits_->setPosition(gold->getPosition() + eng::Point(gold->getContentSize().width * 0.65f, -0.5f * a));
    addChild(goldDigits_, 1);

    eng::Sprite* elixir = ScreenParts::frameSprite("icon_water_b.png");
    elixir->setAnchorPoint(eng::Point(0, 1));
    elixir->setScale(0.6f);
    // 0.6 of the height is the drawn height of the gold icon, so the elixir icon starts right at
    // its lower edge.
    elixir->setPosition(gold->getPosition() - eng::Point(0, gold->getContentSize().height * 0.6f));
    addChild(elixir, 1);
    elixirDigits_ = ScreenParts::digitAtlas("number/number_7.png", "0");
    elixirDigits_->setAnchorPoint(eng::Point(0, 1));
    elixirDigits_->setScale(0.6f);
    elixirDigits_->setPosition(elixir->getPosition() + eng::Point(elixir->getContentSize().width * 0.65f, -0.5f * a));
    addChild(elixirDigits_, 1);

    ZRShadowLabel* drops = shadowLabel("可能掉落", "Arial-BoldMT", 24 * s, eng::Color3B(255, 223, 127));
    drops->setAnchorPoint(eng::Point(0, 1));
    drops->setPosition(eng::Point(b + 250 * s, size_.height - c - 20 * s));
    addChild(drops, 1);
}

void ZRDuplicateLayerViewCell::buildRightBlock()
{
    const float s = interfaceScale();
    const float a = 5 * s;
    const float b = 80 * s;
    const float c = 10 * s;
    // Stars, countdown and buttons share this node, so canAttack can hide them all with one call.
    // At scale 1 and a width of 900 it starts at 900 - 80 - 30 - 240 = 550, and the positions
    // inside it count from there.
    rightBlock_ = eng::Node::create();
    rightBlock_->setAnchorPoint(eng::Point(0, 0));
    rightBlock_->setPosition(eng::Point(size_.width - b - 30 * s - 240 * s, 0));
    addChild(rightBlock_, 1);

    starHolder_ = ScreenParts::frameSprite("bg_star_flashlist.png");
    starHolder_->setAnchorPoint(eng::Point(0, 1));
    starHolder_->setPosition(eng::Point(0, size_.height - c));
    rightBlock_->addChild(starHolder_);

    resetTimeLabel_ = shadowLabel("自动重置时间:", "Arial", 19 * s, eng::Color3B(255, 255, 0));
    resetTimeLabel_->setAnchorPoint(eng::Point(0, 1));
    // The holder's position is its top edge, so the caption's top lies 20 above the holder's lower
    // edge at scale 1. With the top at 190 and a height of 90 that is 120.
    resetTimeLabel_->setPosition(starHolder_->getPosition()
                                 + eng::Point(3 * a, 20 * s - starHolder_->getContentSize().height));
    rightBlock_->addChild(resetTimeLabel_);

    countdown_ = ZRLabelTTFTimer::create("Arial", 19 * s);
    countdown_->setLength(2);
    countdown_->setColor(White);
    countdown_->setAnchorPoint(eng::Point(0, 1));
    // The caption's main label and not its shadow gives the height, so the time stands on one line
    // with the words before it.
    const eng::Point label = resetTimeLabel_->getLabel()->getPosition();
    countdown_->setPosition(eng::Point(label.x + resetTimeLabel_->getContentSize().width + a, label.y));
    rightBlock_->addChild(countdown_);
}

void ZRDuplicateLayerViewCell::buildButtons()
{
    const float s = interfaceScale();
    const float a = 5 * s;
    attackButton_ = ZRButton::createWithImage("btn_box2_red.png", 0.7f);
    // A plain button stands in when the image one cannot be made, so that the calls below still
    // have a button to work on.
    if (!attackButton_)
        attackButton_ = ZRButton::create();
    attackButton_->setAnchorPoint(eng::Point(0, 1));
    attackButton_->setTouchPriority(-130);
    const float attackHeight = attackButton_->getContentSize().height * attackButton_->getScaleY();
    attackButton_->setPosition(eng::Point(starHolder_->getPositionX(), shadowY(resetTimeLabel_) - attackHeight - a));
    attackButton_->setOnClickListener(this, eng::controlSelector(&ZRDuplicateLayerViewCell::attackBtnClicked));
    eng::LabelBMFont* attackCaption = ScreenParts::smallLabel("攻击");
    attackCaption->setAnchorPoint(eng::Point(0, 1));
    attackCaption->setPosition(eng::Point(40 * s, 30 * s));
    attackCaption->setScale(0.7f);
    attackButton_->addChild(attackCaption);
    rightBlock_->addChild(attackButton_);

    resetButton_ = ZRButton::createWithImage("btn_box2_green.png", 0.7f);
    if (!resetButton_)
        resetButton_ = ZRButton::create();
    resetButton_->setAnchorPoint(eng::Point(0, 1));
    resetButton_->setTouchPriority(-130);
    // The content size does not include the scale, so it is multiplied in: a button 200 wide at
    // scale 0.7 takes 140, and the reset button starts 10 further on at interface scale 1.
    const float attackWidth = attackButton_->getContentSize().width * attackButton_->getScaleX();
    resetButton_->setPosition(attackButton_->getPosition() + eng::Point(attackWidth + 2 * a, 0));
    resetButton_->setOnClickListener(this, eng::controlSelector(&ZRDuplicateLayerViewCell::resetBtnClicked));
    rightBlock_->addChild(resetButton_);

    gemIcon_ = ScreenParts::frameSprite("icon_gem_b.png");
    gemIcon_->setAnchorPoint(eng::Point(0, 1));
    gemIcon_->setScale(0.4f);
    gemIcon_->setPosition(eng::Point(20 * s, 31 * s));
    // The gem and the price are children of the button: they move and disappear with it, and their
    // positions count from its corner.
    resetButton_->addChild(gemIcon_);
    priceLabel_ = ScreenParts::smallLabel("");
    priceLabel_->setAnchorPoint(eng::Point(0, 1));
    priceLabel_->setScale(0.7f);
    priceLabel_->setPosition(eng::Point(40 * s, 30 * s));
    resetButton_->addChild(priceLabel_);

    resetDoneLabel_ = ScreenParts::smallLabel("已重置");
    resetDoneLabel_->setAnchorPoint(eng::Point(0, 1));
    resetDoneLabel_->setScale(0.7f);
    // Placed over the button but added to rightBlock_, because it has to be visible just when the
    // button is hidden.
    resetDoneLabel_->setPosition(resetButton_->getPosition() + eng::Point(40 * s, -12 * s));
    resetDoneLabel_->setVisible(false);
    rightBlock_->addChild(resetDoneLabel_);
}

// --- Filling --------------------------------------------------------------------------------

void ZRDuplicateLayerViewCell::hideResetWidgets()
{
    gemIcon_->setVisible(false);
    resetButton_->setVisible(false);
    resetTimeLabel_->setVisible(false);
    countdown_->setVisible(false);
    priceLabel_->setVisible(false);
    resetDoneLabel_->setVisible(false);
    attackButton_->setPositionX(starHolder_->getPositionX() + 70 * interfaceScale());
}

void ZRDuplicateLayerViewCell::showResetDone()
{
    // A reused cell may still be counting for another level, so the count is stopped before the
    // text is written.
    countdown_->stopCountDown();
    countdown_->setString("无");
    gemIcon_->setVisible(false);
    resetButton_->setVisible(false);
    resetDoneLabel_->setVisible(true);
}

void ZRDuplicateLayerViewCell::showResetPrice(const eng::Dictionary* level)
{
    const float s = interfaceScale();
    const int seconds = resetValue(level, "time_left");
    // Without time left there is nothing to count, and a count from an earlier level has to end.
    if (seconds > 0) {
        countdown_->startCountDown(seconds);
    } else {
        countdown_->stopCountDown();
        countdown_->setString("无");
    }
    const int price = resetValue(level, "price_left");
    const float buttonWidth = resetButton_->getPreferredSize().width;
    if (price > 0) {
        gemIcon_->setVisible(true);
        char text[32];
        std::snprintf(text, sizeof text, "%d 重置", price);
        // The text is set before its width is read, as the sums below depend on it.
        priceLabel_->setString(text);
        const float gemWidth = gemIcon_->getContentSize().width * 0.4f;
        const float spare = buttonWidth - priceLabel_->getContentSize().width;
        // Places gem and price side by side around the button's middle. With a button of 200, a
        // text of 80 and a gem drawn 40 wide at scale 1, x0 is (120 - 40) * 0.5 * 0.7 - 5 = 23:
        // the gem stands at 23 and the price at 63.
        const float x0 = (spare - gemWidth) * 0.5f * 0.7f - 5 * s;
        priceLabel_->setPositionX(x0 + gemWidth);
        gemIcon_->setPositionX(x0);
    } else {
        gemIcon_->setVisible(false);
        priceLabel_->setString("重置");
        // The text stands alone here, so no gem width is taken off: 200 and 80 give 42.
        priceLabel_->setPositionX((buttonWidth - priceLabel_->getContentSize().width) * 0.5f * 0.7f);
    }
    // Undoes showResetDone, which leaves these two the other way round.
    resetDoneLabel_->setVisible(false);
    resetButton_->setVisible(true);
}

void ZRDuplicateLayerViewCell::showLoot(const eng::Dictionary* level)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", level->intForKey("gold"));
    setAtlasScore(goldDigits_, text);
    std::snprintf(text, sizeof text, "%d", level->intForKey("elixir"));
    setAtlasScore(elixirDigits_, text);
}

// Refills the cell for another level. The caller still has to call canAttack, and createStar for
// an open row, since lock and stars are not touched here.
void ZRDuplicateLayerViewCell::resetCellData(eng::Dictionary* level, int row, const eng::Array* rewardIds,
                                             const eng::Dictionary* bag)
{
    // Stored before the level is checked, so that presses report the row the cell now stands for
    // even when its record is missing.
    row_ = row;
    if (!level) {
        eng::logError("ZRDuplicateLayerViewCell: row %d has no level record", row);
        return;
    }
    nameLabel_->setString(level->valueForKey("name"));
    showLoot(level);
    const bool offered = resetOffered(level);
    // Three outcomes. A level with nothing taken hides the reset widgets, as does level 100 when
    // no reset is offered. Level 101 with 50 gold taken shows the price when "config" is 1 and the
    // done text when it is 0.
    if ((level->intForKey("fid") == 100 && !offered) || !lootTaken(level)) {
        hideResetWidgets();
    } else {
        resetTimeLabel_->setVisible(true);
        countdown_->setVisible(true);
        priceLabel_->setVisible(true);
        attackButton_->setPositionX(starHolder_->getPositionX());
        if (offered)
            showResetPrice(level);
        else
            showResetDone();
    }
    // Has to come before the new rewards are added and before rewardCount_ is overwritten, since
    // the old count tells which slots to empty.
    clearRewards();
    const unsigned count = rewardIds ? rewardIds->count() : 0;
    for (unsigned index = 0; index < count; ++index) {
        const auto* id = dynamic_cast<const eng::String*>(rewardIds->objectAtIndex(index));
        if (id)
            addReward(static_cast<int>(index), id->text().c_str(), bag);
    }
    // Counts all ids and not just those drawn. A reward that was skipped still used up its index,
    // so a smaller count could leave the last slots behind on the next fill.
    rewardCount_ = static_cast<int>(count);
}

void ZRDuplicateLayerViewCell::clearRewards()
{
    // Every slot the last fill drew goes, however many the level offered.
    for (int index = 0; index < std::max(rewardCount_, 3); ++index) {
        for (const int tag : {kRewardPictureTag + index, kRewardCaptionTag + index})
            if (getChildByTag(tag))
                removeChildByTag(tag);
    }
    rewardCount_ = 0;
}

void ZRDuplicateLayerViewCell::addReward(int index, const char* itemId, const eng::Dictionary* bag)
{
    const eng::Dictionary* item = bag ? bag->dictionaryForKey(itemId) : nullptr;
    if (!item) {
        eng::logError("ZRDuplicateLayerViewCell: the reward \"%s\" is not in the bag configuration", itemId);
        return;
    }
    const float s = interfaceScale();
    const bool rune = item->valueForKey("type") == "rune";
    // A rune has no picture of its own here: it gets a common card, and its icon is laid on that
    // card below.
    eng::Sprite* picture = ScreenParts::frameSprite(rune ? "soldier_h.png" : item->valueForKey("picture").c_str());
    picture->setAnchorPoint(eng::Point(0, 1));
    picture->setScale(0.6f);
    const eng::Size& size = picture->getContentSize();
    // Each slot starts 5 after the one before it, so a rune's wider card does not run over the
    // card next to it; slots of one width stand at 0.6 of that width and 5 apart.
    const float slotWidth = size.width * 0.6f;
    // With scale 1 and pictures 100 wide, the first stands at 325 and takes 60, so the second
    // starts at 390. nextRewardX_ carries the position from call to call, which is why rewards
    // have to be added in index order.
    const eng::Point at(index == 0 ? 325 * s : nextRewardX_, size_.height - 65 * s);
    nextRewardX_ = at.x + slotWidth + 5 * s;
    picture->setPosition(at);
    addChild(picture, 1, kRewardPictureTag + index);
    std::string caption = item->valueForKey("name");
    if (rune) {
        if (ZRRuneSprite* icon = ZRRuneSprite::create(itemId)) {
            // Half the unscaled size is the card's middle, as the icon is its child and shrinks
            // along with it.
            icon->setPosition(eng::Point(size.width / 2, size.height / 2));
            picture->addChild(icon);
        }
        caption = getRuneNameByType(item->intForKey("rune_type"));
    }
    // A name wider than its slot goes on to a second line rather than into the next caption.
    ZRShadowLabel* label = shadowLabel(caption.c_str(), "Arial", 19 * s, White, eng::Size(slotWidth + 3 * s, 0));
    label->setAnchorPoint(eng::Point(0.5f, 1));
    // The picture is drawn at 0.6, so 0.3 of its width is its middle and 0.6 of its height its
    // lower edge: a picture 100 wide at 325 gets its caption centred at 355.
    label->setPosition(eng::Point(at.x + size.width * 0.3f, at.y - size.height * 0.6f));
    addChild(label, 1, kRewardCaptionTag + index);
}

// Redraws loot and reset part without touching name, rewards or row. It leaves the attack button's
// place and the captions' visibility as the last resetCellData set them, unless it hides the
// widgets.
void ZRDuplicateLayerViewCell::resetItem(eng::Dictionary* level)
{
    if (!level)
        return;
    showLoot(level);
    // Tested before the loot on purpose. Right after a reset "config" is 0 and nothing is taken;
    // asking for the loot first would hide the widgets instead of showing that the reset is done.
    if (!resetOffered(level)) {
        showResetDone();
        return;
    }
    if (!lootTaken(level)) {
        hideResetWidgets();
        return;
    }
    showResetPrice(level);
}

// The two looks exclude each other, so each call sets all five parts; a reused cell may come from
// either state.
void ZRDuplicateLayerViewCell::canAttack(bool open)
{
    rightBlock_->setVisible(open);
    openHighlight_->setVisible(open);
    rightPanel_->setVisible(open);
    lockIcon_->setVisible(!open);
    closedBackground_->setVisible(!open);
}

void ZRDuplicateLayerViewCell::createStar(int stars)
{
    // The stars of the previous fill are children of the holder and would otherwise pile up under
    // the new ones.
    starHolder_->removeAllChildren();
    const float s = interfaceScale();
    for (int star = 1; star <= 3; ++star) {
        // Two stars light the first and second picture and grey out the third; 0 greys out all
        // three, and anything above 3 looks like 3.
        eng::Sprite* sprite = ScreenParts::frameSprite(star <= stars ? "bg_damage_star.png" : "bg_damage_star_disable.png");
        sprite->setAnchorPoint(eng::Point(0, 0));
        // At scale 1 stars 50 wide stand at 60, 110 and 160.
        sprite->setPosition(eng::Point(60 * s + sprite->getContentSize().width * (star - 1), 30 * s));
        starHolder_->addChild(sprite);
    }
}

void ZRDuplicateLayerViewCell::setAtlasScore(eng::LabelAtlas* atlas, const char* text)
{
    atlas->setString(converToZRNumberAtlas(text ? text : ""));
}

void ZRDuplicateLayerViewCell::attackBtnClicked(eng::Object* /*sender*/, unsigned /*event*/)
{
    // The row is read at the moment of the press, so a cell that has been reused reports its
    // present level. The leading number is the kind that ZRDuplicateLayer::btnClick tells apart.
    if (owner_ && callback_)
        (owner_->*callback_)(0, row_);
}

void ZRDuplicateLayerViewCell::resetBtnClicked(eng::Object* /*sender*/, unsigned /*event*/)
{
    if (owner_ && callback_)
        (owner_->*callback_)(1, row_);
}
