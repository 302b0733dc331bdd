#pragma once

#include <jansson.h>

#include "engine/base/RetainPtr.h"
#include "engine/scroll/TableViewCell.h"

namespace eng {
class Array;
class Dictionary;
}
class ZROpenBoxNode;

// One row of the box-opening results: two prize tiles side by side.
class ZROpenBoxViewCell : public eng::TableViewCell {
public:
    static constexpr int TileCount = 2;

    static ZROpenBoxViewCell* create(const eng::Size& size);
    bool initZROpenBoxViewCell(const eng::Size& size);

    // Shows the prize in the tile at position 0 or 1, or empties it when the prize is null.
    void resetPropData(int prizeIndex, const json_t* prize, int position, const eng::Dictionary* bagConfig);
    // Null outside 0 and 1.
    ZROpenBoxNode* getTile(int position) const;

private:
    ZROpenBoxViewCell() = default;

    eng::Size size_;
    eng::RetainPtr<eng::Array> tiles_;
};
