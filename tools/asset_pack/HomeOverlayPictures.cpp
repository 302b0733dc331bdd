#include "HomeOverlayPictures.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "SheetPacker.h"

namespace {

enum class Look { Frame, RoundButton, Bar, Badge, Mark };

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

// The frames the visit overlay shares keep the same sizes in its sheet, so either sheet's
// copy lays out alike.
const OverlayPicture Pictures[] = {
    {"frame_name.png", 230, 64, Look::Frame, Frame, ""},
    {"frame_honor.png", 170, 64, Look::Frame, Frame, ""},
    {"frame_worker.png", 180, 60, Look::Frame, Frame, "工"},
    {"frame_shield.png", 180, 60, Look::Frame, Frame, "盾"},
    {"frame_gem.png", 170, 64, Look::Frame, Frame, ""},
    {"frame_gem_btn.png", 56, 56, Look::RoundButton, {60, 200, 90, 255}, "宝"},
    {"frame_resources.png", 260, 44, Look::Frame, Frame, ""},
    {"frame_resources_gold.png", 260, 44, Look::Bar, {240, 200, 60, 255}, ""},
    {"frame_resources_water.png", 260, 44, Look::Bar, {200, 90, 220, 255}, ""},
    {"icon_golds.png", 44, 44, Look::RoundButton, {240, 200, 60, 255}, "金"},
    {"icon_waters.png", 44, 44, Look::RoundButton, {200, 90, 220, 255}, "水"},
    {"icon_mark_vip.png", 44, 22, Look::Mark, {230, 170, 40, 255}, "VIP"},
    {"icon_noti.png", 34, 34, Look::Badge, {220, 40, 40, 255}, ""},
    {"button_attack.png", 120, 120, Look::RoundButton, {200, 70, 50, 255}, "进攻"},
    {"button_club.png", 88, 88, Look::RoundButton, {70, 120, 200, 255}, "公会"},
    {"button_message.png", 88, 88, Look::RoundButton, {90, 150, 90, 255}, "信息"},
    {"button_top.png", 88, 88, Look::RoundButton, {170, 120, 60, 255}, "排行"},
    {"button_task.png", 76, 76, Look::RoundButton, {150, 100, 170, 255}, "任务"},
    {"button_fun.png", 76, 76, Look::RoundButton, {60, 160, 170, 255}, "活动"},
    {"button_hall.png", 120, 120, Look::RoundButton, {210, 160, 50, 255}, "商店"},
    {"button_package.png", 88, 88, Look::RoundButton, {130, 100, 70, 255}, "背包"},
    {"button_setting.png", 72, 72, Look::RoundButton, {110, 110, 120, 255}, "设置"},
};

// The VIP offer's button and the frames of its glow.
const Rgba VipGlow[] = {
    {230, 170, 40, 255}, {240, 185, 60, 255}, {250, 200, 80, 255},
    {255, 215, 100, 255}, {250, 200, 80, 255}, {240, 185, 60, 255},
};

Canvas paint(GlyphRasterizer& rasterizer, const OverlayPicture& picture)
{
    const int w = picture.width;
    const int h = picture.height;
    Canvas canvas(w, h);
    switch (picture.look) {
    case Look::Frame: canvas.fillPanel(0, 0, w, h, h / 3, picture.colour, 2); break;
    case Look::RoundButton:
        canvas.fillEllipse(0, 0, w, h, picture.colour.darker(40));
        canvas.fillEllipse(4, 4, w - 8, h - 8, picture.colour);
        canvas.fillEllipse(w / 5, 6, w * 3 / 5, h / 4, Rgba{255, 255, 255, 60});
        break;
    case Look::Bar: canvas.fillPanel(0, 0, w, h, h / 2, picture.colour, 1); break;
    case Look::Badge:
        canvas.fillEllipse(0, 0, w, h, White);
        canvas.fillEllipse(2, 2, w - 4, h - 4, picture.colour);
        break;
    case Look::Mark: canvas.fillPanel(0, 0, w, h, h / 3, picture.colour, 1); break;
    }
    if (picture.caption[0])
        rasterizer.drawCentred(canvas, picture.caption, w / 2, h / 2, std::max(12, std::min(h / 3, 26)), White);
    return canvas;
}

void addVipFrames(SheetPacker& sheet, GlyphRasterizer& rasterizer)
{
    int index = 1;
    for (const Rgba& glow : VipGlow) {
        const std::string name = "button_frist_as" + std::to_string(index++) + ".png";
        sheet.add(name, paint(rasterizer, {name.c_str(), 76, 76, Look::RoundButton, glow, "VIP"}));
    }
}

// Cells for ",-./0123456789" in white; the first three hold the percent, plus and minus signs
// the number texts are rewritten to.
bool writeWhiteDigitAtlas(GlyphRasterizer& rasterizer, const std::string& path)
{
    const char* const cells[] = {"%", "+", "-", "/", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    constexpr int cellWidth = 14;
    constexpr int cellHeight = 22;
    Canvas canvas(cellWidth * static_cast<int>(std::size(cells)), cellHeight);
    int column = 0;
    for (const char* cell : cells)
        rasterizer.drawCentred(canvas, cell, column++ * cellWidth + cellWidth / 2, cellHeight / 2, cellHeight * 3 / 4,
                               White);
    return canvas.writePng(path);
}

} // namespace

bool writeHomeOverlayPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker sheet;
    for (const OverlayPicture& picture : Pictures)
        sheet.add(picture.name, paint(rasterizer, picture));
    addVipFrames(sheet, rasterizer);
    bool written = sheet.write(imageFolder, "uihub_home");
    written = writeWhiteDigitAtlas(rasterizer, imageFolder + "/number/number_1.png") && written;
    return written;
}
