#pragma once

#include "GlyphRasterizer.h"
#include "SheetPacker.h"

// The laboratory panel's research page (technology rows, start button, success-chance frame,
// the research animation) and rune inlay page (holes, patterns, lock, bag box), into the
// interface sheet the panel's frame lives on.
void addLaboratoryPictures(GlyphRasterizer& rasterizer, SheetPacker& panels);
