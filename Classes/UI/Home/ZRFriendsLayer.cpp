/*
 * Runs the friends panel from first request to last reply: it builds the sliding picture with its
 * add button and table, fetches the list from the server and fills the rows from it. Adds start
 * from the dialog, a notification or a direct call and go out through sendAdd; removals have their
 * own request, and replies come back to the resultOf handlers. Those handlers and the table
 * callbacks share friendList_, whose array index is the row index, so a change to the array must
 * be followed by a table reload. Touch areas are derived from the panel's resting position, so
 * they are recomputed after each slide. Leaving the stage sets offStage_, which the reply handlers
 * check before touching the list or table.
 */
#include "UI/Home/ZRFriendsLayer.h"

#include "Data/ZRJson.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Home/ZRFriendsAddLayer.h"
#include "UI/Home/ZRFriendsTableViewCell.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRMessageScreenOutput.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"

namespace {

constexpr const char* RouteList = "player.friendHandler.list";
constexpr const char* RouteAdd = "player.friendHandler.add";
constexpr const char* RouteRemove = "player.friendHandler.del";

constexpr const char* TagAddByPid = "NOTIFICATION_TAG_FRIEND_ADD_FRIEND_BY_PID";
constexpr const char* TagAddByName = "NOTIFICATION_TAG_FRIEND_ADD_FRIEND_BY_NAME";
constexpr const char* TagRemove = "NOTIFICATION_TAG_FRIEND_REMOVE_FRIEND";
constexpr const char* TagRelationshipChange = "NOTIFICATION_TAG_FRIEND_RELATIONSHIP_CHANGE";
constexpr const char* TagShowUserHome = "NOTIFICATION_TAG_UI_SHOW_USER_HOME";

constexpr int CodeSuccess = 200;
// For the player this ends like a success, with the same toast and the dialog closing, but no row
// is inserted and nothing is announced, since the relationship did not change.
constexpr int CodeAlreadyFriend = 3004;

// Alpha 0 makes the layer itself draw nothing; it is there to carry the panel and take touches.
const eng::Color4B kInvisible{10, 10, 10, 0};
const eng::Size kTableSize{175, 515};
constexpr float kAddFadeSeconds = 0.2f;
constexpr unsigned char kAddFadeOpacity = 1;

// A reply without a readable "code" yields the initial 0, which matches no known code and so
// counts as a failure without a toast.
int replyCode(const json_t& reply)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    return code;
}

// The toast of an add reply's code; null for codes that show none.
const char* addToast(int code)
{
    switch (code) {
    case 200:
    case 3004:
        return "添加好友成功！";
    case 500:
        return "系统错误！";
    case 2002:
        return "用户昵称不存在，请核对！";
    case 3003:
        return "您的好友数量已达上限！";
    case 3005:
        return "不能添加自己为好友！";
    default:
        return nullptr;
    }
}

void showToast(const char* text)
{
    if (ZRMessageScreenOutput* toasts = ZRMessageScreenOutput::getInstance())
        toasts->pushMessage(text);
}

// The reply's friend record, or null (logged) when the reply carries none.
json_t* replyRecord(json_t& reply, const char* route)
{
    // json_object_get lends the record: it belongs to the reply, so whoever needs it longer must
    // take a reference. A missing key gives null, which json_is_object also rejects.
    json_t* record = json_object_get(&reply, "player");
    if (json_is_object(record))
        return record;
    eng::logError("ZRFriendsLayer: the %s reply has no \"player\" record", route);
    return nullptr;
}

// The cast also fails for a null object, so a notification posted without one is logged and
// dropped. playerId is written only on success.
bool readPlayerId(eng::Object* object, const char* tag, int& playerId)
{
    auto* value = dynamic_cast<eng::Integer*>(object);
    if (!value) {
        eng::logError("ZRFriendsLayer: %s without a player id", tag);
        return false;
    }
    playerId = value->value();
    return true;
}

}  // namespace

ZRFriendsLayer* ZRFriendsLayer::create()
{
    auto* panel = new ZRFriendsLayer();
    return eng::autoreleasedOrNull(panel, panel->init());
}

