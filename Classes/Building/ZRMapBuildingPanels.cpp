/*
 * Shows a building's running work above it and builds its menu choices and its info and upgrade
 * panels. Progress bar, countdown and scaffold are child nodes found again by their tags, so
 * showing one replaces the old one, and the countdown label itself holds the remaining time. The
 * menu follows from the scene, the state and the level. Panels are filled from the building's
 * configuration entry and level properties, and a confirmed upgrade goes either to the home scene
 * or back through the building to the UI services.
 */
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingParts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Building/TechnologyConfigCache.h"
#include "Building/ZRBuilderHut.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRSound.h"
#include "Data/ZRTimeConvert.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapObjectManager.h"
#include "Map/ZRScrollLayer.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Scene/ZRHomeScene.h"
#include "Scene/ZRMapScene.h"
#include "UI/Buildings/ZRBaseProperty.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRBuildingUIServices.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRIntroArea.h"
#include "Widget/ZRShadowLabelTTFTimer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"

using namespace map_building;

// ---- timer display -----------------------------------------------------------------------

void ZRMapBuilding::showProgress(int total, int rest)
{
    // The bar has to be there before the calls below set its value and start it.
    showProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS);
    // A level without a time cost is done already: a full bar, never a division by zero.
    const float done = total > 0 ? static_cast<float>(total - rest) * 100.0f / static_cast<float>(total) : 100.0f;
    // The clamp covers a rest outside 0 to total. With total 200 and rest 50 the bar stands at 75;
    // a rest of 250 would give -25 and is shown as 0.
    const float percent = std::min(100.0f, std::max(0.0f, done));
    updateProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS, percent);
    // The bar runs from the current percentage to 100 in the seconds that are left, and a negative
    // rest counts as 0 seconds.
    startProgress(ZR_MAP_BUILDING_UI_TAG_PROGRESS, static_cast<float>(std::max(0, rest)), percent, 100.0f);
    showCountDown(rest);
    hideBuildingInfo();
}

void ZRMapBuilding::showCountDown(int seconds)
{
    eng::Node* top = getTopNode();
    if (!top)
        return;
    // The old label goes first. Otherwise two labels would share the tag, and
    // getBuildingRemainTime could read the outdated one.
    removeChildTagged(top, ZR_MAP_BUILDING_UI_TAG_COUNTDOWN);
    const float scale = interfaceScale();
    ZRShadowLabelTTFTimer* label = ZRShadowLabelTTFTimer::create("Arial-BoldMT", 19 * scale);
    if (!label)
        return;
    label->setShadowColor(kBrown);
    label->setAnchorPoint(eng::Point(0.5f, 0));
    label->setPosition(eng::Point(0, getBodyHeight() + 10 * scale));
    label->startCountDown(seconds);
    top->addChild(label, 0, ZR_MAP_BUILDING_UI_TAG_COUNTDOWN);
}

void ZRMapBuilding::hideCountDown()
{
    removeChildTagged(getTopNode(), ZR_MAP_BUILDING_UI_TAG_COUNTDOWN);
}

int ZRMapBuilding::getBuildingRemainTime() const
{
    const eng::Node* top = getTopNode();
    const auto* label =
        top ? dynamic_cast<const ZRShadowLabelTTFTimer*>(top->getChildByTag(ZR_MAP_BUILDING_UI_TAG_COUNTDOWN)) : nullptr;
    // 0 is returned both when the time has run out and when no countdown is shown, so callers
    // cannot tell the two apart by this value.
    return label ? label->getRemainTime() : 0;
}

void ZRMapBuilding::addRepairUI()
{
    eng::Node* body = getBodyNode();
    if (!body)
        return;
    // Removing comes before the check for the kind, so repeated calls leave one scaffold at most.
    // Walls and traps get none.
    removeChildTagged(body, ZR_BUILDING_CHILD_TAG_SCAFFOLD);
    if (getTypeCode() == ZR_BUILDING_WALL || buildingTypeEqualType(getTypeCode(), ZR_BUILDING_GROUP_TRAP))
        return;
    char frame[32];
    // The picture is chosen by the width alone: a building 3 tiles wide uses "repair_3x3.png".
    std::snprintf(frame, sizeof frame, "repair_%ux%u.png", areaSize_.w, areaSize_.w);
    if (eng::Sprite* scaffold = spriteOnBodyAnchor(frame))
        body->addChild(scaffold, 0, ZR_BUILDING_CHILD_TAG_SCAFFOLD);
}

