#include "ClanPictures.h"

#include <string>

#include <vector>

#include "ClanChatPictures.h"
#include "PicturePainter.h"
#include "SheetPacker.h"

namespace {

const Rgba Parchment{226, 206, 160, 255};
const Rgba Wood{150, 105, 60, 255};
const Rgba Gold{240, 200, 60, 255};
const Rgba Ink{90, 57, 0, 255};

// The ten flags, one colour each.
const Rgba FlagColours[10] = {
    {200, 60, 50, 255},  {60, 110, 200, 255}, {70, 170, 60, 255},  {240, 200, 60, 255}, {150, 70, 180, 255},
    {230, 130, 40, 255}, {40, 160, 170, 255}, {120, 120, 130, 255}, {220, 90, 150, 255}, {110, 80, 50, 255},
};

const char* const FlagNames[10] = {
    "icon_club_mark_1.png", "icon_club_mark_2.png", "icon_club_mark_3.png", "icon_club_mark_4.png",
    "icon_club_mark_5.png", "icon_club_mark_6.png", "icon_club_mark_7.png", "icon_club_mark_8.png",
    "icon_club_mark_9.png", "icon_club_mark_10.png",
};
const char* const FlagCaptions[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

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
        {"icon_score_b.png", 40, 40, PictureLook::Badge, Gold, "分"},
        {"icon_ranking_bg.png", 52, 52, PictureLook::Badge, Wood, ""},
        {"bg_myclub_pattern.png", 110, 110, PictureLook::Rays, {255, 240, 200, 90}, ""},
        // Also in the friends, battle and home sheets, at the same sizes.
        {"textbox.png", 200, 40, PictureLook::Panel, {250, 244, 228, 255}, ""},
        {"icon_honor_b.png", 48, 48, PictureLook::Badge, {90, 160, 230, 255}, "荣"},
        {"icon_mark_vip.png", 44, 22, PictureLook::Badge, {230, 170, 40, 255}, "VIP"},
    };
    for (int flag = 0; flag < 10; ++flag)
        pictures.push_back({FlagNames[flag], 110, 120, PictureLook::Panel, FlagColours[flag], FlagCaptions[flag]});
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
    written = paintPicture(rasterizer, background).writePicture(imageFolder + "/bg_toplist.jpg") && written;
    return written;
}
