// What the node panel's buttons do: the scene's actions, their gem confirmations and the
// cooldown reset that performs a deferred move or attack.
#include <string>

#include "Data/ZRCommon.h"
#include "Data/ZRResourcesManager.h"
#include "Map/DialogBuilder.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainDialogLayer.h"
#include "Map/ZRTerrainPopupLayer.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "engine/base/Log.h"
#include "engine/base/RetainPtr.h"
#include "engine/controls/Control.h"

namespace {

const char* const ResetRoute = "war.cwarHandler.resetTickTime";
const char* const TooFewGems = "宝石不足，无法消除冷却！";

// The reply of the cooldown reset with the node it was asked for. The node may leave the map
// before the reply comes; it is held as long as the response lives, and let go with it
// whether the reply came, was refused or was never given.
class NodeHoldingResponse : public ZRResponse {
public:
    // The node goes to the base class as the callback's user data and into the holder as well, so
    // the pointer that responseOfFastCooldown gets back still points to a live node.
    NodeHoldingResponse(eng::Object* target, ZRResponseDataCallback callback, ZRStronghold* node)
        : ZRResponse(target, callback, node), node_(node)
    {
    }

private:
    eng::RetainPtr<ZRStronghold> node_;
};

// Asked twice, before the offer is shown and again when it is accepted, because the gem count can
// change while the dialog is open. Exactly 10 gems are enough, 9 are not.
bool canPayCooldownReset()
{
    return ZRResourcesManager::getInstance()->getCurrentDiamond() >= ZRTerrainPopupLayer::CooldownResetPrice;
}

// The price of a revive or support is kept with the node's occupant. A null node or one without a
// player gives 0.
int gemsOf(ZRStronghold* node)
{
    ZRPlayerStrongholdDataSource* player = node ? node->getPlayerDataSource() : nullptr;
    return player ? player->gem : 0;
}

// Shows a notice in the scene's dialog layer, or nothing when there is no scene or dialog layer.
void showNotice(ZRTerrainScene* scene, const char* text)
{
    if (!scene || !scene->getDialogLayer())
        return;
    DialogBuilder builder;
    builder.type = DialogBuilder::Notice;
    builder.text = text;
    scene->getDialogLayer()->showDialog(builder, nullptr, nullptr);
}

}  // namespace

// Runs the action named by the clicked button's tag. Visit, station, move and attack finish here
// and close the panel. Revive, support and detect return early with the panel still open, because
// their confirmation handlers read currentStronghold_ and close it themselves.
void ZRTerrainPopupLayer::btnClick(eng::Object* sender, unsigned)
{
    auto* button = dynamic_cast<eng::Control*>(sender);
    if (!button)
        return;
    // One click per button: it is disabled before anything else, so a quick second click cannot
    // send the same action again.
    button->setEnabled(false);
    const int tag = button->getTag();
    eng::logInfo("tag:%d", tag);
    ZRStronghold* node = currentStronghold_;
    if (!terrainScene_ || !node) {
        hideStrongholdPanel();
        return;
    }
    switch (tag) {
    case TAG_OF_BUTTON_VISIT:
        terrainScene_->visitStronghold(node);
        break;
    case TAG_OF_BUTTON_REVIVE:
        // Revive and support differ only in the question asked; both lead to
        // confrimRepairStronghold, and both take their price from the node's occupant.
        confirm(withNumber("复活将消耗您%d个宝石，确认复活？", gemsOf(node)),
                eng::controlSelector(&ZRTerrainPopupLayer::confrimRepairStronghold));
        return;
    case TAG_OF_BUTTON_SUPPORT:
        confirm(withNumber("救援将消耗您%d个宝石，确认救援？", gemsOf(node)),
                eng::controlSelector(&ZRTerrainPopupLayer::confrimRepairStronghold));
        return;
    case TAG_OF_BUTTON_DETECT:
        confirm(withNumber("侦查将消耗您%d个宝石，继续侦查？", DetectPrice),
                eng::controlSelector(&ZRTerrainPopupLayer::confrimDetectStronghold));
        return;
    case TAG_OF_BUTTON_STATION:
        terrainScene_->stationInStronghold(node->getID());
        break;
    case TAG_OF_BUTTON_ATTACK:
    case TAG_OF_BUTTON_MOVE:
        // isCooldown() is true when the troops may act. When it is false the wish is stored in
        // pendingAction_ and the paid reset is offered, and performDeferredAction later reads
        // which of the two it was.
        if (!terrainScene_->isCooldown()) {
            pendingAction_ = static_cast<TAG_OF_BUTTON>(tag);
            tipsHadNotCooldown();
        } else if (tag == TAG_OF_BUTTON_ATTACK) {
            terrainScene_->attackStonghold(node);
        } else {
            terrainScene_->playerMove(node->getID());
        }
        break;
    // The cancel button has no case of its own; it lands here and just closes the panel.
    default:
        break;
    }
    hideStrongholdPanel();
}

