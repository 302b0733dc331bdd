#pragma once

#include <jansson.h>

#include "engine/base/RetainPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Dictionary;
}
class ZRTableView;

// The list of what opened boxes yielded, two prizes to a row in a scrolling table centred
// on the layer's origin. It holds the prize array and the bag configuration while it lives,
// so rows scrolled into view later read them whatever became of the reply. Touches do
// nothing.
class ZROpenBoxLayer : public eng::Layer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr float RowHeight = 140;

    // prizes: the reply's "data" array of {"id", "cnt"}.
    static ZROpenBoxLayer* create(const eng::Size& size, json_t* prizes, eng::Dictionary* bagConfig);
    ~ZROpenBoxLayer() override;

    bool initZROpenBoxLayer(const eng::Size& size, json_t* prizes, eng::Dictionary* bagConfig);
    // Makes the table once and loads it.
    void createTableView();

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    ZRTableView* getTableView() const { return tableView_; }

private:
    ZROpenBoxLayer() = default;

    std::size_t prizeCount() const;

    eng::Size tableSize_;
    json_t* prizes_ = nullptr;
    eng::RetainPtr<eng::Dictionary> bagConfig_;
    ZRTableView* tableView_ = nullptr;
};
