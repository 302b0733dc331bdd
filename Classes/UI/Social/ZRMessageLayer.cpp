/*
 * Runs the mail window from construction to teardown. initWithType builds background, tabs,
 * content node and tables in that order, because each step reads sizes from, or adds its nodes to,
 * what came before. Selecting a tab sends a list request that carries the tab's index;
 * resultOfMessageList files the reply in lists_ under that index and reloads the matching table,
 * whose data source methods read the kept JSON back. Row buttons reach their entry through the row
 * index in their tag and pass the action on as a notification. lists_, tables_, tabs_ and badges_
 * all use MESSAGE_TYPE as their index.
 */
#include "UI/Social/ZRMessageLayer.h"

#include <cstdio>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Home/ZRVisitSwitchLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRLoadingSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

constexpr const char* kListRoute = "player.msgHandler.list";
constexpr const char* kSheets[] = {"mail.plist", "battle_end.plist"};
const eng::Size kContentSize{810, 500};
// This table and the four below are indexed by MESSAGE_TYPE and must be reordered together. The
// battle tab (1), for example, reads its count from "msg1", requests server type 1, tags its badge
// 99999 and sits at 0.28 of the background's width. The system tab is 0 here but 4 for the server.
constexpr const char* kTabLabels[] = {"系统消息", "战斗记录", "好友记录"};
constexpr const char* kUnreadKeys[] = {"msg4", "msg1", "msg2"};
constexpr int kServerTypes[] = {4, 1, 2};
constexpr int kBadgeTags[] = {ZRMessageLayer::kSystemBadgeTag, ZRMessageLayer::kBattleBadgeTag,
                              ZRMessageLayer::kFriendBadgeTag};
constexpr float kTabX[] = {0.03f, 0.28f, 0.53f};
constexpr int kCodeSuccess = 200;

ZRResourcesManager& store()
{
    return *ZRResourcesManager::getInstance();
}

// The visible height over the design height.
float visibleRatio()
{
    // A visible height of 768 over a design height of 640 gives 1.2.
    const eng::Director* director = eng::Director::getInstance();
    return director->getVisibleSize().height / director->getDesignResolutionSize().height;
}

bool isTab(int value)
{
    return value >= MESSAGE_TYPE_SYSTEM && value <= MESSAGE_TYPE_FRIEND;
}

// The tab a tab button or list request stands for, carried as a pointer-sized integer.
void* tabDatum(MESSAGE_TYPE type)
{
    // The added 1 keeps the system tab (0) from becoming a null pointer: the tabs travel as 1, 2
    // and 3. tabOfDatum takes it off again, so a null datum decodes to -1, which isTab rejects.
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(type) + 1);
}

int tabOfDatum(const void* datum)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(datum)) - 1;
}

int intOf(const json_t* object, const char* key)
{
    int value = 0;
    // A key that cannot be read gives 0, so callers cannot tell it from a stored zero.
    return jsonReadInt(object, key, value) ? value : 0;
}

const json_t* objectOf(const json_t* object, const char* key)
{
    // json_object_get answers null for a null object, so lookups can be nested, as in
    // objectOf(objectOf(entry, "data"), "user"), without checking each level.
    const json_t* value = json_object_get(object, key);
    return json_is_object(value) ? value : nullptr;
}

} // namespace

ZRMessageLayer* ZRMessageLayer::createWithType(MESSAGE_TYPE type)
{
    auto* window = new ZRMessageLayer();
    return eng::autoreleasedOrNull(window, window->initWithType(type));
}

ZRMessageLayer::~ZRMessageLayer()
{
    // The tables hold this window as data source and delegate, so they are removed first, while
    // lists_ is still valid and the object is still a complete ZRMessageLayer.
    removeAllChildrenWithCleanup(true);
    for (json_t*& list : lists_) {
        // A tab that never had a successful reply holds null, which json_decref accepts.
        json_decref(list);
        list = nullptr;
    }
    // Gives back the reference retained in initWithType.
    if (bagConfig_)
        bagConfig_->release();
    // Still false when the base class failed to initialise, in which case no sheet was added and
    // none is removed.
    if (sheetsLoaded_) {
        for (const char* sheet : kSheets)
            eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(sheet);
    }
}

