// The overlay's war panels, the war's end and the road home.
#include "UI/ClanWar/ZRTerrainUILayer.h"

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
#include "UI/ClanWar/ZRClanWarAttackedTipPanel.h"
#include "UI/ClanWar/ZRClanWarGuidePanel.h"
#include "UI/ClanWar/ZRClanWarResultPanel.h"
#include "UI/ClanWar/ZRWarMessagePanel.h"
#include "UI/ClanWar/ZRWarReportPanel.h"
#include "ZRApplication.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/controls/ControlButton.h"

namespace {

constexpr const char* HomeRoute = "player.playerHandler.show";
constexpr int CodeSuccess = 200;
constexpr const char* HomeRefusedTip = "返回主城失败，请稍后再试";

} // namespace

// Collects the players whose site equals the own player's, in the order in which the scene's
// dictionary yields its nodes. The array is empty when there is no own occupant, so callers get a
// valid array in either case and need no null check. The own player carries the same site and so
// passes the filter too.
eng::Array* ZRTerrainUILayer::ownSidePlayers() const
{
    eng::Array* players = eng::Array::create();
    const ZRPlayerStrongholdDataSource* own = ownOccupant();
    if (!own)
        return players;
    for (const eng::Dictionary::Entry& entry : *terrainScene_->getStrongholds()) {
        ZRPlayerStrongholdDataSource* player = static_cast<ZRStronghold*>(entry.object)->getPlayerDataSource();
        // A node without a player data source is skipped.
        if (player && player->site == own->site)
            players->addObject(player);
    }
    return players;
}

void ZRTerrainUILayer::showMsgPanel()
{
    // A set pointer means the panel is open, so a second call leaves it as it is. The other open
    // methods guard themselves in the same way, except showAttackedPanel.
    if (messagePanel_)
        return;
    messagePanel_ = ZRWarMessagePanel::create();
    if (!messagePanel_)
        return;
    messagePanel_->setUILayer(this);
    addChild(messagePanel_, PanelDepth);
}

void ZRTerrainUILayer::hideMsgPanel()
{
    if (!messagePanel_)
        return;
    removeChild(messagePanel_, true);
    // Cleared together with the removal, as the panel may be gone by then. A pointer left set
    // would also make showMsgPanel refuse to open the panel again.
    messagePanel_ = nullptr;
}

void ZRTerrainUILayer::showReportPanel()
{
    openReportPanel(WAR_REPORT_MODE_OWN_SIDE);
}

void ZRTerrainUILayer::hideReportPanel()
{
    if (!reportPanel_)
        return;
    removeChild(reportPanel_, true);
    reportPanel_ = nullptr;
}

void ZRTerrainUILayer::showSupportPanel(eng::Object*, unsigned)
{
    // The rescue list shares reportPanel_ with the ordinary report, so the two cannot be open
    // together. The title is changed only on true; on false the pointer may be null or belong to a
    // report that was already open in another mode.
    if (openReportPanel(WAR_REPORT_MODE_RESCUE))
        reportPanel_->setTitle("救援");
}

// Returns true only when this very call made and attached a panel. An open report, a missing scene
// or a failed creation all give false and leave reportPanel_ as it was or null.
bool ZRTerrainUILayer::openReportPanel(int mode)
{
    if (reportPanel_ || !terrainScene_)
        return false;
    reportPanel_ = ZRWarReportPanel::createWithData(ownSidePlayers(), terrainScene_->getClans(), mode);
    if (!reportPanel_)
        return false;
    // The overlay is set before addChild, because the panel loads its rows on entering the scene
    // and the rescue rows look up the own side through the overlay.
    reportPanel_->setUILayer(this);
    addChild(reportPanel_, PanelDepth);
    return true;
}

void ZRTerrainUILayer::showGuidePanel()
{
    if (guidePanel_)
        return;
    guidePanel_ = ZRClanWarGuidePanel::create();
    if (!guidePanel_)
        return;
    guidePanel_->setUILayer(this);
    addChild(guidePanel_, PanelDepth);
}

void ZRTerrainUILayer::hideGuidePanel()
{
    if (!guidePanel_)
        return;
    removeChild(guidePanel_, true);
    guidePanel_ = nullptr;
}

void ZRTerrainUILayer::showAttackedPanel()
{
    // Unlike the other panels, an open tip is replaced and not kept, so the name shown is that of
    // the attacker on record now. It goes even if no own occupant is found below.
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
    attackedPanel_ = nullptr;
}

void ZRTerrainUILayer::showClanWarResultPanel(eng::Object*)
{
    // Returning here leaves the stored result pending, as nothing has read or erased it yet.
    if (resultPanel_)
        return;
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    const json_t* payload = store->pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_WAR_END);
    if (!payload) {
        eng::logWarning("ZRTerrainUILayer: the war's end came without its result");
        return;
    }
    resultPanel_ = ZRClanWarResultPanel::createWithEndData(payload);
    if (resultPanel_) {
        resultPanel_->setTerrainScene(terrainScene_);
        resultPanel_->setUILayer(this);
        addChild(resultPanel_, PanelDepth);
    }
    // Erased only after the panel has been built, since the payload is read from this store. It is
    // erased even when creation failed, so one notification is handled at most once.
    store->erasePendingNotifyData(NOTIFYS_DATA_CLAN_WAR_END);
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

void ZRTerrainUILayer::backBtnClick(eng::Object* sender, unsigned)
{
    eng::logInfo("返回主城");
    auto* button = dynamic_cast<eng::ControlButton*>(sender);
    // Disabled while the request is under way, so a second press cannot send another one. A sender
    // that is not a control button gives null here, and the request is still sent.
    if (button)
        button->setEnabled(false);
    // Kept for onLoadHomeData, which enables the button again if the server refuses.
    homeButton_.reset(button);
    auto* request = new ZRRequest(HomeRoute);
    request->putInt("from_war", 1);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRTerrainUILayer::onLoadHomeData)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRTerrainUILayer::onLoadHomeData(json_t& reply)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    // Both conditions must hold: a reply with code 200 whose "player" is missing or is not an
    // object is refused as well.
    if (code != CodeSuccess || !json_is_object(json_object_get(&reply, "player"))) {
        // The home controller is built from the player block; without it the map stays.
        eng::logWarning("ZRTerrainUILayer: the home base did not load (code %d)", code);
        showTips(HomeRefusedTip);
        if (homeButton_)
            homeButton_->setEnabled(true);
        homeButton_.reset();
        return;
    }
    // On success the button stays disabled, because the activity is about to be switched.
    homeButton_.reset();
    ZRApplication::switchActivity(new ZRHomeActivity(reply, ZR_MAP_SCENE_STATE_HOME));
}
