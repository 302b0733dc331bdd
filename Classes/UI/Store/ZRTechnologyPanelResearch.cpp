// Research of the laboratory panel: the capacity and stock checks, the gem top-up, the
// confirmation, the animation, the held result and the bought success chance.

#include <cstdio>
#include <iterator>
#include <string>

#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Store/ZRMaskLayer.h"
#include "UI/Store/ZRTechnologyPanel.h"
#include "Widget/ZRButton.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr int CodeSuccess = 200;
// These are the values of a level entry's "cost_type". onApplyResearch logs and refuses any other
// value, so a new currency needs a branch there before its research can start.
constexpr int CostGold = 0;
constexpr int CostWater = 1;
constexpr int CostCrystal = 101;
// The number serves three purposes at once: frame names, child tags on the mask and array slots
// all run from 1 to 6, so animFuncCallback can find a sprite by its step.
constexpr int AnimationSprites = 6;

// The position in this array is the technology's index, so reordering the rows would change which
// notification a technology posts. Observers have to register with exactly these strings.
const char* const kTechnologyChangedTags[] = {
    "NOTIFCATION_TAG_TECHNOLOGY_COLLECT_CHANGED",
    "NOTIFCATION_TAG_TECHNOLOGY_TRAIN_CHANGED",
    "NOTIFCATION_TAG_TECHNOLOGY_DEFEND_CHANGED",
    "NOTIFCATION_TAG_TECHNOLOGY_ATTACK_CHANGED",
};

// A level entry's flag: true unless empty, "0" or "false".
bool isSet(const eng::Dictionary* entry, const char* key)
{
    // The conditional yields a temporary string, and binding it to the const reference keeps it
    // alive until the function returns. A null entry gives an empty value and so counts as not
    // set.
    const std::string& value = entry ? entry->valueForKey(key) : std::string();
    return !value.empty() && value != "0" && value != "false";
}

int replyCode(const json_t* reply)
{
    // Starting from 0 means a code that the helper leaves untouched compares unequal to
    // CodeSuccess, so the callers take their failure branch.
    int code = 0;
    jsonReadInt(reply, "code", code);
    return code;
}

} // namespace

const char* ZRTechnologyPanel::technologyChangedTag(unsigned technology)
{
    // The index is unsigned, so one upper bound covers all bad values: 3 gives the last tag, 4
    // gives null. The caller tests for null before posting.
    return technology < std::size(kTechnologyChangedTags) ? kTechnologyChangedTags[technology] : nullptr;
}

// --- Starting ---------------------------------------------------------------------------------

