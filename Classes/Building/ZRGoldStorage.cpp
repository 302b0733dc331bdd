/*
 * Configures the shared resource storage for gold and gives it a member selector, so that a change
 * of the player's gold reaches onCurrGoldChanged, which passes it to the base class.
 */
#include "Building/ZRGoldStorage.h"

namespace {

const ZRResourceStorage::Kind kGoldStorage = {
    .typeCode = ZR_BUILDING_GOLD_STORAGE,
    .resource = ZRBattleResourceBuilding::Gold,
    .recordKey = "goldStorage",
    .particleFile = "gather-money.plist",
    .imageFormat = "reasury_lv%d%s.png",
    .fourthSuffix = "_60%",
};

}  // namespace

ZRGoldStorage* ZRGoldStorage::createGoldStorage()
{
    auto* storage = new ZRGoldStorage();
    storage->autorelease();
    return storage;
}

ZRGoldStorage::ZRGoldStorage() : ZRResourceStorage(kGoldStorage, eng::selector(&ZRGoldStorage::onCurrGoldChanged))
{
}

void ZRGoldStorage::onCurrGoldChanged(eng::Object*)
{
    onCurrentAmountChanged();
}