ZRFriendsLayer::~ZRFriendsLayer()
{
    // Repeats the cleanup of onExit for a panel that is destroyed without having been on stage.
    // After onExit friendList_ is null, and json_decref ignores null.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    json_decref(friendList_);
}

// The order matters: the button and table are placed by the panel's size and become its children,
// the touch areas read its position, and the list reply reloads the table, so the request goes out
// after all of them exist. Notifications are observed last, so a panel whose pictures are missing
// never registers.
bool ZRFriendsLayer::init()
{
    if (!eng::LayerColor::initWithColor(kInvisible))
        return false;
    setTouchEnabled(true);
    if (!buildPanel() || !buildAddButton())
        return false;
    buildTable();
    updateTouchRect();
    getFriendList();
    observeRequests();
    return true;
}

bool ZRFriendsLayer::buildPanel()
{
    background_ = eng::Sprite::createWithSpriteFrameName("bg_friendslist.png");
    if (!background_) {
        eng::logError("ZRFriendsLayer: no bg_friendslist.png; the friends panel is left out");
        return false;
    }
    panel_ = eng::Sprite::create();
    // Kept at its picture's pixel size on every screen.
    const eng::Director* director = eng::Director::getInstance();
    panel_->setScale(director->getVisibleSize().height / director->getFrameSize().height);
    panel_->setContentSize(background_->getContentSize());
    panel_->setAnchorPoint(eng::Point(1, 0.5f));
    // Must follow the scale, content size and anchor: the closed position is computed from the
    // first two, and isOpenedFriendPanel later compares against the same calculation.
    panel_->setPosition(getClosedPosition());
    background_->setAnchorPoint(eng::Point(0, 0));
    background_->setPosition(eng::Point(0, 0));
    panel_->addChild(background_);
    addChild(panel_);
    return true;
}

bool ZRFriendsLayer::buildAddButton()
{
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName("btn_addf.png");
    eng::Scale9Sprite* background = frame ? eng::Scale9Sprite::createWithSpriteFrame(frame) : nullptr;
    // Each step runs only if the one before gave something, so the single check below covers a
    // missing frame, background or button, and frame is known to be non-null after it.
    addButton_ = background ? ZRButton::create(background) : nullptr;
    if (!addButton_) {
        eng::logError("ZRFriendsLayer: no btn_addf.png; the friends panel is left out");
        return false;
    }
    addButton_->setPreferredSize(frame->getOriginalSize());
    addButton_->setZoomOnTouchDown(true);
    addButton_->setTouchPriority(kTouchPriority);
    const eng::Size& size = panel_->getContentSize();
    // Fractions of the unscaled picture, because the button is a child of the panel and is scaled
    // with it: on a 400 by 600 picture it lands at (356, 561).
    addButton_->setPosition(eng::Point(size.width * 0.89f, size.height * 0.935f));
    addButton_->addTargetWithActionForControlEvents(
        this, eng::controlSelector(&ZRFriendsLayer::openAddFriendPanel), eng::ControlEvent::TouchUpInside);
    panel_->addChild(addButton_);
    return true;
}

void ZRFriendsLayer::buildTable()
{
    table_ = ZRTableView::create(this, kTableSize, kTouchPriority);
    table_->setDirection(eng::ScrollViewDirection::Vertical);
    table_->setAnchorPoint(eng::Point(0, 0));
    const eng::Size& size = panel_->getContentSize();
    table_->setPosition(eng::Point(size.width * 0.37f, size.height * 0.06f));
    table_->setDelegate(this);
    table_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    // Matches the closed state the panel starts in; openCloseFriendPanel shows the table when it
    // opens.
    table_->setVisible(false);
    panel_->addChild(table_);
    // Comes after the data source, delegate and fill order are in place. With no list yet it gives
    // zero rows; the first reply reloads it.
    table_->reloadData();
}

void ZRFriendsLayer::observeRequests()
{
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    centre.addObserver(this, eng::selector(&ZRFriendsLayer::onAddByPidPosted), TagAddByPid);
    centre.addObserver(this, eng::selector(&ZRFriendsLayer::onRemovePosted), TagRemove);
    centre.addObserver(this, eng::selector(&ZRFriendsLayer::onAddByNamePosted), TagAddByName);
}