void ZRMapBuilding::removeRepairUI()
{
    removeChildTagged(getBodyNode(), ZR_BUILDING_CHILD_TAG_SCAFFOLD);
}

// ---- menu and panels ---------------------------------------------------------------------

int ZRMapBuilding::onCreateBuildingMenu()
{
    // Outside the home state, the player can only look at the information, whatever the building
    // is doing.
    if (sceneState() != ZR_MAP_SCENE_STATE_HOME)
        return ZR_BUILDING_MENU_INFO;
    switch (state_) {
    case ZR_MAP_BUILDING_STATE_CONSTRUCTING:
    case ZR_MAP_BUILDING_STATE_UPGRADING:
    case ZR_MAP_BUILDING_STATE_CONVERTING:
        // The results are bit flags joined with |. While work is running, upgrading is not
        // offered, only cancelling or finishing it early.
        return ZR_BUILDING_MENU_INFO | ZR_BUILDING_MENU_CANCEL | ZR_BUILDING_MENU_QUICK_FINISH;
    case ZR_MAP_BUILDING_STATE_IDLE:
    case ZR_MAP_BUILDING_STATE_TRAINING:
    case ZR_MAP_BUILDING_STATE_CAMPS_FULL: {
        // The hall's top level is a constant of the code, while other kinds take theirs from the
        // configuration. With a "max_level" of 10, a building of level 9 is offered the upgrade
        // and one of level 10 only the information.
        const int topLevel = getTypeCode() == ZR_BUILDING_HALL ? kTownHallTopLevel
                                                               : (entry_ ? entry_->intForKey("max_level") : 0);
        const bool atTop = getTypeCode() == ZR_BUILDING_HALL ? level_ >= topLevel : level_ == topLevel;
        return atTop ? ZR_BUILDING_MENU_INFO : ZR_BUILDING_MENU_INFO | ZR_BUILDING_MENU_UPGRADE;
    }
    default:
        return ZR_BUILDING_MENU_INFO;
    }
}

bool ZRMapBuilding::onMenuItemSelected(ZR_BUILDING_MENU_TYPE type)
{
    // True for just the two choices that the menu adds while work is running.
    return type == ZR_BUILDING_MENU_CANCEL || type == ZR_BUILDING_MENU_QUICK_FINISH;
}

ZRMediumBasePanel* ZRMapBuilding::onCreateInfoPanel()
{
    ZRMediumBasePanel* panel = ZRMediumBasePanel::create();
    if (!panel)
        return nullptr;
    // The entry may be null; the panel is then still made, with an empty name before the level and
    // an empty description.
    const std::string title = entry_ ? entry_->valueForKey("title") : std::string();
    panel->setTitle(title + " " + std::to_string(level_) + " 级");
    eng::Layer* content = panel->getContentLayer();
    const eng::Size& size = content->getContentSize();
    if (eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("bg_building_box.png")) {
        // Places are fractions of the content size, so the layout follows the panel if its size
        // changes.
        box->setPosition(eng::Point(0.28f * size.width, 0.57f * size.height));
        content->addChild(box);
    }
    const std::string frame = bodyFrameOf(imagePaths_.get(), level_);
    // An empty frame name means there is no picture for this level, and the panel is shown without
    // one.
    if (eng::Sprite* picture = frame.empty() ? nullptr : eng::Sprite::createWithSpriteFrameName(frame)) {
        picture->setPosition(eng::Point(0.25f * size.width, 0.66f * size.height));
        content->addChild(picture);
    }
    if (ZRIntroArea* description = ZRIntroArea::createWithString(entry_ ? entry_->valueForKey("explain") : "")) {
        // Centres the text by its own width: in a content 400 wide, a description 300 wide starts
        // at 50.
        description->setPosition(eng::Point((size.width - description->getContentSize().width) / 2, 0));
        content->addChild(description);
    }
    return panel;
}

