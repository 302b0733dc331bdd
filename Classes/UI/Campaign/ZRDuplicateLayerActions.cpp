// The campaign list's reset and attack.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Campaign/ZRDuplicateLayer.h"
#include "UI/Campaign/ZRDuplicateLayerViewCell.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRLoadingLayer.h"
#include "UI/Kit/ZRMessageScreenOutput.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr const char* RouteReset = "fb.fbHandler.reset";
constexpr const char* RoutePlayer = "player.playerHandler.show";
constexpr const char* AttackRefusedText = "进入副本失败，请重试！";

int readInt(const json_t* object, const char* key)
{
    int value = 0;
    jsonReadInt(object, key, value);
    return value;
}

void showToast(const char* text)
{
    if (ZRMessageScreenOutput* toasts = ZRMessageScreenOutput::getInstance())
        toasts->pushMessage(text);
}

void setNumber(eng::Dictionary* dictionary, const char* key, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    dictionary->setObject(eng::String::create(text), key);
}

// The value as compact JSON text; empty when it cannot be written.
std::string jsonText(const json_t* value)
{
    // json_dumps returns memory from malloc, so it is copied into the string and given back with
    // free, which accepts null.
    char* text = json_dumps(value, JSON_ENCODE_ANY | JSON_COMPACT);
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

} // namespace

// The numbers are a contract with ZRDuplicateLayerViewCell, whose attack handler passes 0 and
// whose reset handler passes 1. Other kinds are ignored.
void ZRDuplicateLayer::btnClick(int kind, int row)
{
    if (kind == 0)
        startAttack(row);
    else if (kind == 1)
        startReset(row);
}

// --- Reset --------------------------------------------------------------------------------------

void ZRDuplicateLayer::startReset(int row)
{
    selectedRow_ = row;
    eng::Dictionary* level = levelAt(row);
    if (!level)
        return;
    const eng::Dictionary* reset = level->dictionaryForKey("reset");
    // A level without a "reset" dictionary costs 0 and passes the gem test. With a price of 60, 59
    // gems are turned away and 60 are enough.
    const int price = reset ? reset->intForKey("price_left") : 0;
    const unsigned gems = static_cast<unsigned>(ZRResourcesManager::getInstance()->getCurrentDiamond());
    if (gems < static_cast<unsigned>(price)) {
        showToast("您的宝石不足，请先充值！");
        return;
    }
    // One of the two amounts above 0 is enough to allow a reset.
    if (level->intForKey("gold_snatch") <= 0 && level->intForKey("elixir_snatch") <= 0) {
        showToast("您还没有攻打过这个副本，暂时不需要重置哦！");
        return;
    }
    auto* request = new ZRRequest(RouteReset);
    request->putInt("fbid", kFirstLevel);
    request->putInt("nodeid", level->intForKey("fid"));
    request->setResponse(new ZRResponse(this, responseSelector(&ZRDuplicateLayer::resultOfFBReset)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRDuplicateLayer::resultOfFBReset(json_t& reply)
{
    if (readInt(&reply, "code") != 200) {
        showToast("重置副本失败，请重试！");
        return;
    }
    const json_t* data = json_object_get(&reply, "data");
    // The level is looked up by the id in the reply and not by selectedRow_, which another press
    // may have changed while the request was under way.
    const int levelId = readInt(data, "nodeid");
    if (levelId < 1)
        return;
    const std::size_t count = getLevels() ? getLevels()->count() : 0;
    for (std::size_t row = 0; row < count; ++row) {
        eng::Dictionary* level = levelAt(static_cast<int>(row));
        if (!level || level->intForKey("fid") != levelId)
            continue;
        eng::Dictionary* reset = level->dictionaryForKey("reset");
        if (!reset) {
            reset = eng::Dictionary::create();
            level->setObject(reset, "reset");
        }
        // "config" 0 makes resetItem below show the reset as done. The amounts taken go to 0 as
        // well, so the next resetCellData hides the reset widgets altogether.
        reset->setObject(eng::String::create("0"), "config");
        // The reply uses other names than the list: "left_time" and "next_price" become
        // "time_left" and "price_left". Its plain "price" is what this reset cost and is used
        // further down.
        setNumber(reset, "time_left", readInt(data, "left_time"));
        setNumber(reset, "price_left", readInt(data, "next_price"));
        setNumber(level, "gold", readInt(data, "gold"));
        setNumber(level, "elixir", readInt(data, "elixir"));
        level->setObject(eng::String::create("0"), "gold_snatch");
        level->setObject(eng::String::create("0"), "elixir_snatch");
        // A row for which the table has no cell needs no drawing now; fillCell reads the same
        // dictionary when the row is filled.
        if (tableView_)
            if (auto* cell = dynamic_cast<ZRDuplicateLayerViewCell*>(tableView_->cellAtIndex(static_cast<unsigned>(row))))
                cell->resetItem(level);
        // The amount comes from the reply and not from the price shown, and it is passed as a
        // negative change: 60 gems spent are passed as -60.
        ZRResourcesManager::getInstance()->updateCurrentDiamond(-readInt(data, "price"));
        showToast("重置副本成功！");
        return;
    }
}

// --- Attack -------------------------------------------------------------------------------------

void ZRDuplicateLayer::startAttack(int row)
{
    // The player reply does not name a level, so the row is kept here for resultOfUserData.
    selectedRow_ = row;
    if (!ZRResourcesManager::getInstance()->isEnoughAttackTroop())
        return;
    auto* request = new ZRRequest(RoutePlayer);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRDuplicateLayer::resultOfUserData)));
    ZRNetworkService::getInstance()->send(request);
    // Stands until resultOfUserData removes it by its tag, whether that reply succeeds or not.
    if (ZRLoadingLayer* loading = ZRLoadingLayer::create()) {
        // It covers the whole visible screen, wherever the list stands.
        loading->setPosition(convertToNodeSpace(VisibleArea::leftBottom()));
        addChild(loading, 10, kLoadingLayerTag);
    }
}

