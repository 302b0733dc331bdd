#include "Pictures.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "BattleEndPictures.h"
#include "BattleOverlayPictures.h"
#include "BulletPictures.h"
#include "ClanPictures.h"
#include "ClanWarMapPictures.h"
#include "ClanWarPanelPictures.h"
#include "ClanWarOverlayPictures.h"
#include "ClanWarSignupPictures.h"
#include "FriendsPictures.h"
#include "GuidePictures.h"
#include "LaboratoryPictures.h"
#include "HomeOverlayPictures.h"
#include "ItemWidgetPictures.h"
#include "MissionsPictures.h"
#include "MailPictures.h"
#include "NodePanelPictures.h"
#include "PlistValue.h"
#include "RulesData.h"
#include "SheetPacker.h"
#include "SharedPictures.h"
#include "ShopPictures.h"
#include "TileMapWriter.h"

namespace {

enum class Shape { Panel, Button, Icon, Bar, Line, Diamond, Round, Arrow, Door };

// One picture the game names: size in design pixels, look and the caption drawn on it.
struct FrameSpec {
    const char* name;
    int width;
    int height;
    Shape shape;
    Rgba colour;
    const char* caption;
};

const Rgba Wood{150, 105, 60, 255};
const Rgba Parchment{236, 220, 180, 255};
const Rgba Green{70, 170, 60, 255};
const Rgba Red{200, 60, 50, 255};
const Rgba Blue{60, 110, 200, 255};
const Rgba Dark{40, 36, 32, 220};
const Rgba Gold{240, 200, 60, 255};

// Frames of the interface sheets, by sheet.
const FrameSpec InterfaceFrames[] = {
    {"stargame_btn.png", 240, 84, Shape::Button, Green, "开始游戏"},
    {"stargame_progress.png", 600, 26, Shape::Bar, {50, 40, 30, 255}, ""},
    {"stargame_progress1.png", 600, 26, Shape::Bar, Gold, ""},
    {"btn_box2_green.png", 160, 64, Shape::Button, Green, ""},
    {"btn_box2_red.png", 160, 64, Shape::Button, Red, ""},
    {"btn_box2_blue.png", 160, 64, Shape::Button, Blue, ""},
    {"button_confirm.png", 160, 64, Shape::Button, Green, "确定"},
    {"button_close.png", 64, 64, Shape::Button, Red, "X"},
    {"btn_back.png", 64, 64, Shape::Button, Blue, "<"},
    {"btn_hall_close.png", 64, 64, Shape::Button, Red, "X"},
    // Confirm, disabled confirm and cancel of a building placed from the shop.
    {"btn_right.png", 64, 64, Shape::Button, Green, "✓"},
    {"btn_disble.png", 64, 64, Shape::Button, {120, 120, 120, 255}, "✓"},
    {"btn_close.png", 64, 64, Shape::Button, Red, "X"},
    {"btn_battle_menu_normal.jpg", 150, 56, Shape::Button, Wood, ""},
    {"btn_battle_menu_over.jpg", 150, 56, Shape::Button, Gold, ""},
    // Tabs: the mail window's stand 0.25 of its 880-wide frame apart, so they are at most 220
    // wide; the missions window's badge, 0.86 across, clears a four-character title at 218.
    {"bg_menu_normal.png", 218, 56, Shape::Panel, Wood, ""},
    {"bg_menu_over.png", 218, 56, Shape::Panel, Gold, ""},
    {"bg_speaker.png", 96, 48, Shape::Panel, Dark, ""},
    {"bg_speaker_line_1.png", 400, 4, Shape::Line, Gold, ""},
    {"bg_speaker_line_2.png", 400, 4, Shape::Line, Gold, ""},
    // Separators are 30 to 53 copies long across frames 500 to 810 wide.
    {"line_shape.png", 8, 6, Shape::Line, {120, 90, 60, 255}, ""},
    // A troop button's level stars run from 0.26 of its 110 width to its info button at 0.82:
    // six of them (the top level) fit in the 45 units between.
    {"icon_lever.png", 7, 7, Shape::Round, Gold, ""},
    {"guide_arrow.png", 48, 64, Shape::Arrow, {250, 230, 60, 255}, ""},
};
const FrameSpec PanelFrames[] = {
    {"bg_box1.png", 800, 600, Shape::Panel, Parchment, ""},
    {"dialog_bg.png", 480, 300, Shape::Panel, Parchment, ""},
    {"bg_building_infobox.png", 320, 120, Shape::Panel, {220, 200, 160, 255}, ""},
    // The tabbed frame: its tabs stand at 0.975 of its height, so it is 654 high.
    // A JPEG picture: opaque, so the windows framed by it hide what lies beneath.
    {"bg_box3.jpg", 880, 654, Shape::Panel, {226, 206, 160, 255}, ""},
};
const FrameSpec OperateFrames[] = {
    {"bg_operate.png", 120, 130, Shape::Panel, {60, 50, 40, 230}, ""},
    {"bg_operate_middle.png", 120, 130, Shape::Panel, {80, 66, 50, 230}, ""},
    {"line_operate.png", 4, 110, Shape::Line, {160, 130, 90, 255}, ""},
    {"icon_operate_ungrade.png", 96, 96, Shape::Icon, Green, "升级"},
    {"icon_operate_remove.png", 96, 96, Shape::Icon, Red, "移除"},
    {"icon_operate_cancel.png", 96, 96, Shape::Icon, Red, "取消"},
    {"icon_operate_quick_finish.png", 96, 96, Shape::Icon, {60, 180, 120, 255}, "加速"},
    {"icon_operate_train_troops.png", 96, 96, Shape::Icon, {170, 60, 60, 255}, "训练"},
    {"icon_operate_train.png", 96, 96, Shape::Icon, {90, 110, 180, 255}, "研究"},
    {"icon_operate_sell.png", 96, 96, Shape::Icon, Gold, "出售"},
    {"icon_operate_convert.png", 96, 96, Shape::Icon, {150, 90, 200, 255}, "转换"},
    {"icon_operate_onupdate.png", 96, 96, Shape::Icon, {40, 160, 90, 255}, "一键"},
    {"icon_operate_research.png", 96, 96, Shape::Icon, {60, 140, 200, 255}, "科技"},
    {"icon_operate_selectlist.png", 96, 96, Shape::Icon, Wood, "选排"},
    {"icon_operate_rotate.png", 96, 96, Shape::Icon, Wood, "旋转"},
    {"icon_operate_info.png", 96, 96, Shape::Icon, Blue, "信息"},
};
const FrameSpec LoadingFrames[] = {
    {"bg_pattern_loading.png", 64, 64, Shape::Round, {30, 30, 30, 180}, ""},
    // The caption stands 0.48 of the spinner's height below the spinner's place, which is 0.22
    // of it up: a spinner this tall clears a line of 24-point text.
    {"pattern_loading.png", 80, 80, Shape::Arrow, {240, 240, 240, 255}, ""},
};
const FrameSpec MapFrames[] = {
    {"grid_white.png", 56, 42, Shape::Diamond, {255, 255, 255, 120}, ""},
    // The lawn under a building being placed: green where it fits, red where it does not.
    {"lawn_1x1_right.png", 56, 42, Shape::Diamond, {60, 200, 60, 150}, ""},
    {"lawn_1x1_error.png", 56, 42, Shape::Diamond, {220, 50, 40, 150}, ""},
    {"lawn_2x2_right.png", 112, 84, Shape::Diamond, {60, 200, 60, 150}, ""},
    {"lawn_2x2_error.png", 112, 84, Shape::Diamond, {220, 50, 40, 150}, ""},
    {"lawn_3x3_right.png", 168, 126, Shape::Diamond, {60, 200, 60, 150}, ""},
    {"lawn_3x3_error.png", 168, 126, Shape::Diamond, {220, 50, 40, 150}, ""},
    {"lawn_4x4_right.png", 224, 168, Shape::Diamond, {60, 200, 60, 150}, ""},
    {"lawn_4x4_error.png", 224, 168, Shape::Diamond, {220, 50, 40, 150}, ""},
    // The technology glow of collecting and training buildings, by grade.
    {"research_collect_1.png", 96, 48, Shape::Round, {120, 220, 255, 140}, ""},
    {"research_collect_2.png", 96, 48, Shape::Round, {80, 160, 255, 160}, ""},
    {"research_collect_3.png", 96, 48, Shape::Round, {200, 120, 255, 180}, ""},
    {"train_collect_1.png", 96, 48, Shape::Round, {255, 220, 120, 140}, ""},
    {"train_collect_2.png", 96, 48, Shape::Round, {255, 170, 80, 160}, ""},
    {"train_collect_3.png", 96, 48, Shape::Round, {255, 100, 80, 180}, ""},
    // The badge over a building that waits for the player, and the sleeping builder's Z.
    {"text_uinodebox.png", 72, 40, Shape::Panel, Dark, ""},
    {"icon_z.png", 24, 24, Shape::Icon, {250, 250, 250, 255}, "Z"},
    {"arrow_left.png", 40, 40, Shape::Arrow, {120, 230, 90, 255}, ""},
    {"arrow_right.png", 40, 40, Shape::Arrow, {120, 230, 90, 255}, ""},
    {"arrow_top.png", 40, 40, Shape::Arrow, {120, 230, 90, 255}, ""},
    {"arrow_under.png", 40, 40, Shape::Arrow, {120, 230, 90, 255}, ""},
    {"loading_building_black.png", 80, 10, Shape::Bar, {20, 20, 20, 255}, ""},
    {"loading_building_yellow.png", 80, 10, Shape::Bar, Gold, ""},
    {"loading_building_green.png", 80, 10, Shape::Bar, {80, 200, 60, 255}, ""},
    {"loading_xue_black.png", 60, 8, Shape::Bar, {20, 20, 20, 255}, ""},
    {"loading_xue_red.png", 60, 8, Shape::Bar, Red, ""},
};
const FrameSpec DoorFrames[] = {
    {"transition_left.jpg", 512, 768, Shape::Door, {110, 80, 50, 255}, ""},
    {"transition_right.jpg", 512, 768, Shape::Door, {110, 80, 50, 255}, ""},
};
// Kind 8's large picture also heads the raid notices: at 1.5 times its size, centred 0.15 across
// their 880-wide box, it keeps inside the box and under the headline at 0.25 across.
const FrameSpec RoleFrames[] = {
    {"soldier_b8.png", 160, 208, Shape::Panel, {240, 230, 200, 255}, "8"},
};

// Gold mines, sun wells and storages: collect icons, storage fill levels, the sun well's
// flash and the particles of a collection.
const FrameSpec ResourceBuildingFrames[] = {
    {"btn_money.png", 64, 64, Shape::Icon, Gold, "金"},
    {"btn_money_full.png", 64, 64, Shape::Icon, Red, "满"},
    {"btn_drops.png", 64, 64, Shape::Icon, {200, 80, 200, 255}, "水"},
    {"btn_drops_full.png", 64, 64, Shape::Icon, Red, "满"},
};

// Every building's information and upgrade panels, and the battle's target mark.
const FrameSpec BuildingPanelFrames[] = {
    {"bg_building_box.png", 240, 200, Shape::Panel, Parchment, ""},
    {"icon_gem_b.png", 48, 48, Shape::Icon, {90, 210, 120, 255}, "宝"},
    {"icon_crystal_b.png", 48, 48, Shape::Icon, {90, 200, 230, 255}, "晶"},
    // Times are written from 15 right of the timer's middle.
    {"icon_timer.png", 28, 28, Shape::Icon, Wood, "时"},
    {"icon_coordinates.png", 64, 64, Shape::Round, {230, 60, 50, 200}, ""},
};

// Defences: the range circles, drawn for a radius of 600 range units (6 tiles) on the
// isometric grid, and the blank sprite their firing flashes play on.
const FrameSpec DefenceFrames[] = {
    {"range.png", 476, 356, Shape::Round, {255, 255, 255, 60}, ""},
    {"range_blue.png", 476, 356, Shape::Round, {80, 150, 255, 60}, ""},
    {"range_red.png", 476, 356, Shape::Round, {230, 60, 50, 60}, ""},
};

// The walls' one-key upgrade panel: the count caption's icon and the slider's track, fill and thumb.
const FrameSpec WallPanelFrames[] = {
    {"icon_updatetop.png", 40, 40, Shape::Icon, Green, "升"},
    {"building_value_default2.png", 300, 24, Shape::Bar, {50, 40, 30, 255}, ""},
    {"building_value_gold.png", 300, 24, Shape::Bar, Gold, ""},
    {"button_add.png", 48, 48, Shape::Button, Green, "+"},
};

// Property panels: the value bars and row icons; obstacles: the lawn under them by size.
const FrameSpec PropertyPanelFrames[] = {
    {"building_value_default.png", 160, 14, Shape::Bar, {60, 50, 40, 255}, ""},
    {"building_value_green.png", 160, 14, Shape::Bar, {80, 200, 60, 255}, ""},
    {"building_value_blue.png", 160, 14, Shape::Bar, {70, 140, 230, 255}, ""},
    {"building_value_red.png", 160, 14, Shape::Bar, Red, ""},
    {"icon_gold.png", 28, 28, Shape::Icon, Gold, "金"},
    {"icon_water.png", 28, 28, Shape::Icon, {200, 80, 200, 255}, "水"},
    {"icon_heart.png", 28, 28, Shape::Icon, Red, "命"},
    {"icon_capacity.png", 28, 28, Shape::Icon, Wood, "容"},
    {"icon_lighting.png", 28, 28, Shape::Icon, {240, 200, 60, 255}, "速"},
    {"icon_power.png", 28, 28, Shape::Icon, {220, 90, 40, 255}, "力"},
};
// One lawn for each obstacle size.
const FrameSpec ObstacleLawnFrames[] = {
    {"lawn_1x1.png", 56, 42, Shape::Diamond, {96, 150, 62, 255}, ""},
    {"lawn_2x2.png", 112, 84, Shape::Diamond, {96, 150, 62, 255}, ""},
};

Canvas paint(GlyphRasterizer& rasterizer, const FrameSpec& spec)
{
    Canvas canvas(spec.width, spec.height);
    const int w = spec.width;
    const int h = spec.height;
    switch (spec.shape) {
    case Shape::Panel:
        canvas.fillPanel(0, 0, w, h, 12, spec.colour, 3);
        break;
    case Shape::Button:
        canvas.fillPanel(0, 0, w, h, h / 4, spec.colour, 3);
        canvas.fillRect(6, 5, w - 12, h / 3, Rgba{255, 255, 255, 50});
        break;
    case Shape::Icon:
        canvas.fillEllipse(0, 0, w, h, spec.colour.darker(40));
        canvas.fillEllipse(4, 4, w - 8, h - 8, spec.colour);
        break;
    case Shape::Bar:
        canvas.fillPanel(0, 0, w, h, h / 2, spec.colour, 1);
        break;
    case Shape::Line:
        canvas.fillRect(0, 0, w, h, spec.colour);
        break;
    case Shape::Diamond:
        canvas.fillDiamond(0, 0, w, h, spec.colour);
        break;
    case Shape::Round:
        canvas.fillEllipse(0, 0, w, h, spec.colour);
        break;
    case Shape::Arrow:
        canvas.fillArrowDown(0, h / 3, w, h - h / 3, spec.colour);
        canvas.fillRect(w / 3, 0, w / 3, h / 3, spec.colour);
        break;
    case Shape::Door:
        canvas.fillRect(0, 0, w, h, spec.colour);
        for (int plank = 0; plank < w; plank += 64)
            canvas.fillRect(plank, 0, 3, h, spec.colour.darker(40));
        canvas.fillRect(0, h / 4, w, 20, Rgba{70, 70, 80, 255});
        canvas.fillRect(0, h * 3 / 4, w, 20, Rgba{70, 70, 80, 255});
        break;
    }
    if (spec.caption[0])
        rasterizer.drawCentred(canvas, spec.caption, w / 2, h / 2, std::max(12, std::min(h / 3, 28)),
                               Rgba{255, 255, 255, 255});
    return canvas;
}

template <std::size_t N>
void addFrames(SheetPacker& sheet, GlyphRasterizer& rasterizer, const FrameSpec (&specs)[N])
{
    for (const FrameSpec& spec : specs)
        sheet.add(spec.name, paint(rasterizer, spec));
}

constexpr int TileWidth = 56;
constexpr int TileHeight = 42;

// The town hall's unlock table cards.
const FrameSpec HallFrames[] = {
    {"building_bg.png", 106, 118, Shape::Panel, Parchment, ""},
};

// The magic tower's conversion choice: the card behind each kind's button.
const FrameSpec MagicTowerPanelFrames[] = {
    {"bg_Magic-Tower.png", 200, 260, Shape::Panel, Parchment, ""},
};

// A building seen from above the isometric grid: its footprint and a block rising from it.
// A block standing on its footprint's diamond, `rise` high.
Canvas blockPicture(int width, int footprint, int rise, Rgba colour)
{
    Canvas canvas(width, footprint + rise);
    canvas.fillDiamond(0, rise, width, footprint, colour.darker(35));
    for (int step = rise; step > 0; --step)
        canvas.fillDiamond(width / 8, step + footprint / 8, width * 3 / 4, footprint * 3 / 4, colour.darker(20));
    canvas.fillDiamond(width / 8, footprint / 8, width * 3 / 4, footprint * 3 / 4, colour);
    return canvas;
}

Canvas buildingPicture(GlyphRasterizer& rasterizer, int size, Rgba colour, const std::string& caption, int tier)
{
    const int width = size * TileWidth;
    const int footprint = size * TileHeight;
    Canvas canvas = blockPicture(width, footprint, size == 1 ? 14 : 18 + 8 * tier, colour);
    if (!caption.empty())
        rasterizer.drawCentred(canvas, caption, width / 2, footprint / 2, size >= 3 ? 14 : 11, Rgba{255, 255, 255, 255});
    return canvas;
}

Canvas groundPicture(int size)
{
    Canvas canvas(size * TileWidth, size * TileHeight);
    canvas.fillDiamond(0, 0, canvas.width(), canvas.height(), Rgba{120, 95, 60, 200});
    return canvas;
}

Canvas ruinPicture(int size)
{
    Canvas canvas(size * TileWidth, size * TileHeight);
    canvas.fillDiamond(0, 0, canvas.width(), canvas.height(), Rgba{70, 60, 50, 230});
    canvas.fillDiamond(canvas.width() / 4, canvas.height() / 4, canvas.width() / 2, canvas.height() / 2,
                       Rgba{40, 36, 30, 255});
    return canvas;
}

void addBuildingFrames(SheetPacker& sheet, GlyphRasterizer& rasterizer)
{
    std::vector<int> sizes;
    for (const BuildingKind& kind : buildingKinds()) {
        const int tiers = pictureTier(kind.maxLevel);
        // Three levels share a picture, so its caption names the kind alone: a level number on
        // it would stay behind after an upgrade.
        const std::string caption = kind.title;
        for (int tier = 1; tier <= tiers; ++tier) {
            if (std::string(kind.key) == "wall") {
                for (int joint = 0; joint < 4; ++joint)
                    sheet.add(wallFrame(tier, joint), buildingPicture(rasterizer, 1, kind.colour, "", tier));
                continue;
            }
            sheet.add(buildingBodyFrame(kind.key, tier),
                      buildingPicture(rasterizer, kind.width, kind.colour, kind.width > 1 ? caption : "", tier));
        }
        if (std::find(sizes.begin(), sizes.end(), kind.width) == sizes.end())
            sizes.push_back(kind.width);
    }
    for (int size : sizes) {
        sheet.add(ruinFrame(size, size), ruinPicture(size));
        if (size > 1)
            sheet.add(groundFrame(size, size), groundPicture(size));
    }
    const Rgba decorationColour{200, 90, 140, 255};
    for (int serverKind = 600; serverKind <= 610; ++serverKind) {
        sheet.add(decorationFrame(serverKind), buildingPicture(rasterizer, decorationSize(serverKind), decorationColour, "", 1));
        // The shop card shows it 1.2 times, from 0.7 of its height over a point 125 under the
        // card's top, and its price 224 under that top: 95 high at most.
        if (decorationShopFrame(serverKind) != decorationFrame(serverKind))
            sheet.add(decorationShopFrame(serverKind), blockPicture(3 * TileWidth / 2, 3 * TileHeight / 2, 22, decorationColour));
    }
    for (int serverKind = 700; serverKind <= 706; ++serverKind)
        sheet.add(obstacleFrame(serverKind), buildingPicture(rasterizer, obstacleSize(serverKind),
                                                              Rgba{60, 120, 50, 255}, "", 1));
}

// The collection buttons and the sun well's 15 flash frames.
void addResourceBuildingFrames(SheetPacker& sheet, GlyphRasterizer& rasterizer)
{
    addFrames(sheet, rasterizer, ResourceBuildingFrames);
    for (int frame = 1; frame <= 15; ++frame) {
        Canvas flash(3 * TileWidth, 3 * TileHeight);
        const int glow = 40 + (frame <= 8 ? frame : 16 - frame) * 20;
        flash.fillEllipse(TileWidth, TileHeight / 2, TileWidth, TileHeight,
                          Rgba{255, 240, 255, static_cast<std::uint8_t>(glow)});
        sheet.add("sunwell_flash_" + std::to_string(frame) + ".png", std::move(flash));
    }
}

// Storage fill pictures "<prefix>_lv<level><suffix>.png", levels 1 to 11.
void addStorageFillFrames(SheetPacker& sheet, GlyphRasterizer& rasterizer)
{
    const struct {
        const char* prefix;
        const char* title;
        Rgba colour;
        const char* suffixes[5];
    } storages[] = {
        {"reasury", "金库", {240, 200, 60, 255}, {"_empty", "_40%", "", "_60%", "_full"}},
        {"waterdish", "蓄水瓶", {220, 100, 220, 255}, {"_empty", "_40%", "", "_80%", "_full"}},
    };
    // A base shows its storages' few levels: each level's pictures are a page of their own.
    for (int level = 1; level <= 11; ++level) {
        sheet.beginPage();
        for (const auto& storage : storages) {
            for (int fill = 0; fill < 5; ++fill) {
                Canvas picture = buildingPicture(rasterizer, 3, storage.colour, std::string(storage.title) + " " +
                                                 std::to_string(level), pictureTier(level));
                picture.fillRect(TileWidth, picture.height() - 14, TileWidth * fill / 4, 8, Rgba{250, 250, 250, 230});
                sheet.add(std::string(storage.prefix) + "_lv" + std::to_string(level) + storage.suffixes[fill] + ".png",
                          std::move(picture));
            }
        }
    }
}

// The gathering bursts of collections and robberies, particle lists with their dot beside them.
bool writeGatherEffects(const std::string& imageFolder)
{
    Canvas dot(16, 16);
    dot.fillEllipse(0, 0, 16, 16, Rgba{255, 255, 255, 255});
    bool written = dot.writePng(imageFolder + "/gather_particle.png");
    const struct {
        const char* file;
        Rgba colour;
    } effects[] = {{"gather-money.plist", Gold}, {"gather-water.plist", {220, 100, 220, 255}}};
    for (const auto& effect : effects) {
        PlistValue list = PlistValue::dictionary();
        list.set("maxParticles", PlistValue::number(100));
        list.set("duration", PlistValue::real(0.6));
        list.set("particleLifespan", PlistValue::real(0.8));
        list.set("particleLifespanVariance", PlistValue::real(0.2));
        list.set("startParticleSize", PlistValue::real(24));
        list.set("startParticleSizeVariance", PlistValue::real(8));
        list.set("finishParticleSize", PlistValue::real(6));
        list.set("finishParticleSizeVariance", PlistValue::real(2));
        list.set("speed", PlistValue::real(160));
        list.set("speedVariance", PlistValue::real(40));
        list.set("startColorRed", PlistValue::real(effect.colour.r / 255.0));
        list.set("startColorGreen", PlistValue::real(effect.colour.g / 255.0));
        list.set("startColorBlue", PlistValue::real(effect.colour.b / 255.0));
        list.set("startColorAlpha", PlistValue::real(1.0));
        list.set("blendFuncSource", PlistValue::number(770));
        list.set("blendFuncDestination", PlistValue::number(1));
        list.set("textureFileName", PlistValue::text("gather_particle.png"));
        written = list.writeFile(imageFolder + "/" + effect.file) && written;
    }
    return written;
}

// Building life cycle: shadows and scaffolds by size, the explosion and dust-puff frames,
// the walls' defend glow by level and grade, and the firing frames of defences and traps.
void addBuildingLifeFrames(SheetPacker& sheet)
{
    for (int size = 1; size <= 5; ++size) {
        const std::string area = std::to_string(size) + "x" + std::to_string(size);
        Canvas scaffold(size * TileWidth, size * TileHeight);
        for (int pole = 0; pole <= 4; ++pole)
            scaffold.fillRect(pole * (scaffold.width() - 4) / 4, 0, 4, scaffold.height(), Wood);
        scaffold.fillRect(0, scaffold.height() / 3, scaffold.width(), 4, Wood.darker(20));
        scaffold.fillRect(0, scaffold.height() * 2 / 3, scaffold.width(), 4, Wood.darker(20));
        sheet.add("repair_" + area + ".png", std::move(scaffold));
        if (size > 1) {
            Canvas shadow(size * TileWidth, size * TileHeight);
            shadow.fillDiamond(0, 0, shadow.width(), shadow.height(), Rgba{0, 0, 0, 70});
            sheet.add(shadowFrame(size), std::move(shadow));
        }
    }
    for (int frame = 1; frame <= 16; ++frame) {
        Canvas boom(96, 96);
        const int radius = 12 + frame * 5;
        const std::uint8_t fade = static_cast<std::uint8_t>(255 - frame * 12);
        boom.fillEllipse(48 - radius, 48 - radius, 2 * radius, 2 * radius, Rgba{250, 140, 40, fade});
        boom.fillEllipse(48 - radius / 2, 48 - radius / 2, radius, radius, Rgba{255, 230, 120, fade});
        sheet.add("building_boom_" + std::to_string(frame) + ".png", std::move(boom));
    }
    for (int frame = 1; frame <= 11; ++frame) {
        Canvas mist(112, 64);
        const int spread = 20 + frame * 8;
        mist.fillEllipse(56 - spread / 2 - 1, 32 - spread / 4, spread, spread / 2,
                         Rgba{220, 210, 190, static_cast<std::uint8_t>(230 - frame * 18)});
        sheet.add("building_mist_" + std::to_string(frame) + ".png", std::move(mist));
    }
    for (int level = 1; level <= 10; ++level) {
        for (int grade = 1; grade <= 3; ++grade) {
            Canvas shine(TileWidth, TileHeight + 14);
            shine.fillDiamond(0, 0, shine.width(), shine.height(),
                              Rgba{120, 200, 255, static_cast<std::uint8_t>(50 + grade * 40)});
            sheet.add("wall_lv" + std::to_string(level) + "_shine_" + std::to_string(grade) + ".png", std::move(shine));
        }
    }
    for (const std::vector<std::string>& keys : {defenceKeys(), trapKeys()}) {
        for (const std::string& key : keys) {
            for (int frame = 1; frame <= AttackFrameCount; ++frame) {
                Canvas flash(48, 48);
                const int radius = 6 + frame * 4;
                flash.fillEllipse(24 - radius, 24 - radius, 2 * radius, 2 * radius,
                                  Rgba{255, 210, 90, static_cast<std::uint8_t>(255 - frame * 40)});
                sheet.add(attackFrame(key, frame), std::move(flash));
            }
        }
    }
}

// Army camps: the troop pictures of the army table and the sixteen frames of the camp fire.
// The troop picture is also the face of the training and research buttons, whose rows stand
// one picture apart. Its lowest units and its sides stay clear, so the rows stand apart and
// the training panel's army line, set 31.5 units over the second row's lower edge, fits
// between the grid and the queue box.
void addArmyCampFrames(SheetPacker& panels, SheetPacker& map, GlyphRasterizer& rasterizer)
{
    constexpr int Width = 110, Height = 108, ClearSide = 3, ClearBottom = 10;
    for (int kind = 1; kind <= 10; ++kind) {
        const std::string name = "soldier_h" + std::to_string(kind) + ".png";
        const std::string caption = std::to_string(kind);
        Canvas portrait(Width, Height);
        portrait.blit(paint(rasterizer, {name.c_str(), Width - 2 * ClearSide, Height - ClearBottom, Shape::Panel, Wood,
                                         caption.c_str()}),
                      ClearSide, 0);
        panels.add(name, std::move(portrait));
    }
    for (int frame = 1; frame <= 16; ++frame) {
        Canvas fire(32, 40);
        const int flicker = (frame % 4) * 2;
        fire.fillEllipse(6 - flicker / 2, 8 + flicker, 20 + flicker, 32 - flicker, Rgba{240, 120, 30, 230});
        fire.fillEllipse(11, 18, 10, 20, Rgba{255, 220, 90, 255});
        map.add("camp_fire_" + std::to_string(frame) + ".png", std::move(fire));
    }
}

// Map units and shots: every unit kind's stand, run and attack frames by art level
// ("soldier_<kind>_<art>_<animation>_<n>.png"), their shadows and death pose, the research
// shadows, the empty bullet frame and the blizzard tower's ice.
void addUnitFrames(SheetPacker& sheet)
{
    const char* const facings[] = {"up", "up_right", "right", "down_right", "down", "down_left", "left", "up_left"};
    const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 998, 999};
    for (const int kind : kinds) {
        const Rgba coat{static_cast<std::uint8_t>(60 + kind * 17 % 180), static_cast<std::uint8_t>(90 + kind * 29 % 150),
                        static_cast<std::uint8_t>(200 - kind * 13 % 150), 255};
        // Troops reach art level 3; civilians only walk at level 1.
        const int artLevels = kind <= 10 ? 3 : 1;
        for (int art = 1; art <= artLevels; ++art) {
            const std::string stem = "soldier_" + std::to_string(kind) + "_" + std::to_string(art) + "_";
            const auto figure = [&](int stride, bool striking) {
                Canvas picture(24, 32);
                picture.fillEllipse(6, 2 + stride, 12, 20 - stride, coat);
                picture.fillEllipse(8, 20, 8, 8 + art, Rgba{240, 210, 170, 255});
                if (striking)
                    picture.fillRect(16, 12 + stride * 2, 8, 3, Rgba{200, 200, 210, 255});
                return picture;
            };
            sheet.add(stem + "stand_1.png", figure(0, false));
            for (const char* facing : facings) {
                for (int frame = 1; frame <= 4; ++frame) {
                    sheet.add(stem + "run_" + facing + "_" + std::to_string(frame) + ".png", figure(frame % 2, false));
                    sheet.add(stem + "attack_" + facing + "_" + std::to_string(frame) + ".png", figure(frame % 2, true));
                }
            }
        }
    }
    const std::string shadows[] = {"soldier_shadow.png", "role_shadow_1.png", "role_shadow_2.png", "role_shadow_3.png"};
    for (int grade = 0; grade < 4; ++grade) {
        Canvas shadow(28 + grade * 4, 14 + grade * 2);
        shadow.fillEllipse(0, 0, shadow.width(), shadow.height(), Rgba{0, 0, 0, static_cast<std::uint8_t>(80 + grade * 30)});
        sheet.add(shadows[grade], std::move(shadow));
    }
    Canvas dead(24, 16);
    dead.fillEllipse(0, 4, 24, 12, Rgba{120, 110, 100, 255});
    sheet.add("soldier_dead.png", std::move(dead));
    Canvas placed(40, 20);
    placed.fillEllipse(0, 0, 40, 20, Rgba{255, 250, 200, 160});
    sheet.add("soldier_put.png", std::move(placed));
    sheet.add("bullet_blank.png", blankBulletPicture());
    for (int stage = 2; stage <= 3; ++stage) {
        Canvas ice(48, 32);
        ice.fillDiamond(0, 0, 48, 32, Rgba{170, 220, 255, static_cast<std::uint8_t>(255 - stage * 40)});
        sheet.add("effect_magictower_ice_0" + std::to_string(stage) + ".png", std::move(ice));
    }
}

