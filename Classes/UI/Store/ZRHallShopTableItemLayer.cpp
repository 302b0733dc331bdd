/*
 * Draws one shop card: a front with name, picture and price, and a back with an explanation, both
 * built with placeholder content and then filled from an item's dictionary. init makes the faces
 * first and hangs the labels on them; initWithData then picks a fill routine by page, which mostly
 * changes texts, frames and visibility on nodes that already exist. The price and amount labels
 * are the exception, since they are replaced outright. The info and back buttons both go through
 * turn, which orbits the two faces together and swaps their visibility about halfway.
 */
#include "UI/Store/ZRHallShopTableItemLayer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Data/ZRHallShopDataManager.h"
#include "Data/ZRNumberAtlas.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTimeConvert.h"
#include "Data/ZRTypes.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRGrayConvert.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Dictionary.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/render/GLState.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr const char* kNameFont = "fonts/font_24_building_soldier.fnt";
constexpr const char* kGoldDigits = "number/number_5.png";
constexpr const char* kGemDigits = "number/number_6.png";
constexpr const char* kWaterDigits = "number/number_7.png";
// Length of a whole turn; the swapFraction given to turn is a share of it, so 0.55 swaps the faces
// after 0.33 seconds.
constexpr float kTurnSeconds = 0.6f;

// Offsets, font sizes and digit cells below are written in unscaled units and multiplied by this
// factor; the scales set on pictures and icons are not.
float s()
{
    return interfaceScale();
}

// A sprite of the frame, or an empty one that keeps the layout when the frame is missing.
eng::Sprite* spriteOf(const std::string& frame)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : eng::Sprite::create();
}

// The strip's first cell is ',' (code 44), so '0' (code 48) is the fifth cell. The cell size is
// cut to whole units: at a scale of 0.5, 23 becomes 11. The result can be null, which setPrice and
// setAmount both check.
eng::LabelAtlas* digits(const std::string& text, const char* font)
{
    return eng::LabelAtlas::create(converToZRNumberAtlas(text), font, static_cast<unsigned>(23 * s()),
                                   static_cast<unsigned>(40 * s()), ',');
}

// Falls back to an empty label, because the builders and fill routines use the name, time and
// count labels without a null check.
eng::LabelBMFont* nameLabel(const std::string& text)
{
    eng::LabelBMFont* label = eng::LabelBMFont::create(text, kNameFont);
    return label ? label : eng::LabelBMFont::create();
}

// A missing frame leaves the sprite as it was.
void setFrame(eng::Sprite* sprite, const std::string& frame)
{
    if (eng::SpriteFrame* picture = eng::SpriteFrameCache::getInstance().spriteFrameByName(frame))
        sprite->setDisplayFrame(picture);
}

// Accepts null because the buttons, the description and the amount digits may not have been
// created.
void setShown(eng::Node* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

// The "property" table is keyed by the server's building type as text, so the client type of the
// item has to be converted first. The result is null when the item, the table or the entry is
// missing.
const eng::Dictionary* decorationRecord(const eng::Dictionary* item)
{
    const eng::Dictionary* property = item ? item->dictionaryForKey("property") : nullptr;
    const int server = clientBuildingTypeToServerBuildingType(ZRHallShopDataManager::itemType(item));
    return property ? property->dictionaryForKey(std::to_string(server)) : nullptr;
}

// The frame name under "image_path"/"shopimg", or under "image_path"/"shopimg"/key when the
// pictures are kept per decoration.
std::string shopPicture(const eng::Dictionary* item, const std::string& key)
{
    // A missing level ends in an empty name, on which both fill routines that call this leave the
    // picture's frame and scale as they were.
    const eng::Dictionary* images = item ? item->dictionaryForKey("image_path") : nullptr;
    if (!images)
        return "";
    if (key.empty())
        return images->valueForKey("shopimg");
    const eng::Dictionary* perKind = images->dictionaryForKey("shopimg");
    return perKind ? perKind->valueForKey(key) : "";
}

}  // namespace

ZRHallShopTableItemLayer* ZRHallShopTableItemLayer::create()
{
    auto* card = new ZRHallShopTableItemLayer();
    return eng::autoreleasedOrNull(card, card->init());
}

