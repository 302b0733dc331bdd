#include "ClanWarOverlayPictures.h"

#include <vector>

#include "PicturePainter.h"
#include "SheetPacker.h"
#include "SharedPictures.h"

namespace {

const Rgba Frame{40, 36, 32, 200};
const Rgba Gold{240, 200, 60, 255};
const Rgba Red{200, 60, 50, 255};
const Rgba Blue{60, 110, 200, 255};
const Rgba Green{70, 170, 60, 255};
const Rgba Night{28, 36, 52, 255};

// The name plate, the VIP mark and the back button keep the sizes of the other overlays'
// copies, so the map lays them out alike. The bars are thin and opaque (JPEG pictures): the
// collapsed drawer hides behind the top one.
const std::vector<Picture> Pictures = {
    {"frame_name.png", 230, 64, PictureLook::Panel, Frame, ""},
    VipMarkPicture,
    BottomBarPicture,
    BackHomePicture,
    {"button_clubhelp.png", 86, 86, PictureLook::RoundButton, {220, 160, 40, 255}, "帮助"},
    {"war_title4.png", 150, 28, PictureLook::Title, Gold, "行动冷却"},
    {"war_title5.png", 150, 28, PictureLook::Title, {240, 110, 90, 255}, "复活倒计时"},
    // The drawer is drawn at its own size; the strip picture stretches to 0.9 of its width.
    {"bg_club_battle.png", 300, 356, PictureLook::Panel, Night, ""},
    ClanWarStripPicture,
    {"icon_club_battle_back.png", 36, 36, PictureLook::Badge, {90, 190, 120, 255}, "回"},
    // Turned upside down, the arrow points up.
    {"icon_club_battle_down.png", 30, 30, PictureLook::Badge, {255, 204, 81, 255}, "V"},
    {"icon_map_redpoint_3.png", 40, 40, PictureLook::Badge, Red, "红"},
    {"icon_map_bluepoint_3.png", 40, 40, PictureLook::Badge, Blue, "蓝"},
    VersusPicture,
    // Three option buttons and their two gaps fit the 483-wide row.
    {"btn_map_resurrection.png", 155, 68, PictureLook::Button, Green, "复活"},
    {"btn_map_move.png", 155, 68, PictureLook::Button, {60, 150, 110, 255}, "移动"},
    {"btn_map_battle.png", 155, 68, PictureLook::Button, Red, "战斗"},
    {"btn_map_support.png", 155, 68, PictureLook::Button, Blue, "支援"},
};

} // namespace

bool writeClanWarOverlayPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker sheet;
    addPictures(rasterizer, sheet, Pictures);
    return sheet.write(imageFolder, "clan_war_overlay");
}
