/*
 * Draws small ellipses for shots in flight and on landing, and names the animations that play
 * them. writeBulletPictures owns a sheet and a config tree, and addFlights and addHits fill both
 * together: the pictures of one letter and level, then an animation built from the same stem, so
 * config and sheet agree on names. No file is written until both have run.
 */
#include "BulletPictures.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "Canvas.h"
#include "PlistValue.h"
#include "RulesData.h"
#include "SheetPacker.h"

namespace {

// Shots take the level of their gun: defences reach level 10, troops level 6.
constexpr int BulletLevels = 10;
constexpr int FlightFrames = 2;
constexpr int HitFrames = 3;
constexpr double FlightDelay = 0.1;
constexpr double HitDelay = 0.08;

struct BulletLook {
    const char* letter;
    Rgba colour;
};

// The letters the bullet kinds name their flight animations with.
const BulletLook Flights[] = {
    {"b", {230, 210, 150, 255}}, {"d", {200, 120, 60, 255}},  {"e", {60, 60, 70, 255}},
    {"f", {90, 80, 70, 255}},    {"g", {240, 90, 60, 255}},   {"i", {170, 220, 255, 255}},
    {"j", {255, 140, 30, 255}},  {"k", {200, 220, 255, 255}}, {"l", {120, 100, 90, 255}},
    {"n", {255, 110, 40, 255}},
};

// The letters of the hit animations; several kinds share one.
const BulletLook Hits[] = {
    {"b", {255, 240, 180, 255}}, {"c", {255, 180, 80, 255}},  {"d", {220, 150, 90, 255}},
    {"e", {200, 200, 200, 255}}, {"j", {255, 120, 20, 255}},  {"k", {210, 230, 255, 255}},
    {"m", {150, 255, 150, 255}}, {"n", {255, 90, 30, 255}},
};

// Adds 6 per level to the colour channels and keeps alpha. At level 5 {230, 210, 150} becomes
// {255, 240, 180}: the sum 260 is an int, so it is capped before the cast could wrap it.
Rgba brighter(Rgba colour, int level)
{
    const auto lift = [level](std::uint8_t channel) {
        return static_cast<std::uint8_t>(std::min(255, channel + level * 6));
    };
    return Rgba{lift(colour.r), lift(colour.g), lift(colour.b), colour.a};
}

void addFlights(SheetPacker& sheet, PlistValue& animations)
{
    for (const BulletLook& look : Flights) {
        for (int level = 1; level <= BulletLevels; ++level) {
            const std::string stem = std::string("bullet_type_") + look.letter + "_" + std::to_string(level);
            for (int frame = 1; frame <= FlightFrames; ++frame) {
                Canvas picture(12, 12);
                // Frame 1 spans x 0 to 12 and frame 2 x 1 to 11, so the shot pulses about a fixed
                // centre.
                picture.fillEllipse(frame - 1, 2, 12 - 2 * (frame - 1), 8, brighter(look.colour, level));
                sheet.add(stem + "_" + std::to_string(frame) + ".png", std::move(picture));
            }
            animations.set(stem, frameAnimation(stem, FlightFrames, FlightDelay));
        }
    }
}

void addHits(SheetPacker& sheet, PlistValue& animations)
{
    for (const BulletLook& look : Hits) {
        for (int level = 1; level <= BulletLevels; ++level) {
            const std::string frameStem = std::string("hit_type_") + look.letter + "_" + std::to_string(level);
            for (int frame = 1; frame <= HitFrames; ++frame) {
                // A burst that grows and fades.
                const int side = 12 + frame * 8;
                Rgba colour = brighter(look.colour, level);
                // Frames 1 to 3 get sides 20, 28 and 36 and alphas 195, 135 and 75. A fourth would
                // outgrow the 36-pixel canvas, and a fifth would take alpha below zero, where the
                // cast wraps.
                colour.a = static_cast<std::uint8_t>(255 - frame * 60);
                Canvas picture(36, 36);
                picture.fillEllipse((36 - side) / 2, (36 - side) / 2, side, side, colour);
                sheet.add(frameStem + "_" + std::to_string(frame) + ".png", std::move(picture));
            }
            // The key follows another pattern than the frames: anim_hit_type_b_level_1 is built
            // from the stem hit_type_b_1.
            animations.set(std::string("anim_hit_type_") + look.letter + "_level_" + std::to_string(level),
                           frameAnimation(frameStem, HitFrames, HitDelay));
        }
    }
}

} // namespace

bool writeBulletPictures(const std::string& imageFolder)
{
    const std::string folder = imageFolder + "/Bullet";
    std::filesystem::create_directories(folder);
    SheetPacker sheet;
    PlistValue config = PlistValue::dictionary();
    PlistValue& animations = config.child("animations");
    addFlights(sheet, animations);
    addHits(sheet, animations);
    config.child("properties").set("format", PlistValue::number(2));
    bool written = sheet.write(folder, "bullet");
    // writeFile stands left of && so that the config is written even when the sheet failed.
    written = config.writeFile(imageFolder + "/bullet_config.plist") && written;
    return written;
}
