// The clan window's chat page: the clan's recent messages, newest at the top, fetched at every
// visit, with pushed messages put on top as they come; a sent message shows when the server
// pushes it back.
#include <string>

#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Clan/ClanRowParts.h"
#include "UI/Clan/ZRGroupChatTableViewCell.h"
#include "UI/Clan/ZRGroupLayer.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Log.h"
#include "engine/editbox/EditBox.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"

namespace {

// Keeps the clan's messages in chatHistory_ and shows them through a table that asks chatCell for
// its rows. The list changes in two ways: getChatHistoryResult replaces it whole, and
// updateNewChat inserts one message at index 0; both reload the table afterwards. Sending stays
// apart from this: talkBtnClicked sends the text, and talkBtnResult clears the box without
// touching the list.
constexpr const char* kRouteHistory = "clan.chatHandler.history";
constexpr const char* kRouteSay = "clan.chatHandler.say";
const eng::Color3B kPlaceholderColour{173, 137, 73};

// The code starts at 0, which both callers treat as a failure, since only 200 lets them go on.
int replyCode(const json_t& reply)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    return code;
}

// A pushed message the page can show: a whole speaker id, a sending time, a text, and a
// name unless the system speaks (id 0).
bool isShowableMessage(const json_t* message)
{
    // json_object_get returns null for a null or non-object message, so these lookups may stand
    // before the type test. The speaker id must be an integer, while the time may also be a real
    // number.
    const json_t* speaker = json_object_get(message, "pid");
    if (!json_is_object(message) || !json_is_integer(speaker) || !json_is_number(json_object_get(message, "add_time"))
        || !json_is_string(json_object_get(message, "content")))
        return false;
    // A message with speaker 0 passes without a nickname; one with speaker 7 and no nickname is
    // refused.
    return json_integer_value(speaker) == 0 || json_is_string(json_object_get(message, "nickname"));
}

int clanId()
{
    return static_cast<int>(ZRResourcesManager::getInstance()->getGroupId());
}

}  // namespace

void ZRGroupLayer::createChatLayer()
{
    // The table doubles as the sign that the page is built, so a later call adds no second set of
    // controls.
    if (!chatPage_ || chatTable_)
        return;
    const float s = interfaceScale();
    const float r = clanHeightRatio();
    chatTable_ = ZRTableView::create(this, eng::Size(kRowWidth * s, 370 * s * r), kTouchPriority);
    chatTable_->setDirection(eng::ScrollViewDirection::Vertical);
    chatTable_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    chatTable_->setDelegate(this);
    chatTable_->setAnchorPoint(eng::Point(0, 0));
    chatTable_->setPosition(eng::Point(80 * hscale_, VisibleArea::leftBottom().y + 150 * s * r));
    chatPage_->addChild(chatTable_);
    chatTable_->reloadData();

    eng::Sprite* pen = clanFrameSprite("icon_club_chat_write.png");
    pen->setAnchorPoint(eng::Point(0, 0.5f));
    pen->setPosition(VisibleArea::leftBottom() + eng::Point(80 * s, 80 * s * r));
    chatPage_->addChild(pen);
    // The pen's height is the common line of the input row; the box and the send button are both
    // centred on it.
    const float line = pen->getPositionY();

    chatBox_ = makeClanEditBox(s, 650);
    // Starts at the pen's edge and moves to the box's edge once there is one, so the send button
    // still gets a place when no box could be made.
    float boxRight = rightEdgeOf(pen);
    if (chatBox_) {
        chatBox_->setAnchorPoint(eng::Point(0, 0.5f));
        chatBox_->setPosition(eng::Point(rightEdgeOf(pen) + 10 * s, line));
        chatBox_->setReturnType(eng::EditBox::ReturnType::Send);
        chatBox_->setPlaceHolder("请输入你要发送的内容");
        chatBox_->setPlaceholderFontColor(kPlaceholderColour);
        // The font size is cut to a whole number: at a scale of 0.8, 24 gives 19.2 and the box
        // uses 19.
        chatBox_->setFont("Arial", static_cast<float>(static_cast<int>(24 * s)));
        chatBox_->setDelegate(this);
        chatPage_->addChild(chatBox_);
        boxRight = rightEdgeOf(chatBox_);
    }

    sendButton_ = ZRButton::createWithImageAndSmallLabel("btn_box2_green.png", "发 送");
    if (sendButton_) {
        sendButton_->setAnchorPoint(eng::Point(0, 0.5f));
        sendButton_->setPosition(eng::Point(boxRight + 10 * s, line));
        sendButton_->setOnClickListener(this, eng::controlSelector(&ZRGroupLayer::talkBtnClicked));
        chatPage_->addChild(sendButton_);
    }
}

