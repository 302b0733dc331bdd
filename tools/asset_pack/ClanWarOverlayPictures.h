#pragma once

#include <string>

#include "GlyphRasterizer.h"

// The clan war's world-map overlay: the sheet "clan_war_overlay" (bars, name plate, timer
// titles, back and help buttons, the info drawer's pictures and the option row's buttons),
// into the image folder.
bool writeClanWarOverlayPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);
