#pragma once

#include <string>

#include "GlyphRasterizer.h"

// The friends panel, its add dialog and rows, the visit switch popup and the visit overlay's
// own buttons and buff icons: the sheet "friends", into the image folder.
bool writeFriendsPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);