// The reason goes to the log only; the player sees the same general text in every case.
// resultOfUserData has taken the loading layer away before it calls this.
void ZRDuplicateLayer::refuseAttack(const char* why)
{
    eng::logError("ZRDuplicateLayer: no campaign battle: %s", why);
    showToast(AttackRefusedText);
}

void ZRDuplicateLayer::resultOfUserData(json_t& reply)
{
    // Removed before any check, so none of the early returns below can leave the screen covered.
    if (getChildByTag(kLoadingLayerTag))
        removeChildByTag(kLoadingLayerTag);
    // A battle is only posted from a usable reply and a readable enemy base.
    const json_t* army = json_object_get(&reply, "army");
    const json_t* player = json_object_get(&reply, "player");
    // The code, army and player are checked before the level is looked up or written to, so a
    // refused reply leaves the level's dictionary as it was.
    if (readInt(&reply, "code") != 200 || !army || !player) {
        refuseAttack("the player reply is refused or lacks \"army\" or \"player\"");
        return;
    }
    eng::Dictionary* level = levelAt(selectedRow_);
    if (!level) {
        refuseAttack("the row has no level");
        return;
    }
    const std::string layout = eng::FileUtils::getInstance().getStringFromFile(level->valueForKey("building"));
    if (layout.empty()) {
        refuseAttack("the enemy base layout cannot be read");
        return;
    }
    level->setObject(eng::String::create(layout), "building");
    // Stored as JSON text because CampaignLevelConfig::createBattleJson expects texts and parses
    // them again.
    level->setObject(eng::String::create(jsonText(army)), "army");
    level->setObject(eng::String::create(jsonText(player)), "player");
    // The level dictionary itself travels with the notification, so all its texts have to be in
    // place before it is posted.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_FB_ATTACK_LAYER", level);
}
