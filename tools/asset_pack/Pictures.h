#pragma once

#include <string>

#include "GlyphRasterizer.h"

// The sprite sheets, loose pictures and digit atlases, into the image folder.
bool writePictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);
// The base maps' landscape and ground and the clan war's world map, as CSV tile maps.
bool writeTileMaps(const std::string& imageFolder);
