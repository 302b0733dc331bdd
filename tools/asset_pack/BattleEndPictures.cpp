#include "BattleEndPictures.h"

#include <algorithm>
#include <cmath>

#include "SheetPacker.h"

namespace {

enum class Look { Panel, Button, Round, Star, Rays, Ribbon, Title, Card, Bar };

struct EndPicture {
    const char* name;
    int width;
    int height;
    Look look;
    Rgba colour;
    const char* caption;
};

const Rgba White{255, 255, 255, 255};
const Rgba Gold{240, 200, 60, 255};
const Rgba Grey{120, 120, 120, 255};
const Rgba Wood{150, 105, 60, 255};
const Rgba Ink{30, 26, 22, 220};

const EndPicture EndScreenPictures[] = {
    {"battlewin_light.png", 420, 420, Look::Rays, {255, 230, 140, 150}, ""},
    {"battlewin_blackbg_1.png", 300, 110, Look::Ribbon, Ink, ""},
    {"battlewin_blackbg_2.png", 140, 90, Look::Ribbon, Ink, ""},
    {"battlewin_blackbg_3.png", 140, 90, Look::Ribbon, Ink, ""},
    {"icon_star.png", 96, 96, Look::Star, Gold, ""},
    {"icon_star_disable.png", 96, 96, Look::Star, Grey, ""},
    {"battlewin_title.png", 360, 90, Look::Title, {220, 170, 40, 255}, "胜利"},
    {"battlelose_title.png", 360, 90, Look::Title, {130, 130, 140, 255}, "失败"},
    {"icon_money_b.png", 48, 48, Look::Round, Gold, "金"},
    {"icon_water_b.png", 48, 48, Look::Round, {200, 80, 200, 255}, "水"},
    {"icon_honor_b.png", 48, 48, Look::Round, {90, 160, 230, 255}, "荣"},
    {"btn_backcamp.png", 200, 70, Look::Button, {70, 150, 60, 255}, "回营地"},
    {"btn_battle_addfriends.png", 200, 70, Look::Button, {60, 110, 200, 255}, "加好友"},
    {"btn_battle_isfriends.png", 200, 70, Look::Button, Grey, "已是好友"},
    {"soldier_s_null.png", 110, 110, Look::Panel, Grey, "?"},
    // The prize cards and the draw's title.
    {"soldier_h.png", 76, 100, Look::Card, {236, 220, 180, 255}, ""},
    {"soldier_h_turn.png", 76, 100, Look::Card, {120, 60, 40, 255}, ""},
    {"soldier_h_turn_play.png", 76, 100, Look::Card, {170, 90, 50, 255}, ""},
    {"soldier_h_turn_mark.png", 40, 56, Look::Title, Gold, "?"},
    {"soldier_h_turn_flash.png", 120, 120, Look::Rays, {255, 240, 160, 170}, ""},
    {"lottery_title.png", 300, 56, Look::Title, Gold, "抽取奖励"},
};

const EndPicture AttackMenuPictures[] = {
    {"bg_top.jpg", 1024, 60, Look::Bar, {60, 44, 30, 255}, ""},
    {"bg_bottom.jpg", 1024, 40, Look::Bar, {60, 44, 30, 255}, ""},
    {"FB_war.png", 260, 200, Look::Button, {190, 70, 50, 255}, "进攻"},
    {"icon_golds.png", 44, 44, Look::Round, Gold, "金"},
};

// A five-pointed star filling the square.
void fillStar(Canvas& canvas, int size, Rgba colour)
{
    const float centre = size / 2.0f;
    const float inner = centre * 0.45f;
    const float sector = 2 * 3.14159265f / 5;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - centre;
            const float dy = centre - (y + 0.5f);
            float phase = std::fmod(std::atan2(dx, dy) + 2 * 3.14159265f, sector) / sector;
            phase = phase > 0.5f ? 1 - phase : phase;
            if (std::hypot(dx, dy) <= centre + (inner - centre) * phase * 2)
                canvas.blendPixel(x, y, colour);
        }
    }
}

