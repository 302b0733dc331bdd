// The fusion itself: the request, the reply applied to the bag's rune list (the reply holds a
// code only), the sacrifices' and the main rune's last moves, and the rune that came out.

#include <vector>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Store/ZRMaskLayer.h"
#include "UI/Store/ZRRuneFusion.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/controls/Control.h"

namespace {

constexpr int CodeSuccess = 200;
constexpr float SacrificeMoveSeconds = 2;
constexpr float FadeSeconds = 0.5f;
// Equals SacrificeMoveSeconds plus FadeSeconds (2 + 0.5), so the main rune starts to shake just
// when the sacrifices have faded out. Change the three together.
constexpr float MainWaitSeconds = 2.5f;
constexpr float ShakeStepSeconds = 0.1f;
constexpr float BurstSeconds = 0.2f;

// Null for an empty id or when there is no bag configuration, so callers must test the result or
// read it through configText, which turns null into an empty string.
const eng::Dictionary* itemOf(const std::string& id)
{
    const eng::Dictionary* items = TechnologyConfigCache::getInstance()->getBagConfigDict();
    return items && !id.empty() ? items->dictionaryForKey(id) : nullptr;
}

std::string configText(const eng::Dictionary* item, const char* key)
{
    return item ? item->valueForKey(key) : std::string();
}

} // namespace

// Puts a touch-taking mask over the page before the request goes out, to keep the player off the
// slots while the reply and the animation are pending. The mask comes off in resultOfFunsionRune
// on failure and in showNewRune after a success.
void ZRRuneFusion::startFusionRune(eng::Object* /*sender*/, unsigned /*event*/)
{
    ZRMaskLayer* mask = ZRMaskLayer::create();
    mask->setShowLoading(true);
    mask->setTouchEnabled(true);
    mask->setContentSize(getContentSize());
    addChild(mask, 0, FusionMaskTag);

    // The sacrifices first, the main rune last, as the server reads them.
    json_t* list = json_array();
    // Runs over the main slot too, so the main rune's id is sent twice: as the last list entry and
    // again as the target.
    for (int slot = 0; slot < SlotCount; ++slot)
        json_array_append_new(list, json_string(getSlotId(slot).c_str()));
    auto* request = new ZRRequest("player.runeHandler.mix");
    request->putJson("list", list);
    // json_array() gave this function an owned reference, which is given up once the request has
    // the list. The strings need no release, since json_array_append_new takes theirs over.
    json_decref(list);
    request->putString("target", getSlotId(MainSlot).c_str());
    request->setResponse(new ZRResponse(this, responseSelector(&ZRRuneFusion::resultOfFunsionRune)));
    ZRNetworkService::getInstance()->send(request);
}

// Takes only the loading view off at first; after a success the mask itself stays up until
// showNewRune. The new rune's id is worked out here from the main rune's record and handed to both
// the list update and the animation.
void ZRRuneFusion::resultOfFunsionRune(json_t& reply)
{
    auto* mask = dynamic_cast<ZRMaskLayer*>(getChildByTag(FusionMaskTag));
    if (mask)
        mask->removeLoadingView();
    // Starts at 0, which counts as failure, so success needs a 200 really read from the reply.
    int code = 0;
    jsonReadInt(&reply, "code", code);
    if (code != CodeSuccess) {
        showTips("合成失败！");
        if (mask)
            removeChildByTag(FusionMaskTag);
        return;
    }
    if (!isBuilt())
        return;
    getSlotLayer()->getChildByTag(ActionGroupTag)->setVisible(false);
    const eng::Size page = getContentSize();
    const eng::Point middle(page.width / 2, page.height / 2);
    for (int slot = 0; slot < MainSlot; ++slot) {
        if (eng::Node* button = getSlotLayer()->getChildByTag(SlotButtonTagBase + slot))
            button->setVisible(false);
        setButtonTitle(SlotButtonTagBase + slot, "献祭符文");
        playSacrificeEnd(slot, middle);
    }
    // Looked up while the slot ids are still set and before the list changes. The jansson getters
    // accept null, so a missing record or field ends as an empty id.
    const json_t* main = getRuneByPid(getSlotId(MainSlot));
    const char* next = json_string_value(json_object_get(main, "next_level_pid"));
    // Copied, because next points into the record's own string, which goes when dropEmptyRecords
    // frees that record.
    const std::string newId = next ? next : "";
    addFusedRune(newId);
    playMainEnd(newId);
    for (std::string& id : slotIds_)
        id.clear();
    // Comes last: the main rune's record may stand at 0 and was needed above for next_level_pid. A
    // record at 0 that matches the new rune has been raised to 1 by now and so stays.
    dropEmptyRecords();
}

void ZRRuneFusion::playSacrificeEnd(int slot, const eng::Point& middle)
{
    eng::Node* icon = getSlotLayer()->getChildByTag(SlotIconTagBase + slot);
    if (!icon)
        return;
    icon->runAction(eng::Sequence::create({eng::MoveTo::create(SacrificeMoveSeconds, middle),
                                           eng::FadeOut::create(FadeSeconds), eng::RemoveSelf::create()}));
    // The icon's child layers get a fade of their own, timed to the icon's: a wait as long as the
    // move, then the same half second. Both end at 2.5 s, when the icon removes itself.
    for (eng::Node* layer : icon->getChildren())
        layer->runAction(eng::Sequence::create(
            {eng::DelayTime::create(SacrificeMoveSeconds), eng::FadeOut::create(FadeSeconds)}));
}

