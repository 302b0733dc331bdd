/*
 * Requests the clan's war history on opening, keeps its own copy of the reply and serves the
 * table's rows from it. The row index ties the steps together: it is stored as the detail button's
 * tag, and a click reads it back to find the war whose detail to request. That second reply
 * becomes a player array and a clan dictionary for a report panel added on top. Detail buttons are
 * disabled when a request goes out and enabled again by the notification observed since init.
 * history_ has to be set before the table is created, because the data source methods read it.
 */
#include "UI/ClanWar/ZRGroupCheckBattleHistoryLayer.h"

#include "Data/ZRJson.h"
#include "Map/ZRClanDataSource.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/ClanWar/WarPanelParts.h"
#include "UI/ClanWar/ZRGroupBattleHistoryTableViewCell.h"
#include "UI/ClanWar/ZRWarReportPanel.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

// The row height uses this ratio, and the cell computes the same one for its layout; the two must
// change together or the contents no longer fit the row.
float visibleRatio()
{
    return static_cast<float>(VisibleArea::getVisibleRect().size.height / 768.0);
}

// Player records of one list of a war's detail, in order.
void addPlayers(eng::Array* players, const json_t* list)
{
    // json_is_array is false for null, so a missing list adds nobody. Entries that are not
    // objects, or that give no record, are skipped, so the array can be shorter than the list.
    for (std::size_t i = 0; json_is_array(list) && i < json_array_size(list); ++i) {
        json_t* entry = json_array_get(list, i);
        if (!json_is_object(entry))
            continue;
        if (ZRPlayerStrongholdDataSource* player = ZRPlayerStrongholdDataSource::createWithJson(entry))
            players->addObject(player);
    }
}

} // namespace

ZRGroupCheckBattleHistoryLayer* ZRGroupCheckBattleHistoryLayer::create()
{
    auto* list = new ZRGroupCheckBattleHistoryLayer();
    return eng::autoreleasedOrNull(list, list->init());
}

ZRGroupCheckBattleHistoryLayer::~ZRGroupCheckBattleHistoryLayer()
{
    // Undoes the registration made in init, so that no notification is sent to a destroyed layer.
    eng::NotificationCenter::getInstance().removeObserver(this, ZRWarReportPanel::ResetButtonsTag);
    // json_decref accepts null, which covers a layer closed before its history came.
    json_decref(history_);
    WarPanelParts::releaseSheet(sheetLoaded_);
}

bool ZRGroupCheckBattleHistoryLayer::init()
{
    if (!eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, 150)))
        return false;
    setTouchEnabled(true);
    // The result is kept because the destructor has to hand it to releaseSheet.
    sheetLoaded_ = WarPanelParts::holdSheet();
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    background_ = WarPanelParts::addBackground(this, eng::Point(window.width / 2, window.height / 2));
    WarPanelParts::addTitle(background_, "历史战绩");
    closeButton_ = WarPanelParts::addCloseButton(background_, this,
                                                 eng::controlSelector(&ZRGroupCheckBattleHistoryLayer::closeBtnClick));
    // Stays until the history reply replaces it with the table or the empty state.
    WarPanelParts::addWaitingState(background_);

    auto* request = new ZRRequest("war.cwarHandler.history");
    request->setResponse(
        new ZRResponse(this, responseSelector(&ZRGroupCheckBattleHistoryLayer::getBattleHistroyMessageItemList)));
    ZRNetworkService::getInstance()->send(request);
    eng::NotificationCenter::getInstance().addObserver(
        this, eng::selector(&ZRGroupCheckBattleHistoryLayer::onResetEnableBtn), ZRWarReportPanel::ResetButtonsTag);
    return true;
}

void ZRGroupCheckBattleHistoryLayer::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, TouchPriority, true);
}

bool ZRGroupCheckBattleHistoryLayer::touchBegan(eng::Touch*)
{
    return true;
}

void ZRGroupCheckBattleHistoryLayer::getBattleHistroyMessageItemList(json_t& reply)
{
    if (WarPanelParts::replyCode(reply) != WarPanelParts::CodeSuccess)
        return;
    // Gives up the reference to an earlier history before the pointer is overwritten.
    json_decref(history_);
    const json_t* data = json_object_get(&reply, "data");
    // json_object_get only lends its result, so a deep copy is taken that does not depend on the
    // reply's lifetime. Data that is no array becomes a new empty one. Either way history_ owns
    // exactly one reference, and the size test below needs no special case.
    history_ = json_is_array(data) ? json_deep_copy(data) : json_array();
    if (json_array_size(history_) == 0) {
        WarPanelParts::showEmptyState(background_);
        return;
    }
    WarPanelParts::removeWaitingState(background_);
    createBattleHistoryTableView();
}

void ZRGroupCheckBattleHistoryLayer::createBattleHistoryTableView()
{
    if (tableView_)
        return;
    const float s = interfaceScale();
    const eng::Size& size = background_->getContentSize();
    tableView_ = ZRTableView::create(this, eng::Size(800 * s, 500 * s), TouchPriority);
    tableView_->setDelegate(this);
    tableView_->setDirection(eng::ScrollViewDirection::Vertical);
    // Puts entry 0 of the reply at the top.
    tableView_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    tableView_->setAnchorPoint(eng::Point(0, 1));
    tableView_->setPosition(eng::Point(background_->getPosition().x - 0.6f * size.width, 0.035f * size.height));
    // Reloading asks this layer for the row count, sizes and cells, so the data source and
    // history_ must be ready here.
    tableView_->reloadData();
    background_->addChild(tableView_, 0, TableTag);
}

unsigned ZRGroupCheckBattleHistoryLayer::numberOfCellsInTableView(eng::TableView*)
{
    // json_array_size returns 0 for null, so a table asked before the history came has no rows.
    return static_cast<unsigned>(json_array_size(history_));
}

