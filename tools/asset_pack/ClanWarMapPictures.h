#pragma once

#include <string>
#include <vector>

#include "GlyphRasterizer.h"
#include "PicturePainter.h"

// The clan war's world map: the sheet "clan_war_map" (node flags by side and state, the
// non-player bases, halos, battle badges, the own node's title box and the clan marks), and
// the tile map "clan_war1.tmx" with its nodes, into the image folder.
bool writeClanWarMapPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);
bool writeClanWarMap(const std::string& imageFolder);
