/*
 * Shows four ranking boards in one window, each with its own table and JSON list, indexed by
 * RANK_TYPE. Choosing a tab sets type_, refreshes the buttons and table visibility, and asks for
 * the board's list unless it is already held. The reply stores the list under the board it was
 * asked for and reloads that table, which draws its rows from the list through the data source
 * methods. Building runs in a fixed order, because later parts use the scales, nodes and tables
 * made by earlier ones. A tap on a row can open the visit switch or post a notification.
 */
#include "UI/Social/ZRRankLayer.h"

#include <algorithm>

#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Home/ZRVisitSwitchLayer.h"
#include "UI/Kit/ScreenParts.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Social/ZRRankTableViewCell.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLoadingSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr const char* Sheet = "missions.plist";
constexpr const char* Background = "bg_toplist.jpg";
constexpr const char* ChosenTab = "button_toplist_over.png";
constexpr int CodeSuccess = 200;

// The route is the server call and listKey the member of its reply that holds the rows; offset is
// the tab's distance from the middle of the top edge before interface scaling.
struct Board {
    const char* title;
    const char* route;
    const char* listKey;
    float offset;
};

// By RANK_TYPE.
const Board Boards[4] = {
    {"荣誉榜", "player.rankHandler.rank", "list", -100},
    {"上升榜", "player.rankHandler.rankup", "list", 100},
    {"好友榜", "player.rankHandler.friend", "list", 300},
    {"公会榜", "clan.clanHandler.getRankList", "ret", -300},
};
// The tabs from left to right.
const RANK_TYPE TabOrder[4] = {RANK_TYPE_CLAN, RANK_TYPE_HONOUR, RANK_TYPE_RISE, RANK_TYPE_FRIENDS};
// The user data of a board's request.
const int BoardIds[4] = {RANK_TYPE_HONOUR, RANK_TYPE_RISE, RANK_TYPE_FRIENDS, RANK_TYPE_CLAN};

int readInt(const json_t* object, const char* key)
{
    // Starting from zero gives callers a defined value when jsonReadInt writes nothing; a clan row
    // whose id stays 0, for example, posts no notification.
    int value = 0;
    jsonReadInt(object, key, value);
    return value;
}

} // namespace

ZRRankLayer* ZRRankLayer::createWithType(RANK_TYPE type)
{
    auto* window = new ZRRankLayer();
    return eng::autoreleasedOrNull(window, window->initWithType(type));
}

ZRRankLayer::~ZRRankLayer()
{
    // Both arrays may hold nulls when initialisation stopped early or a board was never fetched;
    // json_decref accepts null, while release needs the check.
    for (int board = 0; board < 4; ++board) {
        json_decref(lists_[board]);
        if (tables_[board])
            tables_[board]->release();
    }
    if (sheetLoaded_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(Sheet);
}

bool ZRRankLayer::initWithType(RANK_TYPE type)
{
    if (!eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, 150)))
        return false;
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    // The value indexes arrays of four, so anything outside 0 to 3 falls back to the clan board: 7
    // becomes 3.
    type_ = type >= RANK_TYPE_HONOUR && type <= RANK_TYPE_CLAN ? type : RANK_TYPE_CLAN;
    sheetLoaded_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(Sheet);
    if (!sheetLoaded_)
        eng::logError("ZRRankLayer: missing sprite sheet \"%s\"", Sheet);
    // The background comes first because it sets hscale_ and vscale_ for the tabs and content
    // area. The tables and the no-records nodes hang in the content area, and updateTvEnabled
    // dereferences all four tables, so it must follow buildTables.
    buildBackground();
    buildCloseButton();
    createTabButtons();
    buildContentArea();
    buildTables();
    buildNoRecords();
    updateTvEnabled();
    getRankListByType(type_);
    visitSwitch_ = ZRVisitSwitchLayer::create();
    if (visitSwitch_)
        addChild(visitSwitch_, 10);
    return true;
}

// --- Building ---------------------------------------------------------------------------------

