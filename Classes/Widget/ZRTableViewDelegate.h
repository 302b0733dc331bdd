#pragma once

namespace eng {
class TableViewCell;
}

class ZRTableView;

// Told which cell a touch of a table began and ended on, so a list can press and release
// the card under the finger. The cell is null where the list has none.
class ZRTableViewDelegate {
public:
    virtual ~ZRTableViewDelegate() = default;

    virtual void zrTouchBegan(ZRTableView* table, eng::TableViewCell* cell) = 0;
    virtual void zrTouchEnded(ZRTableView* table, eng::TableViewCell* cell) = 0;
};
