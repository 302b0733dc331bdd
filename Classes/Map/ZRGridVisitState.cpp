/*
 * Keeps one flag per side of a tile, indexed by the side's enum value from 0 to 3.
 */
#include "Map/ZRGridVisitState.h"

namespace {

bool isSingleEdge(ZR_GRID_EDGE edge)
{
    return edge >= ZR_GRID_EDGE_LEFT && edge <= ZR_GRID_EDGE_BOTTOM;
}

} // namespace

void ZRGridVisitState::reset()
{
    for (bool& flag : visited_)
        flag = false;
}

void ZRGridVisitState::visitEdge(ZR_GRID_EDGE edge)
{
    // Handled apart because its value, 4, would index one past the array.
    if (edge == ZR_GRID_EDGE_ALL) {
        for (bool& flag : visited_)
            flag = true;
    } else if (isSingleEdge(edge)) {
        visited_[edge] = true;
    }
}

bool ZRGridVisitState::edgeVisted(ZR_GRID_EDGE edge) const
{
    // The range test comes first, so visited_ is never read out of bounds. ZR_GRID_EDGE_ALL
    // therefore gives true even with no flag set.
    return !isSingleEdge(edge) || visited_[edge];
}

bool ZRGridVisitState::neverVisitedEdge() const
{
    return !visited_[0] && !visited_[1] && !visited_[2] && !visited_[3];
}

bool ZRGridVisitState::allEdgeVisited() const
{
    return visited_[0] && visited_[1] && visited_[2] && visited_[3];
}
