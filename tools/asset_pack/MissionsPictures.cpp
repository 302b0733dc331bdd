/*
 * Produces one packed sheet and three standalone picture files, all painted by the shared picture
 * painter. The table's entries go through a local packer into the sheet "missions"; the
 * background, the title and the tab button are painted one by one and written straight to their
 * own paths. The results are folded into one flag, so a single failure makes the whole call report
 * false while the remaining files are still attempted.
 */
#include "MissionsPictures.h"

#include "PicturePainter.h"
#include "SheetPacker.h"
#include "SharedPictures.h"

namespace {

const Rgba Parchment{236, 220, 180, 255};
const Rgba Wood{150, 105, 60, 255};
const Rgba Gold{240, 200, 60, 255};
const Rgba Silver{200, 205, 215, 255};
const Rgba Bronze{205, 130, 70, 255};
const Rgba Night{40, 48, 66, 235};

const std::vector<Picture> SheetPictures = {
    // Missions: the grand reward's strip (cap insets 6) and the state plate (28, 30, 28, 30).
    {"bg_task_topbg.png", 40, 40, PictureLook::Panel, {120, 80, 40, 230}, ""},
    {"bg_task_btn.png", 90, 64, PictureLook::Panel, {110, 100, 90, 255}, ""},
    // Leaderboards: places, marks and the empty board.
    PlaceBadgePicture,
    {"icon_ranking_first.png", 60, 60, PictureLook::Star, Gold, ""},
    {"icon_ranking_second.png", 60, 60, PictureLook::Star, Silver, ""},
    {"icon_ranking_third.png", 60, 60, PictureLook::Star, Bronze, ""},
    ScoreBadgePicture,
    {"icon_update.png", 24, 28, PictureLook::Badge, {228, 0, 0, 255}, "上"},
    {"icon_down.png", 24, 28, PictureLook::Badge, {46, 114, 0, 255}, "下"},
    NoRecordsPicture,
    // Campaign rows: an open level's highlight and right part, a locked level, the loot
    // panel, the stars' holder and the lock.
    {"bg_fuben_tablist_over.png", 60, 60, PictureLook::Panel, {96, 74, 46, 255}, ""},
    {"bg_fuben_battleright.png", 300, 150, PictureLook::Panel, {150, 120, 80, 255}, ""},
    {"bg_fuben_tablist.png", 60, 60, PictureLook::Panel, {70, 70, 74, 255}, ""},
    {"bg_fuben_items.png", 80, 70, PictureLook::Panel, Night, ""},
    StarHolderPicture,
    {"icon_battle_lock.png", 64, 80, PictureLook::Badge, {120, 120, 130, 255}, "锁"},
};

// The path alone decides where the file goes; the picture's own name is not used here.
bool writePicture(GlyphRasterizer& rasterizer, const std::string& path, const Picture& picture)
{
    return paintPicture(rasterizer, picture).writePicture(path);
}

} // namespace

bool writeMissionsPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker sheet;
    addPictures(rasterizer, sheet, SheetPictures);
    bool written = sheet.write(imageFolder, "missions");
    // The call stands left of "&& written" on purpose: the other way round, an earlier failure
    // would short-circuit and this file would not be written. The two calls below keep the same
    // order.
    written = writePicture(rasterizer, imageFolder + "/bg_toplist.jpg",
                           {"bg_toplist.jpg", 1024, 768, PictureLook::Panel, Parchment, ""})
        && written;
    // Gold colours the three characters, not the strip. Their size is the least of 70 * 2 / 3 =
    // 46, the cap of 40 and (360 - 8) / 3 = 117, so 40.
    written = writePicture(rasterizer, imageFolder + "/toplist_title.png",
                           {"toplist_title.png", 360, 70, PictureLook::Title, Gold, "排行榜"})
        && written;
    written = writePicture(rasterizer, imageFolder + "/button_toplist_over.png",
                           {"button_toplist_over.png", 180, 56, PictureLook::Button, Wood, ""})
        && written;
    return written;
}
