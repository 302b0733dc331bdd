#pragma once

#include "Widget/ZRTableViewDelegate.h"
#include "engine/scene/Layer.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Array;
}
class ZRButton;
class ZRHallShopTableItemLayer;
class ZRTableView;

// The exchange page: the records of "ResourceExchage.plist" (gold and water for gems, gem
// packs for real money, bag items for gems) in a sideways table, two cards to a column.
// Opened as a window of its own (type 0: close only) or slid in over the shop window
// (type 1: close closes both, back slides the page away). Every card acts as page 1.
//
// It holds the sheet "bg_hall.plist" from creation until it is destroyed. Main thread only.
class ZRHallShopBuyLayer : public eng::Layer,
                           public eng::TableViewDataSource,
                           public eng::TableViewDelegate,
                           public ZRTableViewDelegate {
public:
    enum BuyLayerOpenType { OPEN_AS_WINDOW = 0, OPEN_OVER_SHOP = 1 };
    static constexpr int kTouchPriority = -130;

    static ZRHallShopBuyLayer* createByType(int type);
    ~ZRHallShopBuyLayer() override;

    virtual bool initWithType(int type);
    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;

    void closeButtonClicked(eng::Object* sender, unsigned event);
    void openHallShopLayer(eng::Object* sender, unsigned event);
    ZRHallShopTableItemLayer* checkItem(ZRTableView* table, eng::TableViewCell* cell) const;

    void zrTouchBegan(ZRTableView* table, eng::TableViewCell* cell) override;
    void zrTouchEnded(ZRTableView* table, eng::TableViewCell* cell) override;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    int getOpenType() const { return openType_; }
    eng::Array* getItems() const { return items_; }
    ZRTableView* getTable() const { return table_; }
    ZRButton* getCloseButton() const { return closeButton_; }
    // Null in type 0.
    ZRButton* getBackButton() const { return backButton_; }

private:
    ZRHallShopBuyLayer() = default;

    void buildFrame();
    ZRButton* frameButton(const char* frame, const eng::Point& corner, float towardCentre,
                          void (ZRHallShopBuyLayer::*action)(eng::Object*, unsigned));
    void buildTable();

    ZRTableView* table_ = nullptr;
    eng::Size tableSize_;
    eng::Array* items_ = nullptr;
    int openType_ = OPEN_AS_WINDOW;
    bool sheetLoaded_ = false;
    ZRButton* closeButton_ = nullptr;
    ZRButton* backButton_ = nullptr;
};
