#pragma once

#include <jansson.h>

#include <cstddef>
#include <string>

namespace eng {
class Dictionary;
class Layer;
}
class ZRMapBuilding;
class ZRRequest;
class ZRResponse;

// Reading the bag's item records, their configuration and the troop data a troop item needs.
namespace BagItems {

constexpr const char* BigPictureSheet = "role_big_img.plist";
// The sheets the window holds while on stage: the empty-list picture's (the mail window's)
// and the item tiles'.
constexpr const char* WindowSheets[] = {"mail.plist", "battle_end.plist"};
constexpr size_t WindowSheetCount = sizeof WindowSheets / sizeof WindowSheets[0];
constexpr int FirstTroopKind = 1;
constexpr int LastTroopKind = 10;

bool succeeded(const json_t& reply);
std::string id(const json_t* item);
std::string type(const json_t* item);
std::string name(const json_t* item);
int count(const json_t* item);
// The reply's "data"."cnt"; 0 when missing.
int usedCount(const json_t& reply);
// Kinds are recognised by a word anywhere in the type text.
bool names(const std::string& type, const char* word);

// The configuration's "subType"; 0 without one.
int troopKind(const eng::Dictionary* config);
// The player's level of the kind; 0 outside 1 to 10 or past the levels the store holds.
int troopLevel(int kind);
// The housing space of the kind at the player's level; 0 for a kind outside 1 to 10 or one
// without configuration.
int housingSpace(int kind);

// The first town hall of the store's map scene, or null.
ZRMapBuilding* firstHall();
void setPanelBuilding(eng::Layer* panel, ZRMapBuilding* building);

ZRRequest* itemRequest(const char* route, const std::string& id, int count);
void send(ZRRequest* request, ZRResponse* response);

} // namespace BagItems
