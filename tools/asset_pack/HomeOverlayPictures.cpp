#include "HomeOverlayPictures.h"

#include <iterator>
#include <string>
#include <vector>

#include "PicturePainter.h"
#include "SheetPacker.h"
#include "SharedPictures.h"

namespace {

const Rgba Frame{40, 36, 32, 200};
const Rgba White{255, 255, 255, 255};

// The frames the visit overlay shares keep the same sizes in its sheet, so either sheet's
// copy lays out alike.
const std::vector<Picture> Pictures = {
    {"frame_name.png", 230, 64, PictureLook::Panel, Frame, ""},
    {"frame_honor.png", 170, 64, PictureLook::Panel, Frame, ""},
    {"frame_worker.png", 180, 60, PictureLook::Panel, Frame, "工"},
    {"frame_shield.png", 180, 60, PictureLook::Panel, Frame, "盾"},
    {"frame_gem.png", 170, 64, PictureLook::Panel, Frame, ""},
    {"frame_gem_btn.png", 56, 56, PictureLook::RoundButton, {60, 200, 90, 255}, "宝"},
    // Room above the bar for the capacity digits, which the overlays centre 62 up.
    {"frame_resources.png", 260, 76, PictureLook::Panel, Frame, ""},
    GoldBarPicture,
    WaterBarPicture,
    GoldIconPicture,
    WaterIconPicture,
    VipMarkPicture,
    // A badge holds a count of up to two digits; on a tab it stands right of the tab's title.
    {"icon_noti.png", 24, 24, PictureLook::Badge, {220, 40, 40, 255}, ""},
    {"button_attack.png", 120, 120, PictureLook::RoundButton, {200, 70, 50, 255}, "进攻"},
    {"button_club.png", 88, 88, PictureLook::RoundButton, {70, 120, 200, 255}, "公会"},
    {"button_message.png", 88, 88, PictureLook::RoundButton, {90, 150, 90, 255}, "信息"},
    {"button_top.png", 88, 88, PictureLook::RoundButton, {170, 120, 60, 255}, "排行"},
    {"button_task.png", 76, 76, PictureLook::RoundButton, {150, 100, 170, 255}, "任务"},
    {"button_fun.png", 76, 76, PictureLook::RoundButton, {60, 160, 170, 255}, "活动"},
    // The tutorial sends the player to "统帅大厅" by this button, the shop's own title.
    {"button_hall.png", 120, 120, PictureLook::RoundButton, {210, 160, 50, 255}, "大厅"},
    {"button_package.png", 88, 88, PictureLook::RoundButton, {130, 100, 70, 255}, "背包"},
    {"button_setting.png", 72, 72, PictureLook::RoundButton, {110, 110, 120, 255}, "设置"},
};

// The VIP offer's button and the frames of its glow.
const Rgba VipGlow[] = {
    {230, 170, 40, 255}, {240, 185, 60, 255}, {250, 200, 80, 255},
    {255, 215, 100, 255}, {250, 200, 80, 255}, {240, 185, 60, 255},
};


void addVipFrames(SheetPacker& sheet, GlyphRasterizer& rasterizer)
{
    int index = 1;
    for (const Rgba& glow : VipGlow) {
        const std::string name = "button_frist_as" + std::to_string(index++) + ".png";
        sheet.add(name, paintPicture(rasterizer, {name.c_str(), 76, 76, PictureLook::RoundButton, glow, "VIP"}));
    }
}

// Cells for ",-./0123456789:;<=>?" in white; the first three hold the percent, plus and minus
// signs the number texts are rewritten to, and the last the question mark of a hidden value.
bool writeWhiteDigitAtlas(GlyphRasterizer& rasterizer, const std::string& path)
{
    const char* const cells[] = {"%", "+", "-", "/", "0", "1", "2", "3", "4", "5",
                                 "6", "7", "8", "9", "",  "",  "",  "",  "",  "?"};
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
    addPictures(rasterizer, sheet, Pictures);
    addVipFrames(sheet, rasterizer);
    bool written = sheet.write(imageFolder, "uihub_home");
    written = writeWhiteDigitAtlas(rasterizer, imageFolder + "/number/number_1.png") && written;
    return written;
}
