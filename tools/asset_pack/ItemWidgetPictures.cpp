#include "ItemWidgetPictures.h"

#include <vector>

#include "PicturePainter.h"

namespace {

const Rgba Paper{236, 220, 180, 255};
const Rgba Night{28, 40, 58, 230};

const std::vector<Picture> Pictures = {
    // Item tiles and box results.
    {"bg_smallboxtitle.png", 100, 28, PictureLook::Panel, {60, 46, 30, 230}, ""},
    // The research page cuts it at (25, 25, 171, 42); an open-box tile draws it 65 wider, which
    // at this width spans the whole 327-wide tile, so a troop card at its left edge stays on it.
    {"bg_myclub.png", 262, 92, PictureLook::Panel, Paper, ""},
    {"icon_crystal_info.png", 256, 256, PictureLook::Badge, {90, 200, 230, 255}, "晶"},
    {"role_shadow.png", 32, 14, PictureLook::Shadow, {0, 0, 0, 120}, ""},
    // The rune menu: its centre rectangle starts at 28, 58.
    {"bg_mylook_dialog_2.png", 64, 120, PictureLook::Panel, Night, ""},
    // The tutorial's speech box, tip box and pointing hand.
    {"guide_dialog.png", 600, 170, PictureLook::Panel, Paper, ""},
    {"guide_box2.png", 60, 80, PictureLook::Panel, {255, 244, 200, 250}, ""},
};

// The tutorial's pointing hand: a finger over a fist.
Canvas hand()
{
    const Rgba skin{250, 220, 180, 255};
    Canvas canvas(60, 80);
    canvas.fillRect(20, 0, 20, 40, skin);
    canvas.fillEllipse(7, 26, 45, 53, skin);
    return canvas;
}

// Colours of the six rune kinds, the signs on them and the rings of the three levels.
const Rgba RuneColours[] = {{200, 140, 60, 255}, {210, 60, 60, 255}, {70, 190, 220, 255},
                            {90, 180, 70, 255},  {230, 120, 40, 255}, {140, 90, 200, 255}};
const char* const RuneSigns[] = {"统", "健", "急", "射", "强", "炮"};
const Rgba RingColours[] = {{190, 190, 200, 255}, {240, 200, 60, 255}, {250, 110, 240, 255}};
const Rgba BoxColours[] = {{150, 105, 60, 255}, {170, 170, 190, 255}, {240, 200, 60, 255}, {140, 90, 200, 255}};


// The stone of a rune: a disc of its kind's colour.
Canvas runeStone(int runeType)
{
    Canvas canvas(72, 72);
    const Rgba colour = RuneColours[runeType - 1];
    canvas.fillEllipse(0, 0, 72, 72, colour.darker(45));
    canvas.fillEllipse(4, 4, 64, 64, colour);
    return canvas;
}

// The ring of a level: a band with a transparent middle, so the stone shows through.
Canvas runeRing(int level)
{
    Canvas canvas(60, 60);
    const Rgba colour = RingColours[level - 1];
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const int dx = 2 * x + 1 - 60;
            const int dy = 2 * y + 1 - 60;
            const int distance = dx * dx + dy * dy;
            if (distance <= 60 * 60 && distance >= 46 * 46)
                canvas.blendPixel(x, y, colour);
        }
    }
    for (int notch = 0; notch < level; ++notch)
        canvas.fillRect(24 + notch * 5 - (level - 1) * 2, 2, 3, 6, Rgba{255, 255, 255, 255});
    return canvas;
}

Canvas runeSign(GlyphRasterizer& rasterizer, int runeType)
{
    Canvas canvas(40, 40);
    rasterizer.drawCentred(canvas, RuneSigns[runeType - 1], 20, 20, 28, Rgba{255, 255, 255, 255});
    return canvas;
}

// A box stands on an item card's 64-wide face: the bag's tiles and the prize slots centre it
// on the 76-wide card frame.
Canvas boxPicture(int box)
{
    Canvas canvas(64, 56);
    const Rgba colour = BoxColours[box];
    canvas.fillPanel(3, 0, 58, 37, 6, colour, 2);
    canvas.fillPanel(0, 33, 64, 20, 6, colour.darker(15), 2);
    canvas.fillRect(28, 24, 8, 16, Rgba{250, 230, 120, 255});
    return canvas;
}

// The top-right piece of a rounded corner: dark outside a quarter circle centred at the
// piece's lower-left corner, clear inside it.
bool writeCorner(const std::string& path, int size)
{
    Canvas canvas(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Canvas rows run top down; the rounding's centre is the bottom-left pixel.
            const int dx = x;
            const int dy = size - 1 - y;
            if (dx * dx + dy * dy >= (size - 1) * (size - 1))
                canvas.blendPixel(x, y, Rgba{0, 0, 0, 255});
        }
    }
    return canvas.writePng(path);
}

} // namespace

std::string runeTopFrame(int runeType)
{
    return "rune_sign_" + std::to_string(runeType) + ".png";
}

std::string runeRingFrame(int level)
{
    return "rune_ring_" + std::to_string(level) + ".png";
}

std::string runeStoneFrame(int runeType)
{
    return "rune_stone_" + std::to_string(runeType) + ".png";
}

std::string boxFrame(int box)
{
    return "icon_box_" + std::to_string(box + 1) + ".png";
}

bool addItemWidgetPictures(GlyphRasterizer& rasterizer, SheetPacker& panels, SheetPacker& roles,
                           const std::string& imageFolder)
{
    addPictures(rasterizer, panels, Pictures);
    panels.add("hand.png", hand());
    for (int runeType = 1; runeType <= 6; ++runeType) {
        panels.add(runeStoneFrame(runeType), runeStone(runeType));
        panels.add(runeTopFrame(runeType), runeSign(rasterizer, runeType));
    }
    for (int level = 1; level <= 3; ++level)
        panels.add(runeRingFrame(level), runeRing(level));
    for (int box = 0; box < 4; ++box)
        panels.add(boxFrame(box), boxPicture(box));
    roles.add("recharge_person.png",
              paintPicture(rasterizer, {"recharge_person.png", 200, 260, PictureLook::Panel, {250, 226, 190, 255}, "向导"}));
    // The spotlight's corners: the smaller rounding for the 175-point holes.
    const bool written = writeCorner(imageFolder + "/fillet.png", 16);
    return writeCorner(imageFolder + "/fillet1.png", 24) && written;
}
