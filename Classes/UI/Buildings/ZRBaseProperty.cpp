/*
 * Provides the layout and arithmetic shared by the building statistics panels. Setup takes the
 * panel's size from a frame and derives the row step from it. A panel then starts at firstRowY and
 * hands the same y by reference to each row call, which moves it down to where the next row
 * belongs. The figures combine the building's level table, the technology configuration and the
 * player's store.
 */
#include "UI/Buildings/ZRBaseProperty.h"

#include <string>

#include "Building/TechnologyConfigCache.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRResourcesManager.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "Widget/ZRHorizontalProgress.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelGroup.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"

namespace {

const char* const kSizeFrame = "bg_box1.png";
const char* const kBarBackground = "building_value_default.png";
constexpr float kWidthShare = 0.45f;
constexpr float kHeightShare = 0.42f;
constexpr float kVipFontSize = 24 * 0.9f;
constexpr float kVipGap = 12;
constexpr float kPanelX = 0.44f;
constexpr float kPanelY = 0.24f;

}  // namespace

bool ZRBaseProperty::init()
{
    if (!eng::LayerColor::initWithColor(eng::Color4B{100, 0, 0, 0}))
        return false;
    // The frame is only measured: it fixes the panel's size on every screen.
    eng::Sprite* measure = eng::Sprite::createWithSpriteFrameName(kSizeFrame);
    // A missing frame is not a failure: the size and row step become 0 and init still succeeds.
    if (!measure)
        eng::logError("ZRBaseProperty: missing frame \"%s\"; the panel has no size", kSizeFrame);
    const eng::Size frame = measure ? measure->getContentSize() : eng::Size(0, 0);
    setContentSize(eng::Size(kWidthShare * frame.width, kHeightShare * frame.height));
    rowStep_ = getContentSize().height / 10;
    return true;
}

int ZRBaseProperty::getTechnologyDelta(int type, MAIN_TECHNOLOGY technology, int level) const
{
    const eng::Array* lines = TechnologyConfigCache::getInstance()->getTechnologyConfigDict();
    const int playerLevel = ZRResourcesManager::getInstance()->getTechnologyLevelByType(technology);
    // An unresearched technology has no effect entry to look up, so it returns before the tables
    // are searched.
    if (playerLevel == 0 || technology != MAIN_TECHNOLOGY_DEFEND)
        return 0;
    // The enum value doubles as the index of the technology's line in the configuration array.
    const auto* line = dynamic_cast<const eng::Dictionary*>(lines->objectAtIndex(static_cast<std::size_t>(technology)));
    const eng::Dictionary* levels = line ? line->dictionaryForKey("levels") : nullptr;
    const eng::Dictionary* entry = levels ? levels->dictionaryForKey(std::to_string(playerLevel)) : nullptr;
    const eng::Dictionary* effect = entry ? entry->dictionaryForKey("effect") : nullptr;
    const char* key = ZRMapBuildingFactory::getBuildingKeyTypeByType(type);
    const eng::Dictionary* byLevel = effect && key ? effect->dictionaryForKey(key) : nullptr;
    // Every lookup above passes null on, so this one test catches a gap at any stage.
    if (!byLevel) {
        eng::logError("ZRBaseProperty: no defend effect at level %d for type 0x%x", playerLevel, type);
        return 0;
    }
    // At the last level the effect lists there is nothing more to gain.
    if (byLevel->count() == static_cast<std::size_t>(level))
        return 0;
    // The effect table is keyed by building level as text. At level 3, with 380 under "3" and 500
    // under "4", the gain is 120.
    return byLevel->intForKey(std::to_string(level + 1)) - byLevel->intForKey(std::to_string(level));
}

void ZRBaseProperty::addToPanel(ZRMediumBasePanel* panel)
{
    eng::Layer* content = panel ? panel->getContentLayer() : nullptr;
    if (!content)
        return;
    const eng::Size& size = content->getContentSize();
    setPosition(eng::Point(kPanelX * size.width, kPanelY * size.height));
    content->addChild(this);
}

float ZRBaseProperty::firstRowY() const
{
    // Two row steps below the top: a panel 200 high has a step of 20 and starts at 160.
    return getContentSize().height - 2 * rowStep_;
}