// Twelve soft rays from the middle, the light behind the stars and the won card.
void fillRays(Canvas& canvas, int size, Rgba colour)
{
    const float centre = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - centre;
            const float dy = y + 0.5f - centre;
            const float distance = std::hypot(dx, dy);
            if (distance > centre)
                continue;
            const float ray = std::cos(std::atan2(dy, dx) * 12);
            if (ray > 0.3f)
                canvas.blendPixel(x, y, colour, static_cast<int>(255 * (1 - distance / centre)));
        }
    }
}

Canvas paint(GlyphRasterizer& rasterizer, const EndPicture& picture)
{
    const int w = picture.width;
    const int h = picture.height;
    Canvas canvas(w, h);
    switch (picture.look) {
    case Look::Panel: canvas.fillPanel(0, 0, w, h, std::min(w, h) / 6, picture.colour, 2); break;
    case Look::Button:
        canvas.fillPanel(0, 0, w, h, h / 3, picture.colour, 3);
        canvas.fillRect(h / 3, 5, w - 2 * (h / 3), h / 4, Rgba{255, 255, 255, 50});
        break;
    case Look::Round:
        canvas.fillEllipse(0, 0, w, h, picture.colour.darker(40));
        canvas.fillEllipse(3, 3, w - 6, h - 6, picture.colour);
        break;
    case Look::Star: fillStar(canvas, std::min(w, h), picture.colour); break;
    case Look::Rays: fillRays(canvas, std::min(w, h), picture.colour); break;
    case Look::Ribbon: canvas.fillPanel(0, 0, w, h, h / 5, picture.colour, 1); break;
    case Look::Title: canvas.fillPanel(0, 0, w, h, h / 3, Rgba{20, 20, 20, 170}, 2); break;
    case Look::Card:
        canvas.fillPanel(0, 0, w, h, 8, picture.colour, 3);
        canvas.fillPanel(6, 6, w - 12, h - 12, 6, picture.colour.darker(12), 1);
        break;
    case Look::Bar:
        canvas.fillRect(0, 0, w, h, picture.colour);
        canvas.fillRect(0, h - 3, w, 3, Gold.darker(30));
        break;
    }
    if (picture.caption[0]) {
        const Rgba text = picture.look == Look::Title ? picture.colour : White;
        rasterizer.drawCentred(canvas, picture.caption, w / 2, h / 2, std::max(12, std::min(h * 2 / 3, 44)), text);
    }
    return canvas;
}

// A full-window picture behind the attack menu's pages: a sky over fields.
bool writeBackground(const std::string& path, Rgba sky, Rgba field)
{
    Canvas canvas(1024, 768);
    canvas.fillRect(0, 0, 1024, 768, sky);
    canvas.fillRect(0, 460, 1024, 308, field);
    for (int hill = 0; hill < 5; ++hill)
        canvas.fillEllipse(hill * 240 - 80, 400, 360, 160, field.darker(10 + hill * 3));
    return canvas.writePng(path);
}

} // namespace

bool writeBattleEndPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker endScreen;
    for (const EndPicture& picture : EndScreenPictures)
        endScreen.add(picture.name, paint(rasterizer, picture));
    SheetPacker attackMenu;
    for (const EndPicture& picture : AttackMenuPictures)
        attackMenu.add(picture.name, paint(rasterizer, picture));
    bool written = endScreen.write(imageFolder, "battle_end");
    written = attackMenu.write(imageFolder, "attack_menu") && written;
    // The engine tells pictures by their signature, so the named ".jpg" holds PNG data.
    written = writeBackground(imageFolder + "/bg_fuben_design.jpg", {70, 110, 160, 255}, {90, 140, 70, 255}) && written;
    written = writeBackground(imageFolder + "/bg_fuben_player.jpg", {50, 60, 90, 255}, Wood) && written;
    return written;
}