eng::Size ZRGroupCheckBattleHistoryLayer::cellSizeForTable(eng::TableView*)
{
    const float s = interfaceScale();
    // With an interface scale of 1, a visible height of 768 gives rows of 170 and a height of 640
    // gives about 141.7.
    return eng::Size(800 * s, 170 * s * visibleRatio());
}

eng::TableViewCell* ZRGroupCheckBattleHistoryLayer::tableCellAtIndex(eng::TableView* table, unsigned index)
{
    // A row that scrolled out of view is used again where there is one. It still shows its former
    // war, so everything that depends on the war is set again below.
    auto* cell = dynamic_cast<ZRGroupBattleHistoryTableViewCell*>(table->dequeueCell());
    if (!cell)
        cell = ZRGroupBattleHistoryTableViewCell::create(cellSizeForTable(table));
    if (!cell)
        return nullptr;
    const json_t* war = json_array_get(history_, index);
    // Zero is a valid value for the calls below: flag 0 shows mark 1 and result 0 shows the lose
    // title.
    int flag = 0;
    int passTime = 0;
    int result = 0;
    jsonReadInt(war, "vs_clanFlag", flag);
    jsonReadInt(war, "pass_time", passTime);
    jsonReadInt(war, "result", result);
    cell->setOpponent(jsonReadString(war, "vs_clanName"), flag);
    cell->setPassTime(passTime);
    cell->setResult(result != 0);
    ZRButton* detail = cell->getDetailButton();
    // The click handler gets only the button, so the tag carries the row: tag 3 leads back to
    // history_ entry 3.
    detail->setTag(static_cast<int>(index));
    const eng::ControlSelector action = eng::controlSelector(&ZRGroupCheckBattleHistoryLayer::checkdetailBtnClicked);
    // A reused row's button already has this target. Removing it first keeps a single
    // registration, so one tap sends one detail request.
    detail->removeTargetWithActionForControlEvents(this, action, eng::ControlEvent::TouchUpInside);
    detail->addTargetWithActionForControlEvents(this, action, eng::ControlEvent::TouchUpInside);
    return cell;
}

void ZRGroupCheckBattleHistoryLayer::tableCellTouched(eng::TableView*, eng::TableViewCell*) {}

void ZRGroupCheckBattleHistoryLayer::scrollViewDidScroll(eng::ScrollView*) {}

void ZRGroupCheckBattleHistoryLayer::scrollViewDidZoom(eng::ScrollView*) {}

void ZRGroupCheckBattleHistoryLayer::checkdetailBtnClicked(eng::Object* sender, unsigned)
{
    auto* button = dynamic_cast<eng::Node*>(sender);
    // A tag outside the history is harmless: json_array_get returns null past the end, and -1
    // turns into a huge index.
    const json_t* war = button ? json_array_get(history_, static_cast<std::size_t>(button->getTag())) : nullptr;
    if (!war)
        return;
    int id = 0;
    jsonReadInt(war, "id", id);
    auto* request = new ZRRequest("war.cwarHandler.detail");
    request->putInt("cwid", id);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRGroupCheckBattleHistoryLayer::resultOfCheckDetail)));
    ZRNetworkService::getInstance()->send(request);
    // Keeps a second tap on a shown row from asking for another report while this one is pending.
    enableShownDetailButtons(false);
}

void ZRGroupCheckBattleHistoryLayer::resultOfCheckDetail(json_t& reply)
{
    if (WarPanelParts::replyCode(reply) != WarPanelParts::CodeSuccess)
        return;
    const json_t* data = json_object_get(&reply, "data");
    // Both lists go into one array, the players of "detailS" ahead of those of "detailF".
    eng::Array* players = eng::Array::create();
    addPlayers(players, json_object_get(data, "detailS"));
    addPlayers(players, json_object_get(data, "detailF"));
    eng::Dictionary* clans = eng::Dictionary::create();
    const json_t* clanData = json_object_get(data, "clan");
    // The clans keep the reply's keys "1" and "2". json_object_get returns null for a null object,
    // so a side without data is simply left out of the dictionary.
    for (const char* key : {"1", "2"}) {
        json_t* entry = json_object_get(clanData, key);
        if (!json_is_object(entry))
            continue;
        if (ZRClanDataSource* clan = ZRClanDataSource::createWithJson(entry))
            clans->setObject(clan, key);
    }
    if (ZRWarReportPanel* report = ZRWarReportPanel::createWithData(players, clans, WAR_REPORT_MODE_FINISHED_WAR)) {
        addChild(report);
        report->setVisible(true);
    }
}

void ZRGroupCheckBattleHistoryLayer::onResetEnableBtn(eng::Object*)
{
    // The notification can arrive before the list exists, when there are no buttons to enable.
    if (history_ && tableView_)
        enableShownDetailButtons(true);
}

void ZRGroupCheckBattleHistoryLayer::enableShownDetailButtons(bool enabled)
{
    if (!tableView_)
        return;
    // Goes through the whole history, but cellAtIndex yields a cell only for rows in view; the
    // others give null and are passed over.
    for (std::size_t index = 0; index < json_array_size(history_); ++index) {
        auto* cell = dynamic_cast<ZRGroupBattleHistoryTableViewCell*>(tableView_->cellAtIndex(static_cast<unsigned>(index)));
        if (cell)
            cell->getDetailButton()->setEnabled(enabled);
    }
}

void ZRGroupCheckBattleHistoryLayer::closeBtnClick(eng::Object*, unsigned)
{
    setVisible(false);
    // Must stay last: leaving the parent can release the final reference, after which no member
    // may be touched.
    removeFromParent();
}
