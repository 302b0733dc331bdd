/*
 * Finds the buildings within a splash radius by looking only at the tiles near the hit. fill()
 * computes each building's centre once, sorts the entries by cell into one flat array and
 * remembers where each cell begins. collect() turns the radius into a range of cells, tests the
 * entries there and restores the list order. remove() only marks entries, so the layout stays
 * valid until the next fill(). The buildings are held by plain pointer, so each must be removed
 * before it is destroyed.
 */
#include "Building/ZRBuildingSplashGrid.h"

#include <algorithm>
#include <cmath>

#include "Building/ZRMapBuilding.h"

namespace {

constexpr float RangeUnitsPerTile = 100.0f;

int cellIndexOf(float units)
{
    // floor rather than a plain cast keeps negative positions apart: -50 belongs to cell -1, while
    // truncation would put it in cell 0 with +50.
    return static_cast<int>(std::floor(units / RangeUnitsPerTile));
}

// The cells a reach of `radius` around `centre` may touch, clamped to [first, last]. One
// cell more on each side than the reach covers keeps a centre rounded across a cell border in.
void reachedCells(float centre, float radius, int first, int last, int& from, int& to)
{
    // Done in double and clamped before the cast, so a huge radius cannot overflow an int. A
    // centre of 450 with radius 120 gives cells 2 to 6. A reach wholly outside gives from greater
    // than to, and the caller's loops do not run: with cells 2 to 9, a reach over 13 to 17 becomes
    // 10 to 9.
    const double low = std::floor((static_cast<double>(centre) - radius) / RangeUnitsPerTile) - 1;
    const double high = std::floor((static_cast<double>(centre) + radius) / RangeUnitsPerTile) + 1;
    from = static_cast<int>(std::clamp(low, static_cast<double>(first), static_cast<double>(last) + 1));
    to = static_cast<int>(std::clamp(high, static_cast<double>(first) - 1, static_cast<double>(last)));
}

// The splash test of a walk of the lists, operation for operation.
bool withinReach(const eng::Point& point, const eng::Point& centre, float radius)
{
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    return std::sqrt(dx * dx + dy * dy) <= radius;
}

} // namespace

eng::Point ZRBuildingSplashGrid::centreOf(const ZRMapBuilding& building)
{
    const ZRMapCoordinate& tile = building.getCoordinate();
    const ZRMapAreaSize& size = building.getAreaSize();
    // A 3 by 3 building at (10, 20) has its centre at (1100, 2100); a single tile at (10, 20) has
    // it at (1000, 2000), right on a cell border.
    return eng::Point((tile.x + (static_cast<float>(size.w) - 1) * 0.5f) * RangeUnitsPerTile,
                      (tile.y + (static_cast<float>(size.h) - 1) * 0.5f) * RangeUnitsPerTile);
}

void ZRBuildingSplashGrid::fill(std::initializer_list<const Buildings*> lists)
{
    std::vector<Entry> entries;
    // The order number runs on across the lists. A building present in two lists gets two entries
    // and is reported twice.
    for (const Buildings* list : lists)
        for (const eng::RetainPtr<ZRMapBuilding>& building : *list)
            entries.push_back({building.get(), centreOf(*building), entries.size(), true});
    filed_ = entries.size();
    entries_.clear();
    cellStarts_.clear();
    // Zero columns marks an empty grid; remove() and collect() test for it before using any cell.
    columns_ = rows_ = 0;
    if (entries.empty())
        return;

    firstColumn_ = firstRow_ = 0;
    int lastColumn = 0;
    int lastRow = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int column = cellIndexOf(entries[i].centre.x);
        const int row = cellIndexOf(entries[i].centre.y);
        firstColumn_ = i == 0 ? column : std::min(firstColumn_, column);
        lastColumn = i == 0 ? column : std::max(lastColumn, column);
        firstRow_ = i == 0 ? row : std::min(firstRow_, row);
        lastRow = i == 0 ? row : std::max(lastRow, row);
    }
    columns_ = lastColumn - firstColumn_ + 1;
    rows_ = lastRow - firstRow_ + 1;

    // Counted per cell, then laid out cell after cell; within a cell the list order stays.
    cellStarts_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_) + 1, 0);
    std::vector<int> cells(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        cells[i] = cellOf(cellIndexOf(entries[i].centre.x), cellIndexOf(entries[i].centre.y));
        // Counting one slot ahead lets the running sum below turn counts into starts: counts of 2,
        // 0 and 1 are stored as 0, 2, 0, 1 and become 0, 2, 2, 3, so the middle cell is the empty
        // range 2 to 2.
        ++cellStarts_[static_cast<std::size_t>(cells[i]) + 1];
    }
    for (std::size_t i = 1; i < cellStarts_.size(); ++i)
        cellStarts_[i] += cellStarts_[i - 1];
    entries_.resize(entries.size());
    // A copy of the starts serves as write positions, since cellStarts_ itself must stay unchanged
    // for lookups.
    std::vector<std::size_t> next(cellStarts_.begin(), cellStarts_.end() - 1);
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries_[next[static_cast<std::size_t>(cells[i])]++] = entries[i];
}

void ZRBuildingSplashGrid::remove(const ZRMapBuilding& building)
{
    if (columns_ == 0)
        return;
    // The cell is found from the building's present tile, so it has to be removed while it still
    // stands where it was when filed.
    const eng::Point centre = centreOf(building);
    const int column = cellIndexOf(centre.x);
    const int row = cellIndexOf(centre.y);
    if (column < firstColumn_ || column >= firstColumn_ + columns_ || row < firstRow_ || row >= firstRow_ + rows_)
        return;
    const auto cell = static_cast<std::size_t>(cellOf(column, row));
    // The loop runs on after a match because the building may have several entries, all in this
    // cell as they share one centre.
    for (std::size_t i = cellStarts_[cell]; i < cellStarts_[cell + 1]; ++i) {
        Entry& entry = entries_[i];
        if (entry.filed && entry.building == &building) {
            entry.filed = false;
            --filed_;
        }
    }
}

void ZRBuildingSplashGrid::collect(const eng::Point& centre, float radius, Buildings& hits)
{
    // Written as a negation so that a NaN radius is turned away as well as a negative one.
    if (columns_ == 0 || !(radius >= 0))
        return;
    int fromColumn = 0;
    int toColumn = 0;
    int fromRow = 0;
    int toRow = 0;
    reachedCells(centre.x, radius, firstColumn_, firstColumn_ + columns_ - 1, fromColumn, toColumn);
    reachedCells(centre.y, radius, firstRow_, firstRow_ + rows_ - 1, fromRow, toRow);
    // Kept as a member so its memory is reused between hits. The pointers lead into entries_ and
    // are good only until the next fill().
    found_.clear();
    for (int row = fromRow; row <= toRow; ++row) {
        for (int column = fromColumn; column <= toColumn; ++column) {
            const auto cell = static_cast<std::size_t>(cellOf(column, row));
            for (std::size_t i = cellStarts_[cell]; i < cellStarts_[cell + 1]; ++i) {
                const Entry& entry = entries_[i];
                // The reach is told from the entry alone; the building is looked at only when in
                // reach, as most entries of the cells around a hit are not.
                if (entry.filed && withinReach(entry.centre, centre, radius) && entry.building->getActive())
                    found_.push_back(&entry);
            }
        }
    }
    // Cells are visited row by row, which mixes the list order. The order numbers are unique, so
    // the sort needs no rule for ties.
    std::sort(found_.begin(), found_.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
    for (const Entry* entry : found_)
        hits.emplace_back(entry->building);
}