void ZRRankLayer::buildBackground()
{
    const eng::Rect visible = VisibleArea::getVisibleRect();
    background_ = eng::Sprite::create(Background);
    if (!background_) {
        eng::logError("ZRRankLayer: no picture \"%s\"", Background);
        background_ = eng::Sprite::create();
    }
    const eng::Size& picture = background_->getContentSize();
    // An empty sprite has no size, so the scales stay at 1 instead of dividing by zero. A picture
    // 2048 wide on a visible width of 1024 gives hscale_ 0.5.
    if (picture.width > 0 && picture.height > 0) {
        hscale_ = visible.size.width / picture.width;
        vscale_ = visible.size.height / picture.height;
    }
    background_->setAnchorPoint(eng::Point(0, 1));
    background_->setPosition(VisibleArea::leftTop());
    background_->setScaleX(hscale_);
    background_->setScaleY(vscale_);
    // Tag 20 is also used for the loading indicator and the no-records picture, but those are
    // children of other nodes, so lookups by tag do not mix them up.
    addChild(background_, 0, 20);

    if (eng::Sprite* title = eng::Sprite::create("toplist_title.png")) {
        title->setScaleX(hscale_);
        title->setScaleY(vscale_);
        title->setPosition(VisibleArea::top() - eng::Point(0, 45 * vscale_));
        addChild(title, 1);
    }
}

void ZRRankLayer::buildCloseButton()
{
    const eng::Size frame = ScreenParts::frameSize("btn_hall_close.png");
    closeButton_ = ZRButton::create(ScreenParts::slicedFrame("btn_hall_close.png"));
    closeButton_->setPreferredSize(frame);
    closeButton_->setTouchPriority(kTouchPriority);
    closeButton_->setPosition(VisibleArea::rightTop()
                              - eng::Point(14 + frame.width / 2, 5 + frame.height / 2));
    closeButton_->setOnClickListener(this, eng::controlSelector(&ZRRankLayer::closeButtonClicked));
    addChild(closeButton_, 2);
}

void ZRRankLayer::createTabButtons()
{
    const float s = interfaceScale();
    eng::Sprite* chosen = eng::Sprite::create(ChosenTab);
    const eng::Size size = chosen ? chosen->getContentSize() : eng::Size();
    for (RANK_TYPE board : TabOrder) {
        ZRButton* button = ZRButton::createWithLabel(Boards[board].title, ScreenParts::SmallFont);
        if (!button)
            button = ZRButton::create();
        button->setZoomOnTouchDown(true);
        button->setTouchPriority(kTouchPriority);
        if (eng::Scale9Sprite* look = eng::Scale9Sprite::create(ChosenTab)) {
            look->setScaleX(hscale_);
            look->setScaleY(vscale_);
            button->setBackgroundSpriteForState(look, eng::ControlState::Disabled);
        }
        button->setPreferredSize(size);
        button->setTag(board);
        button->setOnClickListener(this, eng::controlSelector(&ZRRankLayer::switchTabBtnHandler));
        button->setPosition(VisibleArea::top() + eng::Point(Boards[board].offset * s, -187 * vscale_));
        addChild(button, 2);
        tabButtons_[board] = button;
    }
    updateBtnEnabled(type_);
}

void ZRRankLayer::buildContentArea()
{
    const eng::Rect visible = VisibleArea::getVisibleRect();
    contentArea_ = eng::Node::create();
    contentArea_->setContentSize(eng::Size(visible.size.width, visible.size.height - 100 * vscale_));
    contentArea_->setAnchorPoint(eng::Point(0, 1));
    contentArea_->setPosition(VisibleArea::leftTop());
    addChild(contentArea_, 1);
}

void ZRRankLayer::buildTables()
{
    const float s = interfaceScale();
    // The table's height follows both the interface scale and the visible height: at scale 1 and a
    // height of 1536, r is 2 and the table is 864 high.
    const float r = static_cast<float>(VisibleArea::getVisibleRect().size.height / 768.0);
    const eng::Size& area = contentArea_->getContentSize();
    for (RANK_TYPE board : TabOrder) {
        ZRTableView* table = ZRTableView::create(this, eng::Size(880 * s, 432 * s * r));
        // This extra reference belongs to tables_ and is released in the destructor, so the
        // pointers stay valid independently of the node tree.
        table->retain();
        table->setDirection(eng::ScrollViewDirection::Vertical);
        table->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
        table->setPosition(eng::Point(area.width * 0.05f, area.height * 0.01f));
        table->setDelegate(this);
        contentArea_->addChild(table);
        // The table is not in tables_ yet, so boardOf gives -1 for it and this first load has no
        // rows.
        table->reloadData();
        tables_[board] = table;
    }
}