bool ZRMessageLayer::initWithType(MESSAGE_TYPE type)
{
    if (!eng::LayerColor::initWithColor(eng::Color4B{0, 0, 0, 0}))
        return false;
    setTouchEnabled(true);
    // A value outside the three tabs would index past the arrays, so it becomes the system tab.
    currentType_ = isTab(type) ? type : MESSAGE_TYPE_SYSTEM;
    // Set before the loop, so the destructor removes the sheets even if one of them failed to
    // load. A missing sheet is logged and does not stop the window.
    sheetsLoaded_ = true;
    for (const char* sheet : kSheets) {
        if (!eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet))
            eng::logError("ZRMessageLayer: missing sprite sheet \"%s\"", sheet);
    }
    // The dictionary belongs to the cache; retaining it keeps it valid for addPrizeSlot as long as
    // the window lives. It may be null, and the prizes then go without names.
    bagConfig_ = TechnologyConfigCache::getInstance()->getBagConfigDict();
    if (bagConfig_)
        bagConfig_->retain();
    buildBackground();
    createTabButtons();
    buildContentArea();
    buildTables();
    buildEmptyRecord();
    getMessageWithType(currentType_);
    // The window works without the chooser, so its other uses check for null.
    visitChooser_ = ZRVisitSwitchLayer::create();
    if (visitChooser_) {
        visitChooser_->setPositionX(-150);
        addChild(visitChooser_);
    }
    // Called as if the tab had been pressed, whatever type was passed in. It gives the tabs their
    // first selected and unselected positions, and hides the battle table, which buildTables
    // leaves visible along with the system one. Tabs, tables and content node must exist by now,
    // as the handler uses them unchecked.
    switchTabBtnHandler(tabs_[MESSAGE_TYPE_SYSTEM]);
    return true;
}

void ZRMessageLayer::buildBackground()
{
    background_ = eng::Sprite::createWithSpriteFrameName("bg_box3.jpg");
    if (!background_) {
        eng::logError("ZRMessageLayer: missing picture \"bg_box3.jpg\"");
        background_ = eng::Sprite::create();
        background_->setContentSize(eng::Size(900, 640));
    }
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    background_->setPosition(eng::Point(window.width / 2, window.height / 2));
    background_->setScale(visibleRatio());
    addChild(background_);
    // Children are placed in the background's unscaled units; its own scale then applies to them
    // as well.
    const eng::Size& size = background_->getContentSize();
    if (ZRButton* close = ZRButton::createWithImage("btn_hall_close.png")) {
        close->setAnchorPoint(eng::Point(0, 0.5f));
        close->setPosition(eng::Point(0.88f * size.width, 0.905f * size.height));
        close->setTouchPriority(kTouchPriority);
        close->setOnClickListener(this, eng::controlSelector(&ZRMessageLayer::closeBtnHandler));
        background_->addChild(close);
    }
}

