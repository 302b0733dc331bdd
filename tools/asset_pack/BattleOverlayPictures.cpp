#include "BattleOverlayPictures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BitmapFontWriter.h"
#include "SheetPacker.h"

namespace {

enum class Look { Frame, Button, TopCaptionButton, Round, Star, Ring, Title, Highlight, Line };

struct OverlayPicture {
    const char* name;
    int width;
    int height;
    Look look;
    Rgba colour;
    const char* caption;
};

const Rgba Frame{40, 36, 32, 200};
const Rgba White{255, 255, 255, 255};
const Rgba Gold{240, 200, 60, 255};
const Rgba Grey{110, 110, 110, 255};

// The frames the home and visit overlays also carry keep their sizes, so every sheet's copy
// lays out alike.
const OverlayPicture Pictures[] = {
    {"frame_name.png", 230, 64, Look::Frame, Frame, ""},
    {"frame_name_fuben.png", 230, 64, Look::Frame, {60, 50, 90, 210}, ""},
    {"frame_gem.png", 170, 64, Look::Frame, Frame, ""},
    {"frame_resources.png", 260, 44, Look::Frame, Frame, ""},
    {"frame_resources_gold.png", 260, 44, Look::Frame, Gold, ""},
    {"frame_resources_water.png", 260, 44, Look::Frame, {200, 90, 220, 255}, ""},
    {"icon_golds.png", 44, 44, Look::Round, Gold, "金"},
    {"icon_waters.png", 44, 44, Look::Round, {200, 90, 220, 255}, "水"},
    {"icon_honor_b.png", 44, 44, Look::Round, {90, 160, 230, 255}, "荣"},
    {"buff_research_b1.png", 40, 40, Look::Round, {200, 80, 60, 255}, "攻"},
    {"buff_research_b2.png", 40, 40, Look::Round, {80, 160, 80, 255}, "血"},
    {"buff_research_b3.png", 40, 40, Look::Round, {80, 120, 200, 255}, "速"},
    {"buff_research_b4.png", 40, 40, Look::Round, {190, 150, 60, 255}, "产"},
    {"war_title1.png", 120, 28, Look::Title, {230, 90, 60, 255}, "剩余时间"},
    {"war_title2.png", 120, 28, Look::Title, Gold, "可掠夺"},
    {"war_title3.png", 120, 28, Look::Title, {90, 160, 230, 255}, "荣誉"},
    {"battle_reciprocal_1.png", 80, 100, Look::Title, {230, 60, 50, 255}, "1"},
    {"battle_reciprocal_2.png", 80, 100, Look::Title, {230, 60, 50, 255}, "2"},
    {"battle_reciprocal_3.png", 80, 100, Look::Title, {230, 60, 50, 255}, "3"},
    {"btn_end.png", 110, 46, Look::Button, {200, 60, 50, 255}, "结束战斗"},
    // The search's gold cost stands on the lower half of the next button.
    {"button_next.png", 150, 86, Look::TopCaptionButton, {230, 160, 40, 255}, "下一个"},
    {"button_backcity.png", 120, 86, Look::Button, {80, 140, 200, 255}, "回家"},
    {"icon_replay.png", 120, 120, Look::Round, {70, 170, 90, 255}, "重播"},
    {"bg_damage.png", 120, 120, Look::Round, {30, 30, 30, 200}, ""},
    {"bg_damage_loading.png", 112, 112, Look::Ring, {230, 80, 50, 255}, ""},
    {"battle_wz_cuihui.png", 80, 24, Look::Title, {230, 80, 50, 255}, "摧毁"},
    {"bg_damage_star.png", 36, 36, Look::Star, Gold, ""},
    {"bg_damage_star_disable.png", 36, 36, Look::Star, Grey, ""},
    {"bg_hire.png", 150, 420, Look::Frame, {50, 40, 30, 210}, ""},
    {"diamond_icon.png", 30, 30, Look::Round, {80, 220, 120, 255}, "宝"},
    {"line_war.png", 4, 110, Look::Line, {200, 180, 140, 255}, ""},
    {"soldier_s_over.png", 100, 110, Look::Highlight, {255, 230, 120, 255}, ""},
};

// A five-pointed star filling the square.
void fillStar(Canvas& canvas, int size, Rgba colour)
{
    const float centre = size / 2.0f;
    const float outer = size / 2.0f;
    const float inner = outer * 0.45f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // A point lies inside when its distance stays under the star's edge at its angle.
            const float dx = x + 0.5f - centre;
            const float dy = centre - (y + 0.5f);
            const float angle = std::atan2(dx, dy);
            const float sector = 2 * 3.14159265f / 5;
            float phase = std::fmod(angle + 2 * 3.14159265f, sector) / sector;
            phase = phase > 0.5f ? 1 - phase : phase;
            const float edge = outer + (inner - outer) * phase * 2;
            if (std::sqrt(dx * dx + dy * dy) <= edge)
                canvas.blendPixel(x, y, colour);
        }
}

