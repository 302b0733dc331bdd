// What the rune inlay page does: setting a bag rune into a hole, taking a rune out and
// opening the next hole, each confirmed by the server and then applied to the store's lists.

#include <cstdio>
#include <string>

#include "Building/TechnologyConfigCache.h"
#include "Data/PackageRuneRecord.h"
#include "Data/RuneHoleRecord.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "UI/Store/ZRRuneQuickMenu.h"
#include "UI/Store/ZRTechnologyPanel.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRTableView.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelAtlas.h"
#include "engine/scene/ColorNode.h"

namespace {

// Any other code takes the failure branch of the reply handlers below, which change no list before
// they have tested it.
constexpr int CodeSuccess = 200;
constexpr int CodeNoFreeHole = 500;
constexpr int CodeGemsShort = 430;
constexpr int ArmyCampRune = 1;
const char* const NoFreeHole = "没有空余的符文孔，\n请激活新的符文孔或卸下已镶嵌的符文";

// The code starts at 0, which differs from CodeSuccess, so a reply from which no code is read is
// handled as a failure.
int replyCode(const json_t& reply)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    return code;
}

// Gives null for an empty id without a lookup, so callers can pass in the id of an empty hole and
// need to test only the result.
const eng::Dictionary* itemOf(const std::string& id)
{
    return id.empty() ? nullptr : TechnologyConfigCache::getInstance()->getBagConfigDict()->dictionaryForKey(id);
}

} // namespace

// --- Lists -----------------------------------------------------------------------------------

int ZRTechnologyPanel::findEmptyRuneHole() const
{
    return RuneHoleRecord::findEmptyHole(runeHoles());
}

bool ZRTechnologyPanel::isAllRuneHoleActive() const
{
    return RuneHoleRecord::allActive(runeHoles());
}

std::string ZRTechnologyPanel::runeHolePid(int hole) const
{
    return RuneHoleRecord(runeHoles(), hole).getRuneId();
}

// Gives -1 when no hole is locked. confirmOpenRuneHole then sends nothing, and
// resultOfOpenRuneHole removes the price group from the page.
int ZRTechnologyPanel::newRuneHolePrice() const
{
    const int hole = RuneHoleRecord::findLockedHole(runeHoles());
    return hole < 0 ? -1 : RuneHoleRecord(runeHoles(), hole).getPrice();
}

std::string ZRTechnologyPanel::packageRunePid(int position) const
{
    return PackageRuneRecord(bagRunes(), position).getId();
}

bool ZRTechnologyPanel::useRuneInPackage(int position)
{
    return PackageRuneRecord::takeOne(bagRunes(), position);
}

// An id without an entry in the bag configuration counts as no camp rune.
bool ZRTechnologyPanel::isArmyCampRune(const std::string& id)
{
    const eng::Dictionary* item = itemOf(id);
    return item && item->intForKey("rune_type") == ArmyCampRune;
}

// Setting and removing a rune both call this after the hole's record has been written, so a
// listener that reads the holes sees the new state.
void ZRTechnologyPanel::announceCampCapacity(const std::string& id)
{
    if (isArmyCampRune(id))
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_ARMY_CAMP_CAPACITY_CHANGED");
}

void ZRTechnologyPanel::setupRuneInHole(int hole, const std::string& id)
{
    // The store's rune info is refreshed only if the record accepted the id, and before the camp
    // notice goes out.
    if (RuneHoleRecord(runeHoles(), hole).setRuneId(id))
        ZRResourcesManager::getInstance()->updateCurrentRuneInfo();
    announceCampCapacity(id);
}

void ZRTechnologyPanel::destroyRuneInHole(int hole)
{
    RuneHoleRecord record(runeHoles(), hole);
    // The id is copied first because the record is emptied further down, while the bag, the log
    // and the camp notice all still need it.
    const std::string id = record.getRuneId();
    eng::logInfo("unsetup :%s", id.c_str());
    PackageRuneRecord::putBack(bagRunes(), id, TechnologyConfigCache::getInstance()->getBagConfigDict());
    if (runeTable_)
        runeTable_->reloadData();
    // An empty id marks the hole as free. From here on runeHolePid gives an empty string for it.
    record.setRuneId("");
    announceCampCapacity(id);
}

void ZRTechnologyPanel::infoBtnClick(int itemIndex)
{
    eng::logInfo("%d", itemIndex);
}

// --- Touches ---------------------------------------------------------------------------------