void ZRRankLayer::buildNoRecords()
{
    const float s = interfaceScale();
    const eng::Size& area = contentArea_->getContentSize();
    eng::Sprite* image = ScreenParts::frameSprite("pattern_norecords.png");
    image->setPosition(eng::Point(area.width * 0.5f, area.height * 0.43f));
    image->setVisible(false);
    contentArea_->addChild(image, 1, kNoRecordsImageTag);

    ZRShadowLabel* text = ZRShadowLabel::create("暂无记录", "Arial-BoldMT", 30 * s);
    text->setColor(eng::Color3B(175, 144, 76));
    text->setShadowOpacity(165);
    const double aspect = VisibleArea::getAspectRatio();
    const float height = aspect > 0.7 ? 0.30f : aspect >= 0.6 ? 0.28f : 0.26f;
    text->setAnchorPoint(eng::Point(0.5f, 0.5f));
    text->setPosition(eng::Point(area.width * 0.5f, area.height * height));
    text->setVisible(false);
    contentArea_->addChild(text, 1, kNoRecordsTextTag);
}

// --- Tabs and boards --------------------------------------------------------------------------

void ZRRankLayer::switchTabBtnHandler(eng::Object* sender, unsigned /*event*/)
{
    const auto* button = dynamic_cast<const eng::Node*>(sender);
    // updateType casts the tag unchecked and it then indexes the board arrays, so a foreign sender
    // or tag must stop here.
    if (!button || button->getTag() < RANK_TYPE_HONOUR || button->getTag() > RANK_TYPE_CLAN)
        return;
    updateType(button->getTag());
    updateBtnEnabled(type_);
    updateTvEnabled();
    getRankListByType(type_);
    if (visitSwitch_)
        visitSwitch_->hide();
}

void ZRRankLayer::updateType(int type)
{
    type_ = static_cast<RANK_TYPE>(type);
}

void ZRRankLayer::updateBtnEnabled(int type)
{
    // The current tab is the disabled one: it takes the Disabled look set in createTabButtons, and
    // a second tap on it does not ask for the board again.
    for (int board = 0; board < 4; ++board)
        if (tabButtons_[board])
            tabButtons_[board]->setEnabled(board != type);
}

void ZRRankLayer::updateTvEnabled()
{
    for (int board = 0; board < 4; ++board)
        tables_[board]->setVisible(board == type_);
}

void ZRRankLayer::showNoRecords(bool shown)
{
    contentArea_->getChildByTag(kNoRecordsImageTag)->setVisible(shown);
    contentArea_->getChildByTag(kNoRecordsTextTag)->setVisible(shown);
}

void ZRRankLayer::showLoading()
{
    ZRLoadingSprite* loading = ScreenParts::showLoading(background_, kLoadingTag, 1);
    if (!loading)
        return;
    // Undo the background's stretch so the indicator keeps its shape.
    const float m = std::min(hscale_, vscale_);
    loading->setScaleY(1 / m);
    if (VisibleArea::getAspectRatio() >= 0.7)
        loading->setScaleX(1 / m);
}

void ZRRankLayer::removeLoading()
{
    ScreenParts::removeLoading(background_, kLoadingTag);
}

void ZRRankLayer::getRankListByType(RANK_TYPE type)
{
    // A held list, even an empty array, counts as fetched. After a failed reply the entry is still
    // null, so returning to that tab asks again.
    if (lists_[type]) {
        showNoRecords(false);
        return;
    }
    showLoading();
    auto* request = new ZRRequest(Boards[type].route);
    // The user data points into the static BoardIds, which outlives the request, so nothing has to
    // be freed. The handler only reads through the pointer, which is why the const can be cast
    // away.
    request->setResponse(
        new ZRResponse(this, responseSelector(&ZRRankLayer::resultOfRankList), const_cast<int*>(&BoardIds[type])));
    ZRNetworkService::getInstance()->send(request);
}

void ZRRankLayer::resultOfRankList(json_t& reply, void* boardData)
{
    // The reply may arrive after another tab was chosen, so the board comes from the request and
    // not from type_.
    const int board = *static_cast<const int*>(boardData);
    removeLoading();
    json_t* list = json_object_get(&reply, Boards[board].listKey);
    if (readInt(&reply, "code") != CodeSuccess || !json_is_array(list)) {
        showNoRecords(true);
        return;
    }
    // json_object_get lends its reference, so the array is retained to outlive the reply, and this
    // happens before the old one is dropped in case both are the same.
    json_incref(list);
    json_decref(lists_[board]);
    lists_[board] = list;
    tables_[board]->reloadData();
    showNoRecords(false);
}

