// The clan window's approval page, the leader's: the open applications to join, fetched at
// every visit, under the member caption; each row agrees or ignores its applicant.
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Clan/ClanRowParts.h"
#include "UI/Clan/ZRGroupApprovalTableViewCell.h"
#include "UI/Clan/ZRGroupInfoTipTableViewCell.h"
#include "UI/Clan/ZRGroupLayer.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"

namespace {

// Fills the approval page in two independent steps: createApprovalLayer builds the table once, and
// getApprovalData asks the server for the list. The reply goes to the handler the caller chose;
// getApprovalDataResult stores the list in applications_ and reloads the table. The table then
// pulls its rows from approvalCell, which reads applications_ directly, so the list has to be
// replaced before a reload.
constexpr const char* kRouteApplyList = "clan.clanHandler.applyList";

}  // namespace

// Returns when the page layer is missing or the table is already there, so repeated calls never
// stack a second table.
void ZRGroupLayer::createApprovalLayer()
{
    if (!approvalPage_ || applicationsTable_)
        return;
    const float s = interfaceScale();
    const float r = clanHeightRatio();
    applicationsTable_ = ZRTableView::create(this, eng::Size(kRowWidth * s, 420 * s * r), kTouchPriority);
    applicationsTable_->setDirection(eng::ScrollViewDirection::Vertical);
    applicationsTable_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    applicationsTable_->setDelegate(this);
    applicationsTable_->setAnchorPoint(eng::Point(0, 0));
    applicationsTable_->setPosition(eng::Point(80 * s, VisibleArea::leftBottom().y + 95 * s * r));
    approvalPage_->addChild(applicationsTable_, 0);
    applicationsTable_->reloadData();
}

void ZRGroupLayer::getApprovalData(void (ZRGroupLayer::*handler)(json_t&))
{
    // Clan id 0 means no clan, and then nothing is sent and the handler is not called.
    const unsigned clan = ZRResourcesManager::getInstance()->getGroupId();
    if (clan == 0)
        return;
    auto* request = new ZRRequest(kRouteApplyList);
    request->putInt("id", static_cast<int>(clan));
    request->setResponse(new ZRResponse(this, responseSelector(handler)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRGroupLayer::getApprovalDataResult(json_t& reply)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    if (code != 200) {
        displayError(reply);
        return;
    }
    json_t* list = json_object_get(&reply, "ret");
    if (!json_is_array(list)) {
        eng::logError("ZRGroupLayer: applications without their \"ret\" list; the list stays");
        return;
    }
    // json_object_get only lends the list, which would go with the reply, so keep holds a
    // reference of its own. This happens even without a table.
    keep(applications_, list);
    if (applicationsTable_)
        applicationsTable_->reloadData();
}

eng::TableViewCell* ZRGroupLayer::approvalCell(unsigned idx)
{
    // Always new rows, so a reload shows every application with its buttons again.
    if (idx == 0)
        return ZRGroupInfoTipTableViewCell::create();
    ZRGroupApprovalTableViewCell* row = ZRGroupApprovalTableViewCell::create();
    // Row 0 is the caption, so row 1 shows application 0 and row 3 application 2.
    if (row)
        row->fill(json_array_get(applications_, idx - 1), link_.get());
    return row;
}
