#pragma once

#include <string>

#include "engine/scene/LayerColor.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Array;
class Dictionary;
class LabelBMFont;
class Sprite;
}
class ZRButton;
class ZRClanDataSource;
class ZRPlayerStrongholdDataSource;
class ZRTableView;
class ZRTerrainUILayer;

// What a war report shows: the own side on the world map with its scores, a finished war's
// two sides (opened from the battle history), or the own side with rescue buttons.
enum WAR_REPORT_MODE : int {
    WAR_REPORT_MODE_OWN_SIDE = 0,
    WAR_REPORT_MODE_FINISHED_WAR = 1,
    WAR_REPORT_MODE_RESCUE = 2,
};

// The modal war report: a table of clan headers and player rows (ZRWarReportTabelCell) on
// the framed background, sorted into the two sides in the order given. It claims every touch
// at -131. Closing it always posts "NOTIFICATION_TAG_CHECK_REPORT_RESET_BTN", so a battle
// history below enables its detail buttons again.
class ZRWarReportPanel : public eng::LayerColor, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int TouchPriority = -131;
    static constexpr const char* ResetButtonsTag = "NOTIFICATION_TAG_CHECK_REPORT_RESET_BTN";

    // players: ZRPlayerStrongholdDataSource in any order, both sides mixed; clans: the two
    // ZRClanDataSource under "1" and "2".
    static ZRWarReportPanel* createWithData(eng::Array* players, eng::Dictionary* clans, int mode);
    ~ZRWarReportPanel() override;

    virtual bool initWithData(eng::Array* players, eng::Dictionary* clans, int mode);
    bool init() override;
    void onEnter() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;

    // Not retained; the world-map overlay sets itself in the own-side and rescue modes.
    virtual ZRTerrainUILayer* getUILayer() const { return uiLayer_; }
    virtual void setUILayer(ZRTerrainUILayer* overlay) { uiLayer_ = overlay; }
    void setTitle(const std::string& text);
    int getMode() const { return mode_; }

    int getTypeByIdx(unsigned index) const;
    // The own player's side on the world map; 0 without a map or an own node.
    int ownSite() const;
    void closeBtnClick(eng::Object* sender, unsigned event);

    // eng::TableViewDataSource and eng::TableViewDelegate
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::Size tableCellSizeForIndex(eng::TableView* table, unsigned index) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned index) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    eng::Sprite* getBackground() const { return background_; }
    eng::LabelBMFont* getTitleLabel() const { return titleLabel_; }
    ZRTableView* getTableView() const { return tableView_; }
    ZRButton* getCloseButton() const { return closeButton_; }
    eng::Array* getSiteOnePlayers() const { return siteOne_; }
    eng::Array* getSiteTwoPlayers() const { return siteTwo_; }

private:
    ZRWarReportPanel() = default;

    void addCloseBtn();
    ZRPlayerStrongholdDataSource* playerAt(unsigned index, int type) const;
    ZRClanDataSource* clanAt(unsigned index, int type) const;

    int mode_ = WAR_REPORT_MODE_OWN_SIDE;
    ZRTerrainUILayer* uiLayer_ = nullptr;
    // Children.
    eng::Sprite* background_ = nullptr;
    eng::LabelBMFont* titleLabel_ = nullptr;
    ZRTableView* tableView_ = nullptr;
    ZRButton* closeButton_ = nullptr;
    // Retained.
    eng::Array* siteOne_ = nullptr;
    eng::Array* siteTwo_ = nullptr;
    eng::Dictionary* clans_ = nullptr;
    bool sheetLoaded_ = false;
};
