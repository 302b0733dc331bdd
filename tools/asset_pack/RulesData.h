#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "PlistValue.h"

// One kind of building of the building configuration: its key, type code, footprint and
// look. Decorations and obstacles are one entry each and come separately.
struct BuildingKind {
    const char* key;
    int typeCode;
    const char* title;
    int width;
    int height;
    int maxLevel;
    Rgba colour;
};

const std::vector<BuildingKind>& buildingKinds();
// Levels share pictures in tiers of three, so the look changes as a building grows.
int pictureTier(int level);
std::string buildingBodyFrame(const std::string& key, int tier);
std::string groundFrame(int width, int height);
std::string ruinFrame(int width, int height);
std::string wallFrame(int tier, int joint);
// Server kinds of the decorations (600..610) and obstacles (700..706).
std::string decorationFrame(int serverKind);
// The decoration's picture on its shop card: the map's for a one-tile kind, a smaller one that
// clears the card's price for the others.
std::string decorationShopFrame(int serverKind);
std::string obstacleFrame(int serverKind);
int decorationSize(int serverKind);
int obstacleSize(int serverKind);
// The storages' half-full picture of a level; levels above the last picture use the last.
constexpr int StorageFrameLevels = 11;
std::string storageFrame(const std::string& prefix, int level);
// The shadow under a square building of that many tiles.
std::string shadowFrame(int size);
// The firing frames of defences and traps, numbered from 1.
constexpr int AttackFrameCount = 4;
std::string attackFrame(const std::string& key, int frame);
std::vector<std::string> defenceKeys();
// An animation-list entry playing the frames <stem>_1.png to <stem>_<count>.png once, each
// for `delay` seconds.
PlistValue frameAnimation(const std::string& frameStem, int frameCount, double delay);
std::vector<std::string> trapKeys();

std::vector<std::string> tipTexts();
// The technologies' names, which the laboratory writes in a bitmap font.
std::vector<std::string> technologyNames();

// Writes every rules file into the folder; false when one could not be written.
bool writeRulesData(const std::string& folder);
