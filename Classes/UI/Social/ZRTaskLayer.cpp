/*
 * Builds the missions window, asks the server for one tab's list and draws that list through table
 * callbacks. createWithType runs initWithType, which creates every node before the first request
 * goes out. The reply lands in resultOfTaskList, which stores the array in lists_ and reloads the
 * table. The table then calls numberOfCellsInTableView and tableCellAtIndex, which read lists_
 * back through missionAt and fillRow. The tab buttons, tables and lists are parallel arrays
 * indexed by TASK_TYPE, so a tab number must be 0, 1 or 2 wherever it is used as an index.
 */
#include "UI/Social/ZRTaskLayer.h"

#include <cstdio>

#include "Data/ZRJson.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Kit/ScreenParts.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Social/MissionEntry.h"
#include "UI/Social/ZRTaskTableViewCell.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRGrayConvert.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLoadingSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr const char* Sheet = "missions.plist";
constexpr const char* RouteList = "mission.missionHandler.getPlayerMissions";
constexpr const char* TagUnread = "NOTIFICATION_TAG_MESSAGE_UNREAD";
constexpr int CodeSuccess = 200;

// Indexed by TASK_TYPE, like TabTitles and TabIds below, so the three arrays must keep the order
// daily, build, fight. Reordering one alone would request or label the wrong tab.
const char* const ServerTypes[3] = {"daily", "build", "fight"};
const char* const TabTitles[3] = {"日常任务", "建筑任务", "战斗任务"};
// The user data of a list request: the tab it was asked for.
const int TabIds[3] = {TASK_TYPE_DAILY, TASK_TYPE_BUILD, TASK_TYPE_FIGHT};

int replyCode(const json_t& reply)
{
    // Starts at 0, which differs from CodeSuccess, so the variable means failure until a code is
    // read into it.
    int code = 0;
    jsonReadInt(&reply, "code", code);
    return code;
}

} // namespace

// initWithType reports failure just when the base layer's init fails. A missing sprite sheet is
// logged and the window is still built.
ZRTaskLayer* ZRTaskLayer::createWithType(TASK_TYPE type)
{
    auto* window = new ZRTaskLayer();
    return eng::autoreleasedOrNull(window, window->initWithType(type));
}

ZRTaskLayer::~ZRTaskLayer()
{
    // The notification center was given this object and a member selector in initWithType. They
    // have to go before the object does, or a later post would call into a destroyed window.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    // Gives back the one reference held per tab. json_decref ignores null, so tabs that never got
    // a reply need no check.
    for (json_t* list : lists_)
        json_decref(list);
    // Balances the load in initWithType, and is skipped when that load failed.
    if (sheetLoaded_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(Sheet);
}

bool ZRTaskLayer::initWithType(TASK_TYPE type)
{
    if (!eng::Layer::init())
        return false;
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRTaskLayer::updateUnclaimed), TagUnread);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    // The enum has int as its base and can carry other numbers, yet the value goes on to index the
    // per-tab arrays. A type of 5 becomes TASK_TYPE_DAILY here.
    currentType_ = type >= TASK_TYPE_DAILY && type <= TASK_TYPE_FIGHT ? type : TASK_TYPE_DAILY;
    sheetLoaded_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(Sheet);
    if (!sheetLoaded_)
        eng::logError("ZRTaskLayer: missing sprite sheet \"%s\"", Sheet);
    // The order from here on matters: the background is the parent of the nodes that follow,
    // badges hang on the tab buttons, and updateTvEnabled touches the tables, the strip, the daily
    // button and the plate, so they all have to exist by then.
    buildBackground();
    showLoading();
    buildCloseButton();
    buildTabButtons();
    buildBadges();
    buildTables();
    buildDailyStrip();
    buildDailyClaim();
    if (currentType_ != TASK_TYPE_DAILY) {
        dailyStrip_->setVisible(false);
        dailyButton_->setVisible(false);
        dailyPlate_->setVisible(false);
    }
    // No list has arrived yet, so on the daily tab checkDaily returns early and both the claim
    // button and its plate stay hidden until the first reply.
    updateTvEnabled();
    checkSelectedBtn();
    getTaskListByType(currentType_);
    // Reads the counts that are already stored, because a notification posted before this window
    // registered would not reach it.
    updateUnclaimed();
    return true;
}

