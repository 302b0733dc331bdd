#pragma once

#include <jansson.h>

#include <string>
#include <vector>

#include "UI/Home/ZRFriendsAddLayerDelegate.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Sprite;
}
class ZRButton;
class ZRFriendsAddLayer;
class ZRTableView;

// The friends panel at the right edge of the home and visit overlays. Closed, only its
// 75-unit handle shows; a tap on the handle slides it open or shut in 0.3 s (a tap during a
// slide is ignored). Open, it lists the player's friends; a tap on a row visits that friend's
// base and the add button opens the add-friend dialog.
//
// It is also the one place that adds and removes friends: other screens ask by posting
// "NOTIFICATION_TAG_FRIEND_ADD_FRIEND_BY_PID" or "NOTIFICATION_TAG_FRIEND_REMOVE_FRIEND"
// with the player's id, and every success is announced with
// "NOTIFICATION_TAG_FRIEND_RELATIONSHIP_CHANGE", a node whose user data is the friend's
// record ("id", "name", "rank", "vip") with "is_friend" 1 after an add and 0 after a removal.
//
// To carry it, an overlay adds ZRFriendsLayer::create() as its last child; the panel lays
// itself out over the visible area. Once off stage it stops listening, and replies that
// still arrive change nothing. Main thread only.
class ZRFriendsLayer : public eng::LayerColor,
                       public eng::TableViewDataSource,
                       public eng::TableViewDelegate,
                       public ZRFriendsAddLayerDelegate {
public:
    static constexpr int kTouchPriority = -130;
    // Longer nicknames are never sent.
    static constexpr std::size_t kMaxNicknameBytes = 18;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kHandleWidth = 75;
    static constexpr float kRowWidth = 175;
    static constexpr float kRowHeight = 77;

    // Null when its background picture is missing (logged). Asks for the friend list at once.
    static ZRFriendsLayer* create();
    ~ZRFriendsLayer() override;

    bool init() override;
    void onExit() override;

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;
    void registerWithTouchDispatcher() override;

    // Requests.
    void getFriendList();
    // Ignored when the nickname is longer than 18 bytes.
    void addFriendByName(const std::string& nickname);
    void addFriendByID(int playerId);
    void removeFriendByPID(int playerId);

    void openCloseFriendPanel();
    bool isOpenedFriendPanel() const;
    void updateTouchRect();
    // True when the touch lies on the handle or on the open panel: such touches are the
    // panel's, all others pass to what lies beneath.
    bool isOutsideFriendsLayerArea(const eng::Touch* touch) const;

    void openAddFriendPanel(eng::Object* sender, unsigned event);
    void closeAddFriendPanelAnimation(ZRFriendsAddLayer* dialog);
    void closeAddFriendPanel(eng::Node* dialog);

    // Reply handlers. The dialog one only touches a dialog the panel still holds.
    void resultOfFriendsList(json_t& reply);
    void resultOfAddFriend(json_t& reply);
    void resultOfAddFriend(json_t& reply, void* dialog);
    void resultOfRemoveFriend(json_t& reply);

    // ZRFriendsAddLayerDelegate
    void ZRFriendsAddLayerDidCancel(ZRFriendsAddLayer* dialog) override;
    void ZRFriendsAddLayerDidConfirm(ZRFriendsAddLayer* dialog) override;

    // eng::TableViewDataSource and eng::TableViewDelegate
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void tableCellHighlight(eng::TableView* table, eng::TableViewCell* cell) override;
    void tableCellUnhighlight(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    // The last list the server sent; null before the first.
    json_t* getFriends() const { return friendList_; }
    ZRTableView* getTable() const { return table_; }
    ZRButton* getAddButton() const { return addButton_; }
    eng::Sprite* getPanelNode() const { return panel_; }
    // The dialog on show, or null.
    ZRFriendsAddLayer* getAddDialog() const { return addDialog_.get(); }
    const eng::Rect& getHandleArea() const { return handleArea_; }
    const eng::Rect& getPanelArea() const { return panelArea_; }
    eng::Point getClosedPosition() const;
    eng::Point getOpenPosition() const;

private:
    ZRFriendsLayer() = default;

    bool buildPanel();
    bool buildAddButton();
    void buildTable();
    void observeRequests();
    // The handle's width on screen.
    float handleWidth() const;
    void sendAdd(const char* field, json_t* value, ZRFriendsAddLayer* dialog);
    void announce(json_t* record, bool isFriend);

    // Observers; each object is the posted Integer or String.
    void onAddByPidPosted(eng::Object* object);
    void onAddByNamePosted(eng::Object* object);
    void onRemovePosted(eng::Object* object);

    // Children.
    ZRTableView* table_ = nullptr;
    ZRButton* addButton_ = nullptr;
    eng::Sprite* panel_ = nullptr;
    eng::Sprite* background_ = nullptr;
    eng::Rect handleArea_;
    eng::Rect panelArea_;
    // One reference held.
    json_t* friendList_ = nullptr;
    eng::RetainPtr<ZRFriendsAddLayer> addDialog_;
    // Dialogs whose nickname is out, held until their reply so it never reaches a freed one.
    std::vector<eng::RetainPtr<ZRFriendsAddLayer>> dialogsAwaitingReply_;
    bool offStage_ = false;
};
