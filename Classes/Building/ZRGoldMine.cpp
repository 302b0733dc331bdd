/*
 * Supplies the shared resource producer with the gold mine's type code, resource, particle file
 * and pictures; collecting is left to that base class.
 */
#include "Building/ZRGoldMine.h"

namespace {

const ZRResourceProducer::Kind kGoldMine = {
    .typeCode = ZR_BUILDING_GOLD_MINE,
    .resource = ZRBattleResourceBuilding::Gold,
    .particleFile = "gather-money.plist",
    .iconFrame = "btn_money.png",
    .fullIconFrame = "btn_money_full.png",
    .digitImage = "number/number_3.png",
};

}  // namespace

ZRGoldMine* ZRGoldMine::createGoldMine()
{
    auto* mine = new ZRGoldMine();
    mine->autorelease();
    return mine;
}

ZRGoldMine::ZRGoldMine() : ZRResourceProducer(kGoldMine)
{
}
