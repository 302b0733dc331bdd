#pragma once

#include "Map/ZRGridDirection.h"

// Which sides of one tile the outline tracer has already dealt with.
class ZRGridVisitState {
public:
    // Clears all four flags.
    void reset();

    // ZR_GRID_EDGE_ALL sets all four flags; a value outside 0 to 4 does nothing.
    void visitEdge(ZR_GRID_EDGE edge);
    // A value outside 0 to 3 counts as visited, so the tracer never walks an unknown side.
    bool edgeVisted(ZR_GRID_EDGE edge) const;
    bool neverVisitedEdge() const;
    bool allEdgeVisited() const;

private:
    bool visited_[4] = {false, false, false, false};
};
