#pragma once

#include "engine/scene/Node.h"

namespace eng {

// One row (or column) of a table view. The data source fills it; the table places it and
// keeps it for reuse once it scrolls out of sight.
class TableViewCell : public Node {
public:
    static constexpr unsigned InvalidIndex = 0xffffffffu;

    static TableViewCell* create();

    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned idx) { idx_ = idx; }
    // Forgets the index; done when the cell goes to the reuse queue.
    void reset() { idx_ = InvalidIndex; }

private:
    unsigned idx_ = InvalidIndex;
};

} // namespace eng
