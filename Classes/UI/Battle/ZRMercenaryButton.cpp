/*
 * Builds one purchasable troop offer as a scene node and carries a purchase from the tap to the
 * troop list. Setup parses the offer first, because the picture, the stars and the price all
 * depend on the parsed fields, then places the button and hangs the other parts below it. A tap
 * sends a request and raises a busy flag that the reply lowers. A successful reply books the gems,
 * stores the server's purchase count, which selects the next price, and adds the troops to the
 * shared battle record before observers are notified.
 */
#include "UI/Battle/ZRMercenaryButton.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "Data/ZRJson.h"
#include "Data/ZRNumberAtlas.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "Role/ZRSoldier.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRMessageScreenOutput.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRSoldierStar.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const char* const RouteRaidBuy = "war.warHandler.buy";
const char* const RouteCampaignBuy = "fb.fbHandler.buy";
const char* const RouteClanWarBuy = "war.cwdetailHandler.buy";
const char* const CountFont = "fonts/fonts_24_cooper.fnt";
const char* const GemIcon = "diamond_icon.png";
const char* const PriceDigits = "number/number_8.png";
const char* const RefusedText = "没有足够的宝石购买雇佣兵";
constexpr int ReplyOk = 200;
// Caps the price index at the third entry, even when the offer lists more prices.
constexpr int LastPriceIndex = 2;
// Bounds that keep a batch's troops and level within what the troop list can add up.
constexpr long long MaxTroopsPerPurchase = 10000;
constexpr long long MaxTroopLevel = 100;

// The visible height over the device frame's: how much smaller the design area shows.
float visibleScale()
{
    const eng::Director* director = eng::Director::getInstance();
    const float frameHeight = director->getFrameSize().height;
    // A frame height of 0 gives 1 instead of a division by zero; a visible height of 768 on a
    // frame of 1536 gives 0.5.
    return frameHeight > 0 ? director->getVisibleSize().height / frameHeight : 1.0f;
}

// The device frame's width over the design width, for the small gaps of the row.
float frameScale()
{
    return eng::Director::getInstance()->getFrameSize().width / 1024.0f;
}

// The order of the tests matters: a record with both flags set uses the campaign route, and one
// with neither falls through to the raid route.
const char* purchaseRoute()
{
    const ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    if (record->getIsFuben())
        return RouteCampaignBuy;
    if (record->getisGroupBattle())
        return RouteClanWarBuy;
    return RouteRaidBuy;
}

} // namespace

ZRMercenaryButton* ZRMercenaryButton::create(json_t& offer)
{
    auto* button = new ZRMercenaryButton();
    return eng::autoreleasedOrNull(button, button->init(offer));
}

bool ZRMercenaryButton::init(json_t& offer)
{
    if (!eng::Node::init())
        return false;
    readOffer(offer);
    // 0 is what readOffer stores when the offer has no troop code, so this range check also
    // catches a missing code. It has to run before addButton, which builds the picture name from
    // the number.
    if (soldierType_ < 1 || soldierType_ > 10) {
        eng::logError("ZRMercenaryButton: the offer names no troop kind");
        return false;
    }
    const float scale = visibleScale();
    // Must come before addStarsAndPrice, which reads button_ and the content size that are set
    // here.
    if (!addButton(scale, sizeStepForAspectRatio(VisibleArea::getAspectRatio())))
        return false;
    addStarsAndPrice(scale, frameScale());
    return true;
}

void ZRMercenaryButton::readOffer(json_t& offer)
{
    prices_.reset(eng::Array::create());
    // Jansson returns null for a missing key and counts a null array as empty, so an offer without
    // prices skips the loop and leaves prices_ empty but allocated.
    const json_t* priceList = json_object_get(&offer, "price");
    std::size_t index;
    const json_t* price;
    json_array_foreach(priceList, index, price) {
        // Clamping to 0..INT_MAX comes before the cast, so a huge or negative price cannot wrap.
        // An entry that is not an integer leaves no gap in the list.
        if (json_is_integer(price))
            prices_->addObject(eng::Integer::create(static_cast<int>(std::clamp<json_int_t>(json_integer_value(price), 0, INT_MAX))));
        else
            eng::logError("ZRMercenaryButton: price %zu of the offer is not an integer", index);
    }
    const json_t* soldier = json_object_get(&offer, "soldier");
    long long value = 0;
    // The count and level are stored only after a successful read; otherwise they keep their
    // initial 0.
    if (jsonReadClamped(soldier, "c", 0, MaxTroopsPerPurchase, value))
        soldierCount_ = static_cast<int>(value);
    if (jsonReadClamped(soldier, "l", 0, MaxTroopLevel, value))
        soldierLevel_ = static_cast<int>(value);
    const char* code = jsonReadString(soldier, "t");
    soldierType_ = code ? ZRSoldier::convertServerIDToInt(code) : 0;
}

