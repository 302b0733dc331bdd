#pragma once

#include <vector>

#include "Canvas.h"
#include "PicturePainter.h"

// Pictures that several sheets carry, so that each screen finds them in the sheets it loads.
// The frame cache keeps one picture under a name, that of the sheet loaded last, so each of
// them has its one definition here, taken by every sheet that holds it.
extern const Picture BottomBarPicture;      // "bg_bottom.jpg"
extern const Picture StarHolderPicture;     // "bg_star_flashlist.png"
extern const Picture ClanWarStripPicture;   // "btn_club_battle.png"
extern const Picture BackHomePicture;       // "button_backcity.png"
extern const Picture VersusPicture;         // "club_vs.png"
extern const Picture GoldBarPicture;        // "frame_resources_gold.png"
extern const Picture WaterBarPicture;       // "frame_resources_water.png"
extern const Picture GoldIconPicture;       // "icon_golds.png"
extern const Picture WaterIconPicture;      // "icon_waters.png"
extern const Picture GoldBadgePicture;      // "icon_money_b.png"
extern const Picture WaterBadgePicture;     // "icon_water_b.png"
extern const Picture HonourBadgePicture;    // "icon_honor_b.png"
extern const Picture VipMarkPicture;        // "icon_mark_vip.png"
extern const Picture PlaceBadgePicture;     // "icon_ranking_bg.png"
extern const Picture ScoreBadgePicture;     // "icon_score_b.png"
extern const Picture NoRecordsPicture;      // "pattern_norecords.png"

// The clans' flags "icon_club_mark_1.png" to "_10.png", one colour each.
const std::vector<Picture>& clanMarkPictures();

// "bullet_blank.png": the frame of a shot that shows nothing.
Canvas blankBulletPicture();
