#pragma once

#include <jansson.h>

#include "UI/ClanWar/WarPanelParts.h"
#include "engine/scene/LayerColor.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Sprite;
}
class ZRTableView;
class ZRTerrainUILayer;

// The battlefield messages over the world map: it asks for them ("war.cwarHandler.message")
// as it is made and lists them, or shows the empty state; a row's button closes the panel
// and moves the map to the other player's node. It claims every touch at -131.
class ZRWarMessagePanel : public eng::LayerColor, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int TouchPriority = WarPanelParts::TouchPriority;
    static constexpr int NoRecordsPictureTag = WarPanelParts::NoRecordsPictureTag;
    static constexpr int NoRecordsTextTag = WarPanelParts::NoRecordsTextTag;
    static constexpr int LoadingTag = WarPanelParts::LoadingTag;

    static ZRWarMessagePanel* create();
    ~ZRWarMessagePanel() override;

    bool init() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;

    // Not retained; set by the overlay before the buttons can be used.
    virtual ZRTerrainUILayer* getUILayer() const { return uiLayer_; }
    virtual void setUILayer(ZRTerrainUILayer* overlay) { uiLayer_ = overlay; }

    void closeBtnClick(eng::Object* sender, unsigned event);
    void checkHelperOrAttackerPlaceBtnClick(eng::Object* sender, unsigned event);
    void getWarMessageItemList(json_t& reply);
    void createWarMessageTableView();

    // eng::TableViewDataSource and eng::TableViewDelegate
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned index) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    eng::Sprite* getBackground() const { return background_; }
    json_t* getMessageList() const { return messages_; }
    ZRTableView* getTableView() const { return tableView_; }

private:
    ZRWarMessagePanel() = default;

    void buildFrame();
    // Removed from the overlay, or from its parent when it has none.
    void close();

    ZRTerrainUILayer* uiLayer_ = nullptr;
    eng::Sprite* background_ = nullptr;  // child
    // One reference; null until a successful reply with a list.
    json_t* messages_ = nullptr;
    ZRTableView* tableView_ = nullptr;   // child of the background
    bool sheetLoaded_ = false;
};
