/*
 * Paints the pictures of two sprite sheets from tables and two full-window backgrounds in code,
 * then writes them all into one image folder. Each table is handed to addPictures with its own
 * SheetPacker, which holds the pictures until its write call names the sheet. One troop card is
 * added by hand because it passes through troopCard after painting. The four writes share one
 * result, and a failed write does not stop the later ones.
 */
#include "BattleEndPictures.h"

#include <vector>

#include "PicturePainter.h"
#include "Pictures.h"
#include "SheetPacker.h"
#include "SharedPictures.h"

namespace {

const Rgba Gold{240, 200, 60, 255};
const Rgba Grey{120, 120, 120, 255};
const Rgba Wood{150, 105, 60, 255};
const Rgba Ink{30, 26, 22, 220};

// Each row gives the file name, width, height, look, colour and caption; an empty caption leaves
// the look without text. The lit and unlit stars have equal sizes, as do the three soldier card
// faces, so one can replace another without moving the layout.
const std::vector<Picture> EndScreenPictures = {
    {"battlewin_light.png", 420, 420, PictureLook::Rays, {255, 230, 140, 150}, ""},
    {"battlewin_blackbg_1.png", 300, 110, PictureLook::Panel, Ink, ""},
    {"battlewin_blackbg_2.png", 140, 90, PictureLook::Panel, Ink, ""},
    {"battlewin_blackbg_3.png", 140, 90, PictureLook::Panel, Ink, ""},
    {"icon_star.png", 96, 96, PictureLook::Star, Gold, ""},
    {"icon_star_disable.png", 96, 96, PictureLook::Star, Grey, ""},
    {"battlewin_title.png", 360, 90, PictureLook::Title, {220, 170, 40, 255}, "胜利"},
    {"battlelose_title.png", 360, 90, PictureLook::Title, {130, 130, 140, 255}, "失败"},
    GoldBadgePicture,
    WaterBadgePicture,
    HonourBadgePicture,
    {"btn_backcamp.png", 200, 70, PictureLook::Button, {70, 150, 60, 255}, "回营地"},
    {"btn_battle_addfriends.png", 200, 70, PictureLook::Button, {60, 110, 200, 255}, "加好友"},
    {"btn_battle_isfriends.png", 200, 70, PictureLook::Button, Grey, "已是好友"},
    // The prize cards and the draw's title.
    {"soldier_h.png", 76, 100, PictureLook::Card, {236, 220, 180, 255}, ""},
    {"soldier_h_turn.png", 76, 100, PictureLook::Card, {120, 60, 40, 255}, ""},
    {"soldier_h_turn_play.png", 76, 100, PictureLook::Card, {170, 90, 50, 255}, ""},
    {"soldier_h_turn_mark.png", 40, 56, PictureLook::Title, Gold, "?"},
    {"soldier_h_turn_flash.png", 120, 120, PictureLook::Rays, {255, 240, 160, 170}, ""},
    {"lottery_title.png", 300, 56, PictureLook::Title, Gold, "抽取奖励"},
};

const std::vector<Picture> AttackMenuPictures = {
    {"bg_top.jpg", 1024, 60, PictureLook::Line, {60, 44, 30, 255}, ""},
    BottomBarPicture,
    {"FB_war.png", 260, 200, PictureLook::Button, {190, 70, 50, 255}, "进攻"},
    GoldIconPicture,
};

// A full-window picture behind the attack menu's pages: a sky over fields.
bool writeBackground(const std::string& path, Rgba sky, Rgba field)
{
    Canvas canvas(1024, 768);
    canvas.fillRect(0, 0, 1024, 768, sky);
    canvas.fillRect(0, 460, 1024, 308, field);
    // The first coordinate runs -80, 160, 400, 640, 880, so the row of hills starts beyond the
    // left edge. Each hill is darkened more than the last, by 10 up to 22, and is painted over its
    // neighbour, which keeps their outlines apart.
    for (int hill = 0; hill < 5; ++hill)
        canvas.fillEllipse(hill * 240 - 80, 400, 360, 160, field.darker(10 + hill * 3));
    return canvas.writePicture(path);
}

} // namespace

bool writeBattleEndPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker endScreen;
    addPictures(rasterizer, endScreen, EndScreenPictures);
    // Painted shorter than a full card by TroopCardClearTop before troopCard takes it, as the
    // battle overlay does for its lost troops. Change both together, or the cards stop matching.
    endScreen.add("soldier_s_null.png", troopCard(paintPicture(rasterizer, {"soldier_s_null.png", TroopCardWidth,
                                                                            TroopCardHeight - TroopCardClearTop,
                                                                            PictureLook::Panel, Grey, "?"})));
    SheetPacker attackMenu;
    addPictures(rasterizer, attackMenu, AttackMenuPictures);
    bool written = endScreen.write(imageFolder, "battle_end");
    // The write stands left of && so that it runs even when written is already false. With the
    // operands swapped, a failed battle_end sheet would skip everything after it.
    written = attackMenu.write(imageFolder, "attack_menu") && written;
    written = writeBackground(imageFolder + "/bg_fuben_design.jpg", {70, 110, 160, 255}, {90, 140, 70, 255}) && written;
    written = writeBackground(imageFolder + "/bg_fuben_player.jpg", {50, 60, 90, 255}, Wood) && written;
    return written;
}