// The digit atlas: cells for ",-./0123456789" side by side, in the resource's colour.
bool writeDigitAtlas(GlyphRasterizer& rasterizer, const std::string& path, Rgba colour, int cellWidth, int cellHeight)
{
    // The cells of ',', '-' and '.' draw a percent, a plus and a minus sign: the game's texts
    // reach the atlases through converToZRNumberAtlas, which writes those signs so.
    const std::string characters = "%+-/0123456789";
    Canvas canvas(cellWidth * static_cast<int>(characters.size()), cellHeight);
    for (std::size_t i = 0; i < characters.size(); ++i)
        rasterizer.drawCentred(canvas, std::string(1, characters[i]), static_cast<int>(i) * cellWidth + cellWidth / 2,
                               cellHeight / 2, cellHeight * 3 / 4, colour);
    return canvas.writePng(path);
}

// The splash background: sky over grass, a little brighter towards the middle.
bool writeSplashBackground(GlyphRasterizer& rasterizer, const std::string& path)
{
    Canvas canvas(1024, 768);
    for (int row = 0; row < 768; ++row) {
        const bool sky = row < 430;
        const int shade = sky ? 120 + row / 4 : 200 - (row - 430) / 4;
        canvas.fillRect(0, row, 1024, 1,
                        sky ? Rgba{90, static_cast<std::uint8_t>(shade), 230, 255}
                            : Rgba{70, static_cast<std::uint8_t>(shade), 60, 255});
    }
    canvas.fillDiamond(312, 360, 400, 200, Rgba{150, 110, 70, 255});
    rasterizer.drawCentred(canvas, "ZR", 512, 200, 96, Gold);
    return canvas.writePicture(path);
}

