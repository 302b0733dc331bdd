// The clan window's info page: one clan's header, caption and member rows, for the own clan
// (page 3) and any clan asked for by id (page 4).
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Clan/ZRGroupInfoListTableViewCell.h"
#include "UI/Clan/ZRGroupInfoTableViewCell.h"
#include "UI/Clan/ZRGroupInfoTipTableViewCell.h"
#include "UI/Clan/ZRGroupLayer.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace {

constexpr const char* kRouteDetail = "clan.clanHandler.detail";

// A reply whose "code" is missing or unreadable yields 0, which the handlers below treat like any
// other code than 200: as a failure.
int replyCode(const json_t& reply)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    return code;
}

// The reply's clan record; null (logged by the reader) when "ret" is no object.
json_t* clanRecord(json_t& reply)
{
    // The pointer is borrowed: json_object_get() adds no reference, so the record lives only as
    // long as the reply unless a caller stores it with a reference of its own.
    json_t* record = json_object_get(&reply, "ret");
    return json_is_object(record) ? record : nullptr;
}

}  // namespace

// Builds the member table once; a second call, or a call before the info page exists, changes
// nothing.
void ZRGroupLayer::createGroupLayer()
{
    if (infoTable_ || !infoPage_)
        return;
    const float s = interfaceScale();
    // The ratio stretches the table with the screen: a visible height of 1200 against a design
    // height of 960 gives 1.25, so the table is 525 * s high instead of 420 * s.
    const float r = VisibleArea::getVisibleRect().size.height / eng::Director::getInstance()->getDesignResolutionSize().height;
    infoTable_ = ZRTableView::create(this, eng::Size(kRowWidth * s, 420 * s * r), kTouchPriority);
    infoTable_->setDirection(eng::ScrollViewDirection::Vertical);
    infoTable_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    infoTable_->setDelegate(this);
    infoTable_->setAnchorPoint(eng::Point(0, 0));
    infoTable_->setPosition(eng::Point(80 * s, VisibleArea::leftBottom().y + 95 * s * r));
    infoPage_->addChild(infoTable_, 0);
    infoTable_->reloadData();
}

// One request serves the own clan and any other; only the handler passed in decides which record
// the reply ends up in. It asks for the members too, because infoCell() reads "member_list" from
// the same record.
void ZRGroupLayer::getGroupDataById(int id, void (ZRGroupLayer::*handler)(json_t&))
{
    auto* request = new ZRRequest(kRouteDetail);
    request->putInt("id", id);
    request->putInt("get_member", 1);
    request->setResponse(new ZRResponse(this, responseSelector(handler)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRGroupLayer::getMyGroupDataResult(json_t& reply)
{
    // A bad code and a missing record both come out as null here, so one check sends either to
    // displayError() and the record kept earlier stays in place.
    json_t* record = replyCode(reply) == 200 ? clanRecord(reply) : nullptr;
    if (!record) {
        displayError(reply);
        return;
    }
    keep(myClan_, record);
    // A second answer (the window asked again) finds the tabs built.
    if (!builtAsMember_ && !builtAsGuest_)
        createButtons();
    removeLoadingIndicator();
}

// Fetches the own clan again after a successful edit or expulsion. Its handler only replaces the
// record and redraws, without building tabs or touching the loading indicator.
void ZRGroupLayer::reLoadMyGroupList()
{
    getGroupDataById(static_cast<int>(ZRResourcesManager::getInstance()->getGroupId()),
                     &ZRGroupLayer::refreshMyGroupDataResult);
}

void ZRGroupLayer::refreshMyGroupDataResult(json_t& reply)
{
    json_t* record = replyCode(reply) == 200 ? clanRecord(reply) : nullptr;
    if (!record) {
        displayError(reply);
        return;
    }
    keep(myClan_, record);
    // The table may not be built yet; nothing is lost then, as createGroupLayer() loads the rows
    // itself.
    if (infoTable_)
        infoTable_->reloadData();
}

void ZRGroupLayer::viewGroupDetail(int id)
{
    getGroupDataById(id, &ZRGroupLayer::getViewGroupDataResult);
}

void ZRGroupLayer::getViewGroupDataResult(json_t& reply)
{
    json_t* record = replyCode(reply) == 200 ? clanRecord(reply) : nullptr;
    if (!record) {
        displayError(reply);
        return;
    }
    keep(viewedClan_, record);
    // A member's pages come with the own clan's reply; until then the record waits.
    if (!builtAsMember_ && !builtAsGuest_) {
        // The record is already kept, so showPendingViewedClan() only has to redraw and switch,
        // with no second request.
        viewedClanPending_ = true;
        return;
    }
    infoTable_->reloadData();
    switchTabByBtnType(GROUP_TYPE_VIEW_CLAN);
}

void ZRGroupLayer::showPendingViewedClan()
{
    if (!viewedClanPending_)
        return;
    // Cleared before the switch, so that a further call returns at the check above and does not
    // pull the player back to this page.
    viewedClanPending_ = false;
    if (infoTable_)
        infoTable_->reloadData();
    switchTabByBtnType(GROUP_TYPE_VIEW_CLAN);
}

// Every type but the own clan's page reads the viewed clan. The result is null until a reply has
// filled the matching slot.
json_t* ZRGroupLayer::shownClanRecord() const
{
    return type_ == GROUP_TYPE_MY_CLAN ? myClan_ : viewedClan_;
}

// The player's own id is ignored; any other travels in the notification as an Integer object.
void ZRGroupLayer::viewUserHome(int playerId)
{
    if (playerId == ZRResourcesManager::getInstance()->getPlayerID())
        return;
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_SHOW_USER_HOME",
                                                            eng::Integer::create(playerId));
}

// Row 0 is the header, row 1 the caption, and members start at row 2.
eng::TableViewCell* ZRGroupLayer::infoCell(unsigned idx)
{
    // The info rows are always new, so their buttons follow the latest record and standing.
    const json_t* clan = shownClanRecord();
    if (idx == 0) {
        ZRGroupInfoTableViewCell* header = ZRGroupInfoTableViewCell::create();
        if (header)
            header->fill(clan, link_.get());
        return header;
    }
    if (idx == 1)
        return ZRGroupInfoTipTableViewCell::create();
    ZRGroupInfoListTableViewCell* row = ZRGroupInfoListTableViewCell::create();
    if (!row)
        return nullptr;
    // The leader stays 0 when the record has no readable "pid"; the test below then makes sure
    // that nobody counts as the leader.
    int leader = 0;
    jsonReadInt(clan, "pid", leader);
    // The subtraction cannot wrap, since rows 0 and 1 have returned above. Without a record, or
    // past the end of the list, jansson gives null, and that null goes on to fill().
    const json_t* member = json_array_get(json_object_get(clan, "member_list"), idx - 2);
    const bool playerLeads = leader != 0 && leader == ZRResourcesManager::getInstance()->getPlayerID();
    // The second argument counts members from 1: row 2 shows element 0 of the list as number 1,
    // row 5 element 3 as number 4.
    row->fill(member, static_cast<int>(idx) - 1, leader, playerLeads, link_.get());
    return row;
}