// --- Building ---------------------------------------------------------------------------------

void ZRTaskLayer::buildBackground()
{
    background_ = ScreenParts::frameSprite("bg_box3.jpg");
    // The factor comes from the height alone and applies to both axes, so the picture keeps its
    // proportions. A visible height of 1152 gives 1.5. The nodes added to the background are laid
    // out in its own unscaled coordinates.
    background_->setScale(static_cast<float>(VisibleArea::getVisibleRect().size.height / 768.0));
    background_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    const eng::Size& size = getContentSize();
    background_->setPosition(eng::Point(size.width / 2, size.height / 2));
    addChild(background_, 0, kBackgroundTag);
}

void ZRTaskLayer::buildCloseButton()
{
    const eng::Size frame = ScreenParts::frameSize("btn_hall_close.png");
    closeButton_ = ZRButton::create(ScreenParts::slicedFrame("btn_hall_close.png"));
    closeButton_->setPreferredSize(frame);
    const eng::Size& size = background_->getContentSize();
    // Measured from the top right corner in units of the button's own frame. On a 1000 x 700
    // background, a 60 x 60 frame is placed at (940, 652).
    closeButton_->setPosition(eng::Point(size.width - frame.width, size.height - frame.height * 0.8f));
    closeButton_->setTouchPriority(kTouchPriority);
    closeButton_->setOnClickListener(this, eng::controlSelector(&ZRTaskLayer::closeButtonClicked));
    background_->addChild(closeButton_);
}

// Uses no window state. The button takes its size from the normal frame, so the highlighted one is
// fitted to that same size.
ZRButton* ZRTaskLayer::CreateMenuButton(const char* normalFrame, const char* highlightedFrame)
{
    const eng::Rect insets(0, 0, 1, 0);
    eng::Scale9Sprite* normal = ScreenParts::slicedFrame(normalFrame, insets);
    ZRButton* button = ZRButton::create(normal);
    button->setBackgroundSpriteForState(ScreenParts::slicedFrame(highlightedFrame, insets),
                                        eng::ControlState::Highlighted);
    button->setPreferredSize(ScreenParts::frameSize(normalFrame));
    button->setTouchPriority(kTouchPriority);
    return button;
}

// Makes two rows over the same x positions, first the normal buttons and then the raised ones. The
// raised row starts hidden, and checkSelectedBtn later shows the one that belongs to the current
// tab.
void ZRTaskLayer::buildTabButtons()
{
    const eng::Size& size = background_->getContentSize();
    for (int raised = 0; raised < 2; ++raised) {
        const char* frame = raised ? "bg_menu_over.png" : "bg_menu_normal.png";
        ZRButton** row = raised ? raisedTabButtons_ : tabButtons_;
        // The anchor is the top left corner, so y is the top edge. With a height of 700 the raised
        // row starts at 700 and the normal row at 682.5, which makes the selected tab stand
        // taller.
        eng::Point at(size.width * 0.025f, raised ? size.height : size.height * 0.975f);
        for (int tab = 0; tab < 3; ++tab) {
            ZRButton* button = CreateMenuButton(frame, frame);
            button->setAnchorPoint(eng::Point(0, 1));
            button->setPosition(at);
            button->setZoomOnTouchDown(false);
            button->setOnClickListener(this, eng::controlSelector(&ZRTaskLayer::switchTabBtnHandler));
            eng::LabelBMFont* title = eng::LabelBMFont::create(TabTitles[tab], ScreenParts::TitleFont);
            if (title) {
                title->setPosition(eng::Point(button->getContentSize().width / 2, button->getContentSize().height / 2));
                button->addChild(title);
            }
            button->setVisible(!raised);
            background_->addChild(button, 1);
            row[tab] = button;
            // Leaves a gap of 3% of a button's width. Buttons 200 wide start 0, 206 and 412 from
            // the first one.
            at.x += button->getContentSize().width * 1.03f;
        }
    }
}