// The limits are exclusive: a 4:3 screen (0.75) gets 1.1, a 3:2 screen (about 0.67) gets 1.35 and
// a 16:9 screen (0.5625) gets 1.5. A ratio of exactly 0.7 falls into the middle step.
float ZRMercenaryButton::sizeStepForAspectRatio(double aspectRatio)
{
    if (aspectRatio > 0.7)
        return 1.1f;
    if (aspectRatio > 0.6)
        return 1.35f;
    return 1.5f;
}

bool ZRMercenaryButton::addButton(float visibleScale, float sizeStep)
{
    char picture[32];
    std::snprintf(picture, sizeof picture, "battle_h%d.png", soldierType_);
    // Either a missing frame or a failed background leaves button_ null, so the single check below
    // covers the whole chain.
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(picture);
    eng::Scale9Sprite* background = frame ? eng::Scale9Sprite::createWithSpriteFrame(frame) : nullptr;
    button_ = background ? ZRButton::create(background) : nullptr;
    if (!button_) {
        eng::logError("ZRMercenaryButton: missing picture \"%s\"", picture);
        return false;
    }
    const eng::Size frameSize = frame->getOriginalSize();
    button_->setPreferredSize(frameSize);
    button_->setScale(visibleScale * sizeStep);
    button_->setZoomOnTouchDown(false);
    button_->setOnClickListener(this, eng::controlSelector(&ZRMercenaryButton::buttonClicked));

    // The node's box is a fifth taller than the stepped picture, leaving room under the button. A
    // picture 100 high at step 1.5 gives a box of 180.
    const eng::Size size(button_->getContentSize().width * sizeStep, frameSize.height * sizeStep * 1.2f);
    setContentSize(size);
    setAnchorPoint(eng::Point(0.5f, 0.5f));
    // Anchored by its top edge to the top of the box; addStarsAndPrice relies on this when it
    // works out where the button ends.
    button_->setAnchorPoint(eng::Point(0.5f, 1.0f));
    button_->setPosition(eng::Point(size.width / 2, size.height));
    addChild(button_);
    return true;
}

void ZRMercenaryButton::addStarsAndPrice(float visibleScale, float frameScale)
{
    const float centreX = getContentSize().width / 2;
    // The lower edge of the drawn button, from which the remaining parts are stacked downwards. In
    // a box 180 high, a button of 100 at scale 1.5 ends at 30.
    float y = getContentSize().height - button_->getContentSize().height * button_->getScale();
    // Without stars, y stays put and the row moves up to sit directly under the button.
    if (ZRSoldierStar* stars = ZRSoldierStar::createWithCount(soldierLevel_)) {
        stars->setScale(visibleScale);
        stars->setAnchorPoint(eng::Point(0.5f, 1.0f));
        stars->setPosition(eng::Point(centreX, y));
        addChild(stars);
        y -= stars->getContentSize().height * visibleScale;
    }

    // The row: the count a little left of the centre, then the gem icon and the price.
    const float countX = centreX - 20 * frameScale;
    // Starting values for the case where the count label cannot be made: the gem and price then
    // line up on y itself.
    float rowMiddle = y;
    float x = countX + 4 * frameScale;
    if (eng::LabelBMFont* count = eng::LabelBMFont::create("x" + std::to_string(soldierCount_), CountFont)) {
        count->setScale(visibleScale * 0.9f);
        count->setAnchorPoint(eng::Point(0.5f, 1.0f));
        count->setPosition(eng::Point(countX, y));
        addChild(count);
        rowMiddle = y - count->getContentSize().height * count->getScale() / 2;
        // The count is anchored at its centre, so half its scaled width leads to its right edge,
        // where the gem may start.
        x += count->getContentSize().width * count->getScale() / 2;
    } else {
        eng::logError("ZRMercenaryButton: missing font \"%s\"", CountFont);
    }

    if (eng::Sprite* gem = eng::Sprite::createWithSpriteFrameName(GemIcon)) {
        gem->setScale(visibleScale * 0.65f);
        gem->setAnchorPoint(eng::Point(0.0f, 0.5f));
        gem->setPosition(eng::Point(x, rowMiddle));
        addChild(gem);
        // Advances only when the icon exists; without it the price takes the icon's place.
        x += gem->getContentSize().width * gem->getScale();
    } else {
        eng::logError("ZRMercenaryButton: missing picture \"%s\"", GemIcon);
    }

    // The cell size is cut to whole pixels: a frame 1536 wide gives a scale of 1.5, so 23 becomes
    // 34 and 40 becomes 60.
    priceLabel_ = eng::LabelAtlas::create(converToZRNumberAtlas(std::to_string(getPrice())), PriceDigits,
                                          static_cast<unsigned>(23 * frameScale), static_cast<unsigned>(40 * frameScale), ',');
    // A missing atlas does not fail the node. The offer can still be bought, which is why the
    // reply handler tests priceLabel_ before updating it.
    if (!priceLabel_) {
        eng::logError("ZRMercenaryButton: missing digits \"%s\"", PriceDigits);
        return;
    }
    priceLabel_->setScale(visibleScale * 0.6f);
    priceLabel_->setAnchorPoint(eng::Point(0.0f, 0.5f));
    priceLabel_->setPosition(eng::Point(x + 3 * frameScale, rowMiddle));
    addChild(priceLabel_);
}

