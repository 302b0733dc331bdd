#pragma once

#include <string>

#include "Canvas.h"
#include "GlyphRasterizer.h"

// A troop's card ("soldier_s%d.png" and its grey and unknown twins). In the troop bar it stands
// 15 left of the middle of a 93-wide cell, so it is at most 63 wide; the cell is 120 high, with
// the count above the card and the level below. The end screen hangs the card from just under
// the middle of its count: the picture's top rows stay clear, so the count shows whole.
constexpr int TroopCardWidth = 62;
constexpr int TroopCardHeight = 84;
constexpr int TroopCardClearTop = 12;
// The card picture: the face (TroopCardWidth by TroopCardHeight - TroopCardClearTop) under the
// clear top rows.
Canvas troopCard(const Canvas& face);

// The sprite sheets, loose pictures and digit atlases, into the image folder.
bool writePictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);
// The base maps' landscape and ground and the clan war's world map, as CSV tile maps.
bool writeTileMaps(const std::string& imageFolder);
