#include "FriendsPictures.h"

#include <vector>

#include "PicturePainter.h"
#include "SheetPacker.h"
#include "SharedPictures.h"

namespace {

const Rgba Night{28, 40, 58, 255};
const Rgba Slate{52, 66, 88, 240};
const Rgba Leaf{70, 170, 60, 255};
const Rgba Brick{200, 60, 50, 255};
const Rgba Sky{60, 110, 200, 255};
const Rgba Honey{240, 200, 60, 255};

const std::vector<Picture> Pictures = {
    {"btn_addf.png", 48, 48, PictureLook::Button, Leaf, "+"},
    {"bg_friendslist_over.png", 130, 81, PictureLook::Panel, {255, 255, 255, 255}, ""},
    {"line_friendslist.png", 175, 2, PictureLook::Line, {120, 140, 170, 255}, ""},
    HonourBadgePicture,
    // The row's arrow stands 160 into a 175-wide row.
    {"icon_next.png", 14, 26, PictureLook::Badge, {200, 200, 200, 255}, ">"},
    {"textbox.png", 200, 40, PictureLook::Panel, {250, 244, 228, 255}, ""},
    // The visit switch: its cap insets are 28, 16, 40 by 72.
    {"bg_mylook_dialog.png", 96, 104, PictureLook::Panel, Slate, ""},
    // The visit overlay; its name, honour, gem and resource frames are the home overlay's.
    BackHomePicture,
    {"button_addf.png", 110, 96, PictureLook::Button, Leaf, "加好友"},
    {"button_cancelf.png", 110, 96, PictureLook::Button, {150, 120, 90, 255}, "删好友"},
    {"button_attack2.png", 130, 110, PictureLook::Button, Brick, "进攻"},
};


// The panel, 290 by 600. Closed, only its leftmost 75 show at the screen's right edge, and only
// the handle's area there (150 high, in the middle) takes a tap: so the left 75 hold just the
// handle, and the body, where the table stands from 0.37 of the width (175 by 515), starts right
// of them. The rest of the strip is clear, so the closed panel hides nothing else.
Canvas friendsPanel(GlyphRasterizer& rasterizer)
{
    constexpr int Width = 290;
    constexpr int Height = 600;
    constexpr int HandleWidth = 75;
    constexpr int HandleHeight = 150;
    constexpr int Overlap = 8;
    Canvas panel(Width, Height);
    panel.blit(paintPicture(rasterizer, {"bg_friendslist.png", HandleWidth + Overlap, HandleHeight, PictureLook::Panel, Night, "友"}),
               0, (Height - HandleHeight) / 2);
    panel.blit(paintPicture(rasterizer, {"bg_friendslist.png", Width - HandleWidth, Height, PictureLook::Panel, Night, ""}),
               HandleWidth, 0);
    return panel;
}

} // namespace

const std::vector<Picture>& technologyBadges()
{
    static const std::vector<Picture> badges = {
        {"buff_research_b1.png", 40, 40, PictureLook::Badge, Honey, "采"},
        {"buff_research_b2.png", 40, 40, PictureLook::Badge, {220, 120, 60, 255}, "训"},
        {"buff_research_b3.png", 40, 40, PictureLook::Badge, Sky, "防"},
        {"buff_research_b4.png", 40, 40, PictureLook::Badge, Brick, "攻"},
    };
    return badges;
}

bool writeFriendsPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker sheet;
    addPictures(rasterizer, sheet, Pictures);
    addPictures(rasterizer, sheet, technologyBadges());
    sheet.add("bg_friendslist.png", friendsPanel(rasterizer));
    return sheet.write(imageFolder, "friends");
}