void ZRMessageLayer::createTabButtons()
{
    int counts[3] = {0, 0, 0};
    // Without a pending record all counts stay 0 and no badge is shown.
    if (const json_t* unread = store().pendingNotifyDataForKey(kUnreadKey)) {
        for (int tab = 0; tab < 3; ++tab)
            counts[tab] = intOf(unread, kUnreadKeys[tab]);
    }
    const eng::Size& size = background_->getContentSize();
    for (int tab = 0; tab < 3; ++tab) {
        ZRButton* button = ZRButton::createWithImageAndLabel("bg_menu_normal.png", kTabLabels[tab]);
        // A plain button takes the place of a missing picture, since later code uses tabs_ without
        // null checks.
        if (!button) {
            button = ZRButton::create();
            eng::logError("ZRMessageLayer: the %s tab has no picture", kTabLabels[tab]);
        }
        // The selected tab is the disabled one, so the Disabled background serves as the selected
        // look.
        if (eng::Scale9Sprite* over = eng::Scale9Sprite::createWithSpriteFrameName("bg_menu_over.png"))
            button->setBackgroundSpriteForState(over, eng::ControlState::Disabled);
        button->setAnchorPoint(eng::Point(0, 0.5f));
        button->setPosition(eng::Point(kTabX[tab] * size.width, size.height));
        button->setZoomOnTouchDown(true);
        button->setTouchPriority(kTouchPriority);
        // switchTabBtnHandler reads the tab back from this tag.
        button->setTag(tab);
        button->setOnClickListener(this, eng::controlSelector(&ZRMessageLayer::switchTabBtnHandler));
        background_->addChild(button);
        tabs_[tab] = button;
        if (eng::Sprite* badge = createNumberTip(counts[tab])) {
            badge->setTag(kBadgeTags[tab]);
            // Hidden badges are created too, and the system badge is hidden whatever its count.
            // With "msg1" at 3 and "msg2" at 0, the battle tab shows 3 and the friend tab shows
            // nothing.
            badge->setVisible(tab != MESSAGE_TYPE_SYSTEM && counts[tab] >= 1);
            button->addChild(badge);
            badges_[tab] = badge;
        }
    }
    for (int tab = 0; tab < 3; ++tab)
        tabs_[tab]->setEnabled(tab != currentType_);
}

eng::Sprite* ZRMessageLayer::createNumberTip(int count)
{
    eng::Sprite* badge = eng::Sprite::createWithSpriteFrameName("icon_noti.png");
    if (!badge) {
        eng::logError("ZRMessageLayer: missing picture \"icon_noti.png\"");
        return nullptr;
    }
    // The longest int, -2147483648, takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    eng::LabelTTF* number = eng::LabelTTF::create(text, "Arial-BoldMT", 24 * 0.8f);
    const eng::Size& size = badge->getContentSize();
    number->setPosition(eng::Point(size.width / 2, size.height / 2));
    badge->addChild(number);
    return badge;
}

void ZRMessageLayer::buildContentArea()
{
    const eng::Size& size = background_->getContentSize();
    // Needs createTabButtons to have run. The first tab's height stands for all three.
    const float tabHeight = tabs_[0]->getContentSize().height;
    content_ = eng::Node::create();
    content_->setContentSize(kContentSize);
    content_->setAnchorPoint(eng::Point(0, 1));
    // The background's own x is the window's centre; its left part holds the tables.
    content_->setPosition(eng::Point(background_->getPositionX() - 0.6f * size.width, size.height - 1.1f * tabHeight));
    background_->addChild(content_);
}

void ZRMessageLayer::buildTables()
{
    const float r = visibleRatio();
    for (int tab = 0; tab < 3; ++tab) {
        ZRTableView* table = ZRTableView::create(this, kContentSize);
        table->setDirection(eng::ScrollViewDirection::Vertical);
        table->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
        table->setDelegate(this);
        table->setPosition(eng::Point(0, -20 * r));
        content_->addChild(table);
        // The table is not in tables_ yet, so typeOfTable would take it for the system table. No
        // list has been received at this stage, so the row count is 0 whichever tab it belongs to.
        table->reloadData();
        tables_[tab] = table;
    }
    tables_[MESSAGE_TYPE_FRIEND]->setVisible(false);
}

void ZRMessageLayer::buildEmptyRecord()
{
    // Picture and label start hidden and are found later by tag. Without the picture the label
    // alone marks an empty list.
    if (eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName("pattern_norecords.png")) {
        picture->setPosition(eng::Point(0.5f * kContentSize.width, 0.53f * kContentSize.height));
        picture->setVisible(false);
        content_->addChild(picture, 0, kEmptyPictureTag);
    }
    ZRShadowLabel* label = ZRShadowLabel::create("暂无记录", "Arial-BoldMT", 30);
    label->setColor(eng::Color3B{175, 144, 76});
    label->setShadowOpacity(165);
    label->setPosition(eng::Point(0.5f * kContentSize.width, 0.37f * kContentSize.height));
    label->setVisible(false);
    content_->addChild(label, 0, kEmptyLabelTag);
}