// Must run after buildTabButtons, since each badge is a child of its normal tab button.
// updateUnclaimed finds it again by the tag given here and shows it once there is something to
// count.
void ZRTaskLayer::buildBadges()
{
    for (int tab = 0; tab < 3; ++tab) {
        eng::Sprite* badge = ScreenParts::frameSprite("icon_noti.png");
        const eng::Size& size = tabButtons_[tab]->getContentSize();
        badge->setPosition(eng::Point(size.width * 0.86f, size.height * 0.7f));
        badge->setVisible(false);
        tabButtons_[tab]->addChild(badge, 10, kBadgeTags[tab]);
    }
}

void ZRTaskLayer::buildTables()
{
    const float s = interfaceScale();
    const eng::Size& size = background_->getContentSize();
    for (int tab = 0; tab < 3; ++tab) {
        // The daily table is 100 units shorter because the strip and the grand reward's button
        // share that tab with it.
        const float height = tab == TASK_TYPE_DAILY ? 400 : 500;
        ZRTableView* table = ZRTableView::create(this, eng::Size(ZRTaskTableViewCell::kWidth * s, height * s));
        table->setDirection(eng::ScrollViewDirection::Vertical);
        table->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
        table->setDelegate(this);
        table->setAnchorPoint(eng::Point(0, 0));
        table->setPosition(eng::Point(size.width * 0.025f, size.height * 0.05f));
        background_->addChild(table, 0);
        // tables_[tab] is not set yet, so tabOf gives -1 for this table and a row count asked for
        // during this call is 0.
        table->reloadData();
        tables_[tab] = table;
    }
}

// Everything added here is a child of dailyStrip_, so updateTvEnabled hides or shows the whole
// sentence by switching that one node.
void ZRTaskLayer::buildDailyStrip()
{
    const float s = interfaceScale();
    dailyStrip_ = ScreenParts::slicedFrame("bg_task_topbg.png", eng::Rect(6, 6, 6, 6));
    dailyStrip_->setPreferredSize(eng::Size(809 * s, 102 * s));
    dailyStrip_->setAnchorPoint(eng::Point(0, 0));
    dailyStrip_->setPosition(eng::Point(18 * s, 433 * s));
    background_->addChild(dailyStrip_);

    auto addText = [&](const char* text, const eng::Point& at) {
        ZRShadowLabel* label = ZRShadowLabel::create(text, "Arial-BoldMT", 24 * 1.2f * s);
        label->setAnchorPoint(eng::Point(0, 0.5f));
        label->setPosition(at);
        label->setColor(eng::Color3B(255, 255, 255));
        label->setShadowColor(eng::Color3B(0, 0, 0));
        label->setShadowOpacity(150);
        dailyStrip_->addChild(label);
        return label;
    };
    addText("完成当天所有日常任务，将会有", eng::Point(42 * s, 70 * s));
    eng::Sprite* gem = ScreenParts::frameSprite("icon_gem_b.png");
    gem->setAnchorPoint(eng::Point(0, 0.5f));
    gem->setScale(0.7f);
    gem->setPosition(eng::Point(445 * s, 70 * s));
    dailyStrip_->addChild(gem);
    // The 20 is fixed text. What is credited for the grand reward comes from the claim reply
    // instead.
    eng::LabelAtlas* amount = ScreenParts::digitAtlas("number/number_8.png", "20");
    amount->setAnchorPoint(eng::Point(0, 0.5f));
    // The content width is unscaled while the gem is drawn at 0.7 from its left edge. A gem 100
    // wide ends at 70 and the digits begin at 80, which leaves a small gap.
    amount->setPosition(gem->getPosition() + eng::Point(gem->getContentSize().width * 0.8f, 0));
    dailyStrip_->addChild(amount);
    addText("个", amount->getPosition() + eng::Point(amount->getContentSize().width * 1.1f, 0));
    addText("宝石的额外奖励哦！", eng::Point(42 * s, 30 * s));
}