// Nothing sets offStage_ back to false, so a panel that has left the stage is finished and an
// overlay needs a new one. The list is set to null as well as released, so the row count drops to
// 0 and the destructor does not release it twice.
void ZRFriendsLayer::onExit()
{
    // Gone with its overlay: later notices and replies find nothing to change.
    offStage_ = true;
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    json_decref(friendList_);
    friendList_ = nullptr;
    eng::LayerColor::onExit();
}

// The closed position and the tap areas all use this width, which keeps the part left showing and
// the part that can be tapped the same. With an interface scale of 0.8 and a panel scale of 1 it
// is 75 * 0.8 = 60.
float ZRFriendsLayer::handleWidth() const
{
    return kHandleWidth * interfaceScale() * panel_->getScale();
}

eng::Point ZRFriendsLayer::getOpenPosition() const
{
    return VisibleArea::right();
}

// Shifts the panel right by all but the handle. The anchor is on the right edge, so with a scaled
// width of 400 and a handle of 60 it moves 340 and its left 60 units stay visible.
eng::Point ZRFriendsLayer::getClosedPosition() const
{
    const float width = panel_->getContentSize().width * panel_->getScale();
    return getOpenPosition() + eng::Point(width - handleWidth(), 0);
}

// Anything other than exactly the closed position counts as open, a panel in mid-slide included.
// Changes to the panel's scale or size would shift the closed position and make a resting panel
// read as open.
bool ZRFriendsLayer::isOpenedFriendPanel() const
{
    return panel_->getPosition() != getClosedPosition();
}

void ZRFriendsLayer::openCloseFriendPanel()
{
    // A second slide started now would take the in-between position for open, so the tap is
    // dropped until the first has finished.
    if (panel_->numberOfRunningActions() > 0)
        return;
    eng::Point target;
    if (isOpenedFriendPanel()) {
        target = getClosedPosition();
        // Hidden before the slide starts, not after it, so the rows vanish at once on closing; on
        // opening they slide in with the panel.
        table_->setVisible(false);
    } else {
        target = getOpenPosition();
        table_->setVisible(true);
    }
    // The areas are refreshed only when the move has ended, because updateTouchRect decides
    // between open and closed by the panel's position. Until then the old areas stay in force.
    panel_->runAction(eng::Sequence::create({
        eng::MoveTo::create(kSlideSeconds, target),
        eng::CallFunc::create(this, eng::selector(&ZRFriendsLayer::updateTouchRect)),
    }));
}

void ZRFriendsLayer::updateTouchRect()
{
    const float h = handleWidth();
    const eng::Point right = getOpenPosition();
    if (!isOpenedFriendPanel()) {
        // Closed, the handle lies against the right edge: with right at (1000, 300) and h = 60 it
        // covers x 940 to 1000 and y 240 to 360. The empty panel area marks the panel as closed
        // for the hit test.
        handleArea_ = eng::Rect(right.x - h, right.y - h, h, 2 * h);
        panelArea_ = eng::Rect();
        return;
    }
    const float scale = panel_->getScale();
    const eng::Size size(panel_->getContentSize().width * scale, panel_->getContentSize().height * scale);
    // Open, the handle has moved to the panel's left edge. With right at (1000, 300) and a scaled
    // size of 400 by 500, it starts at x 600 and the panel area covers x 600 to 1000 and y 50 to
    // 550.
    handleArea_ = eng::Rect(right.x - size.width, right.y - h, h, 2 * h);
    panelArea_ = eng::Rect(right.x - size.width, right.y - size.height / 2, size.width, size.height);
}

bool ZRFriendsLayer::isOutsideFriendsLayerArea(const eng::Touch* touch) const
{
    // The touch is widened to one unit square so that it can be tested by intersection. The width
    // check keeps the empty area of a closed panel from matching a touch near the origin.
    const eng::Rect spot(touch->getLocation().x, touch->getLocation().y, 1, 1);
    return spot.intersectsRect(handleArea_) || (panelArea_.size.width > 0 && spot.intersectsRect(panelArea_));
}

