#pragma once

#include <string>

#include "GlyphRasterizer.h"

// The clan war's panels (war report, rescue list, battle history, battlefield messages, help
// and the end-of-war result): the sheet "clan_war_panels" and the four help pictures
// "help/clubbattle_help_1.jpg" to "_4.jpg", into the image folder.
bool writeClanWarPanelPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);
