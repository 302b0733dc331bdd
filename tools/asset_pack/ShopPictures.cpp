/*
 * Paints the shop's pictures from tables of size, look, colour and caption. Small pictures go
 * through a SheetPacker each for the hall and the VIP offer, while the three 1024-wide backgrounds
 * become files of their own. A failed write does not stop the later ones; it only turns the final
 * result false.
 */
#include "ShopPictures.h"

#include <vector>

#include "PicturePainter.h"
#include "SheetPacker.h"

namespace {

// Also the resting colour of the five menu buttons. Each has an "_over" twin with the same 120 by
// 96 size and caption in Honey, so exchanging the two shifts nothing on screen.
const Rgba Wood{150, 105, 60, 255};
const Rgba Parchment{236, 220, 180, 255};
const Rgba Leaf{70, 170, 60, 255};
const Rgba Sky{60, 110, 200, 255};
// Marks gold on the exchange cards, as Berry marks water and Gem the gem packs. Titles and the
// menu's "_over" buttons use it too, so a change here recolours them all.
const Rgba Honey{240, 200, 60, 255};
const Rgba Berry{200, 80, 200, 255};
const Rgba Brick{200, 60, 50, 255};
const Rgba Gem{60, 200, 140, 255};
// Black at 110 of 255, about 43 % opaque, so what lies under the list's shadow still shows
// through.
const Rgba Shade{0, 0, 0, 110};

// The card is 225 by 305: three stand 235 apart in a 314-high row, and two stand one above
// the other in an exchange column.
const std::vector<Picture> ShopFrames = {
    {"bg_hall_building.png", 225, 305, PictureLook::Panel, Parchment, ""},
    {"btn_info_back.png", 32, 32, PictureLook::RoundButton, Sky, "<"},
    {"bg_hall_menu.png", 150, 768, PictureLook::Panel, Wood, ""},
    {"menu_hall_m1.png", 120, 96, PictureLook::Button, Wood, "资源"},
    {"menu_hall_m1_over.png", 120, 96, PictureLook::Button, Honey, "资源"},
    {"menu_hall_m2.png", 120, 96, PictureLook::Button, Wood, "防御"},
    {"menu_hall_m2_over.png", 120, 96, PictureLook::Button, Honey, "防御"},
    {"menu_hall_m3.png", 120, 96, PictureLook::Button, Wood, "军队"},
    {"menu_hall_m3_over.png", 120, 96, PictureLook::Button, Honey, "军队"},
    {"menu_hall_m4.png", 120, 96, PictureLook::Button, Wood, "装饰"},
    {"menu_hall_m4_over.png", 120, 96, PictureLook::Button, Honey, "装饰"},
    {"menu_hall_m5.png", 120, 96, PictureLook::Button, Wood, "护盾"},
    {"menu_hall_m5_over.png", 120, 96, PictureLook::Button, Honey, "护盾"},
    {"menu_hall_m_over.png", 130, 100, PictureLook::Highlight, Honey, ""},
    {"btn_hall_back.png", 60, 60, PictureLook::RoundButton, Sky, "<"},
    {"btn_buy.png", 150, 60, PictureLook::Button, Leaf, "购买宝石"},
    {"bg_title.png", 320, 64, PictureLook::Title, Honey, ""},
    {"hall_title.png", 160, 44, PictureLook::Title, Honey, "统帅大厅"},
    {"shop_title.png", 160, 44, PictureLook::Title, Honey, "兑换"},
    // The list's shadow stands at 0.975 of the 544.5-high list over the screen's foot, its top
    // at the list's top (50 over the foot): it casts its shade on the list's top edge only.
    {"hall_list_shadow.png", 874, 64, PictureLook::TopShade, Shade, ""},
    // A card's time and count labels start 10 right of their icons' middles.
    {"icon_time.png", 20, 20, PictureLook::Badge, Sky, "时"},
    {"icon_amount.png", 20, 20, PictureLook::Badge, Wood, "数"},
    {"cn-y.png", 32, 32, PictureLook::Badge, Brick, "¥"},
    {"wall_middle_lv7.png", 90, 90, PictureLook::Panel, Wood, ""},
    // Exchange and shield cards' pictures.
    {"shop_gold_1.png", 110, 110, PictureLook::Badge, Honey, "金"},
    {"shop_gold_2.png", 120, 120, PictureLook::Badge, Honey, "金金"},
    {"shop_gold_3.png", 130, 130, PictureLook::Badge, Honey, "满金"},
    {"shop_water_1.png", 110, 110, PictureLook::Badge, Berry, "水"},
    {"shop_water_2.png", 120, 120, PictureLook::Badge, Berry, "水水"},
    {"shop_water_3.png", 130, 130, PictureLook::Badge, Berry, "满水"},
    {"shop_gem_1.png", 120, 120, PictureLook::Badge, Gem, "宝石"},
    {"shop_gem_2.png", 140, 140, PictureLook::Badge, Gem, "宝石箱"},
    {"shop_box_1.png", 150, 150, PictureLook::Panel, Wood, "宝箱"},
    {"shop_box_2.png", 150, 150, PictureLook::Panel, {190, 190, 200, 255}, "银宝箱"},
    {"shop_box_3.png", 150, 150, PictureLook::Panel, Honey, "金宝箱"},
    {"shop_box_4.png", 120, 120, PictureLook::Panel, Berry, "符文包"},
    {"shop_shield_1.png", 130, 130, PictureLook::Ring, Sky, ""},
    {"shop_shield_2.png", 140, 140, PictureLook::Ring, Sky, ""},
    {"shop_shield_3.png", 150, 150, PictureLook::Ring, Sky, ""},
};

// Kept apart from ShopFrames because these go on the "vip_offer" sheet, with a frame list of its
// own.
const std::vector<Picture> VipFrames = {
    {"packs_title.png", 260, 56, PictureLook::Title, Honey, "VIP会员"},
    {"icon_vip1.png", 100, 100, PictureLook::Badge, Gem, "宝石"},
    {"icon_vip2.png", 100, 100, PictureLook::Badge, Honey, "储量"},
    {"icon_vip3.png", 100, 100, PictureLook::Badge, Leaf, "效率"},
    {"button_quickbuy.png", 190, 64, PictureLook::Button, Leaf, "立即充值"},
};

// Paints one picture and writes it whole, with no frame list. The file's place comes from the path
// alone; the name inside the Picture is not used here to build it, so callers give both.
bool writeBackground(GlyphRasterizer& rasterizer, const std::string& path, const Picture& picture)
{
    return paintPicture(rasterizer, picture).writePicture(path);
}

} // namespace

