#pragma once

#include <string>

#include "GlyphRasterizer.h"

// The friends panel, its add dialog and rows, the visit switch popup and the visit overlay:
// the sheet "friends" and the overlays' white digit atlas, into the image folder.
bool writeFriendsPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);
