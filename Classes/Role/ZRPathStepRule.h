#pragma once

// What a walker pays on the path grid: 10 for a straight step, 14 for a diagonal one, plus the
// entered tile's extra cost unless the rule waives it. The owner of the finder gives one for
// each search.
struct ZRPathStepRule {
    // False for walkers that pass over every extra cost (fliers).
    bool paysExtraCost = true;
    // Tiles of this object type are entered without their extra cost (a wall breaker onto
    // walls); 0 waives none.
    unsigned freeObjectType = 0;
};
