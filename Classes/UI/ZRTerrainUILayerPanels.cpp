// The overlay's war panels, the war's end and the road home.
#include "UI/ZRTerrainUILayer.h"

#include "Activity/ZRHomeActivity.h"
#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ZRClanWarAttackedTipPanel.h"
#include "ZRApplication.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/controls/ControlButton.h"

namespace {

constexpr const char* HomeRoute = "player.playerHandler.show";
constexpr int CodeSuccess = 200;
constexpr const char* HomeRefusedTip = "返回主城失败，请稍后再试";

} // namespace

// Gathers the occupants whose site equals the own player's, the own player included when the map
// lists him. The result is an empty array, never null, when there is no own occupant, so callers
// can ask for its count directly. The scene is read unchecked after that test, so an own occupant
// must imply a scene.
eng::Array* ZRTerrainUILayer::ownSidePlayers() const
{
    eng::Array* players = eng::Array::create();
    const ZRPlayerStrongholdDataSource* own = ownOccupant();
    if (!own)
        return players;
    for (const eng::Dictionary::Entry& entry : *terrainScene_->getStrongholds()) {
        ZRPlayerStrongholdDataSource* player = static_cast<ZRStronghold*>(entry.object)->getPlayerDataSource();
        // A stronghold without an occupant has no data source and is passed over.
        if (player && player->site == own->site)
            players->addObject(player);
    }
    return players;
}

void ZRTerrainUILayer::showMsgPanel()
{
    eng::logInfo("ZRTerrainUILayer: the battlefield messages open");
}

void ZRTerrainUILayer::hideMsgPanel() {}

void ZRTerrainUILayer::showReportPanel()
{
    eng::logInfo("ZRTerrainUILayer: the war report opens with %zu players of the own side", ownSidePlayers()->count());
}

void ZRTerrainUILayer::hideReportPanel() {}

void ZRTerrainUILayer::showSupportPanel(eng::Object*, unsigned)
{
    eng::logInfo("ZRTerrainUILayer: the rescue list opens with %zu players of the own side", ownSidePlayers()->count());
}

void ZRTerrainUILayer::showGuidePanel()
{
    eng::logInfo("ZRTerrainUILayer: the clan-war help opens");
}

void ZRTerrainUILayer::hideGuidePanel() {}

void ZRTerrainUILayer::showAttackedPanel()
{
    // Taking the old panel down first means a second attack replaces the notice instead of
    // stacking another on it. It also clears an outdated notice when there is no own occupant any
    // more.
    hideAttackedPanel();
    const ZRPlayerStrongholdDataSource* own = ownOccupant();
    if (!own)
        return;
    attackedPanel_ = ZRClanWarAttackedTipPanel::createWithData(own->attacker.c_str(), this);
    if (attackedPanel_)
        addChild(attackedPanel_, PanelDepth);
}

void ZRTerrainUILayer::hideAttackedPanel()
{
    if (!attackedPanel_)
        return;
    removeChild(attackedPanel_, true);
    // Clearing the pointer makes a repeated hide do nothing and leaves no reference to a removed
    // panel.
    attackedPanel_ = nullptr;
}

// Reads the result that the notification left in the store, turns each entry of "info" into a
// player and hands everything to openResultPanel(). The stored payload is used up by this, so a
// second call without a new notification only logs the warning.
void ZRTerrainUILayer::showClanWarResultPanel(eng::Object*)
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    json_t* payload = store->pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_WAR_END);
    if (!payload) {
        eng::logWarning("ZRTerrainUILayer: the war's end came without its result");
        return;
    }
    json_t* data = json_object_get(payload, "data");
    json_t* info = json_object_get(data, "info");
    eng::Array* players = eng::Array::create();
    // Jansson gives null for a member of a null object and size 0 for anything that is not an
    // array, so a payload without "data" or "info" simply yields an empty player list.
    for (std::size_t i = 0; i < json_array_size(info); ++i) {
        if (ZRPlayerStrongholdDataSource* player = ZRPlayerStrongholdDataSource::createWithJson(json_array_get(info, i)))
            players->addObject(player);
    }
    // The result starts at 0, which counts as lost; any other number is a win.
    int result = 0;
    jsonReadInt(data, "result", result);
    openResultPanel(players, json_object_get(data, "prize"), json_object_get(data, "prize_score"),
                    json_object_get(data, "prize_rank"), result != 0);
    // The prize values are borrowed from the stored payload, so it may be erased only after the
    // panel has been given them.
    store->erasePendingNotifyData(NOTIFYS_DATA_CLAN_WAR_END);
}

void ZRTerrainUILayer::openResultPanel(eng::Array* players, json_t*, json_t*, json_t*, bool win)
{
    eng::logInfo("ZRTerrainUILayer: the war's result opens: %zu players, %s", players->count(), win ? "won" : "lost");
}

void ZRTerrainUILayer::randomBtnClick(eng::Object*, unsigned)
{
    if (terrainScene_)
        terrainScene_->stationInStronghold(0);
}

void ZRTerrainUILayer::guideBtnClick(eng::Object*, unsigned)
{
    showGuidePanel();
}

// Asks the server for the home base; the map stays up until onLoadHomeData() gets the reply. The
// button is disabled meanwhile so that repeated taps do not send more requests, and it is held so
// the reply can enable it again. A sender that is not a ControlButton leaves nothing held, but the
// request still goes out.
void ZRTerrainUILayer::backBtnClick(eng::Object* sender, unsigned)
{
    eng::logInfo("返回主城");
    auto* button = dynamic_cast<eng::ControlButton*>(sender);
    if (button)
        button->setEnabled(false);
    homeButton_.reset(button);
    auto* request = new ZRRequest(HomeRoute);
    request->putInt("from_war", 1);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRTerrainUILayer::onLoadHomeData)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRTerrainUILayer::onLoadHomeData(json_t& reply)
{
    // Starting at 0 makes a reply without a code count as refused.
    int code = 0;
    jsonReadInt(&reply, "code", code);
    if (code != CodeSuccess || !json_is_object(json_object_get(&reply, "player"))) {
        // The home controller is built from the player block; without it the map stays.
        eng::logWarning("ZRTerrainUILayer: the home base did not load (code %d)", code);
        showTips(HomeRefusedTip);
        // The player remains on the map after a refusal, so the button has to work again for
        // another try. On success it stays disabled, because the whole activity is replaced.
        if (homeButton_)
            homeButton_->setEnabled(true);
        homeButton_.reset();
        return;
    }
    homeButton_.reset();
    ZRApplication::switchActivity(new ZRHomeActivity(reply, ZR_MAP_SCENE_STATE_HOME));
}