bool writeShopPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker hall;
    // If the canvases keep their listed sizes, the 874-wide list shadow is the widest, so the
    // packer tries sheet widths from 874 + 2 * 2 = 878 upwards. The 768-high menu strip is the
    // tallest and is placed first, at 2,2.
    addPictures(rasterizer, hall, ShopFrames);
    bool written = hall.write(imageFolder, "bg_hall");
    SheetPacker vip;
    addPictures(rasterizer, vip, VipFrames);
    // The packer's write comes before the && so that this sheet is written even if the hall's
    // failed.
    written = vip.write(imageFolder, "vip_offer") && written;
    // The Picture is a temporary that lives until the whole statement ends, long enough for the
    // painting and writing done inside the call.
    written = writeBackground(rasterizer, imageFolder + "/bg_hall.jpg", {"bg_hall.jpg", 1024, 768, PictureLook::Line, {110, 80, 50, 255}, ""})
        && written;
    written = writeBackground(rasterizer, imageFolder + "/bg_top.jpg", {"bg_top.jpg", 1024, 100, PictureLook::Line, {80, 55, 30, 255}, ""})
        && written;
    written = writeBackground(rasterizer, imageFolder + "/bg_bottom.jpg", {"bg_bottom.jpg", 1024, 50, PictureLook::Line, {80, 55, 30, 255}, ""})
        && written;
    // True only when both sheets and all three backgrounds were written; after false, some of the
    // files may still be new.
    return written;
}