// Opens a dialog whose OK runs the given handler and whose cancel closes the panel. The handler
// gets no node from the dialog, so it acts on currentStronghold_ as it is when OK is pressed.
void ZRTerrainPopupLayer::confirm(const std::string& text, eng::ControlSelector ok)
{
    if (!terrainScene_ || !terrainScene_->getDialogLayer())
        return;
    DialogBuilder builder;
    builder.type = DialogBuilder::Confirm;
    builder.text = text.c_str();
    builder.target = this;
    builder.okCallback = ok;
    builder.cancelCallback = eng::controlSelector(&ZRTerrainPopupLayer::cancelConfirmation);
    terrainScene_->getDialogLayer()->showDialog(builder, nullptr, nullptr);
}

void ZRTerrainPopupLayer::cancelConfirmation(eng::Object*, unsigned)
{
    hideStrongholdPanel();
}

void ZRTerrainPopupLayer::confrimRepairStronghold(eng::Object*, unsigned)
{
    if (!currentStronghold_ || !terrainScene_)
        return;
    // The same scene call serves reviving the own node and supporting another one.
    terrainScene_->repairStronghold(currentStronghold_);
    hideStrongholdPanel();
}

void ZRTerrainPopupLayer::confrimDetectStronghold(eng::Object*, unsigned)
{
    if (!currentStronghold_ || !terrainScene_)
        return;
    terrainScene_->detectStronghold(currentStronghold_);
    hideStrongholdPanel();
}

// Offers to end the cooldown for 10 gems, or only shows a tip when the player has fewer. No cancel
// handler is set, since btnClick closes the panel right after this returns.
void ZRTerrainPopupLayer::tipsHadNotCooldown()
{
    if (!canPayCooldownReset()) {
        showTips(TooFewGems);
        return;
    }
    if (!terrainScene_ || !terrainScene_->getDialogLayer())
        return;
    const std::string text = withNumber("您的部队正在行动冷却中，是否花费%d个宝石消除行动冷却?", CooldownResetPrice);
    DialogBuilder builder;
    builder.type = DialogBuilder::Confirm;
    builder.text = text.c_str();
    builder.target = this;
    builder.okCallback = eng::controlSelector(&ZRTerrainPopupLayer::fastCooldown);
    // The node travels with the dialog, because the panel is already closed when the player
    // answers; fastCooldown takes it from the sender's user object and not from
    // currentStronghold_.
    terrainScene_->getDialogLayer()->showDialog(builder, currentStronghold_, nullptr);
}

void ZRTerrainPopupLayer::fastCooldown(eng::Object* sender, unsigned)
{
    if (!canPayCooldownReset()) {
        showNotice(terrainScene_, TooFewGems);
        return;
    }
    auto* button = dynamic_cast<eng::Node*>(sender);
    auto* node = button ? dynamic_cast<ZRStronghold*>(button->getUserObject()) : nullptr;
    if (!node) {
        eng::logError("ZRTerrainPopupLayer: the cooldown offer carries no node");
        return;
    }
    // Only the reset is requested here. The move or attack itself waits for
    // responseOfFastCooldown, so a refused reset never starts it.
    auto* request = new ZRRequest(ResetRoute);
    request->putInt("sence_id", ZRResourcesManager::getInstance()->getclanWarId());
    request->setResponse(
        new NodeHoldingResponse(this, responseSelector(&ZRTerrainPopupLayer::responseOfFastCooldown), node));
    ZRNetworkService::getInstance()->send(request);
}

// Goes on only if the reply's code is the integer 200. With jansson a missing code, or one that is
// not an integer, reads as 0 and so counts as a failure.
void ZRTerrainPopupLayer::responseOfFastCooldown(json_t& reply, void* userData)
{
    auto* node = static_cast<ZRStronghold*>(userData);
    // A reply after the map has gone has no map to act on.
    if (!terrainScene_ || !isRunning())
        eng::logInfo("ZRTerrainPopupLayer: cooldown reply after the map has gone");
    else if (json_integer_value(json_object_get(&reply, "code")) != 200)
        showNotice(terrainScene_, "消除冷却时间失败");
    else
        performDeferredAction(node);
}

// Needs a scene and a node: the caller has checked the first, and fastCooldown refused to send
// without the second.
void ZRTerrainPopupLayer::performDeferredAction(ZRStronghold* node)
{
    // The local cooldown is cleared and the overlay refreshed before the action starts, so both
    // already show the reset when the scene moves or attacks.
    terrainScene_->setCooldownTime(0);
    if (ZRTerrainUILayer* overlay = terrainScene_->getUILayer())
        overlay->upsetView();
    if (pendingAction_ == TAG_OF_BUTTON_ATTACK)
        terrainScene_->attackStonghold(node);
    else if (pendingAction_ == TAG_OF_BUTTON_MOVE)
        terrainScene_->playerMove(node->getID());
    hideStrongholdPanel();
}