bool ZRFriendsLayer::touchBegan(eng::Touch* touch)
{
    return isOutsideFriendsLayerArea(touch);
}

void ZRFriendsLayer::touchMoved(eng::Touch*) {}

// Only the place where the finger lifts counts: a touch that began elsewhere on the panel and ends
// on the handle also toggles it.
void ZRFriendsLayer::touchEnded(eng::Touch* touch)
{
    if (handleArea_.containsPoint(touch->getLocation()))
        openCloseFriendPanel();
}

void ZRFriendsLayer::touchCancelled(eng::Touch*) {}

void ZRFriendsLayer::registerWithTouchDispatcher()
{
    // The last argument makes the dispatcher swallow touches that touchBegan accepts, so they do
    // not reach what lies under the panel.
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

void ZRFriendsLayer::getFriendList()
{
    auto* request = new ZRRequest(RouteList);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRFriendsLayer::resultOfFriendsList)));
    ZRNetworkService::getInstance()->send(request);
}

// Takes over the caller's reference to value: callers pass a freshly made one and must not release
// it. The dialog, if given, is handed back to the reply handler as a plain pointer.
void ZRFriendsLayer::sendAdd(const char* field, json_t* value, ZRFriendsAddLayer* dialog)
{
    auto* request = new ZRRequest(RouteAdd);
    request->putJson(field, value);
    json_decref(value);
    if (dialog) {
        // Keeping a reference while the request is out also keeps the address from being reused,
        // so the pointer in the reply can match only this dialog.
        dialogsAwaitingReply_.emplace_back(dialog);
        using DialogReply = void (ZRFriendsLayer::*)(json_t&, void*);
        // resultOfAddFriend is overloaded, and the cast picks the version that takes the dialog.
        request->setResponse(new ZRResponse(
            this, responseSelector(static_cast<DialogReply>(&ZRFriendsLayer::resultOfAddFriend)), dialog));
    } else {
        using PlainReply = void (ZRFriendsLayer::*)(json_t&);
        request->setResponse(
            new ZRResponse(this, responseSelector(static_cast<PlainReply>(&ZRFriendsLayer::resultOfAddFriend))));
    }
    ZRNetworkService::getInstance()->send(request);
}

void ZRFriendsLayer::addFriendByName(const std::string& nickname)
{
    // The size is in bytes, not characters: in UTF-8 six Chinese characters of three bytes make 18
    // and pass, seven make 21 and are dropped.
    if (nickname.size() > kMaxNicknameBytes)
        return;
    sendAdd("name", json_string(nickname.c_str()), nullptr);
}

void ZRFriendsLayer::addFriendByID(int playerId)
{
    sendAdd("friend_id", json_integer(playerId), nullptr);
}

void ZRFriendsLayer::removeFriendByPID(int playerId)
{
    auto* request = new ZRRequest(RouteRemove);
    request->putInt("friend_id", playerId);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRFriendsLayer::resultOfRemoveFriend)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRFriendsLayer::onAddByPidPosted(eng::Object* object)
{
    int playerId = 0;
    if (readPlayerId(object, TagAddByPid, playerId))
        addFriendByID(playerId);
}

void ZRFriendsLayer::onRemovePosted(eng::Object* object)
{
    int playerId = 0;
    if (readPlayerId(object, TagRemove, playerId))
        removeFriendByPID(playerId);
}

void ZRFriendsLayer::onAddByNamePosted(eng::Object* object)
{
    auto* nickname = dynamic_cast<eng::String*>(object);
    if (!nickname) {
        eng::logError("ZRFriendsLayer: %s without a nickname", TagAddByName);
        return;
    }
    addFriendByName(nickname->text());
}