ZRMediumBasePanel* ZRMapBuilding::onCreateUpdateConfirmPanel()
{
    ZRMediumBasePanel* panel = ZRMediumBasePanel::create();
    if (!panel)
        return nullptr;
    const int nextLevel = level_ + 1;
    // The panel describes the level to come, not the present one. If that level has no properties,
    // next is null, and type, cost and time below all fall back to 0.
    const eng::Dictionary* next = getPropertyOfLevel(nextLevel);
    eng::Layer* content = panel->getContentLayer();
    // The size is cut to whole units before the fractions are taken, so 455.7 counts as 455.
    const float w = std::trunc(content->getContentSize().width);
    const float h = std::trunc(content->getContentSize().height);
    const float scale = interfaceScale();
    if (eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("bg_building_box.png")) {
        box->setPosition(eng::Point(0.28f * w, 0.57f * h));
        content->addChild(box);
    }
    const std::string frame = bodyFrameOf(imagePaths_.get(), nextLevel);
    if (eng::Sprite* picture = frame.empty() ? nullptr : eng::Sprite::createWithSpriteFrameName(frame)) {
        picture->setPosition(eng::Point(0.25f * w, 0.66f * h));
        content->addChild(picture);
    }
    panel->setTitle("确认升到 " + std::to_string(nextLevel) + " 级");

    const int resourceType = next ? next->intForKey("resource_type") : 0;
    const char* icon = "icon_money_b.png";
    // Digits stay null for a resource type not listed below. The panel then shows the money icon
    // without an amount, because the label is made only when a digit picture is known.
    const char* digits = nullptr;
    switch (resourceType) {
    case 0: digits = "number/number_5.png"; break;
    case 1: icon = "icon_water_b.png"; digits = "number/number_7.png"; break;
    case 101: icon = "icon_crystal_b.png"; digits = "number/number_11.png"; break;
    default: break;
    }
    const eng::Point iconAt(0.12f * w, 0.4f * h);
    if (eng::Sprite* costIcon = eng::Sprite::createWithSpriteFrameName(icon)) {
        costIcon->setPosition(iconAt);
        costIcon->setScale(0.7f);
        content->addChild(costIcon);
    }
    if (digits) {
        const std::string cost = std::to_string(next ? next->intForKey("resource_cost") : 0);
        // The digit picture is cut into cells starting at the character ',', so '0', four codes
        // later, is the fifth cell. The cell size is scaled and then truncated: at scale 1.5 it is
        // 34 by 60.
        if (eng::LabelAtlas* amount = eng::LabelAtlas::create(cost, digits, static_cast<unsigned>(23 * scale),
                                                              static_cast<unsigned>(40 * scale), ',')) {
            amount->setScale(0.61f);
            // Anchored at the middle of its left edge, the amount starts at a fixed distance from
            // the icon and grows to the right, however many digits it has.
            amount->setAnchorPoint(eng::Point(0, 0.5f));
            amount->setPosition(eng::Point(iconAt.x + 20 * scale, iconAt.y));
            content->addChild(amount);
        }
    }
    const eng::Point timerAt(0.3f * w, 0.4f * h);
    if (eng::Sprite* timer = eng::Sprite::createWithSpriteFrameName("icon_timer.png")) {
        timer->setPosition(timerAt);
        content->addChild(timer);
    }
    // The time is formatted from the next level's "time_cost", the same properties the price comes
    // from.
    const std::string duration = timeConvert(next ? next->intForKey("time_cost") : 0, 2);
    if (eng::LabelBMFont* time = eng::LabelBMFont::create(duration, kLabelFont)) {
        time->setAnchorPoint(eng::Point(0, 0.5f));
        time->setScale(0.8f);
        time->setPosition(eng::Point(timerAt.x + 15 * scale, timerAt.y));
        content->addChild(time);
    }
    // The home scene checks the town hall, the storages and the resources before it upgrades.
    if (auto* home = dynamic_cast<ZRHomeScene*>(getScene()))
        panel->addConfirmBtn(home, eng::controlSelector(&ZRHomeScene::onConfirmUpgrade), this);
    else
        panel->addConfirmBtn(this, eng::controlSelector(&ZRMapBuilding::onConfirmUpgradePressed), this);
    return panel;
}

ZRMediumBasePanel* ZRMapBuilding::withStatistics(ZRMediumBasePanel* panel, ZRBaseProperty* statistics)
{
    // The panel is returned unchanged, so a call can wrap the creation of a panel; a null panel
    // stays null, and missing statistics just add nothing.
    if (panel && statistics)
        statistics->addToPanel(panel);
    return panel;
}

void ZRMapBuilding::onConfirmUpgradePressed(eng::Object* sender, unsigned)
{
    // Reached when the building itself is the button's target, in scenes other than the home
    // scene. It makes no checks of its own and leaves the upgrade to the UI services.
    ZRBuildingUIServices::current().onConfirmUpgrade(getScene(), sender);
}

void ZRMapBuilding::onCloseBuildingPanel()
{
    // Closing changes nothing in the building; it only leaves a line in the log.
    eng::logInfo("onCloseBuildingPanel");
}
