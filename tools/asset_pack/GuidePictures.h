#pragma once

#include <string>

#include "GlyphRasterizer.h"
#include "SheetPacker.h"

// The opening story's pages, into their own sheet "guide" in the image folder.
bool writeGuidePictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);
// The naming dialog's dice, error mark and name field, into the interface sheet its panel
// lives on, so they are there whenever the dialog opens.
void addGuideDialogPictures(GlyphRasterizer& rasterizer, SheetPacker& panels);