// Raises the count in place when the bag already lists the rune (cnt 3 becomes 4); otherwise
// builds a record from the bag configuration and puts it at the front of the list.
void ZRRuneFusion::addFusedRune(const std::string& id)
{
    if (json_t* record = getRuneByPid(id)) {
        json_object_set_new(record, "cnt", json_integer(json_integer_value(json_object_get(record, "cnt")) + 1));
        eng::logInfo("之前已经有这个符文，加数量");
        return;
    }
    eng::logInfo("之前没有这个符文，添加新数据");
    const eng::Dictionary* item = itemOf(id);
    if (!item)
        eng::logWarning("ZRRuneFusion: no bag configuration for the fused rune \"%s\"", id.c_str());
    json_t* record = json_object();
    json_object_set_new(record, "cnt", json_integer(1));
    json_object_set_new(record, "id", json_string(id.c_str()));
    // Without a configuration entry the numbers become 0 and the texts empty, so the record still
    // has all its fields.
    json_object_set_new(record, "level", json_integer(item ? item->intForKey("level") : 0));
    json_object_set_new(record, "type", json_string(configText(item, "type").c_str()));
    json_object_set_new(record, "name", json_string(configText(item, "name").c_str()));
    // This is the field resultOfFunsionRune reads when the new rune later serves as the main one.
    json_object_set_new(record, "next_level_pid", json_string(configText(item, "next_level_pid").c_str()));
    json_object_set_new(record, "rune_type", json_integer(item ? item->intForKey("rune_type") : 0));
    json_array_insert_new(runes_, 0, record);
}

// Runs 2.5 s of waiting, 4 × 2 × 0.1 s of shaking and a 0.2 s burst, so the new rune appears after
// about 3.5 s, or at once when the slot has no icon. The callback holds its own copy of newId
// because it runs long after this method has returned.
void ZRRuneFusion::playMainEnd(const std::string& newId)
{
    eng::Node* icon = getSlotLayer()->getChildByTag(SlotIconTagBase + MainSlot);
    if (!icon) {
        showNewRune(newId);
        return;
    }
    const float s = interfaceScale();
    const eng::Point at = icon->getPosition();
    std::vector<eng::FiniteTimeAction*> steps = {eng::DelayTime::create(MainWaitSeconds)};
    for (int shake = 0; shake < 4; ++shake) {
        // Both targets are measured from the resting point, not from the current position, so the
        // shakes don't drift.
        steps.push_back(eng::MoveTo::create(ShakeStepSeconds, at - eng::Point(5 * s, 0)));
        steps.push_back(eng::MoveTo::create(ShakeStepSeconds, at + eng::Point(5 * s, 0)));
    }
    steps.push_back(eng::Spawn::create({eng::FadeOut::create(BurstSeconds), eng::ScaleTo::create(BurstSeconds, 2)}));
    // The new rune is shown before the icon goes: a removed node runs no further steps.
    steps.push_back(eng::CallFunc::create([this, newId] { showNewRune(newId); }));
    steps.push_back(eng::RemoveSelf::create());
    icon->runAction(eng::Sequence::create(steps));
}

// Keeps the order of the remaining records: counts 2, 0, 1 become 2, 1. A record without an
// integer cnt reads as 0 and is dropped as well.
void ZRRuneFusion::dropEmptyRecords()
{
    // The list stays the same array: the store and the inlay page hold it.
    std::vector<json_t*> kept;
    for (size_t index = 0; index < json_array_size(runes_); ++index) {
        json_t* record = json_array_get(runes_, index);
        if (json_integer_value(json_object_get(record, "cnt")) > 0)
            kept.push_back(json_incref(record));
    }
    // Clearing releases the array's references; the kept records survive on the extra one taken
    // above, which json_array_append_new then hands back to the array.
    json_array_clear(runes_);
    for (json_t* record : kept)
        json_array_append_new(runes_, record);
}

void ZRRuneFusion::showNewRune(const std::string& id)
{
    if (getChildByTag(FusionMaskTag))
        removeChildByTag(FusionMaskTag);
    const float s = interfaceScale();
    const eng::Size page = getContentSize();
    const eng::Point middle(page.width / 2, page.height / 2);
    eng::Node* result = eng::Node::create();
    getSlotLayer()->addChild(result, 0, ResultGroupTag);
    // Without a sprite only the picture is left out; the text and the button still appear, so the
    // player can go on.
    if (ZRRuneSprite* icon = ZRRuneSprite::create(id)) {
        icon->setPosition(middle);
        icon->setScale(1.3f);
        result->addChild(icon);
    }
    const eng::Dictionary* item = itemOf(id);
    ZRShadowLabel* text = ZRShadowLabel::create(configText(item, "name") + "\n" + configText(item, "info"),
                                                "Arial-BoldMT", 30 * s);
    text->setColor(eng::Color3B(190, 0, 0));
    text->setPosition(middle - eng::Point(0, 145 * s));
    result->addChild(text);
    addButton(result, "btn_box2_green.png", "确定", middle - eng::Point(0, 222 * s), &ZRRuneFusion::cancelFutionRune);
    for (int slot = 0; slot < MainSlot; ++slot)
        restoreFrame(slot);
}
