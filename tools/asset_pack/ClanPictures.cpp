/*
 * Produces the clan window's artwork: a packed sheet of small pictures and one large background
 * kept as a file of its own. clanSheetPictures gathers the descriptions, writeClanPictures has
 * them painted into the sheet, and the background is painted and saved directly. The result is
 * true just when both outputs were written.
 */
#include "ClanPictures.h"

#include <string>

#include <vector>

#include "ClanChatPictures.h"
#include "PicturePainter.h"
#include "SheetPacker.h"
#include "SharedPictures.h"

namespace {

const Rgba Parchment{226, 206, 160, 255};
const Rgba Wood{150, 105, 60, 255};
const Rgba Gold{240, 200, 60, 255};
const Rgba Ink{90, 57, 0, 255};

// Joins the window's own pictures with two lists that other sources supply, the clan marks and the
// chat icons, so a change to those lists reaches this sheet without an edit here.
std::vector<Picture> clanSheetPictures()
{
    std::vector<Picture> pictures = {
        {"club_title.png", 300, 60, PictureLook::Title, Gold, "公会"},
        // Tabs are 0.82 of this width apart, so five fit across the window.
        {"button_toplist_over.png", 170, 56, PictureLook::Button, Wood, ""},
        {"club_select.png", 32, 32, PictureLook::Ring, Ink, ""},
        {"club_select_over.png", 32, 32, PictureLook::Badge, {60, 150, 60, 255}, ""},
        {"bg_club_selectmark.png", 54, 54, PictureLook::Highlight, Gold, ""},
        // 215 pieces laid edge to edge span a row's 880 units.
        {"club_line.png", 4, 2, PictureLook::Line, {170, 140, 100, 255}, ""},
        ScoreBadgePicture,
        PlaceBadgePicture,
        {"bg_myclub_pattern.png", 110, 110, PictureLook::Rays, {255, 240, 200, 90}, ""},
        // Also in the friends, battle and home sheets, at the same sizes.
        {"textbox.png", 200, 40, PictureLook::Panel, {250, 244, 228, 255}, ""},
        HonourBadgePicture,
        VipMarkPicture,
    };
    for (const Picture& flag : clanMarkPictures())
        pictures.push_back(flag);
    for (const Picture& picture : clanChatPictures())
        pictures.push_back(picture);
    return pictures;
}

}  // namespace

bool writeClanPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker sheet;
    addPictures(rasterizer, sheet, clanSheetPictures());
    bool written = sheet.write(imageFolder, "clan");
    const Picture background{"bg_toplist.jpg", 1024, 768, PictureLook::Panel, Parchment, ""};
    // The path, not the Picture's name, decides where the file goes, and its ".jpg" ending selects
    // JPEG. Painting comes before && written, so a failed sheet does not stop it.
    written = paintPicture(rasterizer, background).writePicture(imageFolder + "/bg_toplist.jpg") && written;
    return written;
}
