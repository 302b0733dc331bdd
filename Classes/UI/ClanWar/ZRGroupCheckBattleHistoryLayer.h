#pragma once

#include <jansson.h>

#include "UI/ClanWar/WarPanelParts.h"
#include "engine/scene/LayerColor.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Sprite;
}
class ZRButton;
class ZRTableView;

// The clan's past clan wars ("war.cwarHandler.history"), one row each, over the clan window
// or the sign-up page. A row's button asks for that war ("war.cwarHandler.detail") and opens
// its two-sided report over the list; the shown rows' buttons stay disabled until a report
// closes ("NOTIFICATION_TAG_CHECK_REPORT_RESET_BTN"). It claims every touch at -131.
class ZRGroupCheckBattleHistoryLayer : public eng::LayerColor,
                                       public eng::TableViewDataSource,
                                       public eng::TableViewDelegate {
public:
    static constexpr int TouchPriority = WarPanelParts::TouchPriority;
    static constexpr int NoRecordsPictureTag = WarPanelParts::NoRecordsPictureTag;
    static constexpr int NoRecordsTextTag = WarPanelParts::NoRecordsTextTag;
    static constexpr int LoadingTag = WarPanelParts::LoadingTag;
    static constexpr int TableTag = 33;

    static ZRGroupCheckBattleHistoryLayer* create();
    ~ZRGroupCheckBattleHistoryLayer() override;

    bool init() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;

    void closeBtnClick(eng::Object* sender, unsigned event);
    void checkdetailBtnClicked(eng::Object* sender, unsigned event);
    void getBattleHistroyMessageItemList(json_t& reply);
    void resultOfCheckDetail(json_t& reply);
    void createBattleHistoryTableView();
    void onResetEnableBtn(eng::Object* object);

    // eng::TableViewDataSource and eng::TableViewDelegate
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned index) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    eng::Sprite* getBackground() const { return background_; }
    json_t* getHistory() const { return history_; }
    ZRTableView* getTableView() const { return tableView_; }
    ZRButton* getCloseButton() const { return closeButton_; }

private:
    ZRGroupCheckBattleHistoryLayer() = default;

    // The detail buttons of the rows the table shows now.
    void enableShownDetailButtons(bool enabled);

    eng::Sprite* background_ = nullptr;   // child
    ZRButton* closeButton_ = nullptr;     // child of the background
    ZRTableView* tableView_ = nullptr;    // child of the background once the history came
    // One reference; null until a successful history reply.
    json_t* history_ = nullptr;
    bool sheetLoaded_ = false;
};