// A ring a sixth of the square wide, which the destroy panel's radial progress uncovers.
void fillRing(Canvas& canvas, int size, Rgba colour)
{
    const float centre = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float distance = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            if (distance <= centre && distance >= centre * 2 / 3)
                canvas.blendPixel(x, y, colour);
        }
}

Canvas paint(GlyphRasterizer& rasterizer, const OverlayPicture& picture)
{
    const int w = picture.width;
    const int h = picture.height;
    Canvas canvas(w, h);
    switch (picture.look) {
    case Look::Frame: canvas.fillPanel(0, 0, w, h, std::min(w, h) / 4, picture.colour, 2); break;
    case Look::Button:
    case Look::TopCaptionButton:
        canvas.fillPanel(0, 0, w, h, h / 3, picture.colour, 3);
        canvas.fillRect(6, 4, w - 12, h / 4, Rgba{255, 255, 255, 50});
        break;
    case Look::Round:
        canvas.fillEllipse(0, 0, w, h, picture.colour.darker(40));
        canvas.fillEllipse(3, 3, w - 6, h - 6, picture.colour);
        break;
    case Look::Star: fillStar(canvas, std::min(w, h), picture.colour); break;
    case Look::Ring: fillRing(canvas, std::min(w, h), picture.colour); break;
    case Look::Title: canvas.fillPanel(0, 0, w, h, h / 3, Rgba{20, 20, 20, 160}, 1); break;
    case Look::Highlight:
        canvas.fillPanel(0, 0, w, h, 12, Rgba{picture.colour.r, picture.colour.g, picture.colour.b, 120}, 3);
        break;
    case Look::Line: canvas.fillRect(0, 0, w, h, picture.colour); break;
    }
    if (picture.caption[0]) {
        const Rgba text = picture.look == Look::Title ? picture.colour : White;
        // The caption fits the picture's width as well as its height.
        const int characters = static_cast<int>(GlyphRasterizer::decodeUtf8(picture.caption).size());
        const int size = std::min({h * 2 / 3, 40, (w - 8) / std::max(characters, 1)});
        if (picture.look == Look::TopCaptionButton)
            rasterizer.drawCentred(canvas, picture.caption, w / 2, h / 3, std::max(12, size * 2 / 3), text);
        else
            rasterizer.drawCentred(canvas, picture.caption, w / 2, h / 2, std::max(12, size), text);
    }
    return canvas;
}

// The troop bar's empty pictures, the laboratory's troop pictures' grey twins, and the
// mercenary buttons' troop pictures.
void addTroopFrames(SheetPacker& sheet, GlyphRasterizer& rasterizer)
{
    for (int kind = 1; kind <= 10; ++kind) {
        const std::string caption = std::to_string(kind);
        const std::string lost = "soldier_s" + caption + "_lose.png";
        sheet.add(lost, paint(rasterizer, {lost.c_str(), 110, 110, Look::Frame, Grey, caption.c_str()}));
        const std::string hired = "battle_h" + caption + ".png";
        sheet.add(hired, paint(rasterizer, {hired.c_str(), 80, 80, Look::Button, {150, 110, 70, 255}, caption.c_str()}));
    }
}

} // namespace

bool writeBattleOverlayPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker sheet;
    for (const OverlayPicture& picture : Pictures)
        sheet.add(picture.name, paint(rasterizer, picture));
    addTroopFrames(sheet, rasterizer);
    bool written = sheet.write(imageFolder, "battle_overlay");
    // The troop bar's counts and level stars: digits, 'x' and '*'.
    const std::vector<char32_t> cooper = {'*', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'x'};
    written = writeBitmapFont(rasterizer, cooper, BitmapFontStyle{24, {255, 240, 200, 255}, 2}, imageFolder + "/fonts",
                              "fonts_24_cooper") && written;
    return written;
}
