#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RetainPtr.h"

class ZRMapBuilding;

// The buildings a troop's splash can reach, filed by the tile their splash centre lies on, so a
// hit looks at the few tiles around it instead of walking every building and wall. The hits
// come back in the order of the lists the grid was filled from, as a walk of those lists gives.
// The grid only reads the buildings: the lists it was filled from hold them.
class ZRBuildingSplashGrid {
public:
    using Buildings = std::vector<eng::RetainPtr<ZRMapBuilding>>;

    // The point a splash on buildings is measured from: the middle of the footprint's first and
    // last tile corners, in range units.
    static eng::Point centreOf(const ZRMapBuilding& building);

    // Files the buildings of the lists, one list after the other.
    void fill(std::initializer_list<const Buildings*> lists);
    // How many entries are filed; a list that grew since the fill holds more.
    std::size_t size() const { return filed_; }
    // Takes every entry of the building out, as it leaves the lists.
    void remove(const ZRMapBuilding& building);
    // Adds to `hits` the active filed buildings whose centre is within `radius` of `centre`, in
    // list order.
    void collect(const eng::Point& centre, float radius, Buildings& hits);

private:
    struct Entry {
        ZRMapBuilding* building = nullptr;
        eng::Point centre;
        std::size_t order = 0;
        bool filed = true;
    };

    int cellOf(int column, int row) const { return (row - firstRow_) * columns_ + (column - firstColumn_); }

    int firstColumn_ = 0;
    int firstRow_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    // The entries of cell i are entries_[cellStarts_[i]] up to entries_[cellStarts_[i + 1]].
    std::vector<std::size_t> cellStarts_;
    std::vector<Entry> entries_;
    std::size_t filed_ = 0;
    std::vector<const Entry*> found_;
};