void ZRMessageLayer::onEnter()
{
    eng::LayerColor::onEnter();
    // onEnter can run more than once, so an existing loading sprite is kept. Until the first entry
    // there is none, and setLoadingVisible does nothing.
    if (background_->getChildByTag(kLoadingTag))
        return;
    if (ZRLoadingSprite* loading = ZRLoadingSprite::create()) {
        const eng::Size& size = background_->getContentSize();
        loading->setPosition(eng::Point(size.width / 2, size.height / 2));
        background_->addChild(loading, 1, kLoadingTag);
    }
}

void ZRMessageLayer::setEmptyRecordVisible(bool visible)
{
    for (int tag : {kEmptyLabelTag, kEmptyPictureTag}) {
        if (eng::Node* node = content_->getChildByTag(tag))
            node->setVisible(visible);
    }
}

void ZRMessageLayer::setLoadingVisible(bool visible)
{
    if (eng::Node* loading = background_->getChildByTag(kLoadingTag))
        loading->setVisible(visible);
}

void ZRMessageLayer::switchTabBtnHandler(eng::Object* button, unsigned /*event*/)
{
    // The tag alone decides the tab. A sender that is no node, or whose tag is not 0 to 2, is
    // ignored.
    const auto* pressed = dynamic_cast<const eng::Node*>(button);
    if (!pressed || !isTab(pressed->getTag()))
        return;
    // The chooser was opened for a row of the table that is about to be hidden.
    if (visitChooser_)
        visitChooser_->hide();
    // The notice is shared by the three tabs, so the previous tab's is cleared here and the next
    // empty reply shows it again.
    setEmptyRecordVisible(false);
    currentType_ = static_cast<MESSAGE_TYPE>(pressed->getTag());
    const float height = background_->getContentSize().height;
    for (int tab = 0; tab < 3; ++tab) {
        const bool selected = tab == currentType_;
        // Disabling the selected tab gives it the Disabled background and keeps it from being
        // pressed again.
        tabs_[tab]->setEnabled(!selected);
        placeTab(tabs_[tab], badges_[tab], selected, height);
        tables_[tab]->setVisible(selected);
    }
    // Opening a tab counts as reading it. The pointer is null when the badge picture was missing.
    if (badges_[currentType_])
        badges_[currentType_]->setVisible(false);
    dropUnreadRecord(currentType_);
    setLoadingVisible(true);
    // The table keeps the rows of its last reply until the new one arrives.
    getMessageWithType(currentType_);
}

void ZRMessageLayer::placeTab(ZRButton* tab, eng::Sprite* badge, bool selected, float backgroundHeight)
{
    const eng::Size& size = tab->getContentSize();
    // The selected tab sits lower. With a background 640 high and a tab 100 high, it is at 640 -
    // 51 = 589 and the others at 640 - 36 = 604.
    tab->setPositionY(backgroundHeight - (selected ? 0.51f : 0.36f) * size.height);
    // An anchor above the label's own top (1.2) pushes the text down on the tabs that are not
    // selected.
    tab->setLabelAnchorPoint(selected ? eng::Point(0.5f, 0.5f) : eng::Point(0.5f, 1.2f));
    if (badge)
        badge->setPosition(eng::Point(0.95f * size.width, (selected ? 0.9f : 0.72f) * size.height));
}

void ZRMessageLayer::dropUnreadRecord(MESSAGE_TYPE type)
{
    json_t* unread = store().pendingNotifyDataForKey(kUnreadKey);
    if (!unread)
        return;
    if (json_is_object(unread))
        json_object_set_new(unread, kUnreadKeys[type], json_integer(0));
    // The whole record goes, with all three counts. createTabButtons numbers the badges from it
    // and so has to run before the first tab switch.
    store().erasePendingNotifyData(kUnreadKey);
}

