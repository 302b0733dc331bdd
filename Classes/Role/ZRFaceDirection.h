#pragma once

#include "engine/base/Geometry.h"

// The eight-way facing of a movement vector (screen y up): 0 up, 1 up-right, 2 right,
// 3 down-right, 4 down, 5 down-left, 6 left, 7 up-left. Each facing covers 45 degrees centred
// on its direction. The zero vector, and a vector with no angle, faces right.
int getFaceDirectionByMoveAngle(const eng::Point& vector);

// The word of a facing in animation names ("up", "up_right", ...); any other value is "left".
const char* faceDirectionName(int facing);