void ZRTechnologyPanel::onApplyResearch(eng::Object*, unsigned)
{
    const eng::Dictionary* level = shownLevelEntry();
    // Both tests are needed: at the maximum, shownLevelEntry still returns the last level's entry,
    // and without the second test that level could be researched again.
    if (!level || isAtMaximumLevel())
        return;
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    const int costType = level->intForKey("cost_type");
    // The cost is widened to long long so that the comparisons and the subtraction below are done
    // in one signed type.
    const long long cost = level->intForKey("cost_count");
    // A crystal cost is checked against the stock only. It has no capacity check and no gem
    // top-up, so a shortage ends here with a tip.
    if (costType == CostCrystal) {
        if (cost > static_cast<long long>(store->getCurrentQuartz())) {
            showTips("水晶不足，无法完成研究。");
            return;
        }
        // Null means there is no server reply to apply, so the confirmation works from the store
        // as it stands.
        showResearchConfirm(nullptr);
        return;
    }
    if (costType != CostGold && costType != CostWater) {
        eng::logError("ZRTechnologyPanel: unknown research cost type %d", costType);
        return;
    }
    const bool gold = costType == CostGold;
    const long long capacity = gold ? store->getMaxGoldStorage() : store->getMaxEnergyStorage();
    // Capacity is tested before stock because a cost above the storage limit cannot be met by
    // topping up. With cost 5000 and capacity 4000 the player is told to enlarge the storage; with
    // capacity 6000 and stock 3000 the missing 2000 is converted to gems.
    if (cost > capacity) {
        showTips(gold ? "金币容量不够，请升级或建造更多的金库" : "圣水容量不够,请升级或建造更多的蓄水瓶");
        return;
    }
    const long long stock = gold ? store->getCurrentGold() : store->getCurrentEnergy();
    if (cost <= stock) {
        showResearchConfirm(nullptr);
        return;
    }
    // The gem price covers only the missing part, not the whole cost. The stock is known to be
    // smaller here, so the shortfall is at least 1.
    const int shortfall = static_cast<int>(cost - stock);
    const int gems = gold ? ZRResourcesManager::conversionGoldToDiamond(shortfall)
                          : ZRResourcesManager::conversionEnergyToDiamond(shortfall);
    if (static_cast<unsigned>(gems) > store->getCurrentDiamond()) {
        showDialog("宝石不够啦，去商店买点？", "否", &ZRTechnologyPanel::closeDialog, "是",
                   &ZRTechnologyPanel::gotoShop);
        return;
    }
    char text[128];
    // This only offers the exchange. Nothing is spent or changed in the store until the player
    // agrees and exchange sends its request.
    std::snprintf(text, sizeof text, "%s不够,是否使用%d个宝石兑换？", gold ? "金币" : "圣水", gems);
    showDialog(text, "否", &ZRTechnologyPanel::closeDialog, "是", &ZRTechnologyPanel::exchange);
}

