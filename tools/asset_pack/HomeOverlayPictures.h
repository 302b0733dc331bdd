#pragma once

#include <string>

#include "GlyphRasterizer.h"

// The home overlay's sheet "uihub_home" (status frames, resource bars, the buttons and their
// badge) and its white digit atlas "number/number_1.png", into the image folder.
bool writeHomeOverlayPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);