std::vector<int> filledLayer(int width, int height, int (*gidAt)(int column, int row))
{
    std::vector<int> gids;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            gids.push_back(gidAt(column, row));
    return gids;
}

// Tile set pictures: four variants side by side.
bool writeTileset(const std::string& path, int tileWidth, int tileHeight, bool diamonds, const Rgba (&colours)[4])
{
    Canvas canvas(tileWidth * 4, tileHeight);
    for (int i = 0; i < 4; ++i) {
        if (diamonds) {
            canvas.fillDiamond(i * tileWidth, 0, tileWidth, tileHeight, colours[i]);
        } else {
            canvas.fillRect(i * tileWidth, 0, tileWidth, tileHeight, colours[i]);
            canvas.fillRect(i * tileWidth + tileWidth / 3, tileHeight / 3, 4, 4, colours[i].darker(20));
        }
    }
    return canvas.writePng(path);
}

// Troop buttons, queue cells and the soldier panel: info and remove buttons, queue portraits
// and progress, the description box and the large portraits (kind 8's is among the splash's
// role frames; the statistic icons and bars are the property panels').
void addTroopWidgetFrames(SheetPacker& panels, SheetPacker& roles, GlyphRasterizer& rasterizer)
{
    const FrameSpec frames[] = {
        {"btn_info.png", 32, 32, Shape::Button, Blue, "i"},
        {"btn_delete.png", 36, 36, Shape::Button, Red, "-"},
        {"soldier_value_default.png", 100, 12, Shape::Bar, {50, 40, 30, 255}, ""},
        {"soldier_value_yellow.png", 100, 12, Shape::Bar, Gold, ""},
        {"bg_soldier_infobox.png", 560, 110, Shape::Panel, {220, 200, 160, 255}, ""},
        // The training panel's queue frame, around its 480-wide queue table (0.6 of the 800-wide
        // panel from 0.078 of it); the time area with the gem button stands right of it, where
        // the tutorial's quick-finish spotlight falls.
        {"training_box.png", 500, 148, Shape::Panel, {200, 180, 140, 255}, ""},
    };
    addFrames(panels, rasterizer, frames);
    for (int kind = 1; kind <= 10; ++kind) {
        const std::string caption = std::to_string(kind);
        const std::string queued = "soldier_m" + caption + ".png";
        panels.add(queued, paint(rasterizer, {queued.c_str(), 90, 90, Shape::Panel, Wood, caption.c_str()}));
        // The troop's card: the laboratory's research area, the troop bar's cells (its icon stands
        // 15 left of a 93-wide cell's middle, so it is at most 63 wide) and the end screen.
        const std::string researched = "soldier_s" + caption + ".png";
        panels.add(researched, troopCard(paint(rasterizer, {researched.c_str(), TroopCardWidth,
                                                            TroopCardHeight - TroopCardClearTop, Shape::Panel, Wood,
                                                            caption.c_str()})));
        if (kind == 8)
            continue;
        const std::string large = "soldier_b" + caption + ".png";
        roles.add(large, paint(rasterizer, {large.c_str(), 200, 260, Shape::Panel, {240, 230, 200, 255}, caption.c_str()}));
    }
}

} // namespace