// Runs from the "yes" button of the top-up dialog. The level entry is looked up again rather than
// carried over from onApplyResearch, hence the second null test.
void ZRTechnologyPanel::exchange(eng::Object*, unsigned)
{
    closeDialog();
    const eng::Dictionary* level = shownLevelEntry();
    if (!level)
        return;
    auto* request = new ZRRequest("player.playerHandler.reachTo");
    // The count sent is the full cost, not the shortfall: with cost 5000 and stock 3000 the
    // request carries 5000.
    request->putInt("cnt", level->intForKey("cost_count"));
    // The dialog leading here is opened only for gold and water costs, so a type other than gold
    // means water, which the request calls "elixir".
    request->putString("type", level->intForKey("cost_type") == CostGold ? "gold" : "elixir");
    request->setResponse(new ZRResponse(this, responseSelector(&ZRTechnologyPanel::resultOfExchange)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRTechnologyPanel::showResearchConfirm(json_t* reply)
{
    // The top-up's code is not read: the confirmation follows whatever the reply carries.
    if (json_t* player = reply ? json_object_get(reply, "player") : nullptr; json_is_object(player))
        ZRResourcesManager::getInstance()->verify(*player);
    // Read after verify, so the chance shown comes from a store that already holds the reply's
    // player block.
    const int per = ZRResourcesManager::getInstance()->getTechnoloygProbablilityByType(
        static_cast<MAIN_TECHNOLOGY>(m_selected_idx));
    // A certain success needs no question, so the research starts at once, without the dialog.
    if (per == 100) {
        showResearchAnim();
        return;
    }
    char text[128];
    // The percent sign is passed as an argument, which keeps it from being read as the start of a
    // conversion in the format.
    std::snprintf(text, sizeof text, "当前成功率为%d%s,是否确认研究？", per, "%");
    const bool demotion = isSet(shownLevelEntry(), "demotion");
    showDialog(text, eng::Color3B(62, 44, 14), 24, demotion ? "研究失败可能会降级！" : nullptr,
               eng::Color3B(138, 0, 0), "取消", &ZRTechnologyPanel::closeDialog, "确认",
               &ZRTechnologyPanel::showResearchAnim);
}

// --- Animation and request --------------------------------------------------------------------

void ZRTechnologyPanel::showResearchAnim(eng::Object*, unsigned)
{
    // The form with button arguments serves the dialog's confirm button. It forwards to the plain
    // form, which the 100 percent case calls directly.
    showResearchAnim();
}

void ZRTechnologyPanel::showResearchAnim()
{
    closeDialog();
    // The mask has to be up before getBusyMask is called, because the sprites become its children.
    // Taking the mask down after the result therefore removes the animation too.
    putBusyMaskUp(false);
    ZRMaskLayer* mask = getBusyMask();
    const eng::Size size = getContentSize();
    // One slot more than the sprite count, so that the index equals the step number; slot 0 stays
    // unused.
    eng::Sprite* sprites[AnimationSprites + 1] = {};
    for (int step = 1; step <= AnimationSprites; ++step) {
        char name[32];
        std::snprintf(name, sizeof name, "research_0%d.png", step);
        sprites[step] = eng::Sprite::createWithSpriteFrameName(name);
        if (!sprites[step]) {
            eng::logError("ZRTechnologyPanel: missing \"%s\"", name);
            // An empty sprite takes the place of a missing frame, since the positioning and
            // actions below use the sprites without testing them for null.
            sprites[step] = eng::Sprite::create();
        }
        // Steps 1 and 3 are visible from the start because each begins a chain of its own;
        // animFuncCallback reveals the others in turn.
        sprites[step]->setVisible(step == 1 || step == 3);
        mask->addChild(sprites[step], 0, step);
    }
    // Anchoring at the lower right corner makes this sprite swing around that corner. On an 800 by
    // 500 panel the corner lies at (192, 200).
    sprites[1]->setAnchorPoint(eng::Point(1, 0));
    sprites[1]->setPosition(eng::Point(0.24f * size.width, 0.4f * size.height));
    const eng::Point first = sprites[1]->getPosition();
    const eng::Size firstSize = sprites[1]->getContentSize();
    // Placed relative to sprite 1: if that one is 100 by 60 at (192, 200), this one goes to (92,
    // 206).
    sprites[2]->setPosition(eng::Point(first.x - firstSize.width, first.y + 0.1f * firstSize.height));
    const eng::Size thirdSize = sprites[3]->getContentSize();
    sprites[3]->setPosition(
        eng::Point(0.24f * size.width + thirdSize.width / 2, 0.4f * size.height + 0.3f * thirdSize.height));
    // Sprites 3, 4 and 5 share one spot, so each later one appears over the earlier; sprite 6 goes
    // one width of sprite 5 further right.
    sprites[4]->setPosition(sprites[3]->getPosition());
    sprites[5]->setPosition(sprites[3]->getPosition());
    sprites[6]->setPosition(
        eng::Point(sprites[5]->getPositionX() + sprites[5]->getContentSize().width, sprites[3]->getPositionY()));

    // Two independent chains start here. Each ends by calling animFuncCallback with the number of
    // the step just finished, which picks what follows.
    sprites[1]->runAction(eng::Sequence::create(
        {eng::FadeIn::create(0.15f), eng::RotateTo::create(0.3f, 40), eng::RotateTo::create(0.3f, -50),
         eng::CallFuncO::create(this, eng::selector(&ZRTechnologyPanel::animFuncCallback), eng::Integer::create(1))}));
    sprites[3]->runAction(eng::Sequence::create(
        {eng::FadeIn::create(0.6f),
         eng::CallFuncO::create(this, eng::selector(&ZRTechnologyPanel::animFuncCallback), eng::Integer::create(3))}));
    // The request goes out while the animation runs, so the answer may arrive at any point of it;
    // resultOfResearch adds a delay before showing the outcome.
    submit();
}

void ZRTechnologyPanel::animFuncCallback(eng::Object* stepObject)
{
    const auto* step = dynamic_cast<const eng::Integer*>(stepObject);
    ZRMaskLayer* mask = getBusyMask();
    // Without a mask there are no sprites to drive, so the chain ends here instead of scheduling
    // another step.
    if (!step || !mask)
        return;
    auto next = [this](int following) {
        return eng::CallFuncO::create(this, eng::selector(&ZRTechnologyPanel::animFuncCallback),
                                      eng::Integer::create(following));
    };
    auto sprite = [mask](int tag) { return mask->getChildByTag(tag); };
    switch (step->value()) {
    case 1:
        // Steps 1 and 2 call each other, so the flash and the swing repeat for as long as the mask
        // is there. One round takes 0.15 + 0.6 = 0.75 seconds.
        if (eng::Node* flash = sprite(2)) {
            flash->setVisible(true);
            flash->runAction(eng::Sequence::create({eng::FadeOut::create(0.15f), next(2)}));
        }
        break;
    case 2:
        if (eng::Node* swing = sprite(1))
            swing->runAction(eng::Sequence::create(
                {eng::RotateTo::create(0.3f, 40), eng::RotateTo::create(0.3f, -50), next(1)}));
        break;
    case 3:
    case 4:
    case 5:
        // Step 3 reveals sprite 4, and so on up to step 5, which reveals sprite 6. Step 6 then
        // lands in the default case and ends this chain, 4 × 0.6 = 2.4 seconds after the start.
        if (eng::Node* shown = sprite(step->value() + 1)) {
            shown->setVisible(true);
            shown->runAction(eng::Sequence::create({eng::FadeIn::create(0.6f), next(step->value() + 1)}));
        }
        break;
    default:
        break;
    }
}

void ZRTechnologyPanel::submit()
{
    const eng::Dictionary* entry = selectedEntry();
    auto* request = new ZRRequest("player.techHandler.update");
    // Only the technology's server key is sent. Neither cost nor chance is part of the request, so
    // the outcome has to come from the reply.
    request->putString("tech", entry ? entry->valueForKey("server_key").c_str() : "");
    request->setResponse(new ZRResponse(this, responseSelector(&ZRTechnologyPanel::resultOfResearch)));
    ZRNetworkService::getInstance()->send(request);
}

// --- Result -----------------------------------------------------------------------------------

void ZRTechnologyPanel::resultOfResearch(json_t& reply)
{
    // A copy still held from an earlier reply is given up first; overwriting the pointer would
    // leak it.
    releaseHeldReply();
    // The panel needs a tree of its own because it is read only after the delay. The copy is a new
    // reference, which releaseHeldReply gives back.
    heldResearchReply_ = json_deep_copy(&reply);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kResultDelaySeconds),
         eng::CallFunc::create(this, eng::selector(&ZRTechnologyPanel::showResearchResult))}));
}