int ZRMercenaryButton::getPrice() const
{
    const std::size_t count = prices_ ? prices_->count() : 0;
    // Also protects the subtraction below, since count - 1 would wrap around for an unsigned 0.
    if (count == 0)
        return 0;
    // The smallest of three limits wins. With prices 10, 20, 30 and five purchases made, the index
    // is min(5, 2, 2) = 2 and the price 30; with a single price it is always 0. A negative count
    // is raised to 0 before the unsigned cast.
    const std::size_t index = std::min<std::size_t>({static_cast<std::size_t>(std::max(buyTimes_, 0)),
                                                     static_cast<std::size_t>(LastPriceIndex), count - 1});
    // The static cast holds because readOffer puts nothing but eng::Integer objects into this
    // array.
    const auto* price = static_cast<const eng::Integer*>(prices_->objectAtIndex(index));
    return price->value();
}

float ZRMercenaryButton::getLayoutHeight() const
{
    // 0 is the node's own lower edge, so only children reaching below it add height. A box of 180
    // whose lowest child ends at -25 gives 205.
    float lowest = 0;
    for (const eng::Node* child : getChildren())
        lowest = std::min(lowest, child->boundingBox().minY());
    return getContentSize().height - lowest;
}

void ZRMercenaryButton::setTouchPriority(int priority)
{
    button_->setTouchPriority(priority);
}

void ZRMercenaryButton::buttonClicked(eng::Object*, unsigned)
{
    // Taps made while a purchase is pending are dropped, so one offer has at most one request out.
    if (onLoadData_ != 0)
        return;
    auto* request = new ZRRequest(purchaseRoute());
    request->putInt("itemid", mercenaryItemID_);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRMercenaryButton::resultOfBuyMercenary)));
    ZRNetworkService::getInstance()->send(request);
    onLoadData_ = 1;
}

void ZRMercenaryButton::resultOfBuyMercenary(json_t& reply)
{
    // Lowered before any early return, so a refused or incomplete reply still leaves the button
    // usable.
    onLoadData_ = 0;
    int code = 0;
    // A reply without a readable code is treated like a refusal.
    if (!jsonReadInt(&reply, "code", code) || code != ReplyOk) {
        if (ZRMessageScreenOutput* toasts = ZRMessageScreenOutput::getInstance())
            toasts->pushMessage(RefusedText);
        return;
    }
    const json_t* data = json_object_get(&reply, "data");
    const json_t* storage = json_object_get(data, "storge");
    // Looking up a key in a null object gives null, so this one test covers both missing data and
    // missing storage. Gems, price and troops then stay as they were.
    if (!json_is_object(storage))
        return;
    long long paid = 0;
    // The range keeps the narrowing cast and the negation below within an int.
    jsonReadClamped(data, "price", 0, INT_MAX, paid);
    ZRResourcesManager::getInstance()->updateCurrentDiamond(-static_cast<int>(paid));
    long long purchases = 0;
    // The server's total replaces the local count instead of being incremented. This has to
    // precede the label update, because getPrice reads buyTimes_.
    if (jsonReadClamped(storage, "buyTimes", 0, INT_MAX, purchases))
        buyTimes_ = static_cast<int>(purchases);
    if (priceLabel_)
        priceLabel_->setString(converToZRNumberAtlas(std::to_string(getPrice())));
    // The list must be complete before the notification goes out, as observers reload from it.
    addTroopsToBattleRecord();
    eng::NotificationCenter::getInstance().postNotification(NOTIFICATION_TAG_BATTLE_UNIT_ARRAY_UPDATE);
}

void ZRMercenaryButton::addTroopsToBattleRecord() const
{
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    eng::Array* troops = record->getDataSource();
    if (!troops) {
        // A record without a list still keeps what was paid for.
        eng::Array* list = eng::Array::create();
        list->addObject(ZRBattleUnitItem::create(soldierType_, static_cast<unsigned>(soldierCount_),
                                                 static_cast<unsigned>(soldierLevel_)));
        record->setDataSource(list);
        return;
    }
    for (std::size_t i = 0; i < troops->count(); ++i) {
        // Entries of another class give null here and are passed over.
        auto* item = dynamic_cast<ZRBattleUnitItem*>(troops->objectAtIndex(i));
        if (item && item->level == soldierLevel_ && item->roleType == soldierType_) {
            // Both counts grow by the batch: an entry with count 5 and initial count 8 becomes 15
            // and 18 after buying 10. Returning at the first match keeps a batch from being added
            // twice.
            item->count += soldierCount_;
            item->initialCount += soldierCount_;
            return;
        }
    }
    troops->addObject(ZRBattleUnitItem::create(soldierType_, static_cast<unsigned>(soldierCount_),
                                               static_cast<unsigned>(soldierLevel_)));
}
