/*
 * Routes a tap on a card by shop page to one of three ends: a notification that carries a
 * building's type out for placing, a buy request, or an order that leads to the payment screen.
 * Exchange purchases ask first: the dialog carries the purchase type to its yes callback, which
 * sends the request. Shields skip the question. Both share sendBuy and onSubmitCallback, with
 * purchasePending_ set between the two; the order route leaves that flag alone and puts up the
 * loading layer instead.
 */
#include <climits>
#include <cstdint>
#include <string>

#include "Data/ZRCommon.h"
#include "Data/ZRHallShopDataManager.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Platform/ZRAndroidUtils.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Store/ZRHallShopTableItemLayer.h"
#include "UI/Tutorial/ZRGuideDialog.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/LabelBMFont.h"

// What a tap on a card does, page by page, and the purchase requests and their replies.

namespace {

constexpr const char* kBuyRoute = "player.playerHandler.buy";
constexpr const char* kOrderRoute = "player.playerHandler.purchasePartner";

ZRResourcesManager& store()
{
    return *ZRResourcesManager::getInstance();
}

void post(const char* tag)
{
    eng::NotificationCenter::getInstance().postNotification(tag);
}

// False both for another code and when jsonReadInt fails to read one, so a reply without a code
// lands in the caller's failure branch.
bool hasCode(const json_t& reply, int expected)
{
    int code = 0;
    return jsonReadInt(&reply, "code", code) && code == expected;
}

// The format must take exactly one int: a level of 5 turns "lv%d" into "lv5". snprintf cuts the
// text off after 255 bytes.
std::string formatted(const char* format, int number)
{
    char text[256];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

void showNotice(const char* text)
{
    auto* param = new DialogParam();
    param->type = 2;
    param->text = text;
    param->yesLabel = "确定";
    ZRPopupPanelLayer::getInstance()->showDialog(param);
}

}  // namespace

void ZRHallShopTableItemLayer::shopItemClicked(int page)
{
    // The handlers below read item_ without checking it, so an unfilled card has to stop here.
    if (!item_)
        return;
    switch (page) {
    case STORE_TYPE_RESOURCE:
    case STORE_TYPE_ARMY:
    case STORE_TYPE_DEFENSE: clickBuilding(); return;
    case STORE_TYPE_DECORATION: clickDecoration(); return;
    case STORE_TYPE_SHIELD: buyShield(); return;
    case STORE_TYPE_EXCHANGE: clickExchange(); return;
    default: return;
    }
}

// Gold and water costs are measured against the capacity of the stores, not their contents: for a
// cost of 5000, a capacity of 4000 fails, while 6000 passes even with 100 in stock. Any other kind
// is compared with the gem balance and uses neither text argument.
bool ZRHallShopTableItemLayer::canAfford(int cost, int costKind, const char* goldText, const char* waterText)
{
    const long long have = costKind == 0   ? store().getMaxGoldStorage()
                           : costKind == 1 ? store().getMaxEnergyStorage()
                                           : store().getCurrentDiamond();
    if (have >= cost)
        return true;
    showTips(costKind == 0 ? goldText : costKind == 1 ? waterText : "资源储量不够，请升级或建造更多的资源存储建筑");
    return false;
}

// Stops at the first limit that applies: the count against its cap, the hall level, then the cost.
// That order decides which tip the player sees when several apply. Passing them spends nothing
// here; the item's type object is posted for others to act on.
void ZRHallShopTableItemLayer::clickBuilding()
{
    if (ZRHallShopDataManager::getBuildedCnt(item_) >= ZRHallShopDataManager::getCanBuildMax(item_)) {
        showTips("不能建造更多的这种建筑，请先升级主城");
        return;
    }
    const int needed = ZRHallShopDataManager::getHallRequiredLv(item_);
    if (ZRHallShopDataManager::getHallCurrentLv() < needed) {
        showTips(formatted("需要升级主城到lv%d", needed).c_str());
        return;
    }
    if (!canAfford(ZRHallShopDataManager::getBuildCost(item_), ZRHallShopDataManager::getBuildCostType(item_),
                   "储金币容量不够，请升级或建造更多的金库", "圣水容量不够,请升级或建造更多的蓄水瓶"))
        return;
    if (eng::Object* type = item_->objectForKey(ZRHallShopDataManager::kTypeKey))
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_SHOP_SELECT_ITEM", type);
    const int step = store().getGuideStep();
    if (step == 22 || step == 23)
        openGuideForPlacement();
}

void ZRHallShopTableItemLayer::openGuideForPlacement()
{
    // The builder-hut lesson lets the player place the hut anywhere.
    ZRGuideDialog* dialog = ZRGuideManager::getInstance()->getDialogLayer();
    if (!dialog)
        return;
    dialog->hideAll();
    dialog->setVisible(true);
    dialog->clearOnSetSprite();
    // Earlier rectangles go first, so the visible area added next is not mixed with what a
    // previous guide step had enabled.
    dialog->removeAllEnableRect();
    dialog->addEnableRect(VisibleArea::getVisibleRect());
}

// A decoration's cap and cost come from a record inside the item's "property" dictionary, keyed by
// the server's building type as text: type 12 is looked up under "12". Unlike clickBuilding, the
// hall level plays no part.
void ZRHallShopTableItemLayer::clickDecoration()
{
    const eng::Dictionary* property = item_->dictionaryForKey("property");
    const eng::Dictionary* record =
        property ? property->dictionaryForKey(std::to_string(clientBuildingTypeToServerBuildingType(
                       ZRHallShopDataManager::itemType(item_))))
                 : nullptr;
    if (ZRHallShopDataManager::getBuildedCnt(item_) >= ZRHallShopDataManager::getDecorationCanBuildMax(record)) {
        showTips("不能建造更多的这种建筑");
        return;
    }
    if (!canAfford(ZRHallShopDataManager::getDecorationCost(record), ZRHallShopDataManager::getDecorationCostType(record),
                   "储量不够，请升级或建造更多的金库", "储量不够，请升级或建造更多的蓄水瓶"))
        return;
    if (eng::Object* type = item_->objectForKey(ZRHallShopDataManager::kTypeKey))
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_SHOP_SELECT_ITEM", type);
}

// Nothing is asked and no gems are counted on this side: a shortage comes back as code 500, which
// onSubmitCallback reports. The count sent is available_hour.
void ZRHallShopTableItemLayer::buyShield()
{
    if (purchasePending_) {
        eng::logInfo("ZRHallShopTableItemLayer: a purchase of this card is still out; the tap waits for its reply");
        return;
    }
    sendBuy("shield", item_->intForKey("available_hour"));
}

void ZRHallShopTableItemLayer::clickExchange()
{
    if (purchasePending_) {
        eng::logInfo("ZRHallShopTableItemLayer: a purchase of this card is still out; the tap waits for its reply");
        return;
    }
    const std::string kind = item_->valueForKey("resource_type");
    if (kind == "p300" || kind == "p301" || kind == "p302" || kind == "p303") {
        clickBagItem(kind);
    } else if (kind == "diamond") {
        const std::string& product = item_->valueForKey("wap_product_id");
        // This return must stay ahead of the loading layer: with no request sent, no reply would
        // come to take it down.
        if (product.empty())
            return;
        post("NOTIFICATION_TAG_UI_SHOW_LODADING_LAYER");
        requestOrderID(product);
    } else if (kind == "coins" || kind == "water") {
        clickResourceExchange(kind == "coins");
    }
}

void ZRHallShopTableItemLayer::clickBagItem(const std::string& type)
{
    // Read back from the label, so the gem check and the question use the very figure the player
    // sees.
    const int price = shownPrice();
    if (static_cast<long long>(price) > static_cast<long long>(store().getCurrentDiamond())) {
        showNotice("您的宝石不足，购买失败！");
        return;
    }
    char question[512];
    if (type == "p303")
        std::snprintf(question, sizeof question, "是否花%d个宝石购买一组符文包？", price);
    else
        std::snprintf(question, sizeof question, "是否花%d个宝石购买%s？", price, frontNameLabel_->getString().c_str());
    askToBuy(question, type.c_str());
}

// exchange_num is a percentage of capacity. With a capacity of 1000, a share of 10 means 100:
// holding 900 it just fits, holding 950 it is refused. A share of 100 means filling up: holding
// 400, the question offers 600, and only a full store is refused.
void ZRHallShopTableItemLayer::clickResourceExchange(bool gold)
{
    const std::uint64_t capacity = gold ? store().getMaxGoldStorage() : store().getMaxEnergyStorage();
    const std::uint64_t have = gold ? store().getCurrentGold() : store().getCurrentEnergy();
    const int share = item_->intForKey("exchange_num");
    auto amount = static_cast<std::uint64_t>(static_cast<double>(capacity * static_cast<std::uint64_t>(share > 0 ? share : 0)) * 0.01);
    if (share == 100 && have >= capacity) {
        showTips(gold ? "购买金币失败，您的金库已满，不需要购买！" : "购买圣水失败，您的蓄水池已满，不需要购买！");
        return;
    }
    if (share != 100 && have + amount > capacity) {
        showTips(gold ? "购买金币失败，您的金库装不下这么多金币哦！" : "购买圣水失败，您的蓄水池装不下这么多圣水哦！");
        return;
    }
    // Both figures are unsigned, so subtracting a stock above capacity would wrap to a huge
    // number; the full-store return above rules that case out.
    if (share == 100)
        amount -= have;
    // Capped only to fit the %d in the question. The request carries exchange_num, not this
    // amount.
    const int shownAmount = static_cast<int>(amount > INT_MAX ? INT_MAX : amount);
    char question[256];
    std::snprintf(question, sizeof question, gold ? "是否花%d个宝石兑换%d金币？" : "是否花%d个宝石兑换%d圣水？", shownPrice(),
                  shownAmount);
    // The request uses other words than the item does: "coins" is bought as "gold" and "water" as
    // "elixir".
    askToBuy(question, gold ? "gold" : "elixir");
}

// Only the yes button gets a callback, so answering no sends nothing. The type is wrapped in an
// eng::String because it has to survive until the answer, when onConfirmCancelBuyItem receives it
// as its data.
void ZRHallShopTableItemLayer::askToBuy(const std::string& question, const char* type)
{
    auto* param = new DialogParam();
    param->type = 1;
    param->text = question.c_str();
    param->yesLabel = "是";
    param->noLabel = "否";
    param->setTarget(this);
    param->yesCallback = dialogCallback(&ZRHallShopTableItemLayer::onConfirmCancelBuyItem);
    param->setYesData(eng::String::create(type));
    ZRPopupPanelLayer::getInstance()->showDialog(param);
}

void ZRHallShopTableItemLayer::onConfirmCancelBuyItem(eng::Object* /*sender*/, void* data)
{
    // dynamic_cast cannot start from void*, hence the step through eng::Object*. An object of
    // another class turns into null and nothing is bought.
    const auto* type = dynamic_cast<const eng::String*>(static_cast<eng::Object*>(data));
    if (!type || !item_) {
        eng::logError("ZRHallShopTableItemLayer: a purchase confirmation without its purchase type");
        return;
    }
    // clickExchange checked this before the question opened, but a request may have gone out
    // since, so the flag is tested again at the moment of buying.
    if (purchasePending_)
        return;
    sendBuy(type->text().c_str(), item_->intForKey("exchange_num"));
}

void ZRHallShopTableItemLayer::sendBuy(const char* type, int count)
{
    auto* request = new ZRRequest(kBuyRoute);
    request->putString("type", type);
    request->putInt("cnt", count);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRHallShopTableItemLayer::onSubmitCallback)));
    // Set before the send: if the reply were delivered inside that call, setting it afterwards
    // would leave the card blocked with no reply to come.
    purchasePending_ = true;
    ZRNetworkService::getInstance()->send(request);
}

