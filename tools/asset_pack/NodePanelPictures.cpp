#include "NodePanelPictures.h"

#include <vector>

#include "PicturePainter.h"
#include "SheetPacker.h"

namespace {

// Small frames: the panel stretches them as nine-slice sprites to its own size.
const std::vector<Picture> Pictures = {
    {"bg_club_dialog.png", 96, 72, PictureLook::Panel, {236, 220, 180, 255}, ""},
    {"bg_club_dialog_2.png", 96, 72, PictureLook::Panel, {228, 212, 172, 255}, ""},
    {"pattern_clubbattle_tips.png", 150, 110, PictureLook::Card, {200, 70, 50, 255}, "驻军"},
};

} // namespace

bool writeNodePanelPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker sheet;
    addPictures(rasterizer, sheet, Pictures);
    return sheet.write(imageFolder, "clan_war_node_panel");
}