Canvas troopCard(const Canvas& face)
{
    Canvas card(TroopCardWidth, TroopCardHeight);
    card.blit(face, 0, TroopCardClearTop);
    return card;
}

bool writePictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker hub1, hub2, hub3, hubRgba, baseMap, storageFills, transition, roles;
    addFrames(hub1, rasterizer, InterfaceFrames);
    addFrames(hub2, rasterizer, OperateFrames);
    // The panels' sheet is the largest of the interface and few of its panels show at once:
    // each panel's pictures are a page of their own.
    addFrames(hub3, rasterizer, PanelFrames);
    hub3.beginPage();
    addFrames(hub3, rasterizer, BuildingPanelFrames);
    addPictures(rasterizer, hub3, {GoldBadgePicture, WaterBadgePicture});
    hub3.beginPage();
    addFrames(hub3, rasterizer, HallFrames);
    addFrames(hubRgba, rasterizer, LoadingFrames);
    addFrames(baseMap, rasterizer, MapFrames);
    baseMap.add("bullet_blank.png", blankBulletPicture());
    addBuildingFrames(baseMap, rasterizer);
    addFrames(transition, rasterizer, DoorFrames);
    addFrames(roles, rasterizer, RoleFrames);
    addUnitFrames(roles);
    addResourceBuildingFrames(baseMap, rasterizer);
    addBuildingLifeFrames(baseMap);
    hub3.beginPage();
    addArmyCampFrames(hub3, baseMap, rasterizer);
    addFrames(baseMap, rasterizer, ObstacleLawnFrames);
    // The range circles show one at a time, over everything: the frames the sheet has least need of.
    addFrames(baseMap, rasterizer, DefenceFrames);
    addStorageFillFrames(storageFills, rasterizer);
    hub3.beginPage();
    addFrames(hub3, rasterizer, PropertyPanelFrames);
    hub3.beginPage();
    addTroopWidgetFrames(hub3, roles, rasterizer);
    hub3.beginPage();
    addFrames(hub3, rasterizer, WallPanelFrames);
    hub3.beginPage();
    addFrames(hub3, rasterizer, MagicTowerPanelFrames);
    hub3.beginPage();
    bool written = addItemWidgetPictures(rasterizer, hub3, roles, imageFolder);
    hub3.beginPage();
    addLaboratoryPictures(rasterizer, hub3);
    hub3.beginPage();
    addGuideDialogPictures(rasterizer, hub3);
    written = hub1.write(imageFolder, "uihub_normal_1") && written;
    written = hub2.write(imageFolder, "uihub_normal_2") && written;
    written = hub3.write(imageFolder, "uihub_normal_3") && written;
    written = hubRgba.write(imageFolder, "uihub_normal_rgba8888") && written;
    // The base map's sprites interleave in depth order and batch only within one texture: its
    // frames fill building1's sheet, and what that has no room for goes on to building2's,
    // with the storages' fill pictures, the bulk of the art, a few of which show at a time.
    written = SheetPacker::writeSheets(imageFolder, {{"building1", &baseMap}, {"building2", &storageFills}}) && written;
    written = transition.write(imageFolder, "transition") && written;
    written = roles.write(imageFolder, "role_big_img") && written;

    written = writeSplashBackground(rasterizer, imageFolder + "/splash_bg.jpg") && written;
    const struct {
        const char* name;
        Rgba colour;
    } atlases[] = {
        // number_6 writes honour won, number_8 (red) honour lost.
        {"number_5.png", Gold}, {"number_6.png", {90, 210, 120, 255}}, {"number_7.png", {240, 110, 240, 255}},
        {"number_8.png", {235, 85, 70, 255}}, {"number_11.png", {110, 200, 255, 255}},
    };
    for (const auto& atlas : atlases)
        written = writeDigitAtlas(rasterizer, imageFolder + "/number/" + atlas.name, atlas.colour, 23, 40) && written;
    // The counts a gold mine and a sun well pop when they are collected.
    written = writeDigitAtlas(rasterizer, imageFolder + "/number/number_3.png", Gold, 14, 22) && written;
    written = writeDigitAtlas(rasterizer, imageFolder + "/number/number_2.png", {240, 110, 240, 255}, 14, 22) && written;
    written = writeGatherEffects(imageFolder) && written;
    written = writeBattleEndPictures(rasterizer, imageFolder) && written;
    written = writeBattleOverlayPictures(rasterizer, imageFolder) && written;
    written = writeFriendsPictures(rasterizer, imageFolder) && written;
    written = writeShopPictures(rasterizer, imageFolder) && written;
    written = writeMissionsPictures(rasterizer, imageFolder) && written;
    written = writeClanPictures(rasterizer, imageFolder) && written;
    written = writeMailPictures(rasterizer, imageFolder) && written;
    written = writeHomeOverlayPictures(rasterizer, imageFolder) && written;
    written = writeBulletPictures(imageFolder) && written;
    written = writeClanWarMapPictures(rasterizer, imageFolder) && written;
    written = writeGuidePictures(rasterizer, imageFolder) && written;
    written = writeClanWarPanelPictures(rasterizer, imageFolder) && written;
    written = writeClanWarOverlayPictures(rasterizer, imageFolder) && written;
    written = writeNodePanelPictures(rasterizer, imageFolder) && written;
    written = writeClanWarSignupPictures(rasterizer, imageFolder) && written;
    return written;
}

