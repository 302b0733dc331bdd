#pragma once

#include <jansson.h>

#include "engine/scene/Layer.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class LabelBMFont;
class Scale9Sprite;
class Sprite;
}
class ZRButton;
class ZRTableView;
class ZRTaskTableViewCell;

// The tabs of the missions window.
enum TASK_TYPE : int { TASK_TYPE_DAILY = 0, TASK_TYPE_BUILD = 1, TASK_TYPE_FIGHT = 2 };

// The modal missions window: daily, building and battle missions on three tabs, one table
// each, a claim per finished mission, the day's grand reward on the daily tab (the daily
// list's element 0) and a badge per tab with the claimable count the server last pushed.
// It is shown with "NOTIFICATION_TAG_UI_SHOW_TASK_LAYER" and closes itself with
// "NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER"; it swallows every touch at -130.
class ZRTaskLayer : public eng::Layer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int kTouchPriority = -130;
    static constexpr int kBackgroundTag = 20;
    static constexpr int kLoadingTag = 20;
    static constexpr int kBadgeTags[3] = {1511155409, 1511155410, 1511155411};

    static ZRTaskLayer* createWithType(TASK_TYPE type);
    ~ZRTaskLayer() override;

    virtual bool initWithType(TASK_TYPE type);

    // eng::TableViewDataSource and eng::TableViewDelegate
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    bool touchBegan(eng::Touch* touch) override;

    void getTaskListByType(TASK_TYPE type);
    // The tab the list was asked for travels as the user data.
    void resultOfTaskList(json_t& reply, void* tab);
    // A row's claim; the button's tag is the mission id.
    void getReward(ZRButton* button);
    // The tab of the claimed row travels as the user data.
    void resultOfGetReward(json_t& reply, void* tab);
    void getDailyReward(eng::Object* sender, unsigned event);
    void resultOfGetDailyReward(json_t& reply);

    void checkDaily();
    void updateTvEnabled();
    void checkSelectedBtn();
    void switchTabBtnHandler(eng::Object* sender, unsigned event);
    void updateUnclaimed(eng::Object* unused = nullptr);
    void closeButtonClicked(eng::Object* sender = nullptr, unsigned event = 0);

    static ZRButton* CreateMenuButton(const char* normalFrame, const char* highlightedFrame);

    TASK_TYPE getCurrentType() const { return currentType_; }
    // The tab's last list, or null before its first reply.
    json_t* getList(TASK_TYPE type) const { return lists_[type]; }
    ZRTableView* getTable(TASK_TYPE type) const { return tables_[type]; }
    ZRButton* getTabButton(TASK_TYPE type) const { return tabButtons_[type]; }
    ZRButton* getRaisedTabButton(TASK_TYPE type) const { return raisedTabButtons_[type]; }
    eng::Sprite* getBackground() const { return background_; }
    eng::Scale9Sprite* getDailyStrip() const { return dailyStrip_; }
    ZRButton* getDailyButton() const { return dailyButton_; }
    eng::Sprite* getDailyPlate() const { return dailyPlate_; }
    eng::LabelBMFont* getDailyStateLabel() const { return dailyStateLabel_; }
    ZRButton* getCloseButton() const { return closeButton_; }

private:
    ZRTaskLayer() = default;

    void buildBackground();
    void buildCloseButton();
    void buildTabButtons();
    void buildBadges();
    void buildTables();
    void buildDailyStrip();
    void buildDailyClaim();
    void showLoading();
    void removeLoading();
    // A tab as a request's user data, and back.
    static void* tabAsUserData(TASK_TYPE type);
    static TASK_TYPE tabFromUserData(const void* data);
    // The table's tab, or -1 for a table that is none of the three.
    int tabOf(const eng::TableView* table) const;
    // The mission a row of the tab shows, or null.
    json_t* missionAt(int tab, unsigned row) const;
    void fillRow(ZRTaskTableViewCell* cell, const json_t* mission);
    static void showState(ZRTaskTableViewCell* cell, const json_t* mission);
    void showDailyState(bool claimButton, const char* plateText);
    void creditReply(const json_t* granted);
    bool allDailyMissionsCompleted() const;
    // Clears the home screen's unread-missions count and lets its record go.
    static void clearUnreadMissions();

    ZRButton* tabButtons_[3] = {};
    ZRButton* raisedTabButtons_[3] = {};
    ZRTableView* tables_[3] = {};
    TASK_TYPE currentType_ = TASK_TYPE_DAILY;
    // One reference each.
    json_t* lists_[3] = {};
    eng::Scale9Sprite* dailyStrip_ = nullptr;
    ZRButton* dailyButton_ = nullptr;
    eng::LabelBMFont* dailyStateLabel_ = nullptr;
    eng::Sprite* dailyPlate_ = nullptr;
    // Children.
    eng::Sprite* background_ = nullptr;
    ZRButton* closeButton_ = nullptr;
    // The window's sheet is held while it lives.
    bool sheetLoaded_ = false;
};