// The claim button and the gray state plate occupy the same spot, so they must not be visible
// together. showDailyState switches between them.
void ZRTaskLayer::buildDailyClaim()
{
    const eng::Size& size = background_->getContentSize();
    const eng::Point at(size.width * 0.83f, size.height * 0.738f);
    dailyButton_ = ZRButton::createWithImage("btn_box2_red.png");
    // Later code calls through dailyButton_ without a check, so a plain button takes over when the
    // image yields none.
    if (!dailyButton_)
        dailyButton_ = ZRButton::create();
    dailyButton_->setPosition(at);
    dailyButton_->add24BMFontLabel("领取奖励", 1);
    dailyButton_->setOnClickListener(this, eng::controlSelector(&ZRTaskLayer::getDailyReward));
    dailyButton_->setEnabled(true);
    background_->addChild(dailyButton_);

    dailyPlate_ = ScreenParts::frameSprite("btn_box2_green.png");
    gray_convert(dailyPlate_);
    dailyPlate_->setPosition(at);
    dailyStateLabel_ = ScreenParts::smallLabel("未完成");
    dailyStateLabel_->setPosition(
        eng::Point(dailyPlate_->getContentSize().width / 2, dailyPlate_->getContentSize().height / 2));
    dailyPlate_->addChild(dailyStateLabel_);
    background_->addChild(dailyPlate_);
}

// --- Lists ----------------------------------------------------------------------------------

void ZRTaskLayer::showLoading()
{
    if (ZRLoadingSprite* loading = ScreenParts::showLoading(background_, kLoadingTag, 2))
        loading->setAnchorPoint(eng::Point(0.5f, 0.5f));
}

void ZRTaskLayer::removeLoading()
{
    ScreenParts::removeLoading(background_, kLoadingTag);
}

// Sends a new request on every call, even if lists_ already holds that tab's list, so each visit
// to a tab refreshes it. The type indexes ServerTypes and has to be in range.
void ZRTaskLayer::getTaskListByType(TASK_TYPE type)
{
    auto* request = new ZRRequest(RouteList);
    request->putString("type", ServerTypes[type]);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRTaskLayer::resultOfTaskList), tabAsUserData(type)));
    showLoading();
    ZRNetworkService::getInstance()->send(request);
}

// On a failed code or a reply without an array, the tab keeps its former list and the table is not
// reloaded.
void ZRTaskLayer::resultOfTaskList(json_t& reply, void* tabData)
{
    // Filed under the tab it was asked for, so a quick switch never mixes two tabs' lists.
    const TASK_TYPE tab = tabFromUserData(tabData);
    if (replyCode(reply) == CodeSuccess) {
        json_t* list = json_object_get(&reply, "ret");
        if (json_is_array(list)) {
            // json_object_get only lends the array, which belongs to the reply, so a reference is
            // taken to keep it. Taking it before the old list is released is correct even if both
            // are the same array, and a null old list is ignored.
            json_incref(list);
            json_decref(lists_[tab]);
            lists_[tab] = list;
            // Comes after the assignment because the table's callbacks read lists_.
            tables_[tab]->reloadData();
            if (tab == TASK_TYPE_DAILY)
                checkDaily();
        } else {
            eng::logError("ZRTaskLayer: the %s mission list has no \"ret\" array", ServerTypes[tab]);
        }
    }
    // Reached on success and failure alike, so a bad reply does not leave the loading sprite
    // turning.
    removeLoading();
}

// Points into the static TabIds array, so the pointer outlives any request and nobody has to free
// it. The cast only drops const for the void* parameter; the value is never written through it.
void* ZRTaskLayer::tabAsUserData(TASK_TYPE type)
{
    return const_cast<int*>(&TabIds[type]);
}

// Expects a pointer made by tabAsUserData and reads the int behind it: TASK_TYPE_BUILD travels as
// the address of TabIds[1] and comes back as 1. Null is not handled.
TASK_TYPE ZRTaskLayer::tabFromUserData(const void* data)
{
    return static_cast<TASK_TYPE>(*static_cast<const int*>(data));
}

int ZRTaskLayer::tabOf(const eng::TableView* table) const
{
    for (int tab = 0; tab < 3; ++tab)
        if (tables_[tab] == table)
            return tab;
    return -1;
}