void ZRHallShopTableItemLayer::onSubmitCallback(json_t& reply)
{
    // Cleared before the reply is examined, so each way out below, the early return included, lets
    // the card buy again.
    purchasePending_ = false;
    if (hasCode(reply, 200)) {
        // json_object_get lends its reference: player belongs to reply and must not be released
        // here.
        json_t* player = json_object_get(&reply, "player");
        if (!json_is_object(player))
            return;
        store().verify(*player);
        showTips("购买成功！");
        post("NOTIFICATION_TAG_UI_HIDE_ON_SHOW_MODAL");
    } else if (hasCode(reply, 500)) {
        showTips("宝石数量不够，购买失败！");
    } else {
        showTips("购买失败，请重试！");
    }
}

void ZRHallShopTableItemLayer::requestOrderID(const std::string& productId)
{
    eng::logInfo("product_id:%s", productId.c_str());
    auto* request = new ZRRequest(kOrderRoute);
    request->putString("from", "orv");
    request->putString("product_id", productId.c_str());
    request->setResponse(new ZRResponse(this, responseSelector(&ZRHallShopTableItemLayer::resultOfGetOrder)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRHallShopTableItemLayer::resultOfGetOrder(json_t& reply)
{
    const char* product = jsonReadString(&reply, "product_id");
    // Code 200 alone is not enough: the payment call needs a product id, so a missing or empty one
    // counts as a refusal.
    if (!hasCode(reply, 200) || !product || !*product) {
        // Without an order the payment page never opens, so nothing else would take the
        // loading layer down.
        eng::logWarning("ZRHallShopTableItemLayer: the order was refused; no payment page opens");
        post("NOTIFICATION_TAG_UI_HIDE_LODADING_LAYER");
        showTips("订单创建失败，请重试！");
        return;
    }
    int amount = 0;
    int billNumber = 0;
    jsonReadInt(&reply, "amount", amount);
    jsonReadInt(&reply, "billno", billNumber);
    const std::string title = item_ ? item_->valueForKey("title") : "";
    eng::logInfo("title:%s", title.c_str());
    // The bill number is the order's own: it goes to the payment screen, never to the log.
    eng::logInfo("amount:%d", amount);
    // The product id is the one in the reply, while the title is the card's own. The loading layer
    // is not taken down on this path.
    ZRAndroidUtils::sdkPay(product, title.c_str(), amount, billNumber);
}
