#pragma once

// What the home scene's flows share: the resource kinds, tutorial steps, texts and tags they
// use, and small helpers over the store, the configuration and the town hall.

#include <string>
#include <vector>

class ZRMapBuilding;
class ZRMapObjectManager;
class ZRResourcesManager;
namespace eng {
class Dictionary;
class Object;
}

namespace home_scene {

constexpr int kResourceGold = 0;
constexpr int kResourceElixir = 1;
constexpr int kResourceGem = 100;
constexpr int kResourceCrystal = 101;

constexpr int kGuideStepHallUpgrade = 28;
constexpr int kGuideStepAfterHallUpgrade = 29;
// The home music starts once the tutorial is past its opening steps.
constexpr int kGuideStepHomeMusic = 6;
constexpr int kGuideStepLastTutorial = 99;
constexpr const char* kHomeMusic = "music/background-hometown.mp3";
constexpr const char* kShopSelectTag = "NOTIFICATION_TAG_SHOP_SELECT_ITEM";
// Longer than any building's remaining time: the start of the search for the soonest one.
constexpr int kNoRemainingWork = 1073741824;

constexpr const char* kShopTag = "NOTIFICATION_TAG_UI_SHOW_HALL_BUY_LAYER";
constexpr const char* kTextResourcesShort = "所需的资源不够，是否使用%d个宝石兑换";
constexpr const char* kTextNoFreeBuilder = "没有空闲农民，是否使用%d个宝石快速完成其它建筑";
constexpr const char* kTextGemsShort = "宝石不够，到商店去买一些？";
constexpr const char* kTextHallTooLow = "主城等级不够,无法完成升级";
constexpr const char* kTextHallTooLowOneKey = "主城等级不够,升级失败";
constexpr const char* kTextGoldCapacity = "金币容量不够，请升级或建造更多的金库";
constexpr const char* kTextElixirCapacity = "圣水容量不够,请升级或建造更多的蓄水瓶";
constexpr const char* kTextCrystalShort = "水晶不够,您可以通过公会排位赛或者开启宝箱获取更多的水晶";
constexpr const char* kTextElixirCapacityForRemoval = "圣水上限不足";
constexpr const char* kTextQuickFinishGemsShort = "宝石不够，到商店买些";
constexpr const char* kTextCancelQuestion = "取消只退回一半的资源，是否确认取消？";
constexpr const char* kTextQuickFinishQuestion = "是否花%d个宝石快速完成？";
constexpr const char* kTextTooFast = "首领，你动作太快啦！";
constexpr const char* kTextRecovering = "正在恢复";

ZRResourcesManager& store();
std::string formatCount(const char* format, int count);
// How many buildings one upgrade pays for: a wall's one-key count, 1 for anything else.
int upgradeCount(const ZRMapBuilding* building);
// The cost of one building times the number paid for, kept within what the store takes.
int totalCost(int cost, int count);
// The configuration of the level after the building's, as a temporary building of that level
// that carries the wall's line count. The caller releases it after clearUp.
ZRMapBuilding* createNextLevel(const ZRMapBuilding* building);
void discard(ZRMapBuilding* temporary);
int hallLevelOf(const ZRMapObjectManager* manager);
int hallLevelRequired(const ZRMapBuilding& next);
// Gives back gold, elixir or crystal; gems are not refunded.
void refund(int resourceType, int amount);
// Takes the amount of the resource kind from the store, any of the four; a negative amount
// gives it back.
void charge(int resourceType, int amount);
// A magic tower beyond the ones the town hall lets the player buy with resources is paid as
// the shop's card showed it: in gems, at the shop's price. True when the tower takes that price.
bool takeShopGemPrice(ZRMapBuilding& building);
void postShop();
// The soldiers of every army entry, in the dictionary's order.
std::vector<eng::Object*> allTroops(const eng::Dictionary& army);

}  // namespace home_scene
