#pragma once

namespace eng {
class Array;
}

class ZRMapObjectManager;
class ZRWall;

// The longest straight run of walls through the wall's tile, each way ending at the first
// tile without a wall: the run along x in descending x when it is longer than the run along
// y, otherwise the run along y in ascending y. A new autoreleased array of ZRWall; it holds
// at least the wall itself.
eng::Array* LineChoiceWall(const ZRMapObjectManager& manager, ZRWall* wall);