// Kind 0 is gold, 1 is water and every other value falls to gems. priceIconOf makes the same
// split, and the two must change together or the digits and the icon would show different
// currencies.
const char* ZRHallShopTableItemLayer::priceFontOf(int costKind)
{
    return costKind == 0 ? kGoldDigits : costKind == 1 ? kWaterDigits : kGemDigits;
}

const char* ZRHallShopTableItemLayer::priceIconOf(int costKind)
{
    return costKind == 0 ? "icon_money_b.png" : costKind == 1 ? "icon_water_b.png" : "icon_gem_b.png";
}

bool ZRHallShopTableItemLayer::init()
{
    if (!eng::Layer::init())
        return false;
    // The faces come first: the front labels are children of frontFace_ and are placed by the
    // width_ and height_ that buildFaces measures.
    buildFaces();
    buildFrontLabels();
    return true;
}

void ZRHallShopTableItemLayer::onEnter()
{
    eng::Layer::onEnter();
}

void ZRHallShopTableItemLayer::onExit()
{
    eng::Layer::onExit();
}

void ZRHallShopTableItemLayer::buildFaces()
{
    frontFace_ = spriteOf(kFaceFrame);
    backFace_ = spriteOf(kFaceFrame);
    // Both faces use the same frame, so the front's size serves for the back and for the card
    // itself. Labels are added to a face rather than to the card, so they turn and hide with it.
    width_ = frontFace_->getContentSize().width;
    height_ = frontFace_->getContentSize().height;
    setContentSize(eng::Size(width_, height_));
    const eng::Point centre(width_ / 2, height_ / 2);
    frontFace_->setPosition(centre);
    addChild(frontFace_, 1);
    backFace_->setPosition(centre);
    backFace_->setVisible(false);
    addChild(backFace_, 0);

    backNameLabel_ = nameLabel("火炮");
    backNameLabel_->setPosition(eng::Point(width_ / 2, height_ - 30 * s()));
    backFace_->addChild(backNameLabel_);
    // The text is as wide as the card less 25 units on either side, and the zero height leaves it
    // free to wrap onto as many lines as it needs. The top-left anchor set below makes longer text
    // grow downwards from under the name.
    explanationLabel_ = ZRShadowLabel::create("", "Arial-BoldMT", 19 * s(), eng::Size(width_ - 50 * s(), 0),
                                              eng::TextAlignment::Left);
    if (explanationLabel_) {
        explanationLabel_->setAnchorPoint(eng::Point(0, 1));
        explanationLabel_->setPosition(eng::Point(25 * s(), height_ - 60 * s()));
        explanationLabel_->setColor(eng::Color3B(0, 0, 0));
        explanationLabel_->setShadowOpacity(100);
        backFace_->addChild(explanationLabel_);
    }
    backButton_ = ZRButton::createWithImage("btn_info_back.png");
    if (backButton_) {
        backButton_->setPosition(eng::Point(width_ - 28 * s(), height_ - 28 * s()));
        backButton_->setOnClickListener(this, eng::controlSelector(&ZRHallShopTableItemLayer::back));
        backFace_->addChild(backButton_, 1);
    }
}

