#pragma once

#include <string>

#include "GlyphRasterizer.h"

// The end-of-battle screen's and the prize draw's sheet "battle_end" (light, ribbons, stars,
// titles, loot icons, the back and friend buttons, the prize cards and the draw's title), the
// attack menu's sheet "attack_menu" (bars and the raid button) and the menu's two background
// pictures, into the image folder.
bool writeBattleEndPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);
