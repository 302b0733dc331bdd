#include "ClanWarSignupPictures.h"

#include <vector>

#include "PicturePainter.h"
#include "PlistValue.h"
#include "SheetPacker.h"

namespace {

const Rgba Wood{150, 105, 60, 255};
const Rgba Sky{60, 110, 200, 255};
const Rgba Honey{235, 190, 60, 255};
const Rgba Brick{190, 60, 45, 255};

// Names shared with other sheets keep those sheets' sizes, so either draws the same.
const std::vector<Picture> SignupPictures = {
    {"bg_top.jpg", 1024, 60, PictureLook::Line, {60, 44, 30, 255}, ""},
    {"icon_winscore.png", 120, 44, PictureLook::Title, Honey, "奖励"},
    {"soldier_h.png", 76, 100, PictureLook::Card, {236, 220, 180, 255}, ""},
    {"soldier_h18.png", 56, 56, PictureLook::Badge, {80, 120, 200, 255}, "会"},
    {"soldier_h19.png", 56, 56, PictureLook::Badge, Honey, "荣"},
    {"bg_btn_more.png", 170, 52, PictureLook::Button, Wood, ""},
    // The game information draws its title 15 under the bar's foot in a box the bar's height, from
    // that box's top: a 31-high line of the 24-point text stands in the middle of a 61-high bar.
    {"title_gameinfo.png", 150, 61, PictureLook::Title, Wood, ""},
    {"btn_hall_back.png", 60, 60, PictureLook::RoundButton, Sky, "<"},
    // The clan war's own prize items, as the war panels' sheet has them.
    {"prop_clanwar_banner.png", 60, 60, PictureLook::Card, Brick, "旗"},
    {"prop_clanwar_medal.png", 60, 60, PictureLook::Badge, {190, 190, 200, 255}, "勋"},
    {"prop_clanwar_champion.png", 60, 60, PictureLook::Badge, {240, 200, 60, 255}, "冠"},
    {"prop_clanwar_runnerup.png", 60, 60, PictureLook::Badge, {170, 170, 180, 255}, "亚"},
};

// A transparent full-window picture with the title strip across its top.
bool writeTitleStrip(GlyphRasterizer& rasterizer, const std::string& path)
{
    Canvas canvas(1024, 768);
    const Canvas strip = paintPicture(rasterizer, {"bg_toplist_title.jpg", 1024, 54, PictureLook::Title, Brick, ""});
    canvas.blit(strip, 0, 0);
    return canvas.writePicture(path);
}

PlistValue section(const char* title, const char* content)
{
    PlistValue entry = PlistValue::dictionary();
    entry.set("title", PlistValue::text(title));
    entry.set("content", PlistValue::text(content));
    return entry;
}

}  // namespace

bool writeClanWarSignupPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker sheet;
    addPictures(rasterizer, sheet, SignupPictures);
    bool written = sheet.write(imageFolder, "clan_war_signup");
    written = writeTitleStrip(rasterizer, imageFolder + "/bg_toplist_title.jpg") && written;
    return written;
}

bool writeClanWarInfo(const std::string& folder)
{
    PlistValue items = PlistValue::array();
    items.append(section("报名", "会长和成员在报名阶段选择自己的据点位置即可报名参战，主城4级以上方可报名。"));
    items.append(section("匹配与开战",
                         "报名人数满了以后，系统会自动为公会匹配一个实力相当的对手。匹配成功后会通知开战时间，"
                         "开战后成员在世界地图上移动、侦查、进攻敌方据点，被攻占的据点需要等待复活，"
                         "同伴可以前往救援。每次行动之后都有一段冷却时间，可以花费宝石立即重置。"));
    items.append(section("奖励", "战斗结束后按攻占的据点计算公会得分，获胜的公会获得公会积分、荣誉和道具奖励。"));
    PlistValue info = PlistValue::dictionary();
    info.set("item", std::move(items));
    return info.writeFile(folder + "/ClanWarInfo.plist");
}
