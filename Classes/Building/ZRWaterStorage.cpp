/*
 * Binds the general resource storage to elixir: the table below supplies the kind's settings, and
 * the constructor passes the base a handler that forwards elixir changes to
 * onCurrentAmountChanged.
 */
#include "Building/ZRWaterStorage.h"

namespace {

// Static storage, so the description exists for as long as any water storage built from it.
const ZRResourceStorage::Kind kWaterStorage = {
    .typeCode = ZR_BUILDING_WATER_STORAGE,
    .resource = ZRBattleResourceBuilding::Elixir,
    .recordKey = "elixirStorage",
    .particleFile = "gather-water.plist",
    .imageFormat = "waterdish_lv%d%s.png",
    .fourthSuffix = "_80%",
};

}  // namespace

ZRWaterStorage* ZRWaterStorage::createWaterStorage()
{
    auto* storage = new ZRWaterStorage();
    storage->autorelease();
    return storage;
}

ZRWaterStorage::ZRWaterStorage()
    : ZRResourceStorage(kWaterStorage, eng::selector(&ZRWaterStorage::onCurrWaterChanged))
{
}

void ZRWaterStorage::onCurrWaterChanged(eng::Object*)
{
    onCurrentAmountChanged();
}
