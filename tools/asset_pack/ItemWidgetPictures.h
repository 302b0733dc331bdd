#pragma once

#include <string>

#include "GlyphRasterizer.h"
#include "SheetPacker.h"

// The item tiles, the rune icons' layers, the rune menu, the box results and the tutorial's
// dialog: their frames into the panels' sheet, the dialog's portrait into the troop pictures'
// sheet, and the spotlight's two corner pictures as files of the image folder.
bool addItemWidgetPictures(GlyphRasterizer& rasterizer, SheetPacker& panels, SheetPacker& roles,
                           const std::string& imageFolder);

// The frames of a rune's three layers, top first: the sign of its kind, the ring of its
// level and the stone of its kind.
std::string runeTopFrame(int runeType);
std::string runeRingFrame(int level);
std::string runeStoneFrame(int runeType);
// The box pictures, by box number from 0.
std::string boxFrame(int box);
