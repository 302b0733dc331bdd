#include "ClanWarPanelPictures.h"

#include <filesystem>
#include <string>
#include <vector>

#include "ClanWarMapPictures.h"
#include "PicturePainter.h"
#include "SheetPacker.h"
#include "SharedPictures.h"

namespace {

const Rgba Gold{240, 200, 60, 255};
const Rgba Leaf{70, 160, 60, 255};
const Rgba Brick{190, 60, 45, 255};
const Rgba Wood{150, 105, 60, 255};
const Rgba Sky{80, 150, 220, 255};

// Some of these are drawn by other sheets too; the panels load this one wherever they open
// (clan window, world map, home base), so they never depend on another screen's sheet.
const std::vector<Picture> PanelPictures = {
    ClanWarStripPicture,
    {"btn_club_battle_over.png", 189, 65, PictureLook::Button, {230, 160, 50, 255}, ""},
    {"bg_clubbattle_tips.png", 120, 84, PictureLook::Panel, {30, 26, 22, 200}, ""},
    {"bg_vattlefield_title.png", 800, 55, PictureLook::Title, {120, 80, 40, 255}, ""},
    {"battlefield_title_win.png", 84, 44, PictureLook::Title, Gold, "胜利"},
    {"battlefield_title_lose.png", 84, 44, PictureLook::Title, {150, 150, 160, 255}, "失败"},
    {"battlefield_title_reward.png", 200, 44, PictureLook::Title, Gold, "战争奖励"},
    NoRecordsPicture,
    {"warlog_bg_winlose_2.png", 60, 70, PictureLook::Panel, {170, 60, 50, 220}, ""},
    VersusPicture,
    {"club_line.png", 4, 2, PictureLook::Line, {170, 140, 100, 255}, ""},
    ScoreBadgePicture,
    VipMarkPicture,
    {"soldier_h.png", 76, 100, PictureLook::Card, {236, 220, 180, 255}, ""},
    {"soldier_h18.png", 56, 56, PictureLook::Badge, {80, 120, 200, 255}, "会"},
    {"soldier_h19.png", 56, 56, PictureLook::Badge, {235, 190, 60, 255}, "荣"},
    // The war's prizes of honour in the bag configuration, for the result on the home base.
    {"prop_clanwar_banner.png", 60, 60, PictureLook::Card, Brick, "旗"},
    {"prop_clanwar_medal.png", 60, 60, PictureLook::Badge, {190, 190, 200, 255}, "勋"},
    {"prop_clanwar_champion.png", 60, 60, PictureLook::Badge, Gold, "冠"},
    {"prop_clanwar_runnerup.png", 60, 60, PictureLook::Badge, {170, 170, 180, 255}, "亚"},
};

// One help page: a field in the tab's colour with nodes and the roads between them, and a
// caption naming what the page explains.
bool writeHelpPicture(GlyphRasterizer& rasterizer, const std::string& path, Rgba field, const char* caption)
{
    Canvas canvas(780, 330);
    canvas.fillPanel(0, 0, 780, 330, 16, field, 4);
    const int nodes[][2] = {{120, 230}, {300, 120}, {470, 220}, {650, 110}};
    for (int road = 0; road + 1 < 4; ++road) {
        const int steps = 40;
        for (int step = 0; step <= steps; ++step) {
            const int x = nodes[road][0] + (nodes[road + 1][0] - nodes[road][0]) * step / steps;
            const int y = nodes[road][1] + (nodes[road + 1][1] - nodes[road][1]) * step / steps;
            canvas.fillRect(x - 3, y - 3, 6, 6, Rgba{240, 230, 200, 200});
        }
    }
    for (int node = 0; node < 4; ++node)
        canvas.fillEllipse(nodes[node][0] - 30, nodes[node][1] - 30, 60, 60, node < 2 ? Brick : Sky);
    rasterizer.drawCentred(canvas, caption, 390, 295, 30, Rgba{255, 255, 255, 255});
    return canvas.writePicture(path);
}

} // namespace

bool writeClanWarPanelPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker sheet;
    addPictures(rasterizer, sheet, PanelPictures);
    addPictures(rasterizer, sheet, clanMarkPictures());
    bool written = sheet.write(imageFolder, "clan_war_panels");
    std::filesystem::create_directories(imageFolder + "/help");
    const struct {
        Rgba field;
        const char* caption;
    } pages[] = {{Leaf, "移动与攻击"}, {Wood, "接力战斗"}, {Gold.darker(20), "胜利条件"}, {Sky.darker(20), "建筑说明"}};
    for (int page = 0; page < 4; ++page) {
        const std::string path = imageFolder + "/help/clubbattle_help_" + std::to_string(page + 1) + ".jpg";
        written = writeHelpPicture(rasterizer, path, pages[page].field, pages[page].caption) && written;
    }
    return written;
}
