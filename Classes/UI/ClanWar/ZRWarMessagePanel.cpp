/*
 * Fetches the battle messages and feeds them to a table view, with messages_ as the one list
 * behind every row. The request leaves during init, and its reply either builds the table or puts
 * up the empty state. Rows are filled from messages_ by index, and a row's button carries that
 * index back as its tag, so a press can find its message again. Closing goes through the overlay
 * when there is one, because the overlay keeps its own pointer to the panel.
 */
#include "UI/ClanWar/ZRWarMessagePanel.h"

#include "Data/ZRJson.h"
#include "Map/ZRStronghold.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/WarPanelParts.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "UI/ClanWar/ZRWarMessagePanelTableViewCell.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

ZRWarMessagePanel* ZRWarMessagePanel::create()
{
    auto* panel = new ZRWarMessagePanel();
    return eng::autoreleasedOrNull(panel, panel->init());
}

ZRWarMessagePanel::~ZRWarMessagePanel()
{
    // json_decref accepts null, so a panel that goes before any list arrived needs no check here.
    json_decref(messages_);
    WarPanelParts::releaseSheet(sheetLoaded_);
}

bool ZRWarMessagePanel::init()
{
    if (!eng::LayerColor::init())
        return false;
    setColor(eng::Color3B(0, 0, 0));
    setOpacity(150);
    setTouchEnabled(true);
    sheetLoaded_ = WarPanelParts::holdSheet();
    // The frame has to exist before the request is sent, since the reply handler works on
    // background_.
    buildFrame();
    auto* request = new ZRRequest("war.cwarHandler.message");
    request->setResponse(new ZRResponse(this, responseSelector(&ZRWarMessagePanel::getWarMessageItemList)));
    ZRNetworkService::getInstance()->send(request);
    return true;
}

void ZRWarMessagePanel::buildFrame()
{
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    background_ = WarPanelParts::addBackground(this, eng::Point(window.width / 2, window.height / 2));
    WarPanelParts::addCloseButton(background_, this, eng::controlSelector(&ZRWarMessagePanel::closeBtnClick));
    WarPanelParts::addTitle(background_, "战场消息");
    WarPanelParts::addWaitingState(background_);
}

void ZRWarMessagePanel::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, TouchPriority, true);
}

bool ZRWarMessagePanel::touchBegan(eng::Touch*)
{
    return true;
}

void ZRWarMessagePanel::getWarMessageItemList(json_t& reply)
{
    if (WarPanelParts::replyCode(reply) != WarPanelParts::CodeSuccess)
        return;
    json_decref(messages_);
    const json_t* data = json_object_get(&reply, "data");
    // json_object_get only lends its result, so the list is deep-copied to outlive the reply. The
    // panel owns that copy and gives it back in the destructor or before taking the next one.
    messages_ = json_is_array(data) ? json_deep_copy(data) : nullptr;
    // json_array_size gives 0 for null, so missing data, data that is not an array and an empty
    // array all end in the empty state.
    if (json_array_size(messages_) == 0) {
        WarPanelParts::showEmptyState(background_);
        return;
    }
    WarPanelParts::removeWaitingState(background_);
    createWarMessageTableView();
}

void ZRWarMessagePanel::createWarMessageTableView()
{
    if (tableView_)
        return;
    const float s = interfaceScale();
    const eng::Size& size = background_->getContentSize();
    tableView_ = ZRTableView::create(this, eng::Size(ZRWarMessagePanelTableViewCell::Width * s, 500 * s), TouchPriority);
    tableView_->setDirection(eng::ScrollViewDirection::Vertical);
    tableView_->setPosition(eng::Point(background_->getPosition().x - 0.6f * size.width, 0.05f * size.height));
    tableView_->setDelegate(this);
    tableView_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    // The reload asks this panel for row count, sizes and cells, so messages_, the delegate and
    // the fill order have to be in place by now.
    tableView_->reloadData();
    background_->addChild(tableView_);
}

eng::Size ZRWarMessagePanel::cellSizeForTable(eng::TableView*)
{
    // At an interface scale of 0.5 a row is 425 by 85.
    const float s = interfaceScale();
    return eng::Size(ZRWarMessagePanelTableViewCell::Width * s, ZRWarMessagePanelTableViewCell::Height * s);
}

unsigned ZRWarMessagePanel::numberOfCellsInTableView(eng::TableView*)
{
    return static_cast<unsigned>(json_array_size(messages_));
}

eng::TableViewCell* ZRWarMessagePanel::tableCellAtIndex(eng::TableView* table, unsigned index)
{
    // With no free row, or one of another type, the cast gives null and a new row is made. A
    // reused row still holds its old message until fill overwrites it.
    auto* cell = dynamic_cast<ZRWarMessagePanelTableViewCell*>(table->dequeueCell());
    if (!cell)
        cell = ZRWarMessagePanelTableViewCell::create(cellSizeForTable(table), this, this);
    if (cell)
        cell->fill(json_array_get(messages_, index), index);
    return cell;
}

void ZRWarMessagePanel::tableCellTouched(eng::TableView*, eng::TableViewCell*) {}

void ZRWarMessagePanel::scrollViewDidScroll(eng::ScrollView*) {}

void ZRWarMessagePanel::scrollViewDidZoom(eng::ScrollView*) {}

// Goes from the button's tag to the message, from there to the other player's pid, and moves the
// map to that player's node after closing. The tag is the row index written by the cell's fill.
// Jansson returns null for an index out of range and for a lookup in null, so a bad tag yields no
// player and no crash.
void ZRWarMessagePanel::checkHelperOrAttackerPlaceBtnClick(eng::Object* sender, unsigned)
{
    auto* button = dynamic_cast<eng::Node*>(sender);
    const json_t* message = button ? json_array_get(messages_, static_cast<std::size_t>(button->getTag())) : nullptr;
    int pid = 0;
    jsonReadInt(json_object_get(message, "data"), "pid", pid);
    // Read before closing, like the pid, so that the jump needs nothing more from the panel's
    // members.
    ZRTerrainUILayer* overlay = uiLayer_;
    // Closing lets the panel go; the button's press is still being delivered.
    eng::RetainPtr<ZRWarMessagePanel> keep(this);
    close();
    ZRTerrainScene* scene = overlay ? overlay->getTerrainScene() : nullptr;
    // A message without its other player, or a player who holds no node, only closes.
    if (scene && pid != 0)
        scene->moveToStronghold(scene->getStrongholdByPlayerID(pid));
}

void ZRWarMessagePanel::closeBtnClick(eng::Object*, unsigned)
{
    close();
}

void ZRWarMessagePanel::close()
{
    if (uiLayer_)
        uiLayer_->hideMsgPanel();
    else
        removeFromParent();
}