void ZRTechnologyPanel::applyTechnologyReply(json_t* reply)
{
    // Only the blocks the reply carries change the store: a reply without "main_tech" keeps
    // the levels, one without "player" keeps the resources. The rune page reads the store's
    // lists at every use, so the inlaid list a player block replaces needs no re-reading.
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // json_object_get returns a borrowed reference, or null for a missing key, so nothing is
    // released here and a missing list takes the same path as one of the wrong type.
    if (json_t* technologies = json_object_get(reply, "main_tech"); json_is_array(technologies))
        store->setMainTech(technologies);
    else
        eng::logWarning("ZRTechnologyPanel: reply without a technology list");
    if (json_t* player = json_object_get(reply, "player"); json_is_object(player))
        store->verify(*player);
}

void ZRTechnologyPanel::showResearchResult()
{
    // The mask goes first, so that each early return below also leaves the panel usable.
    removeMaskLayer();
    if (!heldResearchReply_)
        return;
    json_t* reply = heldResearchReply_;
    if (replyCode(reply) != CodeSuccess) {
        eng::logWarning("ZRTechnologyPanel: research answered with code %d", replyCode(reply));
        showTips("研究出错");
        releaseHeldReply();
        return;
    }
    const auto technology = static_cast<MAIN_TECHNOLOGY>(m_selected_idx);
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // The old level must be read before the reply is applied. Afterwards both reads would give the
    // same number and a demotion could not be told from a plain failure.
    const int before = store->getTechnologyLevelByType(technology);
    applyTechnologyReply(reply);
    const int after = store->getTechnologyLevelByType(technology);
    int result = 0;
    jsonReadInt(reply, "rst", result);
    const eng::Dictionary* entry = selectedEntry();
    char text[160];
    // A drop in level is worded first, whatever "rst" says. Going from 5 to 4 names the new level
    // 4; an unchanged level with "rst" other than 1 reads as a plain failure.
    if (before > after)
        std::snprintf(text, sizeof text, "研究失败,%s等级下降至%d级", entry ? entry->valueForKey("name").c_str() : "",
                      after);
    else
        std::snprintf(text, sizeof text, "研究%s。", result == 1 ? "成功" : "失败");
    // The button of either dialog leads to refresh, so the page itself is redrawn when the player
    // confirms.
    if (result == 1)
        showDialog(text, eng::Color3B(138, 0, 0), 30, nullptr, eng::Color3B(138, 0, 0), nullptr, nullptr, "确定",
                   &ZRTechnologyPanel::refresh);
    else
        showDialog(text, nullptr, nullptr, "确定", &ZRTechnologyPanel::refresh);
    releaseHeldReply();
    // Posted after the store has been updated, so observers that read it see the new levels. It is
    // also sent after a failed attempt, which may have lowered the level.
    if (const char* tag = technologyChangedTag(m_selected_idx))
        eng::NotificationCenter::getInstance().postNotification(tag);
}

