#pragma once

#include <string>

#include "GlyphRasterizer.h"

// The world map's node panel: the sheet "clan_war_node_panel" with the panel's two backgrounds
// (opening to the right and to the left of a node) and the placement help's picture, into
// the image folder.
bool writeNodePanelPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder);