// One row is a label group with its bar underneath. From y = 160, a group 24 high puts the bar at
// 136; a bar 16 high and a step of 20 then leave y at 100.
void ZRBaseProperty::addValueRow(float& y, const ValueRow& row)
{
    ZRLabelGroup* group = ZRLabelGroup::create();
    group->setAnchorPoint(eng::Point(0, 0.5f));
    group->setPosition(eng::Point(0, y));
    group->addIconWithFrameName(row.icon);
    group->addLabel(ZRPropertyColor::Label, row.label);
    if (row.boldValue)
        group->addBoldLabel(row.valueColor, row.value);
    else
        group->addLabel(row.valueColor, row.value);
    addChild(group);
    // Comes after the labels are added, because the bonus is placed by the group's final width.
    if (!row.vipBonus.empty())
        addVipLabel(*group, row.vipBonus);
    y -= group->getContentSize().height;

    auto* bar = new ZRHorizontalProgress();
    bar->autorelease();
    bar->setBackground(kBarBackground);
    bar->setForeground(row.barFrame);
    bar->setPercent(row.percent);
    bar->setAnchorPoint(eng::Point(0, 0.5f));
    bar->setPosition(eng::Point(bar->getContentSize().width / 2, y));
    addChild(bar);
    y -= bar->getContentSize().height + rowStep_;
}

void ZRBaseProperty::addVipLabel(const ZRLabelGroup& group, const std::string& text)
{
    // A VIP date of 0 means the player is not VIP, and no bonus is shown.
    if (ZRResourcesManager::getInstance()->getVipDate() == 0)
        return;
    const float scale = interfaceScale();
    ZRShadowLabel* label = ZRShadowLabel::create(text, "Arial", kVipFontSize * scale);
    label->setColor(ZRPropertyColor::Vip);
    label->setAnchorPoint(eng::Point(0, 0.5f));
    const eng::Point& at = group.getPosition();
    label->setPosition(eng::Point(at.x + group.getContentSize().width + kVipGap * scale, at.y));
    addChild(label);
}

void ZRBaseProperty::addHitPointRow(float& y, const ZRMapBuilding& building, bool nextLevel, int referenceHitPoints,
                                    int fixedPercent)
{
    const int level = building.getLevel();
    const int type = building.getTypeCode();
    const int hitPoints = hitPointsOfLevel(building, level);
    // Technology hit points count in the text but not in the bar. With 400 base, 50 from
    // technology, 500 at the next level and a technology gain of 10, the text reads "450+110" and
    // the bar stands for 510.
    const int shown = hitPoints + building.getTechHp();
    std::string value = std::to_string(shown);
    long long barValue = hitPoints;
    if (nextLevel) {
        // Past the last level there is no increase to show.
        const eng::Dictionary* next = building.getPropertyOfLevel(level + 1);
        const int increase = next ? next->intForKey("hitpoints") - hitPoints +
                                        getTechnologyDelta(type, MAIN_TECHNOLOGY_DEFEND, level)
                                  : 0;
        value += "+" + std::to_string(increase);
        barValue += increase;
    }
    const int defendLevel = ZRResourcesManager::getInstance()->getTechnologyLevelByType(MAIN_TECHNOLOGY_DEFEND);
    // 0 is a valid fixed percentage; only a negative one, such as the default -1, selects the
    // calculation.
    const int percent = fixedPercent >= 0 ? fixedPercent : percentOf(barValue, referenceHitPoints);
    // The colour is copied into the row here, before another call can overwrite the shared static
    // it refers to.
    addValueRow(y, ValueRow{"icon_heart.png", "生命：", value, getMainTechColorByLevel(defendLevel), true,
                            "building_value_red.png", percent});
}

int ZRBaseProperty::hitPointsOfLevel(const ZRMapBuilding& building, int level)
{
    const eng::Dictionary* property = building.getPropertyOfLevel(level);
    return property ? property->intForKey("hitpoints") : 0;
}

int ZRBaseProperty::lastLevelOf(const ZRMapBuilding& building)
{
    const eng::Dictionary* entry = building.getEntry();
    const eng::Dictionary* levels = entry ? entry->dictionaryForKey("property") : nullptr;
    // The count equals the last level's number as long as levels run from 1 without gaps.
    return levels ? static_cast<int>(levels->count()) : 0;
}

int ZRBaseProperty::percentOf(long long value, long long reference)
{
    if (reference == 0)
        return 0;
    // The product is formed in long long, so large hit points do not overflow. 510 against 800
    // gives 63, and a value above the reference gives more than 100.
    return static_cast<int>(value * 100 / reference);
}

const eng::Color3B& getMainTechColorByLevel(int level)
{
    static eng::Color3B color;
    color = level > 0 ? ZRPropertyColor::Technology : ZRPropertyColor::Label;
    return color;
}
