#pragma once

#include <string>
#include <vector>

#include "GlyphRasterizer.h"
#include "PicturePainter.h"

// The friends panel, its add dialog and rows, the visit switch popup and the visit overlay's
// own buttons and buff icons: the sheet "friends", into the image folder.
bool writeFriendsPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);

// The four technology lines' badges, "buff_research_b1.png" (collect) to "b4" (attack): the
// visit overlay and the battle overlay show them, each from its own sheet, so both sheets
// paint them from this one list.
const std::vector<Picture>& technologyBadges();