void ZRTechnologyPanel::runeHoleClicked(eng::Object* sender, unsigned)
{
    const int hole = holeOfButton(sender);
    if (hole < 0)
        return;
    // chosenPosition_ has two meanings: with runeMenuFlag_ 0 it is a hole index, with 1 a position
    // in the bag list. The two must be set as a pair, since runeMenuButtonClicked and the reply
    // handlers read them later.
    chosenPosition_ = hole;
    runeMenuFlag_ = 0;
    const RuneHoleRecord record(runeHoles(), hole);
    // A locked hole has no menu; touching it goes straight to the offer to open one. An active but
    // empty hole does nothing, because runes are set from the bag tiles.
    if (!record.isActive()) {
        openNewRuneHole();
        return;
    }
    const std::string id = runeHolePid(hole);
    if (id.empty())
        return;
    ZRButton* button = getHoleButton(hole);
    // The menu is placed 0.9 of the button's width and 0.4 of its height from the button's origin.
    openRuneMenu(id, button, button->boundingBox(), 0.9f, 0.4f, RUNE_QUICK_MENU_REMOVE);
}

void ZRTechnologyPanel::runeMenuButtonClicked()
{
    removeRuneMenu();
    // Flag 0 comes from a touched hole, so the rune is removed, but only after a confirmation.
    // Flag 1 comes from a bag tile, and setting the rune goes ahead without a question.
    if (runeMenuFlag_ == 0) {
        showDialog("卸下符文后，您将失去符文所带来的\n加成效果，是否确认卸下该符文？", eng::Color3B(62, 44, 14),
                   24 * interfaceScale(), nullptr, eng::Color3B(62, 44, 14), "取消", &ZRTechnologyPanel::closeDialog,
                   "确认", &ZRTechnologyPanel::confirmDestroyRune);
        return;
    }
    eng::logInfo("镶嵌");
    useRune(chosenPosition_);
}

// --- Setting a rune --------------------------------------------------------------------------

void ZRTechnologyPanel::useRune(int position)
{
    // All refusals come before the busy mask goes up, so an early return leaves no mask behind.
    if (findEmptyRuneHole() < 0) {
        showDialog(NoFreeHole);
        return;
    }
    const std::string id = packageRunePid(position);
    if (const eng::Dictionary* item = itemOf(id)) {
        const int runeType = item->intForKey("rune_type");
        const int subType = item->intForKey("subType");
        for (int hole = 0; hole < static_cast<int>(json_array_size(runeHoles())); ++hole) {
            const eng::Dictionary* inlaid = itemOf(runeHolePid(hole));
            // Both numbers must match for a refusal. With a rune of rune_type 2 and subType 3
            // inlaid, another 2/3 is refused while a 2/4 passes. Empty holes give a null entry and
            // are skipped.
            if (inlaid && inlaid->intForKey("rune_type") == runeType && inlaid->intForKey("subType") == subType) {
                showDialog("您已镶嵌过相同类型的符文\n请先将同类型的符文卸下。");
                return;
            }
        }
    }
    putBusyMaskUp(true);
    runeMenuFlag_ = 1;
    // The reply applies the record that was sent.
    chosenPosition_ = position;
    // The new JSON string is handed over with its reference, which sendRuneRequest releases.
    sendRuneRequest("player.runeHandler.setup", "item_id", json_string(id.c_str()),
                    &ZRTechnologyPanel::resultOfRuneSetup);
}

