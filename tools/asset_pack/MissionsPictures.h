#pragma once

#include <string>

#include "GlyphRasterizer.h"

// The missions window, the leaderboards and the campaign list: the sheet "missions" and the
// leaderboards' own pictures (background, title, chosen tab), into the image folder.
bool writeMissionsPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);
