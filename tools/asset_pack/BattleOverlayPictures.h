#pragma once

#include <string>

#include "GlyphRasterizer.h"

// The battle overlays' sheet "battle_overlay" (name and resource frames, clocks' titles, the
// destroy panel and its stars, the troop bar's cells, the mercenary buttons, the end, next,
// back and replay buttons) and the troop bar's small font "fonts/fonts_24_cooper.fnt", into
// the image folder.
bool writeBattleOverlayPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);