void ZRHallShopTableItemLayer::buildFrontLabels()
{
    const float w = width_;
    const float h = height_;
    frontNameLabel_ = nameLabel("火炮");
    frontNameLabel_->setPosition(eng::Point(w / 2, h - 30 * s()));
    frontFace_->addChild(frontNameLabel_);
    infoButton_ = ZRButton::createWithImage("btn_info.png");
    if (infoButton_) {
        infoButton_->setPosition(eng::Point(w - 28 * s(), h - 28 * s()));
        infoButton_->setOnClickListener(this, eng::controlSelector(&ZRHallShopTableItemLayer::info));
        // Hidden until a fill routine shows it, so a card that was never filled, or an exchange
        // card, cannot be turned over.
        infoButton_->setVisible(false);
        frontFace_->addChild(infoButton_, 1);
    }
    picture_ = spriteOf("wall_middle_lv7.png");
    picture_->setPosition(eng::Point(w / 2, h - 125 * s()));
    frontFace_->addChild(picture_);
    // This placeholder also fixes where the price stands, since later setPrice calls take over the
    // position of the label they replace.
    setPrice(10001, kGoldDigits);
    priceIcon_ = spriteOf("icon_money_b.png");
    frontFace_->addChild(priceIcon_);
    timeIcon_ = spriteOf("icon_time.png");
    timeIcon_->setPosition(eng::Point(40 * s(), 25 * s()));
    frontFace_->addChild(timeIcon_);
    countIcon_ = spriteOf("icon_amount.png");
    countIcon_->setPosition(eng::Point(140 * s(), 25 * s()));
    frontFace_->addChild(countIcon_);
    timeLabel_ = nameLabel("1M");
    timeLabel_->setAnchorPoint(eng::Point(0, 0.5f));
    timeLabel_->setPosition(eng::Point(50 * s(), 25 * s()));
    timeLabel_->setScale(TimeScale);
    frontFace_->addChild(timeLabel_);
    countLabel_ = nameLabel("1/2");
    countLabel_->setAnchorPoint(eng::Point(0, 0.5f));
    countLabel_->setPosition(eng::Point(150 * s(), 25 * s()));
    countLabel_->setScale(0.8f);
    frontFace_->addChild(countLabel_);
    descriptionLabel_ = eng::LabelTTF::create("", "Arial-BoldMT", 24 * s() * 0.7f);
    if (descriptionLabel_) {
        descriptionLabel_->setPosition(eng::Point(w / 2, 25 * s()));
        frontFace_->addChild(descriptionLabel_);
    }
    setAmount(500, "icon_money_b.png");
    setShown(amountLabel_, false);
    setShown(amountIcon_, false);
    // Needs both the price label and its icon, so it comes after each has been made.
    updatePricePosition();
}

void ZRHallShopTableItemLayer::fitTimeLabel()
{
    // A long time ("14小时43分") would run under the count icon: it is scaled down to end a little
    // before the icon.
    const float room = countIcon_->getPositionX() - countIcon_->getContentSize().width / 2 - 4 * s()
        - timeLabel_->getPositionX();
    const float width = timeLabel_->getContentSize().width;
    // With a scale of 1 and a count icon 40 wide, room is 140 - 20 - 4 - 50 = 66; a label 120 wide
    // that overruns it gets 66 / 120 = 0.55. Shorter labels return to TimeScale, so an earlier
    // shrink does not stick. The width test keeps an empty label from dividing by zero.
    timeLabel_->setScale(width * TimeScale > room && width > 0 ? room / width : TimeScale);
}

void ZRHallShopTableItemLayer::setPrice(int price, const char* font)
{
    // A digit atlas keeps its font: a new font takes a new label in the old one's place.
    eng::Point position(width_ / 2 + 15 * s(), height_ - 225 * s());
    if (priceLabel_) {
        position = priceLabel_->getPosition();
        priceLabel_->removeFromParentAndCleanup(true);
        priceLabel_ = nullptr;
    }
    // The replaced label is gone from the face, so a pointer to it must not be kept across this
    // call. The new one starts visible and at the scale set below, whatever the old one had.
    priceFont_ = font;
    priceLabel_ = digits(std::to_string(price), font);
    if (!priceLabel_)
        return;
    priceLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    priceLabel_->setPosition(position);
    priceLabel_->setScale(0.61f);
    frontFace_->addChild(priceLabel_);
}

// Replaces both the digits and their icon, and the new nodes start visible, so a caller that wants
// them hidden has to do so afterwards. The digits take the same spot as the usual price, which is
// why a card either hides the amount or moves its price down. The icon gets no position here;
// initWithData places it.
void ZRHallShopTableItemLayer::setAmount(long long amount, const char* icon)
{
    if (amountLabel_)
        amountLabel_->removeFromParentAndCleanup(true);
    amountLabel_ = digits(std::to_string(amount), kGemDigits);
    if (amountLabel_) {
        amountLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        amountLabel_->setPosition(eng::Point(width_ / 2 + 15 * s(), height_ - 225 * s()));
        amountLabel_->setScale(0.61f);
        frontFace_->addChild(amountLabel_);
    }
    if (amountIcon_)
        amountIcon_->removeFromParentAndCleanup(true);
    amountIcon_ = spriteOf(icon);
    amountIcon_->setScale(0.5f);
    frontFace_->addChild(amountIcon_);
}

