#pragma once

#include <jansson.h>

#include "engine/scene/LayerColor.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Sprite;
}
class ZRButton;
class ZRRankTableViewCell;
class ZRShadowLabel;
class ZRTableView;
class ZRVisitSwitchLayer;

// The boards of the leaderboards window; each tab button's tag is its value.
enum RANK_TYPE : int { RANK_TYPE_HONOUR = 0, RANK_TYPE_RISE = 1, RANK_TYPE_FRIENDS = 2, RANK_TYPE_CLAN = 3 };

// The modal leaderboards window: the honour, weekly rise, friends and clan boards on four
// tabs, each fetched the first time its tab shows and kept while the window lives. A player
// row offers a visit to the player's base or clan; a clan row asks for that clan with
// "NOTIFICATION_TAG_UI_SHOW_USER_GROUP". It swallows every touch at -130.
class ZRRankLayer : public eng::LayerColor, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int kTouchPriority = -130;
    static constexpr int kLoadingTag = 20;
    static constexpr int kNoRecordsImageTag = 20;
    static constexpr int kNoRecordsTextTag = 19;

    static ZRRankLayer* createWithType(RANK_TYPE type);
    ~ZRRankLayer() override;

    virtual bool initWithType(RANK_TYPE type);

    void createTabButtons();
    void switchTabBtnHandler(eng::Object* sender, unsigned event);
    void updateType(int type);
    void updateBtnEnabled(int type);
    void updateTvEnabled();
    void getRankListByType(RANK_TYPE type);
    // The board asked for travels as the user data.
    void resultOfRankList(json_t& reply, void* board);
    void closeButtonClicked(eng::Object* sender = nullptr, unsigned event = 0);

    // eng::TableViewDataSource and eng::TableViewDelegate
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    bool touchBegan(eng::Touch* touch) override;

    RANK_TYPE getCurrentType() const { return type_; }
    json_t* getList(RANK_TYPE type) const { return lists_[type]; }
    ZRTableView* getTable(RANK_TYPE type) const { return tables_[type]; }
    ZRButton* getTabButton(RANK_TYPE type) const { return tabButtons_[type]; }
    ZRButton* getCloseButton() const { return closeButton_; }
    eng::Sprite* getBackground() const { return background_; }
    eng::Node* getContentArea() const { return contentArea_; }
    ZRVisitSwitchLayer* getVisitSwitch() const { return visitSwitch_; }

private:
    ZRRankLayer() = default;

    void buildBackground();
    void buildCloseButton();
    void buildContentArea();
    void buildTables();
    void buildNoRecords();
    void showNoRecords(bool shown);
    void showLoading();
    void removeLoading();
    int boardOf(const eng::TableView* table) const;
    void fillRow(ZRRankTableViewCell* cell, int board, unsigned index) const;

    RANK_TYPE type_ = RANK_TYPE_CLAN;
    ZRButton* tabButtons_[4] = {};
    ZRButton* closeButton_ = nullptr;
    float hscale_ = 1;
    float vscale_ = 1;
    eng::Node* contentArea_ = nullptr;
    // Retained.
    ZRTableView* tables_[4] = {};
    // One reference each; null while the board is absent.
    json_t* lists_[4] = {};
    eng::Sprite* background_ = nullptr;
    ZRVisitSwitchLayer* visitSwitch_ = nullptr;
    bool sheetLoaded_ = false;
};