bool writeTileMaps(const std::string& imageFolder)
{
    const std::string folder = imageFolder + "/home_map";
    const Rgba grass[4] = {{92, 150, 60, 255}, {98, 158, 64, 255}, {86, 142, 56, 255}, {104, 150, 70, 255}};
    const Rgba sand[4] = {{176, 150, 100, 255}, {168, 142, 94, 255}, {182, 156, 106, 255}, {160, 136, 90, 255}};
    const Rgba lawn[4] = {{120, 176, 70, 255}, {114, 170, 66, 255}, {126, 180, 76, 255}, {110, 164, 62, 255}};
    const Rgba field[4] = {{150, 170, 90, 255}, {144, 164, 86, 255}, {156, 176, 96, 255}, {138, 158, 82, 255}};
    bool written = writeTileset(folder + "/landscape_tiles.png", 64, 64, false, grass);
    written = writeTileset(folder + "/fb_landscape_tiles.png", 64, 64, false, sand) && written;
    written = writeTileset(folder + "/ground_tiles.png", TileWidth, TileHeight, true, lawn) && written;
    written = writeTileset(folder + "/fb_ground_tiles.png", TileWidth, TileHeight, true, field) && written;

    // The landscape covers the scroll area of the base (2.6 screens of 1024x768).
    auto variant = [](int column, int row) { return 1 + (column * 7 + row * 13) % 4; };
    for (const auto& [name, tiles] : {std::pair{"home_map", "landscape_tiles.png"}, std::pair{"fb_map", "fb_landscape_tiles.png"}}) {
        TileMap landscape{false, 42, 32, 64, 64, tiles, 256, 64, {}, {}};
        landscape.layers.push_back({"landscape", filledLayer(42, 32, variant)});
        written = writeTileMap(landscape, folder + "/" + name + ".tmx") && written;
    }
    // The ground is the building grid: 40 by 40 isometric tiles.
    for (const auto& [name, tiles] : {std::pair{"ground", "ground_tiles.png"}, std::pair{"fb_ground", "fb_ground_tiles.png"}}) {
        TileMap ground{true, 40, 40, TileWidth, TileHeight, tiles, TileWidth * 4, TileHeight, {}, {}};
        ground.layers.push_back({"ground", filledLayer(40, 40, variant)});
        written = writeTileMap(ground, folder + "/" + name + ".tmx") && written;
    }

    written = writeClanWarMap(imageFolder) && written;
    return written;
}
