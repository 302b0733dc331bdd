/*
 * Asks the server for the login-gift record, and builds and shows a popup if today's gift is still
 * open. init sends the first request and resultOfDailyGift decides whether showGift runs. The take
 * button leads to getGift, whose reply arrives in resultOfGetGift, which credits the amounts and
 * closes the popup. Both replies are judged by their "code", and panel_ marks whether the popup
 * has been built.
 */
#include "UI/Social/ZRDailyGiftLayer.h"

#include <cmath>
#include <string>

#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr const char* kRecordRoute = "mission.missionHandler.getDailyLogins";
constexpr const char* kTakeRoute = "mission.missionHandler.getLoginReward";
constexpr int kCodeSuccess = 200;
constexpr int kCodeAlreadyTaken = 5000;

// A missing number gives 0, so a reply without "code" never equals kCodeSuccess and counts as
// failed.
int intOf(const json_t* object, const char* key)
{
    int value = 0;
    return jsonReadInt(object, key, value) ? value : 0;
}

// Gives null for a member that is not an object as well as for an absent one, so lookups can be
// nested without a check at each level.
const json_t* objectOf(const json_t* object, const char* key)
{
    const json_t* value = json_object_get(object, key);
    return json_is_object(value) ? value : nullptr;
}

void send(const char* route, ZRResponse* response)
{
    auto* request = new ZRRequest(route);
    request->setResponse(response);
    ZRNetworkService::getInstance()->send(request);
}

} // namespace

ResourceReward ResourceReward::read(const json_t* record)
{
    ResourceReward reward;
    reward.gold = intOf(record, "gold");
    reward.water = intOf(record, "ex");
    reward.gems = intOf(record, "gem");
    return reward;
}

ZRDailyGiftLayer* ZRDailyGiftLayer::create()
{
    auto* popup = new ZRDailyGiftLayer();
    return eng::autoreleasedOrNull(popup, popup->init());
}

bool ZRDailyGiftLayer::init()
{
    if (!eng::LayerColor::initWithColor(eng::Color4B{0, 0, 0, 150}))
        return false;
    // Stays hidden until showGift has a panel to show; on a failed reply, or when the gift is
    // already taken, it is never made visible.
    setVisible(false);
    send(kRecordRoute, new ZRResponse(this, responseSelector(&ZRDailyGiftLayer::resultOfDailyGift)));
    return true;
}

void ZRDailyGiftLayer::resultOfDailyGift(json_t& reply)
{
    if (intOf(&reply, "code") != kCodeSuccess)
        return;
    const json_t* ret = objectOf(&reply, "ret");
    if (!ret) {
        eng::logError("ZRDailyGiftLayer: the login-gift record has no \"ret\"");
        return;
    }
    // "got" of 0 means today's gift is still open; any other number leaves the popup hidden.
    if (intOf(objectOf(ret, "today"), "got") == 0)
        showGift(ret);
}

void ZRDailyGiftLayer::showGift(const json_t* ret)
{
    // One popup builds its panel once. panel_ stays set after closing, so a later call returns
    // here and adds no second set of rows and buttons.
    if (panel_)
        return;
    panel_ = ZRMediumBasePanel::create();
    if (!panel_)
        return;
    const float s = interfaceScale();
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    // Makes the position below refer to the panel's centre, given by the 0.5 anchor, instead of
    // its lower left corner.
    panel_->ignoreAnchorPointForPosition(false);
    panel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    panel_->setPosition(eng::Point(window.width / 2, window.height / 2));
    panel_->setTitle("每日登陆大礼包");
    panel_->addCloseBtn(this, eng::controlSelector(&ZRDailyGiftLayer::closeButtonClicked));
    addChild(panel_);
    setVisible(true);

    const eng::Size size = panel_->getContentSize();
    // Today's amounts lie one level deeper, in "today"."reward", while tomorrow's are read
    // directly from "tomorrow".
    const ResourceReward today = ResourceReward::read(objectOf(objectOf(ret, "today"), "reward"));
    todayRow_ = createGiftSprite(today.gold, today.water, today.gems);
    todayRow_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    todayRow_->setPosition(eng::Point(size.width / 2, 0.7f * size.height));
    panel_->addChild(todayRow_);

    // The button and the carved line are optional: if one cannot be made, the rest of the popup
    // still appears.
    if (ZRButton* take = ZRButton::createWithImageAndLabel("btn_box2_red.png", "领取")) {
        take->setPosition(eng::Point(size.width / 2, 0.54f * size.height));
        take->setOnClickListener(this, eng::controlSelector(&ZRDailyGiftLayer::getGift));
        panel_->addChild(take);
    }
    if (ZRCarving* line = ZRCarving::createWithCount(41)) {
        line->setPosition(eng::Point(80 * s, 0.45f * size.height));
        eng::logInfo("line,width:%d", static_cast<int>(line->getContentSize().width));
        panel_->addChild(line);
    }
    eng::LabelTTF* text = eng::LabelTTF::create("再接再励，明天登陆您将获得", "Arial-BoldMT", 24 * s * 1.2f);
    text->setColor(eng::Color3B{49, 26, 8});
    text->setPosition(eng::Point(size.width / 2, 0.37f * size.height));
    panel_->addChild(text);

    const ResourceReward tomorrow = ResourceReward::read(objectOf(ret, "tomorrow"));
    tomorrowRow_ = createGiftSprite(tomorrow.gold, tomorrow.water, tomorrow.gems);
    tomorrowRow_->setScale(0.7f);
    tomorrowRow_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    tomorrowRow_->setPosition(eng::Point(size.width / 2, 0.25f * size.height));
    panel_->addChild(tomorrowRow_);
}

