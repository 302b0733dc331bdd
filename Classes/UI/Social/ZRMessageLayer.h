#pragma once

#include <jansson.h>

#include "UI/Social/RevengeWarInfo.h"
#include "engine/scene/LayerColor.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Dictionary;
class Sprite;
class Touch;
}
class ZRButton;
class ZRMessageBattleTableViewCell;
class ZRMessageFriendTableViewCell;
class ZRMessageSystemTableViewCell;
class ZRTableView;
class ZRVisitSwitchLayer;

// The mail tabs.
enum MESSAGE_TYPE {
    MESSAGE_TYPE_SYSTEM = 0,
    MESSAGE_TYPE_BATTLE = 1,
    MESSAGE_TYPE_FRIEND = 2,
};

// The modal mail window of the own base: system mail, the battle log (attacks suffered, with
// replay and revenge) and the friend log (players who added us), each tab's list fetched
// with "player.msgHandler.list" whenever the tab is selected and shown in its own table.
// The unread counts of the pending "msg.unread" push show as badges on the tabs when the
// window is built. From a row the player replays a battle or takes revenge (the navigation
// hub starts both), adds a friend (the friends panel sends it), or taps the row for the
// visit chooser. It always opens on the system tab.
//
// The row building and filling are in ZRMessageLayerRows.cpp. Main thread only.
class ZRMessageLayer : public eng::LayerColor,
                       public eng::TableViewDataSource,
                       public eng::TableViewDelegate {
public:
    static constexpr int kTouchPriority = -130;
    static constexpr int kEmptyLabelTag = 19;
    static constexpr int kEmptyPictureTag = 20;
    static constexpr int kLoadingTag = 21;
    static constexpr int kSystemBadgeTag = 99997;
    static constexpr int kFriendBadgeTag = 99998;
    static constexpr int kBattleBadgeTag = 99999;
    // The pending-push key of the unread record.
    static constexpr int kUnreadKey = 21;

    // Null when the window cannot be made.
    static ZRMessageLayer* createWithType(MESSAGE_TYPE type);
    ~ZRMessageLayer() override;
    virtual bool initWithType(MESSAGE_TYPE type);
    void onEnter() override;

    void createTabButtons();
    // A badge picture with the count on it; null without the picture.
    static eng::Sprite* createNumberTip(int count);
    void switchTabBtnHandler(eng::Object* button, unsigned event = 0);
    void getMessageWithType(MESSAGE_TYPE type);
    // The user datum is the tab the request was sent for.
    void resultOfMessageList(json_t& reply, void* tab);
    // 2 for a system mail with prizes, 1 without, 0 while no system list is held.
    int getSystemMessageTypeByIndex(int index) const;
    void closeBtnHandler(eng::Object* sender = nullptr, unsigned event = 0);
    // Row buttons; the button's tag is its row's index.
    void replayBtnChecked(eng::Object* button, unsigned event = 0);
    void revengeBtnChecked(eng::Object* button, unsigned event = 0);
    void addFriend(eng::Object* button, unsigned event = 0);

    // eng::TableViewDataSource
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::Size tableCellSizeForIndex(eng::TableView* table, unsigned idx) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    // eng::TableViewDelegate
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    bool touchBegan(eng::Touch* touch) override;
    void registerWithTouchDispatcher() override;

    MESSAGE_TYPE getCurrentType() const { return currentType_; }
    // The kept list of a tab; null before its first successful reply.
    json_t* getList(MESSAGE_TYPE type) const;
    ZRTableView* getTable(MESSAGE_TYPE type) const;
    ZRButton* getTab(MESSAGE_TYPE type) const;
    eng::Sprite* getBadge(MESSAGE_TYPE type) const;
    eng::Sprite* getBackground() const { return background_; }
    eng::Node* getContentArea() const { return content_; }
    ZRVisitSwitchLayer* getVisitChooser() const { return visitChooser_; }

private:
    ZRMessageLayer() = default;

    void buildBackground();
    void buildContentArea();
    void buildTables();
    void buildEmptyRecord();
    void setEmptyRecordVisible(bool visible);
    void setLoadingVisible(bool visible);
    // Marks the tab's unread count read and lets the pending record go.
    void dropUnreadRecord(MESSAGE_TYPE type);
    static void placeTab(ZRButton* tab, eng::Sprite* badge, bool selected, float backgroundHeight);
    MESSAGE_TYPE typeOfTable(const eng::TableView* table) const;
    // The entry of a tab's list at an index; null when there is none.
    json_t* entryAt(MESSAGE_TYPE type, int index) const;
    // The battle-log entry at the index as a replay or revenge record; false without one.
    bool revengeInfoOf(int index, RevengeWarInfo& info) const;

    // ZRMessageLayerRows.cpp
    eng::TableViewCell* battleRow(eng::TableView* table, unsigned idx);
    eng::TableViewCell* friendRow(eng::TableView* table, unsigned idx);
    eng::TableViewCell* systemRow(eng::TableView* table, unsigned idx);
    void fillBattleRow(ZRMessageBattleTableViewCell* row, const json_t* entry, unsigned idx);
    void fillFriendRow(ZRMessageFriendTableViewCell* row, const json_t* entry, unsigned idx);
    void addPrizeStrip(ZRMessageSystemTableViewCell* row, const json_t* data) const;
    void addPrizeSlot(eng::Node* strip, const json_t* prize, const eng::Point& corner) const;

    MESSAGE_TYPE currentType_ = MESSAGE_TYPE_SYSTEM;
    // One reference each.
    json_t* lists_[3] = {nullptr, nullptr, nullptr};
    eng::Dictionary* bagConfig_ = nullptr;
    bool sheetsLoaded_ = false;
    // Children of the tree.
    ZRTableView* tables_[3] = {nullptr, nullptr, nullptr};
    ZRButton* tabs_[3] = {nullptr, nullptr, nullptr};
    eng::Sprite* badges_[3] = {nullptr, nullptr, nullptr};
    eng::Sprite* background_ = nullptr;
    eng::Node* content_ = nullptr;
    ZRVisitSwitchLayer* visitChooser_ = nullptr;
};
