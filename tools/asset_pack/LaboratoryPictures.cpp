#include "LaboratoryPictures.h"

#include "PicturePainter.h"
#include "SharedPictures.h"

namespace {

const Rgba Paper{236, 220, 180, 255};
const Rgba Leaf{70, 170, 60, 255};
const Rgba Honey{240, 200, 60, 255};
const Rgba Night{28, 40, 58, 230};

const std::vector<Picture> Pictures = {
    // The research table's rows are 180 by 166; the technology pictures fill them.
    {"research_tech_1.png", 180, 166, PictureLook::Panel, {200, 160, 70, 255}, "采集"},
    {"research_tech_2.png", 180, 166, PictureLook::Panel, {200, 110, 60, 255}, "训练"},
    {"research_tech_3.png", 180, 166, PictureLook::Panel, {70, 120, 190, 255}, "防御"},
    {"research_tech_4.png", 180, 166, PictureLook::Panel, {190, 60, 50, 255}, "攻击"},
    {"btn_research_b_over.png", 180, 166, PictureLook::Highlight, Honey, ""},
    {"button_startresearch.png", 210, 70, PictureLook::Button, Leaf, "开始研究"},
    {"research_line.png", 4, 60, PictureLook::Line, {150, 120, 80, 255}, ""},
    StarHolderPicture,
    // The research animation: a swinging pestle with its flash, a flask filling in three steps.
    {"research_01.png", 36, 110, PictureLook::Panel, {170, 170, 180, 255}, ""},
    {"research_02.png", 90, 90, PictureLook::Rays, Honey, ""},
    {"research_03.png", 110, 110, PictureLook::Badge, {90, 160, 220, 255}, ""},
    {"research_04.png", 110, 110, PictureLook::Ring, {140, 220, 250, 255}, ""},
    {"research_05.png", 56, 56, PictureLook::Star, Honey, ""},
    {"research_06.png", 56, 56, PictureLook::Star, {250, 120, 200, 255}, ""},
    // Rune holes: the box a hole's button is, the pattern behind it (turning once filled),
    // the lock of a hole not yet bought, and the box around the bag's rune grid.
    {"bg_rune_box.png", 110, 110, PictureLook::Panel, Night, ""},
    {"bg_pattern_rune_1.png", 136, 136, PictureLook::Ring, {150, 130, 100, 200}, ""},
    {"bg_pattern_rune_2.png", 136, 136, PictureLook::Rays, Honey, ""},
    // The fusion page: the main slot's larger frame and box, and the ornament rows' links.
    {"bg_pattern_rune_3.png", 200, 200, PictureLook::Ring, {190, 150, 90, 220}, ""},
    {"bg_rune_box_update.png", 150, 150, PictureLook::Panel, Night, ""},
    {"pattern_rune_line.png", 20, 12, PictureLook::Badge, {170, 130, 70, 255}, ""},
    {"icon_rune_lock.png", 56, 56, PictureLook::Badge, {120, 120, 130, 255}, "锁"},
    {"bg_fuwen_box.png", 96, 84, PictureLook::Panel, Paper, ""},
};

} // namespace

void addLaboratoryPictures(GlyphRasterizer& rasterizer, SheetPacker& panels)
{
    addPictures(rasterizer, panels, Pictures);
}