// Reads the number back from the label's text, so it also follows fill routines that change the
// string without calling setPrice. Without a label it gives 0.
int ZRHallShopTableItemLayer::shownPrice() const
{
    return priceLabel_ ? std::atoi(priceLabel_->getString().c_str()) : 0;
}

// Has to run after the price text is final, because the icon is placed from the width of the
// digits. It also puts the icon's scale back to 0.5.
void ZRHallShopTableItemLayer::updatePricePosition()
{
    if (!priceLabel_ || !priceIcon_)
        return;
    const float y = height_ - 225 * s();
    priceLabel_->setPosition(eng::Point(width_ / 2 + 15 * s(), y));
    // The content size is unscaled, so the label's scale is applied first: digits 100 wide at 0.61
    // give a half width of 30.5. The icon's centre then lies 15 units left of the digits' edge.
    const float halfWidth = priceLabel_->getContentSize().width * priceLabel_->getScaleX() / 2;
    priceIcon_->setPosition(eng::Point(priceLabel_->getPositionX() - halfWidth - 15 * s(), y));
    priceIcon_->setScale(0.5f);
}

void ZRHallShopTableItemLayer::setPicture(const std::string& frame)
{
    setFrame(picture_, frame);
}

// The info button belongs to this group, so a page that hides these rows but can still be turned
// over must show the button again afterwards, as fillShield does.
void ZRHallShopTableItemLayer::showBuildingRows(bool shown)
{
    for (eng::Node* node : std::initializer_list<eng::Node*>{countIcon_, timeIcon_, timeLabel_, countLabel_, infoButton_})
        setShown(node, shown);
}

// The picture gets a call of its own besides the face it sits on; withBack adds the back face,
// which fillBuilding asks for.
void ZRHallShopTableItemLayer::greyOut(bool withBack)
{
    _gray_convert(frontFace_);
    if (withBack)
        _gray_convert(backFace_);
    _gray_convert(picture_);
}

// --- Filling --------------------------------------------------------------------------------

void ZRHallShopTableItemLayer::initWithData(eng::Dictionary* item, int page)
{
    // Stored before the switch because the fill routines take no argument and read item_. With a
    // null item or an unlisted page the card keeps the placeholders it was built with.
    item_ = item;
    page_ = page;
    if (!item)
        return;
    switch (page) {
    case STORE_TYPE_EXCHANGE: fillExchange(); break;
    case STORE_TYPE_RESOURCE:
    case STORE_TYPE_ARMY:
    case STORE_TYPE_DEFENSE: fillBuilding(); break;
    case STORE_TYPE_DECORATION: fillDecoration(); break;
    case STORE_TYPE_SHIELD: fillShield(); break;
    default: break;
    }
    // Runs after the fill routine, since the exchange page replaces the amount and the icon's
    // place depends on how wide the new digits are. On the other pages the pair is hidden and the
    // move has no visible effect.
    if (amountLabel_ && amountIcon_) {
        const float halfWidth = amountLabel_->getContentSize().width * amountLabel_->getScaleX() / 2;
        amountIcon_->setPosition(eng::Point(amountLabel_->getPositionX() - halfWidth - 15 * s(), height_ - 225 * s()));
    }
}

