#pragma once

#include <string>

#include "GlyphRasterizer.h"

// The clan-war sign-up page and its rules page: the sheet "clan_war_signup" (the top band,
// prize boxes and their pictures, the more-rules and back buttons, the rules title bar and the
// clan war's prize items) and the title strip over the page's background, into the image
// folder.
bool writeClanWarSignupPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);

// "ClanWarInfo.plist", the clan war's rule sections, into the rules folder.
bool writeClanWarInfo(const std::string& folder);
