/*
 * Fills the panel with a capacity row and then a hit-point row, passing y from one to the next.
 * The totals come from the resource store, while the next level's gain comes from the given camp.
 */
#include "UI/Buildings/ZRArmyCampProperty.h"

#include <string>

#include "Building/ZRArmyCamp.h"
#include "Data/ZRResourcesManager.h"
#include "engine/base/Dictionary.h"

namespace {

constexpr int kHitPointBar = 80;

}  // namespace

ZRArmyCampProperty* ZRArmyCampProperty::create()
{
    auto* panel = new ZRArmyCampProperty();
    return eng::autoreleasedOrNull(panel, panel->init());
}

void ZRArmyCampProperty::initWithArmyCampProperty(ZRArmyCamp* camp, bool nextLevel)
{
    if (!camp)
        return;
    const ZRResourcesManager& store = *ZRResourcesManager::getInstance();
    const int army = store.getCurrTroopCount();
    const int capacity = store.getArmyCampsCapacity();
    std::string value = std::to_string(army) + "/" + std::to_string(capacity);
    if (nextLevel) {
        const eng::Dictionary* next = camp->getPropertyOfLevel(camp->getLevel() + 1);
        // A camp at its last level has no next entry and shows "+0". Going from 30 to 50 with an
        // army of 45 in 120 reads "45/120+20".
        const int gain = next ? next->intForKey("capacity") - camp->getCapacity() : 0;
        value += "+" + std::to_string(gain);
    }
    const eng::Color3B& color = store.getArmyCampsCapacityPlus() > 0 ? ZRPropertyColor::Rune : ZRPropertyColor::Label;
    // The fraction is cut off: 45 of 120 gives 37.
    const int percent = capacity == 0 ? 0 : static_cast<int>(static_cast<float>(army) * 100 / capacity);
    float y = firstRowY();
    addValueRow(y, ValueRow{"icon_capacity.png", "容量：", value, color, true, "building_value_blue.png", percent});
    // The reference of 0 is never used, because the fixed percentage replaces the calculation.
    addHitPointRow(y, *camp, nextLevel, 0, kHitPointBar);
}