void ZRHallShopTableItemLayer::fillExchange()
{
    frontNameLabel_->setString(item_->valueForKey("title"));
    setPicture(item_->valueForKey("store_icon"));
    picture_->setScale(1);
    if (item_->valueForKey("cost_type") == "cash") {
        setFrame(priceIcon_, "cn-y.png");
        priceIcon_->setScale(1);
        cashTipLabel_ = ZRShadowLabel::create("", "Arial-BoldMT", 24 * s() * 0.7f);
        if (cashTipLabel_) {
            cashTipLabel_->setColor(eng::Color3B(88, 0, 101));
            cashTipLabel_->setShadowOpacity(100);
            cashTipLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
            cashTipLabel_->setPosition(eng::Point(width_ / 2, 0.36f * height_));
            frontFace_->addChild(cashTipLabel_);
            const std::string& tip = item_->valueForKey("exchange_tip");
            cashTipLabel_->setString(tip);
            // The tip line is hidden when the item has no text for it, and the smaller picture
            // below is used only when there is one.
            cashTipLabel_->setVisible(!tip.empty());
            if (!tip.empty() && item_->intForKey("cost_num") == 648)
                picture_->setScale(0.8f);
        }
    } else {
        setFrame(priceIcon_, "icon_gem_b.png");
        priceIcon_->setScale(0.5f);
    }
    // Makes a gem-digit label for every kind of item first, as the branches below only change its
    // string. A kind that matches none of them keeps the price 0.
    setPrice(0, kGemDigits);
    // The amount occupies the usual price spot 225 units below the top, so the price goes 55 units
    // lower with its icon at a fixed x. updatePricePosition would lift both back up, so it is not
    // called for this page.
    priceLabel_->setPosition(eng::Point(width_ / 2 + 15 * s(), height_ - 280 * s()));
    priceIcon_->setPosition(eng::Point(50 * s(), height_ - 280 * s()));

    const std::string& kind = item_->valueForKey("resource_type");
    // These four kinds are sold as a single thing rather than a quantity: they show no amount,
    // take their price from "diamond_cost", and get their own picture size and place, which
    // override what was set above.
    const bool bagItem = kind == "p300" || kind == "p301" || kind == "p302" || kind == "p303";
    if (bagItem) {
        picture_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        picture_->setScale(kind == "p303" ? 1 : 0.65f);
        picture_->setPosition(eng::Point((kind == "p303" ? 0.5f : 0.55f) * width_, height_ / 2));
        priceLabel_->setString(converToZRNumberAtlas(std::to_string(item_->intForKey("diamond_cost"))));
    } else if (kind == "diamond") {
        setAmount(item_->intForKey("exchange_num"), "icon_gem_b.png");
        priceLabel_->setString(std::to_string(item_->intForKey("cost_num")));
    } else if (kind == "coins" || kind == "water") {
        fillExchangeAmount(kind == "coins");
    }
    showBuildingRows(false);
    setShown(descriptionLabel_, false);
    // Comes after setAmount, whose new nodes would otherwise be visible again.
    setShown(amountLabel_, !bagItem);
    setShown(amountIcon_, !bagItem);
}

// exchange_num is a percentage of the storage capacity. The price is not read from the item but
// converted from the amount on offer.
void ZRHallShopTableItemLayer::fillExchangeAmount(bool gold)
{
    const ZRResourcesManager& store = *ZRResourcesManager::getInstance();
    const std::uint64_t capacity = gold ? store.getMaxGoldStorage() : store.getMaxEnergyStorage();
    const std::uint64_t have = gold ? store.getCurrentGold() : store.getCurrentEnergy();
    const int share = item_->intForKey("exchange_num");
    // Wide, so that a large storage times the share cannot wrap.
    const auto amount = static_cast<std::uint64_t>(static_cast<double>(capacity * static_cast<std::uint64_t>(std::max(share, 0))) * 0.01);
    // A share of 100 means topping up whatever room is left, not buying a full storage.
    const bool fills = share == 100;
    // With a capacity of 5000 and 4600 in store, a share of 10 is 500, and 4600 + 500 exceeds
    // 5000, so the card is greyed. A share of 100 is greyed only once the storage is full.
    const bool unavailable = fills ? have >= capacity : have + amount > capacity;
    if (unavailable)
        greyOut(false);
    // In the same example a share of 100 offers 5000 - 4600 = 400. The test comes before the
    // subtraction because the values are unsigned: a store above its capacity would wrap to a huge
    // number instead of giving 0.
    const std::uint64_t shown = fills ? (have >= capacity ? 0 : capacity - have) : amount;
    setAmount(static_cast<long long>(shown), gold ? "icon_money_b.png" : "icon_water_b.png");
    // The converters are handed an int, so larger amounts are capped at INT_MAX for the price
    // while the label still shows the full amount.
    const int asked = static_cast<int>(std::min<std::uint64_t>(shown, INT_MAX));
    const int price = gold ? ZRResourcesManager::conversionGoldToDiamond(asked)
                           : ZRResourcesManager::conversionEnergyToDiamond(asked);
    priceLabel_->setString(std::to_string(price));
}

