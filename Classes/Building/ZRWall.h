#pragma once

#include "Building/ZRMapBuilding.h"

// A wall: one tile whose picture follows the walls on its upper neighbours, so that a run
// of walls draws as one line. Its menu can choose the straight line it stands in.
class ZRWall : public ZRMapBuilding {
public:
    static ZRWall* create(int32_t level);

    // The two walls whose picture depends on this one: on (x, y + 1) and on (x + 1, y).
    // None when the tile holds no wall or the wall is not on a map scene.
    ZRWall* leftNeighborWall() const;
    ZRWall* downNeighborWall() const;

    // Picks the picture from the walls on (x - 1, y) and (x, y - 1): both, only the first,
    // only the second, none give pictures 0 to 3. With the flag the two dependent walls
    // re-pick theirs too.
    void updateWallDirection(bool updateNeighbors);
    int getDirection() const { return direction_; }

    // Set when a line was chosen from this wall's menu; the next menu offers its rotation.
    bool getLineMenuFlag() const { return lineMenuFlag_; }
    void setLineMenuFlag(bool flag) { lineMenuFlag_ = flag; }

private:
    ZRWall() = default;

    ZRWall* wallAt(int32_t dx, int32_t dy) const;

    int direction_ = 3;
    bool lineMenuFlag_ = false;
};
