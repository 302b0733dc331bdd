#include "FriendsPictures.h"

#include <algorithm>

#include "SheetPacker.h"

namespace {

enum class Look { Panel, Button, Badge, Line };

struct Picture {
    const char* name;
    int width;
    int height;
    Look look;
    Rgba colour;
    const char* caption;
};

const Rgba Night{28, 40, 58, 230};
const Rgba Slate{52, 66, 88, 240};
const Rgba Leaf{70, 170, 60, 255};
const Rgba Brick{200, 60, 50, 255};
const Rgba Sky{60, 110, 200, 255};
const Rgba Honey{240, 200, 60, 255};

const Picture Pictures[] = {
    // The panel: its table stands from 0.37 of its width and 0.06 of its height, 175 by 515.
    {"bg_friendslist.png", 290, 600, Look::Panel, Night, ""},
    {"btn_addf.png", 48, 48, Look::Button, Leaf, "+"},
    {"bg_friendslist_over.png", 130, 81, Look::Panel, {255, 255, 255, 255}, ""},
    {"line_friendslist.png", 175, 2, Look::Line, {120, 140, 170, 255}, ""},
    {"icon_honor_b.png", 30, 30, Look::Badge, Honey, "荣"},
    {"icon_next.png", 18, 26, Look::Badge, {200, 200, 200, 255}, ">"},
    {"textbox.png", 200, 40, Look::Panel, {250, 244, 228, 255}, ""},
    // The visit switch: its cap insets are 28, 16, 40 by 72.
    {"bg_mylook_dialog.png", 96, 104, Look::Panel, Slate, ""},
    // The visit overlay; its name, honour, gem and resource frames are the home overlay's.
    {"button_backcity.png", 110, 96, Look::Button, Sky, "回城"},
    {"button_addf.png", 110, 96, Look::Button, Leaf, "加好友"},
    {"button_cancelf.png", 110, 96, Look::Button, {150, 120, 90, 255}, "删好友"},
    {"button_attack2.png", 130, 110, Look::Button, Brick, "进攻"},
    {"buff_research_b1.png", 44, 44, Look::Badge, Honey, "采"},
    {"buff_research_b2.png", 44, 44, Look::Badge, {220, 120, 60, 255}, "训"},
    {"buff_research_b3.png", 44, 44, Look::Badge, Sky, "防"},
    {"buff_research_b4.png", 44, 44, Look::Badge, Brick, "攻"},
};

Canvas paint(GlyphRasterizer& rasterizer, const Picture& picture)
{
    const int w = picture.width;
    const int h = picture.height;
    Canvas canvas(w, h);
    switch (picture.look) {
    case Look::Panel:
        canvas.fillPanel(0, 0, w, h, std::min(12, h / 3), picture.colour, 2);
        break;
    case Look::Button:
        canvas.fillPanel(0, 0, w, h, h / 4, picture.colour, 3);
        canvas.fillRect(6, 5, w - 12, h / 3, Rgba{255, 255, 255, 50});
        break;
    case Look::Badge:
        canvas.fillEllipse(0, 0, w, h, picture.colour.darker(40));
        canvas.fillEllipse(3, 3, w - 6, h - 6, picture.colour);
        break;
    case Look::Line:
        canvas.fillRect(0, 0, w, h, picture.colour);
        break;
    }
    if (picture.caption[0])
        rasterizer.drawCentred(canvas, picture.caption, w / 2, h / 2, std::max(10, std::min(h / 3, 24)),
                               Rgba{255, 255, 255, 255});
    return canvas;
}

} // namespace

bool writeFriendsPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker sheet;
    for (const Picture& picture : Pictures)
        sheet.add(picture.name, paint(rasterizer, picture));
    return sheet.write(imageFolder, "friends");
}
