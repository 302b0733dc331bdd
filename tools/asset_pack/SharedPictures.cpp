#include "SharedPictures.h"

namespace {

constexpr Rgba Gold{240, 200, 60, 255};
constexpr Rgba Water{200, 90, 220, 255};
constexpr Rgba Wood{150, 105, 60, 255};

} // namespace

// The bar is thin: the clan war map's collapsed drawer hides behind the copy along its top.
constexpr Picture BottomBarPicture{"bg_bottom.jpg", 1024, 24, PictureLook::Line, {50, 38, 28, 255}, ""};
// Holds the campaign's three 36-wide stars from 60 across, and the laboratory's chance.
constexpr Picture StarHolderPicture{"bg_star_flashlist.png", 200, 70, PictureLook::Title, Gold, ""};
// Stretched by both users: to 0.9 of the war map's drawer, and to the war panels' tab size.
constexpr Picture ClanWarStripPicture{"btn_club_battle.png", 189, 60, PictureLook::Button, {70, 90, 130, 255}, ""};
constexpr Picture BackHomePicture{"button_backcity.png", 120, 86, PictureLook::Button, {80, 140, 200, 255}, "回城"};
constexpr Picture VersusPicture{"club_vs.png", 44, 30, PictureLook::Title, Gold, "VS"};
constexpr Picture GoldBarPicture{"frame_resources_gold.png", 260, 44, PictureLook::Bar, Gold, ""};
constexpr Picture WaterBarPicture{"frame_resources_water.png", 260, 44, PictureLook::Bar, Water, ""};
constexpr Picture GoldIconPicture{"icon_golds.png", 44, 44, PictureLook::Badge, Gold, "金"};
constexpr Picture WaterIconPicture{"icon_waters.png", 44, 44, PictureLook::Badge, Water, "水"};
constexpr Picture GoldBadgePicture{"icon_money_b.png", 48, 48, PictureLook::Badge, Gold, "金"};
constexpr Picture WaterBadgePicture{"icon_water_b.png", 48, 48, PictureLook::Badge, {200, 80, 200, 255}, "水"};
constexpr Picture HonourBadgePicture{"icon_honor_b.png", 48, 48, PictureLook::Badge, {90, 160, 230, 255}, "荣"};
constexpr Picture VipMarkPicture{"icon_mark_vip.png", 44, 22, PictureLook::Panel, {230, 170, 40, 255}, "VIP"};
constexpr Picture PlaceBadgePicture{"icon_ranking_bg.png", 56, 56, PictureLook::Badge, Wood, ""};
constexpr Picture ScoreBadgePicture{"icon_score_b.png", 40, 40, PictureLook::Badge, Gold, "分"};
constexpr Picture NoRecordsPicture{"pattern_norecords.png", 160, 120, PictureLook::Panel, {190, 165, 120, 180}, "空"};

// Drawn at 0.35 in the clan's flag picker (50 apart), at 0.7 in the 170-high rows of the war
// history and at 0.4 on the war map, hanging from a node flag's top: there the mark stays
// above the 84-high fort flags' captions.
const std::vector<Picture>& clanMarkPictures()
{
    static const std::vector<Picture> marks = {
        {"icon_club_mark_1.png", 64, 70, PictureLook::Panel, {200, 60, 50, 255}, "1"},
        {"icon_club_mark_2.png", 64, 70, PictureLook::Panel, {60, 110, 200, 255}, "2"},
        {"icon_club_mark_3.png", 64, 70, PictureLook::Panel, {70, 170, 60, 255}, "3"},
        {"icon_club_mark_4.png", 64, 70, PictureLook::Panel, {240, 200, 60, 255}, "4"},
        {"icon_club_mark_5.png", 64, 70, PictureLook::Panel, {150, 70, 180, 255}, "5"},
        {"icon_club_mark_6.png", 64, 70, PictureLook::Panel, {230, 130, 40, 255}, "6"},
        {"icon_club_mark_7.png", 64, 70, PictureLook::Panel, {40, 160, 170, 255}, "7"},
        {"icon_club_mark_8.png", 64, 70, PictureLook::Panel, {120, 120, 130, 255}, "8"},
        {"icon_club_mark_9.png", 64, 70, PictureLook::Panel, {220, 90, 150, 255}, "9"},
        {"icon_club_mark_10.png", 64, 70, PictureLook::Panel, {110, 80, 50, 255}, "10"},
    };
    return marks;
}

Canvas blankBulletPicture()
{
    return Canvas(4, 4);
}
