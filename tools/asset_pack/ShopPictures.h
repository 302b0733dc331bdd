#pragma once

#include <string>

#include "GlyphRasterizer.h"

// The shop window, its cards and the exchange page: the sheet "bg_hall" and the loose
// backgrounds "bg_hall.jpg", "bg_top.jpg" and "bg_bottom.jpg"; the VIP offer's sheet
// "vip_offer". All into the image folder.
bool writeShopPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);
