#include "GuidePictures.h"

#include <vector>

#include "PicturePainter.h"

namespace {

const Rgba Dusk{118, 62, 44, 255};
const Rgba Meadow{86, 128, 70, 255};
const Rgba Guard{70, 110, 170, 255};
const Rgba Raider{170, 60, 50, 255};
const Rgba Stone{150, 130, 100, 255};

// The backgrounds span the design width and stand under the white captions; the pictures of
// the first page's sides are a little over half the width, so they overlap where they meet.
const std::vector<Picture> StoryPictures = {
    {"1-0.jpg", 1024, 420, PictureLook::Panel, Dusk, ""},
    {"1-1.png", 420, 300, PictureLook::Card, {200, 120, 60, 255}, "战火"},
    {"1-2.png", 560, 260, PictureLook::Panel, Raider, "来犯之敌"},
    {"1-3.png", 560, 260, PictureLook::Panel, Guard, "防卫者"},
    {"2-0.jpg", 1024, 420, PictureLook::Panel, Meadow, ""},
    {"2-1.png", 460, 320, PictureLook::Card, {190, 160, 90, 255}, "家园"},
    {"2-2.png", 1024, 180, PictureLook::Panel, Stone, "攻城略地"},
    {"3-1.png", 460, 340, PictureLook::Card, {120, 90, 80, 255}, "被掠夺的城"},
    {"3-2.png", 1024, 200, PictureLook::Highlight, {255, 70, 40, 255}, ""},
    {"3-3.png", 220, 300, PictureLook::Panel, Raider, "敌"},
    {"3-4.png", 220, 300, PictureLook::Panel, Guard, "首领"},
};

const std::vector<Picture> DialogPictures = {
    {"icon_dice.png", 64, 64, PictureLook::RoundButton, {240, 240, 235, 255}, "骰"},
    {"error_icon.png", 28, 28, PictureLook::Badge, {220, 40, 40, 255}, "!"},
    {"textbox.png", 200, 40, PictureLook::Panel, {250, 244, 228, 255}, ""},
};

} // namespace

bool writeGuidePictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker sheet;
    addPictures(rasterizer, sheet, StoryPictures);
    return sheet.write(imageFolder, "guide");
}

void addGuideDialogPictures(GlyphRasterizer& rasterizer, SheetPacker& panels)
{
    addPictures(rasterizer, panels, DialogPictures);
}
