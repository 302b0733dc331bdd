// The clan window's join page: the newest clans, the search by name and the clan list.
#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Clan/ClanRowParts.h"
#include "UI/Clan/ZRGroupJoinTableViewCell.h"
#include "UI/Clan/ZRGroupLayer.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/editbox/EditBox.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Scale9Sprite.h"

namespace {

constexpr const char* kRouteLatest = "clan.clanHandler.latest";
constexpr const char* kRouteSearch = "clan.clanHandler.search";
const eng::Color3B kCaptionColour{105, 72, 19};

// The reply's clan list; null when the reply failed or carries no "ret" array.
json_t* clanList(json_t& reply)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    json_t* list = json_object_get(&reply, "ret");
    // An unreadable code stays 0 and so fails here even if a list is present. The array is
    // borrowed from the reply; showClanList() keeps it.
    return code == 200 && json_is_array(list) ? list : nullptr;
}

}  // namespace

// Builds the page once, from the top down: the search bar, the list's caption with its line, then
// the table. The table marks the page as built.
void ZRGroupLayer::createJoinGroupLayer()
{
    if (!joinPage_ || clanListTable_)
        return;
    const float s = interfaceScale();
    eng::Node* bar = eng::Node::create();
    bar->setAnchorPoint(eng::Point(0.5f, 1));
    joinPage_->addChild(bar);

    ZRShadowLabel* caption = clanLabel("公会名称:", "Arial", 24 * s, kCaptionColour);
    searchBox_ = makeClanEditBox(s);
    ZRButton* search = ZRButton::createWithImageAndSmallLabel("btn_box2_green.png", "搜索");
    // Without an edit box the bar still gets a height, so that the caption, the button and
    // everything placed below it have something to measure from.
    const float boxHeight = searchBox_ ? searchBox_->getContentSize().height : 50 * s;
    const float middle = boxHeight / 2;
    // The bar hangs from its top centre, so its width decides where its children start. At scale
    // 1, a caption 120 wide and a button 100 wide make 340 + 120 + 100 = 560, which puts the left
    // edge 280 left of the centre.
    float width = 340 * s;
    if (caption) {
        caption->setAnchorPoint(eng::Point(0, 0.5f));
        caption->setPosition(eng::Point(0, middle));
        bar->addChild(caption);
        width += caption->getContentSize().width;
    }
    // Both the box and the search button are placed from this edge, so the button keeps its place
    // when there is no box.
    const float boxLeft = rightEdgeOf(caption) + 10 * s;
    if (searchBox_) {
        searchBox_->setAnchorPoint(eng::Point(0, 0.5f));
        searchBox_->setPosition(eng::Point(boxLeft, middle));
        searchBox_->setReturnType(eng::EditBox::ReturnType::Search);
        searchBox_->setDelegate(this);
        bar->addChild(searchBox_);
    }
    if (search) {
        search->setPosition(eng::Point(boxLeft + 420 * s, middle));
        search->setTouchPriority(kTouchPriority);
        search->setOnClickListener(this, eng::controlSelector(&ZRGroupLayer::searchGroup));
        bar->addChild(search);
        width += search->getContentSize().width;
    }
    bar->setContentSize(eng::Size(width, boxHeight));
    const eng::Point barTop = VisibleArea::top() - eng::Point(0, 220 * vscale_);
    bar->setPosition(barTop);

    if (ZRShadowLabel* listCaption = clanLabel("公会列表", "Arial-BoldMT", 24 * s, kClanRed)) {
        listCaption->setAnchorPoint(eng::Point(0, 1));
        const float top = barTop.y - boxHeight - 30 * s;
        listCaption->setPosition(eng::Point(80 * s, top));
        joinPage_->addChild(listCaption);
        // The line is measured from the caption's height, so it is made only when the caption
        // exists.
        if (ZRCarving* line = ZRCarving::createWithCount(58)) {
            line->setAnchorPoint(eng::Point(0.5f, 0.5f));
            line->setPosition(eng::Point(80 * s, top - listCaption->getContentSize().height - 10 * s));
            joinPage_->addChild(line);
        }
    }

    const float r = VisibleArea::getVisibleRect().size.height / eng::Director::getInstance()->getDesignResolutionSize().height;
    // Below 0.6 the table's height follows the screen: with a ratio of 0.5625 and r at 1.2 it is
    // 360 * s. At 0.75 it stays at 300 * s, and the table's bottom edge is scaled by vscale_
    // instead of being divided by r.
    const bool wide = VisibleArea::getAspectRatio() < 0.6;
    const eng::Size size = wide ? eng::Size(kRowWidth * s, 300 * s * r) : eng::Size(kRowWidth * s, 300 * s);
    clanListTable_ = ZRTableView::create(this, size, kTouchPriority);
    clanListTable_->setDirection(eng::ScrollViewDirection::Vertical);
    clanListTable_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    clanListTable_->setDelegate(this);
    clanListTable_->setAnchorPoint(eng::Point(0, 0));
    clanListTable_->setPosition(wide ? eng::Point(80 * hscale_, 110 / r) : eng::Point(80 * hscale_, 110 * vscale_));
    joinPage_->addChild(clanListTable_, 0);
    clanListTable_->reloadData();
    // Asked for last, because the reply's handler reloads clanListTable_ without checking it; the
    // table has to exist by then.
    getNewGroups();
}

