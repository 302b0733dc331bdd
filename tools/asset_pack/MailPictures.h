#pragma once

#include <string>

#include "GlyphRasterizer.h"

// The mail window's rows and empty-list pattern, and the settings window's switches, buttons
// and game-information title bar: the sheet "mail", into the image folder.
bool writeMailPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);

// "GameInfo.plist", the game information's sections, into the rules folder.
bool writeGameInfo(const std::string& folder);