void ZRMessageLayer::getMessageWithType(MESSAGE_TYPE type)
{
    auto* request = new ZRRequest(kListRoute);
    request->putInt("type", kServerTypes[type]);
    // The tab travels with the request because the player may have switched before the reply
    // comes. A battle list that arrives while the friend tab is open still goes to
    // lists_[MESSAGE_TYPE_BATTLE].
    request->setResponse(new ZRResponse(this, responseSelector(&ZRMessageLayer::resultOfMessageList), tabDatum(type)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRMessageLayer::resultOfMessageList(json_t& reply, void* tab)
{
    // Any other code leaves the kept list and its rows as they were.
    if (intOf(&reply, "code") != kCodeSuccess)
        return;
    const int type = tabOfDatum(tab);
    if (!isTab(type))
        return;
    json_t* list = json_object_get(&reply, "list");
    if (list && !json_is_array(list)) {
        eng::logError("ZRMessageLayer: the list reply's \"list\" is not an array");
        list = nullptr;
    }
    // json_object_get only lends the list, which would go with the reply, so a reference is taken
    // for lists_ and the old list's is dropped. Both calls accept null; a reply without a usable
    // list therefore clears the tab.
    json_decref(lists_[type]);
    lists_[type] = json_incref(list);
    // Comes after the assignment, since the data source methods read lists_ while the table
    // reloads.
    tables_[type]->reloadData();
    if (!list || json_array_size(list) == 0)
        setEmptyRecordVisible(true);
    setLoadingVisible(false);
}

json_t* ZRMessageLayer::getList(MESSAGE_TYPE type) const
{
    return isTab(type) ? lists_[type] : nullptr;
}

ZRTableView* ZRMessageLayer::getTable(MESSAGE_TYPE type) const
{
    return isTab(type) ? tables_[type] : nullptr;
}

ZRButton* ZRMessageLayer::getTab(MESSAGE_TYPE type) const
{
    return isTab(type) ? tabs_[type] : nullptr;
}

eng::Sprite* ZRMessageLayer::getBadge(MESSAGE_TYPE type) const
{
    return isTab(type) ? badges_[type] : nullptr;
}

json_t* ZRMessageLayer::entryAt(MESSAGE_TYPE type, int index) const
{
    // json_array_get answers null for a null list or an index past the end, so only a negative
    // index and an entry that is no object are checked here.
    json_t* entry = index >= 0 ? json_array_get(getList(type), static_cast<std::size_t>(index)) : nullptr;
    return json_is_object(entry) ? entry : nullptr;
}

int ZRMessageLayer::getSystemMessageTypeByIndex(int index) const
{
    if (!lists_[MESSAGE_TYPE_SYSTEM])
        return 0;
    // The mere presence of "prize" decides, so an empty array still gives 2. tableCellSizeForIndex
    // and systemRow both rely on this answer, which keeps a row's height and its layout in step.
    const json_t* data = objectOf(entryAt(MESSAGE_TYPE_SYSTEM, index), "data");
    return data && json_object_get(data, "prize") ? 2 : 1;
}

void ZRMessageLayer::closeBtnHandler(eng::Object* /*sender*/, unsigned /*event*/)
{
    // The window does not remove itself; it asks for that by notification.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER", this);
}

bool ZRMessageLayer::revengeInfoOf(int index, RevengeWarInfo& info) const
{
    const json_t* entry = entryAt(MESSAGE_TYPE_BATTLE, index);
    if (!entry)
        return false;
    // The message id is on the entry itself, the war id in its "data" and the opponent's id in
    // "data.user". A missing part gives 0. When there is no entry, info is left untouched.
    const json_t* data = objectOf(entry, "data");
    info.revengeMsgId = intOf(entry, "id");
    info.revengeWarId = intOf(data, "wid");
    info.targetPlayerId = intOf(objectOf(data, "user"), "id");
    return true;
}

void ZRMessageLayer::replayBtnChecked(eng::Object* button, unsigned /*event*/)
{
    auto* pressed = dynamic_cast<ZRButton*>(button);
    RevengeWarInfo info;
    if (!pressed || !revengeInfoOf(pressed->getTag(), info))
        return;
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_MESSAGE_REPLAY_WAR",
                                                            info.createDictionary());
    // Blocks a second replay from the same press target; fillBattleRow enables the button again
    // when it binds the row.
    pressed->setEnabled(false);
}

void ZRMessageLayer::revengeBtnChecked(eng::Object* button, unsigned /*event*/)
{
    auto* pressed = dynamic_cast<ZRButton*>(button);
    RevengeWarInfo info;
    if (!pressed || !revengeInfoOf(pressed->getTag(), info))
        return;
    // Without troops the store shows its own tip and the button stays usable.
    if (!store().isEnoughAttackTroop())
        return;
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_MESSAGE_REVENGE_WAR",
                                                            info.createDictionary());
    pressed->setEnabled(false);
}

void ZRMessageLayer::addFriend(eng::Object* button, unsigned /*event*/)
{
    auto* pressed = dynamic_cast<ZRButton*>(button);
    // In the friend log "data" is the player itself, whereas the battle log keeps the player one
    // level deeper, under "user".
    const json_t* data = pressed ? objectOf(entryAt(MESSAGE_TYPE_FRIEND, pressed->getTag()), "data") : nullptr;
    if (!data)
        return;
    const char* name = jsonReadString(data, "name");
    const int playerId = intOf(data, "id");
    eng::logInfo("ZRMessageLayer::addFriend:%s pid:%d", name ? name : "", playerId);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_FRIEND_ADD_FRIEND_BY_PID",
                                                            eng::Integer::create(playerId));
    pressed->setVisible(false);
}