void ZRFriendsLayer::openAddFriendPanel(eng::Object*, unsigned)
{
    ZRFriendsAddLayer* dialog = ZRFriendsAddLayer::create();
    if (!dialog)
        return;
    // Done only once the new dialog exists, so a failed creation leaves the current one in place.
    // It closes without a fade, which keeps addDialog_ pointing at a single dialog on show.
    if (addDialog_)
        closeAddFriendPanel(addDialog_.get());
    dialog->setAnchorPoint(eng::Point(0, 0));
    dialog->setPosition(eng::Point(0, 0));
    dialog->setDelegate(this);
    addChild(dialog);
    addDialog_.reset(dialog);
}

void ZRFriendsLayer::closeAddFriendPanelAnimation(ZRFriendsAddLayer* dialog)
{
    // The fade stops at opacity 1 of 255, and the sequence then passes the dialog itself to
    // closeAddFriendPanel.
    dialog->runAction(eng::Sequence::create({
        eng::FadeTo::create(kAddFadeSeconds, kAddFadeOpacity),
        eng::CallFuncN::create(this, eng::selector(&ZRFriendsLayer::closeAddFriendPanel)),
    }));
}

void ZRFriendsLayer::closeAddFriendPanel(eng::Node* dialog)
{
    // Removal from the parent comes first, while addDialog_ may still hold the dialog; dropping
    // that reference first could leave the parent's as the last. The comparison spares a newer
    // dialog when an older one finishes closing.
    dialog->removeFromParent();
    if (addDialog_.get() == dialog)
        addDialog_.reset();
}

void ZRFriendsLayer::ZRFriendsAddLayerDidCancel(ZRFriendsAddLayer* dialog)
{
    closeAddFriendPanelAnimation(dialog);
}

void ZRFriendsLayer::ZRFriendsAddLayerDidConfirm(ZRFriendsAddLayer* dialog)
{
    const std::string nickname = dialog->getText();
    if (nickname.size() > kMaxNicknameBytes) {
        // The dialog turned this button off before calling here. Nothing is sent for an overlong
        // name, so no reply would turn it on again.
        dialog->getConfirmButton()->setEnabled(true);
        return;
    }
    sendAdd("name", json_string(nickname.c_str()), dialog);
}

void ZRFriendsLayer::resultOfFriendsList(json_t& reply)
{
    if (offStage_ || replyCode(reply) != CodeSuccess)
        return;
    json_t* list = json_object_get(&reply, "list");
    if (!json_is_array(list)) {
        eng::logError("ZRFriendsLayer: the friend list reply has no \"list\" array; the list is kept");
        return;
    }
    // The list is borrowed from the reply and needs its own reference to outlive it. Taking that
    // before releasing the old list stays correct even if both were the same object.
    json_incref(list);
    json_decref(friendList_);
    friendList_ = list;
    table_->reloadData();
}

void ZRFriendsLayer::resultOfAddFriend(json_t& reply, void* dialog)
{
    // The dialog is only reached through the reference held for it since its request.
    eng::RetainPtr<ZRFriendsAddLayer> held;
    for (auto waiting = dialogsAwaitingReply_.begin(); waiting != dialogsAwaitingReply_.end(); ++waiting) {
        if (waiting->get() == dialog) {
            // The copy is made before the erase, which drops the waiting reference and could
            // otherwise free the dialog. The loop must stop here, as the erase invalidates its
            // iterator.
            held = *waiting;
            dialogsAwaitingReply_.erase(waiting);
            break;
        }
    }
    const int code = replyCode(reply);
    // The parent check skips a dialog that was closed while its request was out. The add itself is
    // still handled below, with its toast and row.
    if (held && !offStage_ && (code == CodeSuccess || code == CodeAlreadyFriend) && held->getParent()) {
        held->getConfirmButton()->setEnabled(true);
        closeAddFriendPanelAnimation(held.get());
    }
    resultOfAddFriend(reply);
}

void ZRFriendsLayer::resultOfAddFriend(json_t& reply)
{
    if (offStage_)
        return;
    const int code = replyCode(reply);
    json_t* record = nullptr;
    // Checked before the toast, so a success without a record shows, inserts and announces
    // nothing.
    if (code == CodeSuccess && !(record = replyRecord(reply, RouteAdd)))
        return;
    if (const char* toast = addToast(code))
        showToast(toast);
    if (code != CodeSuccess)
        return;
    // Before the first list has arrived there is nothing to insert into, and only the announcement
    // is made. The insert takes its own reference, so the record outlives the reply, and it goes
    // to the top, moving each other row down by one.
    if (friendList_) {
        json_array_insert(friendList_, 0, record);
        table_->reloadData();
    }
    announce(record, true);
}

