#include "BattleOverlayPictures.h"

#include <string>
#include <vector>

#include "BitmapFontWriter.h"
#include "FriendsPictures.h"
#include "PicturePainter.h"
#include "Pictures.h"
#include "SheetPacker.h"
#include "SharedPictures.h"

namespace {

const Rgba Frame{40, 36, 32, 200};
const Rgba Gold{240, 200, 60, 255};
const Rgba Grey{110, 110, 110, 255};

// The frames the home and visit overlays also carry keep their sizes, so every sheet's copy
// lays out alike.
const std::vector<Picture> Pictures = {
    {"frame_name.png", 230, 64, PictureLook::Panel, Frame, ""},
    {"frame_name_fuben.png", 230, 64, PictureLook::Panel, {60, 50, 90, 210}, ""},
    {"frame_gem.png", 170, 64, PictureLook::Panel, Frame, ""},
    // Room above the bar for the capacity digits, which the overlays centre 62 up.
    {"frame_resources.png", 260, 76, PictureLook::Panel, Frame, ""},
    GoldBarPicture,
    WaterBarPicture,
    GoldIconPicture,
    WaterIconPicture,
    HonourBadgePicture,
    {"war_title1.png", 120, 28, PictureLook::Title, {230, 90, 60, 255}, "剩余时间"},
    {"war_title2.png", 120, 28, PictureLook::Title, Gold, "可掠夺"},
    {"war_title3.png", 120, 28, PictureLook::Title, {90, 160, 230, 255}, "荣誉"},
    {"battle_reciprocal_1.png", 80, 100, PictureLook::Title, {230, 60, 50, 255}, "1"},
    {"battle_reciprocal_2.png", 80, 100, PictureLook::Title, {230, 60, 50, 255}, "2"},
    {"battle_reciprocal_3.png", 80, 100, PictureLook::Title, {230, 60, 50, 255}, "3"},
    {"btn_end.png", 110, 46, PictureLook::Button, {200, 60, 50, 255}, "结束战斗"},
    // The search's gold cost stands 50 above the screen's bottom, 40 above the next button's
    // lower edge: the caption keeps to the button's top quarter, clear of it.
    {"button_next.png", 150, 100, PictureLook::TopCaptionButton, {230, 160, 40, 255}, "下一个"},
    BackHomePicture,
    {"icon_replay.png", 120, 120, PictureLook::Badge, {70, 170, 90, 255}, "重播"},
    {"bg_damage.png", 120, 120, PictureLook::Badge, {30, 30, 30, 200}, ""},
    {"bg_damage_loading.png", 112, 112, PictureLook::Ring, {230, 80, 50, 255}, ""},
    {"battle_wz_cuihui.png", 80, 24, PictureLook::Title, {230, 80, 50, 255}, "摧毁"},
    {"bg_damage_star.png", 36, 36, PictureLook::Star, Gold, ""},
    {"bg_damage_star_disable.png", 36, 36, PictureLook::Star, Grey, ""},
    {"bg_hire.png", 150, 420, PictureLook::Panel, {50, 40, 30, 210}, ""},
    {"diamond_icon.png", 30, 30, PictureLook::Badge, {80, 220, 120, 255}, "宝"},
    {"line_war.png", 4, 110, PictureLook::Line, {200, 180, 140, 255}, ""},
    // The selected troop's highlight, centred in its 93 by 120 cell.
    {"soldier_s_over.png", 92, 118, PictureLook::Highlight, {255, 230, 120, 255}, ""},
};


// The troop bar's empty pictures, the laboratory's troop pictures' grey twins, and the
// mercenary buttons' troop pictures.
void addTroopFrames(SheetPacker& sheet, GlyphRasterizer& rasterizer)
{
    for (int kind = 1; kind <= 10; ++kind) {
        const std::string caption = std::to_string(kind);
        const std::string lost = "soldier_s" + caption + "_lose.png";
        sheet.add(lost, troopCard(paintPicture(rasterizer, {lost.c_str(), TroopCardWidth, TroopCardHeight - TroopCardClearTop,
                                                            PictureLook::Panel, Grey, caption.c_str()})));
        const std::string hired = "battle_h" + caption + ".png";
        sheet.add(hired, paintPicture(rasterizer, {hired.c_str(), 80, 80, PictureLook::Button, {150, 110, 70, 255}, caption.c_str()}));
    }
}

} // namespace

bool writeBattleOverlayPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker sheet;
    addPictures(rasterizer, sheet, Pictures);
    addPictures(rasterizer, sheet, technologyBadges());
    addTroopFrames(sheet, rasterizer);
    bool written = sheet.write(imageFolder, "battle_overlay");
    // The troop bar's counts and level stars: digits, 'x' and '*'.
    const std::vector<char32_t> cooper = {'*', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'x'};
    written = writeBitmapFont(rasterizer, cooper, BitmapFontStyle{24, {255, 240, 200, 255}, 2}, imageFolder + "/fonts",
                              "fonts_24_cooper") && written;
    return written;
}
