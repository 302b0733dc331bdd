/*
 * Paints a table of pictures into one sheet and builds a property list of help texts; the two jobs
 * share no state and can run in either order. For the sheet, the table goes through addPictures
 * into a local packer, which is then written under the name "mail". For the property list, small
 * helpers nest dictionaries and arrays from the inside out, and the finished tree is written in
 * one go. Both writers hand the result of that final write back to the caller.
 */
#include "MailPictures.h"

#include <vector>

#include "PicturePainter.h"
#include "PlistValue.h"
#include "SheetPacker.h"
#include "SharedPictures.h"

namespace {

const Rgba Leaf{70, 160, 60, 255};
const Rgba Brick{190, 60, 45, 255};
const Rgba Wood{150, 105, 60, 255};
const Rgba Grey{130, 130, 130, 255};
const Rgba Honey{235, 190, 60, 255};

// A Title entry's colour goes to its caption, not its strip: the win title is a dark strip with
// Leaf text. An entry with an empty caption gets its look alone.
const std::vector<Picture> MailPictures = {
    NoRecordsPicture,
    {"warlog_title_win.png", 150, 36, PictureLook::Title, Leaf, "防守成功"},
    {"warlog_title_fail.png", 150, 36, PictureLook::Title, Brick, "防守失败"},
    // Centred 131.1 up a 230-high row: at most 197 high to stay in it.
    {"warlog_bg_winlose.png", 190, 196, PictureLook::Highlight, {255, 240, 200, 60}, ""},
    {"soilder_bg.png", 72, 72, PictureLook::Panel, {120, 90, 60, 255}, ""},
    {"soldier_h18.png", 56, 56, PictureLook::Badge, {80, 120, 200, 255}, "会"},
    {"soldier_h19.png", 56, 56, PictureLook::Badge, Honey, "荣"},
    // The settings window.
    {"bg_btn_more.png", 170, 52, PictureLook::Button, Wood, ""},
    {"on_bnt.png", 96, 44, PictureLook::Button, Leaf, "开"},
    {"off_bnt.png", 96, 44, PictureLook::Button, Grey, "关"},
    {"off_bnt2.png", 96, 44, PictureLook::Button, Leaf, "开"},
    {"on_bnt2.png", 96, 44, PictureLook::Button, Grey, "关"},
    {"btn_gameinfo.png", 130, 48, PictureLook::Button, {70, 110, 190, 255}, "游戏说明"},
    {"button_exit.png", 170, 52, PictureLook::Button, Brick, "退出登录"},
    // The game information draws its title 15 under the bar's foot in a box the bar's height, from
    // that box's top: a 31-high line of the 24-point text stands in the middle of a 61-high bar.
    {"title_gameinfo.png", 150, 61, PictureLook::Title, Wood, ""},
};

// Both keys are set even when the subtitle is empty, so an entry without a heading still has a
// "subTitle".
PlistValue item(const char* subtitle, const char* content)
{
    PlistValue entry = PlistValue::dictionary();
    entry.set("subTitle", PlistValue::text(subtitle));
    entry.set("content", PlistValue::text(content));
    return entry;
}

// Takes the items by value, so the loop can move them out of its own copy; their order in the list
// is the order given.
PlistValue section(const char* title, std::vector<PlistValue> items)
{
    PlistValue entry = PlistValue::dictionary();
    entry.set("title", PlistValue::text(title));
    PlistValue list = PlistValue::array();
    for (PlistValue& one : items)
        list.append(std::move(one));
    entry.set("items", std::move(list));
    return entry;
}

} // namespace

bool writeMailPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker sheet;
    addPictures(rasterizer, sheet, MailPictures);
    return sheet.write(imageFolder, "mail");
}

// The order of the append calls is the order of the sections in the file.
bool writeGameInfo(const std::string& folder)
{
    PlistValue contents = PlistValue::array();
    contents.append(section("基地", {item("主城", "主城的等级决定了其他建筑能升到的最高等级。"),
                                    item("资源", "金矿产出金币，太阳井产出圣水，记得及时收集。"),
                                    item("", "仓库的容量决定了能存下多少资源。")}));
    contents.append(section("战斗", {item("进攻", "在敌方基地的空地上放下士兵，摧毁建筑即可获得星星与资源。")}));
    contents.append(section("社交", {item("邮件", "战斗记录里可以回放别人对你的进攻，也可以立即复仇。"),
                                    item("好友", "添加好友后可以访问他们的基地。")}));
    PlistValue info = PlistValue::dictionary();
    // This empties the local array, so a new section has to be appended before this line.
    info.set("contents", std::move(contents));
    info.set("scrollViewHeightScale", PlistValue::real(1.5));
    return info.writeFile(folder + "/GameInfo.plist");
}