void ZRGroupLayer::getChatHistory()
{
    auto* request = new ZRRequest(kRouteHistory);
    request->putInt("clan_id", clanId());
    request->setResponse(new ZRResponse(this, responseSelector(&ZRGroupLayer::getChatHistoryResult)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRGroupLayer::getChatHistoryResult(json_t& reply)
{
    if (replyCode(reply) != 200) {
        displayError(reply);
        return;
    }
    json_t* history = json_object_get(&reply, "ret");
    if (!json_is_array(history)) {
        eng::logError("ZRGroupLayer: a chat history without its \"ret\" list; the list stays");
        return;
    }
    // The reply only lends the list, so keep takes its own reference. The old list goes as a
    // whole, with the pushed messages inserted into it, and it must be replaced before the reload
    // because the rows read chatHistory_.
    keep(chatHistory_, history);
    if (chatTable_)
        chatTable_->reloadData();
    removeLoadingIndicator();
}

void ZRGroupLayer::talkBtnClicked(eng::Object*, unsigned)
{
    if (!chatBox_)
        return;
    // Trimming comes before the empty test, so a text of nothing but blanks is not sent. The
    // trimmed copy is what goes to the server.
    const std::string text = trim(chatBox_->getText());
    if (text.empty())
        return;
    auto* request = new ZRRequest(kRouteSay);
    request->putInt("clan_id", clanId());
    request->putString("content", text.c_str());
    request->setResponse(new ZRResponse(this, responseSelector(&ZRGroupLayer::talkBtnResult)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRGroupLayer::talkBtnResult(json_t& reply)
{
    if (replyCode(reply) != 200) {
        displayError(reply);
        return;
    }
    // The box is cleared only once the server has accepted the message; after a failure the text
    // stays for another try.
    if (chatBox_)
        chatBox_->setText("");
}

void ZRGroupLayer::updateNewChat(eng::Object*)
{
    // Before the first history the push is left out: the history brings it anyway.
    if (!chatHistory_ || !chatTable_)
        return;
    // The payload stays stored; the next push of its kind replaces it.
    json_t* message = ZRResourcesManager::getInstance()->pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_CHAT);
    if (!isShowableMessage(message)) {
        eng::logError("clan chat: a pushed message without a usable speaker, time or text is skipped");
        return;
    }
    // json_array_insert adds a reference of its own, so the store and the list share the message.
    // It stays valid in the list when the stored payload is replaced by a later push.
    json_array_insert(chatHistory_, 0, message);
    chatTable_->reloadData();
    eng::logDebug("clan chat: a pushed message on top, %zu in the list", json_array_size(chatHistory_));
}

eng::TableViewCell* ZRGroupLayer::chatCell(eng::TableView* table, unsigned idx)
{
    // The cast gives null both when no used row is free and when the free one is of another kind;
    // a new row is made in either case.
    auto* row = dynamic_cast<ZRGroupChatTableViewCell*>(table->dequeueCell());
    if (!row)
        row = ZRGroupChatTableViewCell::create();
    // There is no caption row here, so the row index is the list index and row 0 shows the message
    // at the front.
    if (row && chatHistory_)
        row->fill(json_array_get(chatHistory_, idx), static_cast<long long>(eng::Clock::current().wallSeconds()));
    return row;
}
