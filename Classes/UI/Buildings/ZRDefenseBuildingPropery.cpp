/*
 * Builds a defence's statistics from the top down, with y as the running position that a row
 * lowers for the one after it. Configured numbers come from the building's level dictionaries, the
 * damage rune from the resource manager and the range rune from the building object. The factory
 * runs the base init first and then the two-argument init, which adds all rows in one pass.
 */
#include "UI/Buildings/ZRDefenseBuildingPropery.h"

#include <string>

#include "Building/ZRDefenseBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "Widget/ZRLabelGroup.h"
#include "engine/base/Dictionary.h"

namespace {

// A level without a configuration entry counts as 0 damage.
int damageOfLevel(const ZRMapBuilding& building, int level)
{
    const eng::Dictionary* property = building.getPropertyOfLevel(level);
    return property ? property->intForKey("damage") : 0;
}

// Compares the whole string, so the order and the missing space in "ground,air" matter; an
// unlisted value leaves the text after the caption empty.
const char* targetText(const std::string& prefer)
{
    if (prefer == "ground")
        return "地面";
    if (prefer == "air")
        return "空中";
    if (prefer == "ground,air")
        return "地面、空中";
    return "";
}

}  // namespace

// The panel is autoreleased, so a caller that wants to keep it must retain it or give it a parent.
// A null building yields a panel without rows, not a null pointer.
ZRDefenseBuildingPropery* ZRDefenseBuildingPropery::createWithBuilding(ZRMapBuilding* building, bool nextLevel)
{
    auto* panel = new ZRDefenseBuildingPropery();
    panel->autorelease();
    panel->ZRBaseProperty::init();
    panel->init(building, nextLevel);
    return panel;
}

bool ZRDefenseBuildingPropery::init(ZRMapBuilding* building, bool nextLevel)
{
    if (!building)
        return false;
    const int type = building->getTypeCode();
    const int level = building->getLevel();
    const int runeDamage = ZRResourcesManager::getInstance()->getAttackPlusByBuildingType(type, level);
    const int damage = damageOfLevel(*building, level);
    const int lastDamage = damageOfLevel(*building, lastLevelOf(*building));
    std::string value = std::to_string(damage + runeDamage);
    int barDamage = damage;
    if (nextLevel) {
        // The upgrade form shows the configured damage and its increase, without the rune.
        const eng::Dictionary* next = building->getPropertyOfLevel(level + 1);
        // With damage 20 now and 25 at the next level the text reads "20+5" and the bar stands for
        // 25. Without a next level the increase is 0.
        const int increase = next ? next->intForKey("damage") - damage : 0;
        value = std::to_string(damage) + "+" + std::to_string(increase);
        barDamage += increase;
    }
    float y = firstRowY();
    // The bar leaves the rune out, so configured damage is measured against the configured damage
    // of the last level.
    addValueRow(y, ValueRow{"icon_power.png", "威力：", value, runeDamage > 0 ? ZRPropertyColor::Rune : ZRPropertyColor::Label,
                            true, "building_value_green.png", percentOf(barDamage, lastDamage)});
    addHitPointRow(y, *building, nextLevel, hitPointsOfLevel(*building, lastLevelOf(*building)));
    addRangeAndTypeLine(y, *building);
    addTargetLine(y, *building);
    return true;
}

void ZRDefenseBuildingPropery::addRangeAndTypeLine(float& y, const ZRMapBuilding& building)
{
    const eng::Dictionary* property = building.getProperty();
    // A building of another class makes the cast null and simply has no range bonus.
    const auto* defence = dynamic_cast<const ZRDefenseBuilding*>(&building);
    const int runeRange = defence ? static_cast<int>(defence->getPlusRange()) : 0;
    const int range = (property ? property->intForKey("range") : 0) + runeRange;

    ZRLabelGroup* rangeGroup = ZRLabelGroup::create();
    rangeGroup->setAnchorPoint(eng::Point(0, 0.5f));
    rangeGroup->setPosition(eng::Point(0, y));
    rangeGroup->addLabel(ZRPropertyColor::Label, "射程：");
    rangeGroup->addLabel(runeRange >= 1 ? ZRPropertyColor::Rune : ZRPropertyColor::Fact, std::to_string(range) + "码");
    addChild(rangeGroup);

    const bool splash = property && property->intForKey("damage_range") > 0;
    ZRLabelGroup* typeGroup = ZRLabelGroup::create();
    typeGroup->setAnchorPoint(eng::Point(0, 0.5f));
    // The offset is the measured width of the range group, so that group must have its labels
    // before this line runs.
    typeGroup->setPosition(eng::Point(rangeGroup->getContentSize().width + getRowStep(), y));
    typeGroup->addLabel(ZRPropertyColor::Label, "类型：");
    typeGroup->addLabel(ZRPropertyColor::Fact, splash ? "多个目标" : "单个目标");
    addChild(typeGroup);
    // Both groups stand on one line, so y drops by one height only.
    y -= rangeGroup->getContentSize().height + getRowStep() / 2;
}

// Takes y by value because no row follows. The targets come from the building's entry, not from
// the level dictionary that holds range and damage.
void ZRDefenseBuildingPropery::addTargetLine(float y, const ZRMapBuilding& building)
{
    const eng::Dictionary* entry = building.getEntry();
    ZRLabelGroup* group = ZRLabelGroup::create();
    group->setAnchorPoint(eng::Point(0, 0.5f));
    group->setPosition(eng::Point(0, y));
    group->addLabel(ZRPropertyColor::Label, "攻击目标：");
    group->addLabel(ZRPropertyColor::Fact, targetText(entry ? entry->valueForKey("target_prefer") : std::string()));
    addChild(group);
}