// --- Tables -----------------------------------------------------------------------------------

MESSAGE_TYPE ZRMessageLayer::typeOfTable(const eng::TableView* table) const
{
    for (int tab = 0; tab < 3; ++tab) {
        if (tables_[tab] == table)
            return static_cast<MESSAGE_TYPE>(tab);
    }
    // A table that is not registered counts as the system one.
    return MESSAGE_TYPE_SYSTEM;
}

unsigned ZRMessageLayer::numberOfCellsInTableView(eng::TableView* table)
{
    // json_array_size gives 0 for a null list, so a tab without a reply has no rows.
    return static_cast<unsigned>(json_array_size(getList(typeOfTable(table))));
}

eng::Size ZRMessageLayer::cellSizeForTable(eng::TableView* table)
{
    // The size of the first row only. System rows differ in height, so tableCellSizeForIndex is
    // the one to use for a particular row.
    return tableCellSizeForIndex(table, 0);
}

void ZRMessageLayer::tableCellTouched(eng::TableView* table, eng::TableViewCell* cell)
{
    const MESSAGE_TYPE type = typeOfTable(table);
    // System mail has no player to visit.
    if (type == MESSAGE_TYPE_SYSTEM || !cell || !visitChooser_)
        return;
    const json_t* data = objectOf(entryAt(type, static_cast<int>(cell->getIdx())), "data");
    const json_t* player = type == MESSAGE_TYPE_BATTLE ? objectOf(data, "user") : data;
    if (!player)
        return;
    const int playerId = intOf(player, "id");
    // The player's own entry opens no chooser.
    if (playerId == store().getPlayerID())
        return;
    visitChooser_->show(playerId, intOf(player, "clan_id"), tables_[type]->getCurrentTouch());
}

void ZRMessageLayer::scrollViewDidScroll(eng::ScrollView* /*view*/)
{
    // The chooser was placed for a touch on a row, and scrolling moves that row away.
    if (visitChooser_)
        visitChooser_->hide();
}

void ZRMessageLayer::scrollViewDidZoom(eng::ScrollView* /*view*/) {}

bool ZRMessageLayer::touchBegan(eng::Touch* /*touch*/)
{
    if (visitChooser_)
        visitChooser_->hide();
    return true;
}

void ZRMessageLayer::registerWithTouchDispatcher()
{
    // The same priority as the tabs and the close button.
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}