void ZRHallShopTableItemLayer::fillBuilding()
{
    // Comes first because the branch for items without a build time hides the time icon and label
    // again further down.
    showBuildingRows(true);
    setShown(descriptionLabel_, false);
    setShown(amountLabel_, false);
    setShown(amountIcon_, false);
    frontNameLabel_->setString(item_->valueForKey("title"));
    backNameLabel_->setString(item_->valueForKey("title"));
    if (explanationLabel_)
        explanationLabel_->setString(item_->valueForKey("explain"));
    const std::string picture = shopPicture(item_, "");
    if (!picture.empty()) {
        setPicture(picture);
        picture_->setScale(1);
    }
    const int type = ZRHallShopDataManager::itemType(item_);
    const int costKind = ZRHallShopDataManager::getBuildCostType(item_);
    const int buildTime = ZRHallShopDataManager::getBuildTime(item_);
    const int built = ZRHallShopDataManager::getBuildedCnt(item_);
    const int cap = ZRHallShopDataManager::getCanBuildMax(item_);
    // A builder hut is priced by which one it will be: with 2 already built, the cost is looked up
    // under "3". Other buildings have a single cost.
    const int price = type == ZR_BUILDING_BUILDER_HUT ? ZRHallShopDataManager::getBuildCostByLv(item_, std::to_string(built + 1))
                                                      : ZRHallShopDataManager::getBuildCost(item_);
    // The shifts below are relative to where the picture stands now, so they count on a card whose
    // picture has not been shifted by an earlier fill.
    const eng::Point place = picture_->getPosition();
    switch (type) {
    case ZR_BUILDING_ARMY_CAMP: picture_->setPositionY(place.y - 20 * s()); break;
    case ZR_BUILDING_BUILDER_HUT: picture_->setScale(0.7f); break;
    case ZR_BUILDING_WALL: picture_->setPositionY(place.y - 10 * s()); break;
    case ZR_BUILDING_WATER_STORAGE: picture_->setPositionY(place.y + 20 * s()); break;
    case ZR_BUILDING_ARCHER_TOWER:
        picture_->setScale(0.7f);
        picture_->setPositionY(place.y - 20 * s());
        break;
    default:
        // Several types can pass this test, so it stands in the default branch instead of having a
        // case label.
        if (ZRHallShopDataManager::isMagicTower(type))
            picture_->setScale(0.7f);
        break;
    }
    setPrice(price, priceFontOf(costKind));
    setFrame(priceIcon_, priceIconOf(costKind));
    // Nothing to wait for: the time row is hidden and the count moves into its place, the icon
    // from x 140 to 40 and the label from 150 to 50.
    if (buildTime < 1) {
        timeLabel_->setString("无");
        timeLabel_->setVisible(false);
        timeIcon_->setVisible(false);
        countIcon_->setPosition(timeIcon_->getPosition());
        countLabel_->setPosition(timeLabel_->getPosition());
    } else {
        timeLabel_->setString(timeConvert(buildTime, 2));
        // Measures the label, so it has to follow the new text, and it relies on the count icon
        // still being in its own place to the right.
        fitTimeLabel();
    }
    countLabel_->setString(std::to_string(built) + "/" + std::to_string(cap));
    if (built == cap)
        greyOut(true);
    if (ZRHallShopDataManager::isMagicTower(type)) {
        // Tells the player that magic towers share one maximum build count, as the count row alone
        // does not show it.
        if (eng::LabelTTF* shared = eng::LabelTTF::create("共享最大建造数", "Arial-BoldMT", 24 * s() * 0.7f)) {
            shared->setPosition(eng::Point(width_ / 2, 0.37f * height_));
            frontFace_->addChild(shared);
        }
    }
    updatePricePosition();
}