void ZRGroupLayer::getNewGroups()
{
    auto* request = new ZRRequest(kRouteLatest);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRGroupLayer::getNewGroupsDataResult)));
    ZRNetworkService::getInstance()->send(request);
}

// The loading indicator goes only when a list was shown; a failed reply has gone to displayError()
// instead.
void ZRGroupLayer::getNewGroupsDataResult(json_t& reply)
{
    if (showClanList(reply))
        removeLoadingIndicator();
}

// An empty box is ignored without a word, while text that trim() reduces to nothing gets the hint.
// What is sent is the trimmed name, not the text as typed.
void ZRGroupLayer::searchGroup(eng::Object*, unsigned)
{
    if (!searchBox_ || searchBox_->getText().empty())
        return;
    const std::string name = trim(searchBox_->getText());
    if (name.empty()) {
        showTips("请输入关键字搜索公会");
        return;
    }
    getGroupsByName(name);
}

void ZRGroupLayer::getGroupsByName(const std::string& name)
{
    auto* request = new ZRRequest(kRouteSearch);
    request->putString("name", name.c_str());
    request->setResponse(new ZRResponse(this, responseSelector(&ZRGroupLayer::searchGroupResult)));
    ZRNetworkService::getInstance()->send(request);
}

// Unlike the newest clans' reply, this one has no loading indicator to remove, so the result is
// not needed.
void ZRGroupLayer::searchGroupResult(json_t& reply)
{
    showClanList(reply);
}

// Shared by the newest clans and the search, which fill the same slot: whichever reply comes last
// is what the table shows. A failed reply leaves the earlier list and its rows as they were.
bool ZRGroupLayer::showClanList(json_t& reply)
{
    json_t* list = clanList(reply);
    if (!list) {
        displayError(reply);
        return false;
    }
    // Kept before the reload, since joinCell() reads clanList_ while the table asks for its rows.
    keep(clanList_, list);
    clanListTable_->reloadData();
    return true;
}

eng::TableViewCell* ZRGroupLayer::joinCell(eng::TableView* table, unsigned idx)
{
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // kind; a new row is made in either case.
    auto* row = dynamic_cast<ZRGroupJoinTableViewCell*>(table->dequeueCell());
    if (!row)
        row = ZRGroupJoinTableViewCell::create();
    // A reused row still shows the clan it had before, so it is filled on each call. Until a list
    // has arrived the row is returned unfilled.
    if (row && clanList_)
        row->fill(json_array_get(clanList_, idx), link_.get());
    return row;
}