void ZRFriendsLayer::resultOfRemoveFriend(json_t& reply)
{
    if (offStage_ || replyCode(reply) != CodeSuccess)
        return;
    json_t* record = replyRecord(reply, RouteRemove);
    if (!record)
        return;
    showToast("取消好友成功！");
    announce(record, false);
    // The row is not taken out here: the old list stays on show until the server's fresh one
    // replaces it.
    getFriendList();
}

void ZRFriendsLayer::announce(json_t* record, bool isFriend)
{
    // Written into the record itself, so after an add the copy in friendList_ carries the flag
    // too, as they are one object. The set_new call takes over the new integer.
    json_object_set_new(record, "is_friend", json_integer(isFriend ? 1 : 0));
    // The record stays alive while the observers read it, whatever they do to the list.
    json_incref(record);
    eng::Node* carrier = eng::Node::create();
    // The node carries a bare pointer. An observer that keeps the record beyond its callback must
    // take a reference of its own.
    carrier->setUserData(record);
    eng::NotificationCenter::getInstance().postNotification(TagRelationshipChange, carrier);
    json_decref(record);
}

eng::Size ZRFriendsLayer::cellSizeForTable(eng::TableView*)
{
    const float scale = interfaceScale();
    return eng::Size(kRowWidth * scale, kRowHeight * scale);
}

// Cells are recycled, so the name, score, VIP mark and highlight are all set again for the new
// row; a value left out would show the previous friend's.
eng::TableViewCell* ZRFriendsLayer::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    json_t* record = json_array_get(friendList_, idx);
    auto* cell = dynamic_cast<ZRFriendsTableViewCell*>(table->dequeueCell());
    if (!cell)
        cell = ZRFriendsTableViewCell::create();
    if (!cell)
        return nullptr;
    const char* name = jsonReadString(record, "name");
    int honour = 0;
    int vip = 0;
    jsonReadInt(record, "rank", honour);
    jsonReadInt(record, "vip", vip);
    // A std::string cannot be built from a null pointer, so a record without a name gets an empty
    // one.
    cell->setName(name ? name : "");
    cell->setHonorScore(honour);
    cell->setIsVip(vip > 0);
    cell->onSelected(false);
    return cell;
}

unsigned ZRFriendsLayer::numberOfCellsInTableView(eng::TableView*)
{
    return friendList_ ? static_cast<unsigned>(json_array_size(friendList_)) : 0;
}

void ZRFriendsLayer::tableCellTouched(eng::TableView*, eng::TableViewCell* cell)
{
    auto* row = dynamic_cast<ZRFriendsTableViewCell*>(cell);
    if (!row)
        return;
    row->onSelected(true);
    int playerId = 0;
    // The id is looked up by row index at the moment of the tap, which is right only while the
    // table and friendList_ are in step.
    if (!jsonReadInt(json_array_get(friendList_, row->getIdx()), "id", playerId)) {
        eng::logError("ZRFriendsLayer: friend row %u has no player id", row->getIdx());
        return;
    }
    eng::NotificationCenter::getInstance().postNotification(TagShowUserHome, eng::Integer::create(playerId));
}

void ZRFriendsLayer::tableCellHighlight(eng::TableView*, eng::TableViewCell* cell)
{
    if (auto* row = dynamic_cast<ZRFriendsTableViewCell*>(cell))
        row->onSelected(true);
}

void ZRFriendsLayer::tableCellUnhighlight(eng::TableView*, eng::TableViewCell* cell)
{
    if (auto* row = dynamic_cast<ZRFriendsTableViewCell*>(cell))
        row->onSelected(false);
}

void ZRFriendsLayer::scrollViewDidScroll(eng::ScrollView*) {}

void ZRFriendsLayer::scrollViewDidZoom(eng::ScrollView*) {}