void ZRRankLayer::closeButtonClicked(eng::Object* /*sender*/, unsigned /*event*/)
{
    // The window does not remove itself here; it names itself in the notification and leaves the
    // closing to whoever observes it.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER", this);
}

// --- Rows ---------------------------------------------------------------------------------------

int ZRRankLayer::boardOf(const eng::TableView* table) const
{
    for (int board = 0; board < 4; ++board)
        if (tables_[board] == table)
            return board;
    return -1;
}

eng::Size ZRRankLayer::cellSizeForTable(eng::TableView* /*table*/)
{
    const float s = interfaceScale();
    return eng::Size(ZRRankTableViewCell::kWidth * s, ZRRankTableViewCell::kHeight * s);
}

unsigned ZRRankLayer::numberOfCellsInTableView(eng::TableView* table)
{
    const int board = boardOf(table);
    // json_array_size gives 0 for null, so a board not yet fetched has no rows.
    return board < 0 ? 0 : static_cast<unsigned>(json_array_size(lists_[board]));
}

eng::TableViewCell* ZRRankLayer::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    const int board = boardOf(table);
    if (board < 0)
        return nullptr;
    // A reused row still shows its former entry, so fillRow must set or hide each part that its
    // board uses.
    auto* cell = dynamic_cast<ZRRankTableViewCell*>(table->dequeueCell());
    if (!cell)
        cell = ZRRankTableViewCell::create();
    if (cell)
        fillRow(cell, board, idx);
    return cell;
}

void ZRRankLayer::fillRow(ZRRankTableViewCell* cell, int board, unsigned index) const
{
    const json_t* entry = json_array_get(lists_[board], index);
    cell->setSeparatorVisible(index + 1 != json_array_size(lists_[board]));
    // The name goes in before setIsVip, which places the mark by the name's width.
    const char* name = jsonReadString(entry, "name");
    cell->setName(name ? name : "");
    const bool clan = board == RANK_TYPE_CLAN;
    // Clan entries are numbered by position, index 0 being place 1, while player entries bring
    // their own place in "num".
    if (clan) {
        cell->setScore(readInt(entry, "score"), "icon_score_b.png");
        cell->setIsVip(0, 1.0f);
        cell->setPlace(static_cast<int>(index) + 1);
        cell->setMemberTotal(readInt(entry, "members"));
        return;
    }
    // The VIP level below is clamped to 0 because a negative int would turn into a huge unsigned
    // value and show the mark.
    cell->setScore(readInt(entry, "rank"), "icon_honor_b.png");
    // The first row's name is drawn larger, so its mark stands further right.
    cell->setIsVip(static_cast<unsigned long>(std::max(0, readInt(entry, "vip"))), index == 0 ? 1.2f : 1.0f);
    cell->setPlace(readInt(entry, "num"));
    // The friends board uses neither figure; its rows keep the hidden state that the row's init
    // gave them.
    if (board == RANK_TYPE_HONOUR)
        cell->setRankUp(readInt(entry, "up"));
    else if (board == RANK_TYPE_RISE)
        cell->setRankScorekUp(readInt(entry, "add_rank"));
}

void ZRRankLayer::tableCellTouched(eng::TableView* table, eng::TableViewCell* cell)
{
    const int board = boardOf(table);
    if (board < 0 || !cell)
        return;
    const json_t* entry = json_array_get(lists_[board], cell->getIdx());
    if (board == RANK_TYPE_CLAN) {
        const int clanId = readInt(entry, "id");
        if (clanId >= 1)
            eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_SHOW_USER_GROUP",
                                                                    eng::Integer::create(clanId));
        return;
    }
    const int playerId = readInt(entry, "pid");
    if (playerId == ZRResourcesManager::getInstance()->getPlayerID() || !visitSwitch_)
        return;
    // boardOf matched the table against tables_, which holds only ZRTableView pointers, so the
    // static downcast holds.
    visitSwitch_->show(playerId, readInt(entry, "clan_id"), static_cast<ZRTableView*>(table)->getCurrentTouch());
}

void ZRRankLayer::scrollViewDidScroll(eng::ScrollView* /*view*/)
{
    // The switch was opened at a touch on a row, so it goes once the rows move under it.
    if (visitSwitch_)
        visitSwitch_->hide();
}

void ZRRankLayer::scrollViewDidZoom(eng::ScrollView* /*view*/) {}

bool ZRRankLayer::touchBegan(eng::Touch* /*touch*/)
{
    if (visitSwitch_)
        visitSwitch_->hide();
    return true;
}