void ZRTechnologyPanel::resultOfRuneSetup(json_t& reply)
{
    // The mask layer itself has to stay up until the lists and the page agree again. Each way out
    // of this handler therefore ends in removeMaskLayer, either directly or as the last step of
    // the icon's animation.
    removeBusyMaskLoading();
    const int code = replyCode(reply);
    if (code != CodeSuccess) {
        showDialog(code == CodeNoFreeHole ? NoFreeHole : "镶嵌符文失败");
        removeMaskLayer();
        return;
    }
    const std::string id = packageRunePid(chosenPosition_);
    // The hole is looked up before setupRuneInHole fills it; a later lookup would no longer find
    // this one. If there is none, the index is negative and getHoleButton gives null, which the
    // test below catches.
    const int hole = findEmptyRuneHole();
    ZRButton* button = getHoleButton(hole);
    // The lists must still hold what was tested before the request; otherwise nothing is applied.
    if (runeMenuFlag_ != 1 || id.empty() || !button) {
        eng::logWarning("ZRTechnologyPanel: set-up answered for a rune or hole no longer there");
        removeMaskLayer();
        return;
    }
    startPatternTurning(hole);
    ZRRuneSprite* icon = ZRRuneSprite::create(id);
    // The lists are changed even if no icon could be made, because the server has already accepted
    // the rune.
    setupRuneInHole(hole, id);
    useRuneInPackage(chosenPosition_);
    if (runeTable_)
        runeTable_->reloadData();
    if (!icon) {
        removeMaskLayer();
        return;
    }
    icon->setPosition(button->getPosition());
    // The icon starts large and half transparent, shrinks to 0.6 in 0.08 s and settles at 0.8 in
    // another 0.1 s. That adds up to the 0.18 s of the fade, and 0.8 is the scale drawHoles gives
    // to inlaid runes.
    icon->setScale(1.5f);
    icon->setOpacity(127);
    runeInlayPage_->addChild(icon, 0, HoleRuneTagBase + hole);
    // The coloured layers inside the icon get a fade of their own, so they do not depend on the
    // parent's opacity reaching them.
    for (eng::Node* layer : icon->getChildren()) {
        if (auto* coloured = dynamic_cast<eng::ColorNode*>(layer)) {
            coloured->setOpacity(127);
            coloured->runAction(eng::FadeTo::create(0.18f, 255));
        }
    }
    icon->runAction(eng::Spawn::create(
        {eng::FadeTo::create(0.18f, 255),
         eng::Sequence::create({eng::ScaleTo::create(0.08f, 0.6f), eng::ScaleTo::create(0.1f, 0.8f),
                                eng::CallFunc::create(this, eng::selector(&ZRTechnologyPanel::removeMaskLayer))})}));
}

// --- Taking a rune out -----------------------------------------------------------------------

void ZRTechnologyPanel::confirmDestroyRune(eng::Object*, unsigned)
{
    confirmDestroyRune();
}

void ZRTechnologyPanel::confirmDestroyRune()
{
    closeDialog();
    const std::string id = runeHolePid(chosenPosition_);
    if (const eng::Dictionary* item = itemOf(id); item && item->intForKey("rune_type") == ArmyCampRune) {
        const ZRResourcesManager* store = ZRResourcesManager::getInstance();
        // A camp rune may leave only if the free room covers the capacity it gives. With capacity
        // 200, 190 troops and an effect of 20, 10 < 20 refuses; with 180 troops the room is
        // exactly 20 and the removal goes on.
        if (store->getArmyCampsCapacity() - store->getCurrTroopCount() < item->intForKey("effect")) {
            char text[192];
            std::snprintf(text, sizeof text, "您的兵营人口数量超出上限，\n无法卸下%s符文",
                          item->valueForKey("name").c_str());
            showDialog(text);
            return;
        }
    }
    putBusyMaskUp(true);
    // The server is told the hole's index, not the rune's id. chosenPosition_ must keep that index
    // until the reply, which reads it again.
    sendRuneRequest("player.runeHandler.clean", "index", json_integer(chosenPosition_),
                    &ZRTechnologyPanel::resultOfRuneDestroy);
}

void ZRTechnologyPanel::shakeAwayAndUnmask(eng::Node* node)
{
    const float s = interfaceScale();
    const eng::Point at = node->getPosition();
    // Both shake targets are absolute points around the starting position, so the node does not
    // drift. Four rounds of 0.2 s take 0.8 s, then it fades and grows for 0.2 s.
    node->runAction(eng::Sequence::create(
        {eng::Repeat::create(eng::Sequence::create({eng::MoveTo::create(0.1f, at + eng::Point(-5 * s, 0)),
                                                    eng::MoveTo::create(0.1f, at + eng::Point(5 * s, 0))}),
                             4),
         eng::Spawn::create({eng::FadeOut::create(0.2f), eng::ScaleTo::create(0.2f, 2)}),
         // The mask goes first: removing the node ends its actions.
         eng::CallFunc::create(this, eng::selector(&ZRTechnologyPanel::removeMaskLayer)), eng::RemoveSelf::create()}));
    // The 0.8 s delay equals the length of the shake, so the layers fade together with their
    // parent. Changing the shake means changing this delay too.
    for (eng::Node* layer : node->getChildren())
        layer->runAction(eng::Sequence::create({eng::DelayTime::create(0.8f), eng::FadeOut::create(0.2f)}));
}