void ZRTechnologyPanel::releaseHeldReply()
{
    if (heldResearchReply_)
        json_decref(heldResearchReply_);
    // Clearing the pointer makes a second call do nothing and lets showResearchResult see that no
    // reply is held.
    heldResearchReply_ = nullptr;
}

// --- Bought success chance --------------------------------------------------------------------

void ZRTechnologyPanel::clickAddProbBtn(eng::Object* sender, unsigned)
{
    auto* button = dynamic_cast<ZRButton*>(sender);
    // makePercentButton gives tag 0 to the button of a technology at its highest chance. That
    // button still takes clicks, and this tip is its answer.
    if (!button || button->getTag() == 0) {
        showTips("已经达到最大概率了");
        return;
    }
    const eng::Dictionary* level = shownLevelEntry();
    if (!level)
        return;
    const int per = ZRResourcesManager::getInstance()->getTechnoloygProbablilityByType(
        static_cast<MAIN_TECHNOLOGY>(m_selected_idx));
    // The same formula and fields as the label in makePercentButton, so the amount checked matches
    // the one displayed. Change both together.
    const double price = successChancePrice(level->intForKey("gem_cost"), per, level->intForKey("base_probability"),
                                            level->intForKey("delta_probability"));
    // Compared as doubles because the price doubles with each step and could outgrow an integer
    // type.
    if (price > static_cast<double>(ZRResourcesManager::getInstance()->getCurrentDiamond())) {
        showDialog("宝石不够啦，去商店买点？", "否", &ZRTechnologyPanel::closeDialog, "是",
                   &ZRTechnologyPanel::gotoShop);
        return;
    }
    // Stops a second tap from sending another request while this one is under way. After a success
    // showOptionArea puts a new button in its place.
    button->setEnabled(false);
    const eng::Dictionary* entry = selectedEntry();
    auto* request = new ZRRequest("player.techHandler.addPer");
    request->putString("tech", entry ? entry->valueForKey("server_key").c_str() : "");
    request->setResponse(new ZRResponse(this, responseSelector(&ZRTechnologyPanel::resultOfAddProb)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRTechnologyPanel::resultOfAddProb(json_t& reply)
{
    if (replyCode(&reply) != CodeSuccess) {
        showTips("提升概率失败");
        return;
    }
    // The store comes first, because showOptionArea reads the new chance and derives the next
    // price from it.
    applyTechnologyReply(&reply);
    showOptionArea();
}