// Lays the parts out with x as a running cursor from the left edge. The gap between parts is a
// tenth of the panel's width, so panel_ must be set before the call; without it the gap is 0.
eng::Node* ZRDailyGiftLayer::createGiftSprite(int gold, int water, int gems)
{
    const float s = interfaceScale();
    eng::Sprite* row = eng::Sprite::create();
    eng::Sprite* goldIcon = eng::Sprite::createWithSpriteFrameName("icon_golds.png");
    // The gold icon sets the row's height even when gold is 0 and its own part is left out, so
    // rows with different parts are equally high.
    const float height = goldIcon ? goldIcon->getContentSize().height : 0;
    const float tenth = panel_ ? panel_->getContentSize().width / 10 : 0;
    const struct {
        int amount;
        const char* icon;
        const char* digits;
        float anchorY;
        bool spacedAfter;
    } parts[] = {{gold, "icon_golds.png", "number/number_5.png", 0.5f, true},
                 {water, "icon_waters.png", "number/number_7.png", 0.5f, true},
                 {gems, "icon_gem_b.png", "number/number_8.png", 0.7f, false}};
    float x = 0;
    for (const auto& part : parts) {
        // A skipped part leaves x alone, so no hole remains: with gold 0 the water icon starts at
        // x 0.
        if (part.amount <= 0)
            continue;
        eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(part.icon);
        // The sheet's cells start at ',', so '0' is the fifth cell and '9' the fourteenth. The
        // cell size follows the interface scale.
        eng::LabelAtlas* number = eng::LabelAtlas::create(std::to_string(part.amount), part.digits,
                                                          static_cast<unsigned>(23 * s), static_cast<unsigned>(40 * s), ',');
        if (!icon || !number) {
            eng::logError("ZRDailyGiftLayer: missing \"%s\" or \"%s\"", part.icon, part.digits);
            continue;
        }
        icon->setAnchorPoint(eng::Point(0, part.anchorY));
        icon->setPosition(eng::Point(x, height / 2));
        row->addChild(icon);
        number->setAnchorPoint(eng::Point(0, 0.5f));
        number->setPosition(eng::Point(x + icon->getContentSize().width * icon->getScale() + 15, icon->getPositionY() - 5 * s));
        row->addChild(number);
        // With an icon 50 wide, a number 46 wide and a tenth of 60, the next part starts at 156.
        // Rounding down keeps that start on a whole unit.
        x = std::floor(x + icon->getContentSize().width + number->getContentSize().width + (part.spacedAfter ? tenth : 0));
    }
    // The row sprite has no picture to give it a size. Callers centre it by anchor, which works on
    // this size.
    row->setContentSize(eng::Size(x, height));
    return row;
}

void ZRDailyGiftLayer::getGift(eng::Object* /*button*/, unsigned /*event*/)
{
    send(kTakeRoute, new ZRResponse(this, responseSelector(&ZRDailyGiftLayer::resultOfGetGift)));
}

void ZRDailyGiftLayer::resultOfGetGift(json_t& reply)
{
    const int code = intOf(&reply, "code");
    if (code == kCodeSuccess) {
        // The amounts credited come from this reply, not from the record the popup was built from;
        // a missing one counts as 0.
        const ResourceReward gift = ResourceReward::read(objectOf(&reply, "ret"));
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->updateCurrentGold(gift.gold);
        store->updateCurrentEnergy(gift.water);
        store->updateCurrentDiamond(gift.gems);
        showTips("恭喜你，领取奖励成功！");
        closeButtonClicked();
        return;
    }
    // Neither failure closes the popup, so the player can read the tip and close it himself.
    showTips(code == kCodeAlreadyTaken ? "您今天已领取过礼包哦，请勿重复领取！" : "领取失败，请稍后重试！");
}

// Serves the close button and, through its default arguments, the successful take. The layer only
// hides itself here and passes itself with the notification; it does not remove itself from its
// parent.
void ZRDailyGiftLayer::closeButtonClicked(eng::Object* /*sender*/, unsigned /*event*/)
{
    setVisible(false);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER", this);
}