void ZRTechnologyPanel::resultOfRuneDestroy(json_t& reply)
{
    eng::logInfo("ZRTechnologyPanel::resultOfRuneDestroy");
    removeBusyMaskLoading();
    if (replyCode(reply) != CodeSuccess) {
        showDialog("卸下符文失败");
        removeMaskLayer();
        return;
    }
    const int hole = chosenPosition_;
    removeRuneMenu();
    eng::Node* icon = runeInlayPage_->getChildByTag(HoleRuneTagBase + hole);
    if (!icon || runeHolePid(hole).empty()) {
        eng::logWarning("ZRTechnologyPanel: removal answered for hole %d, which holds no rune now", hole);
        removeMaskLayer();
        return;
    }
    // The rune goes back to the bag and the hole is emptied before the animation starts; the icon
    // is only a picture by then and removes itself.
    destroyRuneInHole(hole);
    stopPatternTurning(hole);
    shakeAwayAndUnmask(icon);
}

// --- Opening a hole --------------------------------------------------------------------------

void ZRTechnologyPanel::openNewRuneHole()
{
    // The hole on offer is the one findLockedHole gives, whichever locked hole was touched. The
    // request carries no index either.
    const int hole = RuneHoleRecord::findLockedHole(runeHoles());
    if (hole < 0)
        return;
    // The price is kept for the reply, which takes it off the gem count after the record has
    // become active and can no longer be found as locked.
    activationPrice_ = RuneHoleRecord(runeHoles(), hole).getPrice();
    char text[128];
    std::snprintf(text, sizeof text, "是否要使用%d个宝石激活一个符文孔？", activationPrice_);
    showDialog(text, eng::Color3B(62, 44, 14), 24 * interfaceScale(), nullptr, eng::Color3B(62, 44, 14), "取消",
               &ZRTechnologyPanel::closeDialog, "确认", &ZRTechnologyPanel::confirmOpenRuneHole);
}

void ZRTechnologyPanel::confirmOpenRuneHole(eng::Object*, unsigned)
{
    confirmOpenRuneHole();
}

void ZRTechnologyPanel::confirmOpenRuneHole()
{
    closeDialog();
    const int price = newRuneHolePrice();
    if (price < 0)
        return;
    // Comparing as signed 64-bit numbers keeps the price from being converted to an unsigned type.
    // A player with exactly the price passes.
    if (static_cast<long long>(ZRResourcesManager::getInstance()->getCurrentDiamond()) < price) {
        showDialog("宝石不够啦，去商店买点？", "否", &ZRTechnologyPanel::closeDialog, "是",
                   &ZRTechnologyPanel::gotoShop);
        return;
    }
    putBusyMaskUp(true);
    sendRuneRequest("player.runeHandler.active", nullptr, nullptr, &ZRTechnologyPanel::resultOfOpenRuneHole);
}

void ZRTechnologyPanel::resultOfOpenRuneHole(json_t& reply)
{
    removeBusyMaskLoading();
    eng::logInfo("ZRTechnologyPanel::resultOfOpenRuneHole");
    const int code = replyCode(reply);
    if (code != CodeSuccess) {
        showDialog(code == CodeGemsShort ? "您没有足够的宝石开启符文孔" : "开启符文孔失败");
        removeMaskLayer();
        return;
    }
    const int hole = RuneHoleRecord::findLockedHole(runeHoles());
    if (hole < 0) {
        eng::logWarning("ZRTechnologyPanel: activation answered while no hole is locked");
        removeMaskLayer();
        return;
    }
    // Activation comes before the price display is renewed below, so newRuneHolePrice already
    // looks past this hole.
    RuneHoleRecord(runeHoles(), hole).activate();
    ZRResourcesManager::getInstance()->updateCurrentDiamond(-activationPrice_);
    // The lock's animation takes the mask down when it ends. Without a lock there is nothing to
    // wait for, so the mask goes at once.
    if (eng::Node* lock = runeInlayPage_->getChildByTag(HoleLockTagBase + hole))
        shakeAwayAndUnmask(lock);
    else
        removeMaskLayer();
    // The group is absent if all holes were active when the page was drawn, and its digits are
    // absent if a picture was missing, so both are looked up by tag and tested.
    if (eng::Node* group = runeInlayPage_->getChildByTag(HolePriceGroupTag)) {
        const int price = newRuneHolePrice();
        if (price < 0)
            group->removeFromParentAndCleanup(true);
        else if (auto* digits = dynamic_cast<eng::LabelAtlas*>(group->getChildByTag(HolePriceDigitsTag)))
            digits->setString(std::to_string(price));
    }
}
