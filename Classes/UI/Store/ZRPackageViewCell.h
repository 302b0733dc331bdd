#pragma once

#include <jansson.h>

#include <string>

#include "UI/Store/ZRPropNode.h"
#include "engine/base/RetainPtr.h"
#include "engine/scroll/TableViewCell.h"

namespace eng {
class Array;
class Dictionary;
}

// One row of the item grid: five item tiles left to right, 10 points in from the left, 5
// apart and 20 above the bottom, each as high as the row less 40. The owner fills the tiles
// from its own list and asks the row which item a touch hit; an info button reaches the
// owner's handler with the item's index.
class ZRPackageViewCell : public eng::TableViewCell {
public:
    static constexpr int TileCount = 5;

    static ZRPackageViewCell* create(const eng::Size& size, eng::Object* owner, ZRItemIndexSelector handler);
    bool initZRPackageViewCell(const eng::Size& size);

    // Fills tile tileIndex (0 to 4) with the item, or empties it when the item is null; the
    // tile keeps itemIndex either way.
    void resetPropData(int itemIndex, const json_t* item, int tileIndex, const eng::Dictionary* bagConfig);
    void modifyCountLabel(int tileIndex, const std::string& name, int count);
    // The item index kept by the first tile whose frame holds the point (in the row's
    // coordinates), hidden tiles included; -1 when none does.
    int selectItem(const eng::Point& point) const;
    void infoBtnClicked(int itemIndex);

    // Null outside 0 to 4.
    ZRPropNode* getTile(int tileIndex) const;

private:
    ZRPackageViewCell() = default;

    eng::RetainPtr<eng::Array> tiles_;
    eng::Object* owner_ = nullptr;
    ZRItemIndexSelector handler_ = nullptr;
    eng::Size size_;
};