// The front name, cost and cap come from the record for the server's type, while the back name,
// explanation and built count come from the item itself. Without a record the front name is empty.
void ZRHallShopTableItemLayer::fillDecoration()
{
    const std::string server = std::to_string(clientBuildingTypeToServerBuildingType(ZRHallShopDataManager::itemType(item_)));
    const eng::Dictionary* record = decorationRecord(item_);
    frontNameLabel_->setString(record ? record->valueForKey("name") : "");
    backNameLabel_->setString(item_->valueForKey("title"));
    if (explanationLabel_)
        explanationLabel_->setString(item_->valueForKey("explain"));
    const std::string picture = shopPicture(item_, server);
    if (!picture.empty()) {
        setPicture(picture);
        // Raising the anchor from 0.5 to 0.7 lowers the picture by a fifth of its drawn height:
        // one 100 high at scale 1.2 moves down 24.
        picture_->setAnchorPoint(eng::Point(0.5f, 0.7f));
        picture_->setScale(1.2f);
    }
    const int costKind = ZRHallShopDataManager::getDecorationCostType(record);
    const int built = ZRHallShopDataManager::getBuildedCnt(item_);
    const int cap = ZRHallShopDataManager::getDecorationCanBuildMax(record);
    setPrice(ZRHallShopDataManager::getDecorationCost(record), priceFontOf(costKind));
    setFrame(priceIcon_, priceIconOf(costKind));
    timeLabel_->setString("无");
    countLabel_->setString(std::to_string(built) + "/" + std::to_string(cap));
    if (built == cap)
        greyOut(false);
    // Shows the time row as well, so a decoration keeps its "无" (none) on view, unlike a building
    // without a build time.
    showBuildingRows(true);
    setShown(descriptionLabel_, false);
    setShown(amountLabel_, false);
    setShown(amountIcon_, false);
    updatePricePosition();
}

void ZRHallShopTableItemLayer::fillShield()
{
    frontNameLabel_->setString(item_->valueForKey("title"));
    backNameLabel_->setString(item_->valueForKey("title"));
    // An item without this entry leaves the back's text as it is.
    if (explanationLabel_ && item_->objectForKey("explain"))
        explanationLabel_->setString(item_->valueForKey("explain"));
    setPicture(item_->valueForKey("store_icon"));
    picture_->setScale(0.7f);
    setPrice(item_->intForKey("diamond_cost"), kGemDigits);
    setFrame(priceIcon_, "icon_gem_b.png");
    showBuildingRows(false);
    setShown(amountLabel_, false);
    setShown(amountIcon_, false);
    setShown(descriptionLabel_, true);
    // Has to follow showBuildingRows(false), which hides the button along with the rows; without
    // it the explanation on the back could not be reached.
    setShown(infoButton_, true);
    if (descriptionLabel_)
        descriptionLabel_->setString(item_->valueForKey("desc"));
    updatePricePosition();
}

// --- Turning over ---------------------------------------------------------------------------

void ZRHallShopTableItemLayer::turn(eng::Node* turning, eng::Node* following, float direction, float swapFraction,
                                    void (ZRHallShopTableItemLayer::*swap)())
{
    // The faces tilt out of the card's plane as they orbit; with the depth test off, drawing order
    // alone decides what covers what.
    eng::GLState::getInstance().setDepthTest(false);
    // The orbit and the delayed swap start together, so the swap falls in the middle of the
    // movement. The turning face is edge-on at 0.3 seconds, which is why both callers pass a
    // fraction close to a half.
    turning->runAction(eng::Spawn::create({
        eng::OrbitCamera::create(kTurnSeconds, 1, 0, 0, 180 * direction, 0, 0),
        eng::Sequence::create({eng::DelayTime::create(swapFraction * kTurnSeconds),
                               eng::CallFunc::create(this, eng::selector(swap))}),
    }));
    // The radius runs from 0 to -1 over the half turn. A negative radius at 180 degrees puts the
    // eye back in front, so this face ends the right way round and not mirrored.
    following->runAction(eng::OrbitCamera::create(kTurnSeconds, 0, -1, 0, 180 * direction, 0, 0));
}

void ZRHallShopTableItemLayer::info(eng::Object* /*sender*/, unsigned /*event*/)
{
    // Swaps after 0.33 seconds, just past edge-on.
    turn(frontFace_, backFace_, 1, 0.55f, &ZRHallShopTableItemLayer::showInfo);
}

void ZRHallShopTableItemLayer::back(eng::Object* /*sender*/, unsigned /*event*/)
{
    // Opposite direction, so the card turns back the way it came; the swap comes after 0.27
    // seconds, just before edge-on.
    turn(backFace_, frontFace_, -1, 0.45f, &ZRHallShopTableItemLayer::showResource);
}

// Called by turn partway through; it changes visibility only, and the orbits of both faces run on
// to their end.
void ZRHallShopTableItemLayer::showInfo()
{
    frontFace_->setVisible(false);
    backFace_->setVisible(true);
}

void ZRHallShopTableItemLayer::showResource()
{
    frontFace_->setVisible(true);
    backFace_->setVisible(false);
}
