#pragma once

#include <string>

#include "GlyphRasterizer.h"

// The clan window: its full-screen background "bg_toplist.jpg" and the sheet "clan" with its
// title, tabs, choice marks, flags, row lines and icons, into the image folder.
bool writeClanPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);
