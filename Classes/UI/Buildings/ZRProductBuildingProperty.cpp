/*
 * Fills three rows for a resource producer: waiting product against capacity, hourly rate, and hit
 * points. The numbers come from the producer's current level dictionary, while the technology
 * level that colours the rate comes from the resource manager. Only the hit-point row is given the
 * nextLevel flag.
 */
#include "UI/Buildings/ZRProductBuildingProperty.h"

#include <algorithm>
#include <string>

#include "Building/ZRResourceProducer.h"
#include "Data/ZRResourcesManager.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"

namespace {

// The most the capacity row counts of what waits, and the rate of a full production bar.
constexpr int kShownProductMax = 1000;
constexpr int kFullBarRate = 3000;

}  // namespace

ZRProductBuildingProperty* ZRProductBuildingProperty::create()
{
    auto* panel = new ZRProductBuildingProperty();
    return eng::autoreleasedOrNull(panel, panel->init());
}

bool ZRProductBuildingProperty::initWithBuilding(ZRMapBuilding* building, bool nextLevel)
{
    // The cast also gives null for a null building, so one test covers both a missing building and
    // one of the wrong class.
    const auto* producer = dynamic_cast<const ZRResourceProducer*>(building);
    if (!producer) {
        eng::logError("ZRProductBuildingProperty: the building is no gold mine or sun well");
        return false;
    }
    const eng::Dictionary* property = producer->getProperty();
    const int capacity = property ? property->intForKey("generation_max") : 0;
    const int rate = property ? property->intForKey("generation_per_hour") : 0;
    // With 1400 waiting and a capacity of 5000 the row reads "1000/5000".
    const int waiting = std::min(static_cast<int>(producer->getProductCount()), kShownProductMax);
    const ZRResourcesManager& store = *ZRResourcesManager::getInstance();
    const int collectLevel = store.getTechnologyLevelByType(MAIN_TECHNOLOGY_COLLECT);

    float y = firstRowY();
    addValueRow(y, ValueRow{"icon_capacity.png", "容量：", std::to_string(waiting) + "/" + std::to_string(capacity),
                            ZRPropertyColor::Label, false, "building_value_blue.png", percentOf(waiting, capacity)});
    // Only the text includes the technology. With a configured rate of 1000 and 200 from
    // technology it reads 1200, while the bar measures 1000 against 3000 and the VIP note says
    // +500.
    addValueRow(y, ValueRow{"icon_lighting.png", "产出速度：", std::to_string(rate + producer->getTechGenerationPerHour()),
                            getMainTechColorByLevel(collectLevel), true, "building_value_blue.png",
                            percentOf(rate, kFullBarRate), "VIP +" + std::to_string(static_cast<int>(rate * 0.5))});
    addHitPointRow(y, *producer, nextLevel, hitPointsOfLevel(*producer, lastLevelOf(*producer)));
    return true;
}
