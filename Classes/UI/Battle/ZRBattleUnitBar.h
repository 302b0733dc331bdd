#pragma once

#include "engine/scene/Node.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

class ZRBattleUnitItem;
class ZRTableView;

// The troop bar of the raid overlay: a strip with one cell per entry of the battle record's
// troop list, in list order, from which the player picks the troop kind to place. The bar is
// the only writer of the record's selectedIndex; a touch and the tutorial's forced choice
// select alike. The bar reads the record each time it reloads, so it keeps no list of its own.
class ZRBattleUnitBar : public eng::Node, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    // The strip's size in design units, before the interface scale.
    static constexpr float Width = 720;
    static constexpr float Height = 138;

    // Null (logged) when the strip's background is missing.
    static ZRBattleUnitBar* create();

    bool init() override;

    // Every shown cell is set up again from the record.
    void reload();
    // Row n becomes the selection; a row outside the list is ignored.
    void selectItem(unsigned row);
    // The selected row's cell, if shown, takes the item's count.
    void updateSelectedUnit(const ZRBattleUnitItem& item);

    ZRTableView* getTable() const { return table_; }

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

private:
    ZRBattleUnitBar() = default;
    using eng::Node::init;

    ZRTableView* table_ = nullptr;  // child
};
