/*
 * Turns two fixed tables, one of exchanges and one of shields, into property lists, one record per
 * row in table order. The same tables feed shopListTexts(), which gathers the wording for the
 * fonts, so a text changed in a row reaches both the lists and the glyphs.
 */
#include "ShopLists.h"

#include "PlistValue.h"

namespace {

struct Exchange {
    const char* title;
    // Names a frame that ShopPictures.cpp paints into the "bg_hall" sheet; a new name here needs a
    // picture there. The shields' icons work the same way.
    const char* icon;
    const char* costType;
    const char* resource;
    // A percentage of the storage for coins and water, the number of gems for the cash packs (500
    // and 14000), and 1 for the bag items.
    int exchangeNumber;
    const char* tip;
    // Non-zero only in the cash rows, as gemPrice is only in the bag items' rows. Coins and water
    // carry 0 in both, and the zeros are written out too.
    int cashPrice;
    int gemPrice;
    const char* product;
};

// Gold and water at 10, 50 and 100 % of the storage, two real-money gem packs and the four
// bag items sold for gems.
const Exchange Exchanges[] = {
    {"一袋金币", "shop_gold_1.png", "diamond", "coins", 10, "", 0, 0, ""},
    {"一车金币", "shop_gold_2.png", "diamond", "coins", 50, "", 0, 0, ""},
    {"装满金库", "shop_gold_3.png", "diamond", "coins", 100, "", 0, 0, ""},
    {"一瓶圣水", "shop_water_1.png", "diamond", "water", 10, "", 0, 0, ""},
    {"一桶圣水", "shop_water_2.png", "diamond", "water", 50, "", 0, 0, ""},
    {"装满水池", "shop_water_3.png", "diamond", "water", 100, "", 0, 0, ""},
    {"一袋宝石", "shop_gem_1.png", "cash", "diamond", 500, "首次充值送VIP", 30, 0, "zr.gem.500"},
    {"一箱宝石", "shop_gem_2.png", "cash", "diamond", 14000, "超值优惠", 648, 0, "zr.gem.14000"},
    {"宝箱", "shop_box_1.png", "diamond", "p300", 1, "", 0, 50, ""},
    {"银宝箱", "shop_box_2.png", "diamond", "p301", 1, "", 0, 120, ""},
    {"金宝箱", "shop_box_3.png", "diamond", "p302", 1, "", 0, 300, ""},
    {"符文包", "shop_box_4.png", "diamond", "p303", 1, "", 0, 200, ""},
};

struct Shield {
    const char* title;
    const char* explain;
    const char* icon;
    int gemPrice;
    // The cooldown exists in this list only as this wording; no number goes with it, unlike the
    // duration in hours, where a week is 7 * 24 = 168.
    const char* description;
    int hours;
};

const Shield Shields[] = {
    {"一天护盾", "护盾期间其他玩家不能进攻你的基地；你进攻别人时护盾会消失。", "shop_shield_1.png", 100, "冷却时间：23小时", 24},
    {"两天护盾", "护盾期间其他玩家不能进攻你的基地；你进攻别人时护盾会消失。", "shop_shield_2.png", 150, "冷却时间：5天", 48},
    {"一周护盾", "护盾期间其他玩家不能进攻你的基地；你进攻别人时护盾会消失。", "shop_shield_3.png", 250, "冷却时间：35天", 168},
};

PlistValue exchangeRecord(const Exchange& exchange)
{
    PlistValue record = PlistValue::dictionary();
    record.set("title", PlistValue::text(exchange.title));
    record.set("store_icon", PlistValue::text(exchange.icon));
    record.set("cost_type", PlistValue::text(exchange.costType));
    record.set("resource_type", PlistValue::text(exchange.resource));
    record.set("exchange_num", PlistValue::number(exchange.exchangeNumber));
    record.set("exchange_tip", PlistValue::text(exchange.tip));
    record.set("cost_num", PlistValue::number(exchange.cashPrice));
    record.set("diamond_cost", PlistValue::number(exchange.gemPrice));
    // The key is left out for rows without a product. The first character is read directly, so
    // such a row needs an empty string, not a null pointer.
    if (exchange.product[0])
        record.set("wap_product_id", PlistValue::text(exchange.product));
    return record;
}

PlistValue shieldRecord(const Shield& shield)
{
    PlistValue record = PlistValue::dictionary();
    record.set("title", PlistValue::text(shield.title));
    record.set("explain", PlistValue::text(shield.explain));
    record.set("store_icon", PlistValue::text(shield.icon));
    record.set("diamond_cost", PlistValue::number(shield.gemPrice));
    record.set("desc", PlistValue::text(shield.description));
    record.set("available_hour", PlistValue::number(shield.hours));
    return record;
}

} // namespace

std::string shopListTexts()
{
    std::string texts;
    // Texts are joined without separators and repeats stay, since only the characters matter to a
    // font. A new field with wording has to be added here as well.
    for (const Exchange& exchange : Exchanges)
        texts += std::string(exchange.title) + exchange.tip;
    for (const Shield& shield : Shields)
        texts += std::string(shield.title) + shield.explain + shield.description;
    return texts;
}

bool writeShopLists(const std::string& folder)
{
    PlistValue exchanges = PlistValue::array();
    for (const Exchange& exchange : Exchanges)
        exchanges.append(exchangeRecord(exchange));
    PlistValue shields = PlistValue::array();
    for (const Shield& shield : Shields)
        shields.append(shieldRecord(shield));
    bool written = exchanges.writeFile(folder + "/ResourceExchage.plist");
    // The second list is written even when the first one failed, and either failure gives false.
    return shields.writeFile(folder + "/ShieldExchange.plist") && written;
}
