#pragma once

#include "Widget/ZRTableViewDelegate.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Array;
class LabelAtlas;
class Sprite;
}
class ZRButton;
class ZRHallShopTableItemLayer;
class ZRTableView;

// The shop window of the home base: five page tabs on the left (pages 2, 5, 4, 3, 6 from the
// top), the player's gold, water and gems at the top as they were when it opened, and the
// page's cards three to a row. A tap hands the decision to the card under the finger; the buy
// button asks the home overlay to slide the exchange page in over the window. During the
// tutorial's builder-hut lesson (steps 22 and 23) it points at the builder-hut card.
//
// It holds the sheet "bg_hall.plist" from creation until it is destroyed (the sheet is
// counted, so the exchange page may load and release it meanwhile). Main thread only.
class ZRHallShopLayer : public eng::Layer,
                       public eng::TableViewDataSource,
                       public eng::TableViewDelegate,
                       public ZRTableViewDelegate {
public:
    static constexpr const char* kSheet = "bg_hall.plist";
    static constexpr int kTouchPriority = -130;
    static constexpr int kTabs = 5;

    // Page 0 opens page 2.
    static ZRHallShopLayer* createWithType(int page);
    ~ZRHallShopLayer() override;

    virtual bool initWithType(int page);
    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

    // Nothing happens for the page already shown.
    void reloadTableViewDataSource(int page);
    void checkSelectedBtn();
    ZRButton* CreateMenuButton(const char* normalFrame, const char* selectedFrame);
    void menuButtonClicked(eng::Object* sender, unsigned event);
    void buyButtonClicked(eng::Object* sender, unsigned event);
    void closeButtonClicked(eng::Object* sender, unsigned event);
    void showBuilderHutGuide();
    // The visible card under the table's current touch in that row, or null.
    ZRHallShopTableItemLayer* checkItem(ZRTableView* table, eng::TableViewCell* cell) const;

    // ZRTableViewDelegate: the card under the finger grows while pressed.
    void zrTouchBegan(ZRTableView* table, eng::TableViewCell* cell) override;
    void zrTouchEnded(ZRTableView* table, eng::TableViewCell* cell) override;

    // eng::TableViewDataSource and eng::TableViewDelegate
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    int getCurrentPage() const { return currentPage_; }
    eng::Array* getItems() const { return items_; }
    ZRTableView* getTable() const { return table_; }
    // The tab of a page, or null.
    ZRButton* getTab(int page) const;
    eng::Sprite* getSelectionMarker() const { return marker_; }
    eng::LabelAtlas* getGoldCounter() const { return goldCounter_; }
    eng::LabelAtlas* getWaterCounter() const { return waterCounter_; }
    eng::LabelAtlas* getGemCounter() const { return gemCounter_; }
    ZRButton* getBuyButton() const { return buyButton_; }
    ZRButton* getCloseButton() const { return closeButton_; }
    // Where a tab stands when it is not the marked one.
    eng::Point tabPlace(int index) const;

private:
    ZRHallShopLayer() = default;

    void buildFrame();
    void buildTabs();
    void buildTable();
    void buildResourceBar();
    void loadItems(int page);
    // The lower-left corner of the builder-hut lesson's square hole of that side.
    eng::Point builderHutHoleCorner(float hole) const;
    // The window box of the shown card of the item of that building type; empty when the
    // page has none or its row is out of sight.
    eng::Rect shownCardBox(int type) const;

    ZRTableView* table_ = nullptr;
    eng::Size tableSize_;
    eng::Array* items_ = nullptr;
    int currentPage_ = 2;
    bool sheetLoaded_ = false;
    eng::LabelAtlas* goldCounter_ = nullptr;
    eng::LabelAtlas* waterCounter_ = nullptr;
    eng::LabelAtlas* gemCounter_ = nullptr;
    eng::Sprite* marker_ = nullptr;
    ZRButton* tabs_[kTabs] = {};
    eng::Sprite* tabColumn_ = nullptr;
    eng::Sprite* bottomBar_ = nullptr;
    eng::Sprite* top_ = nullptr;
    ZRButton* buyButton_ = nullptr;
    ZRButton* closeButton_ = nullptr;
};