json_t* ZRTaskLayer::missionAt(int tab, unsigned row) const
{
    if (tab < 0)
        return nullptr;
    // The daily list's element 0 is the grand reward, not a row.
    const std::size_t index = tab == TASK_TYPE_DAILY ? row + 1 : row;
    // Daily row 0 reads element 1, while row 0 of the other tabs reads element 0. jansson returns
    // null for a null list or an index past the end, and the result is borrowed, so callers must
    // not release it.
    return json_array_get(lists_[tab], index);
}

eng::Size ZRTaskLayer::cellSizeForTable(eng::TableView* /*table*/)
{
    const float s = interfaceScale();
    return eng::Size(ZRTaskTableViewCell::kWidth * s, ZRTaskTableViewCell::kHeight * s);
}

unsigned ZRTaskLayer::numberOfCellsInTableView(eng::TableView* table)
{
    const int tab = tabOf(table);
    if (tab < 0)
        return 0;
    // A null list counts as size 0, which covers the time before the first reply.
    const std::size_t count = json_array_size(lists_[tab]);
    // Leaves out the grand reward: 5 elements give 4 rows. The test for an empty list is needed
    // because 0 - 1 would wrap to a huge unsigned count.
    if (tab == TASK_TYPE_DAILY)
        return count > 0 ? static_cast<unsigned>(count - 1) : 0;
    return static_cast<unsigned>(count);
}

eng::TableViewCell* ZRTaskLayer::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    // A recycled cell still shows its former row, so fillRow has to set every part again,
    // including the ones that end up empty.
    auto* cell = dynamic_cast<ZRTaskTableViewCell*>(table->dequeueCell());
    if (!cell)
        cell = ZRTaskTableViewCell::create();
    if (!cell)
        return nullptr;
    // The cell passes a tap on its claim button to this owner; without it the tap is dropped.
    cell->setOwner(this);
    fillRow(cell, missionAt(tabOf(table), idx));
    return cell;
}

void ZRTaskLayer::fillRow(ZRTaskTableViewCell* cell, const json_t* mission)
{
    const char* name = jsonReadString(mission, "name");
    cell->getTitleLabel()->setString(name ? name : "");
    cell->getDescriptionLabel()->setString(MissionEntry::description(mission));
    double current = 0;
    double total = 0;
    MissionEntry::progress(mission, current, total);
    char text[48];
    // The text cuts fractions off while the bar keeps them: 2.7 of 5 reads "2 / 5" but fills 54%.
    // Two 32-bit ints with the separator need at most 26 bytes, so the buffer has room.
    std::snprintf(text, sizeof text, "%d / %d", static_cast<int>(current), static_cast<int>(total));
    cell->getProgressLabel()->setString(text);
    // A mission without a goal shows an empty bar rather than a division by zero.
    cell->getProgressBar()->setPercentage(total > 0 ? static_cast<float>(current / total * 100) : 0.0f);
    cell->resetReward(MissionEntry::reward(mission, "gold"), MissionEntry::reward(mission, "ex"),
                      MissionEntry::reward(mission, "gem"));
    showState(cell, mission);
}

// The claimable case also hands over the mission id, which the cell keeps as its button's tag
// until a tap sends it to the server.
void ZRTaskLayer::showState(ZRTaskTableViewCell* cell, const json_t* mission)
{
    switch (MissionEntry::state(mission)) {
    case MissionEntry::State::Claimed: cell->showClaimed(); break;
    case MissionEntry::State::Claimable: cell->showClaimable(MissionEntry::id(mission)); break;
    case MissionEntry::State::Unfinished: cell->showUnfinished(); break;
    }
}

// Tapping a row does nothing; claims go through the button inside the cell.
void ZRTaskLayer::tableCellTouched(eng::TableView* /*table*/, eng::TableViewCell* /*cell*/) {}

void ZRTaskLayer::scrollViewDidScroll(eng::ScrollView* /*view*/) {}

void ZRTaskLayer::scrollViewDidZoom(eng::ScrollView* /*view*/) {}

bool ZRTaskLayer::touchBegan(eng::Touch* /*touch*/)
{
    return true;
}
