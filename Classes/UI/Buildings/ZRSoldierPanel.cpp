/*
 * Presents one troop kind, either as information or, when upgrade_ is set, as the confirmation of
 * a research step. setSoldier() looks up the player's level and the configuration once and hands
 * the dictionaries to the helpers, which add their nodes to the shared content layer. It reads
 * upgrade_ for the title, the cost and the gains, so that flag must be settled before the call.
 * The statistics run down the right side through a shared y. init() and onExit() bracket the use
 * of the big picture sheet.
 */
#include "UI/Buildings/ZRSoldierPanel.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Building/TechnologyConfigCache.h"
#include "Building/ZRMapBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTimeConvert.h"
#include "Role/ZRRoleConfigCache.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRHorizontalProgress.h"
#include "Widget/ZRIconLabel.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelGroup.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const eng::Color3B Brown{62, 44, 14};
const eng::Color3B Blue{0, 81, 119};
const eng::Color3B FactRed{138, 0, 0};
const eng::Color3B Purple{88, 0, 155};
// The "cost_type" that selects the crystal icon and digits; any other value, also a missing one,
// shows water.
constexpr int CrystalCostType = 101;
const char* const TimeFont = "fonts/font_24_building_soldier.fnt";

// The configuration is trusted: a missing dictionary or number reads 0, a missing text empty.
int intOf(const eng::Dictionary* dictionary, const char* key)
{
    return dictionary ? dictionary->intForKey(key) : 0;
}

std::string textOf(const eng::Dictionary* dictionary, const char* key)
{
    return dictionary ? dictionary->valueForKey(key) : std::string();
}

// Level 3 is found under "level_3". Null goes in and comes out, so callers can chain lookups and
// let intOf() turn a missing level into 0.
const eng::Dictionary* levelEntry(const eng::Dictionary* levels, int level)
{
    return levels ? levels->dictionaryForKey("level_" + std::to_string(level)) : nullptr;
}

// The player's research level of a kind; 0 when the store has none.
int playerTroopLevel(ZR_ROLE_TYPE kind)
{
    const eng::Array* levels = ZRResourcesManager::getInstance()->getTroopsLevel();
    // Kinds count from 1 and the array from 0, so kind 3 reads index 2.
    const auto* level = dynamic_cast<const eng::Integer*>(levels->objectAtIndex(static_cast<std::size_t>(kind - 1)));
    return level ? level->value() : 0;
}

// The "effect" of a technology at one of its levels.
const eng::Dictionary* technologyEffect(MAIN_TECHNOLOGY technology, int level)
{
    const eng::Array* technologies = TechnologyConfigCache::getInstance()->getTechnologyConfigDict();
    // Here the technology's own number is the index, without the shift by one that the troop
    // levels need.
    const auto* entry = dynamic_cast<const eng::Dictionary*>(technologies->objectAtIndex(technology));
    const eng::Dictionary* levels = entry ? entry->dictionaryForKey("levels") : nullptr;
    const eng::Dictionary* ofLevel = levels ? levels->dictionaryForKey(std::to_string(level)) : nullptr;
    return ofLevel ? ofLevel->dictionaryForKey("effect") : nullptr;
}

// The attack technology's damage bonus per troop level for a kind at the player's level of
// that technology; null without the technology.
const eng::Dictionary* attackBonusByTroopLevel(ZR_ROLE_TYPE kind)
{
    const int technologyLevel = ZRResourcesManager::getInstance()->getTechnologyLevelByType(MAIN_TECHNOLOGY_ATTACK);
    if (technologyLevel <= 0)
        return nullptr;
    // The effect is keyed by the kind's number, and the dictionary found there is keyed by troop
    // level: effect["3"]["5"] is the bonus of kind 3 at troop level 5.
    const eng::Dictionary* effect = technologyEffect(MAIN_TECHNOLOGY_ATTACK, technologyLevel);
    return effect ? effect->dictionaryForKey(std::to_string(static_cast<int>(kind))) : nullptr;
}

// A bar's share of the top level; a top of 0 is full for a positive value, else empty.
int barPercent(int value, int top)
{
    if (top == 0)
        return value > 0 ? 100 : 0;
    // Multiplying as double keeps large values from overflowing int. The result is cut, not
    // rounded, so 2 of 3 gives 66, and it is not held to 100 when the value exceeds the top.
    return static_cast<int>(static_cast<double>(value) * 100.0 / top);
}

// The seconds one unit trains: the train technology's time for the kind replaces the
// configured one, as in the barracks; a technology level without a time for the kind keeps
// the configured one.
int trainingSeconds(ZR_ROLE_TYPE kind, const eng::Dictionary* base)
{
    const int configured = intOf(base, "training_time");
    const int technologyLevel = ZRResourcesManager::getInstance()->getTechnologyLevelByType(MAIN_TECHNOLOGY_TRAIN);
    if (technologyLevel < 1)
        return configured;
    const eng::Dictionary* effect = technologyEffect(MAIN_TECHNOLOGY_TRAIN, technologyLevel);
    const std::string kindKey = std::to_string(static_cast<int>(kind));
    // A missing number reads 0, which would show as a unit that trains in no time, so the key's
    // presence is tested before its value is used.
    if (!effect || !effect->objectForKey(kindKey)) {
        eng::logError("ZRSoldierPanel: train technology level %d has no time for kind %s", technologyLevel,
                      kindKey.c_str());
        return configured;
    }
    return effect->intForKey(kindKey);
}

// "none" means no preference and therefore reads as all targets. A word outside this list gives an
// empty value beside the caption.
const char* favouriteTargetText(const std::string& target)
{
    if (target == "none")
        return "所有";
    if (target == "resources")
        return "资源";
    if (target == "defenses")
        return "防御";
    if (target == "wall")
        return "城墙";
    return "";
}

// Troops name the pair "both", unlike the defences' "ground,air", so the two tables cannot be
// shared.
const char* targetsText(const std::string& targets)
{
    if (targets == "ground")
        return "地面";
    if (targets == "both")
        return "地面、空中";
    return "";
}

const char* damageTypeText(const std::string& damageType)
{
    if (damageType == "single")
        return "单个";
    if (damageType == "area")
        return "群体";
    return "";
}

// With the gain, a value of 50 and a gain of 5 read "50+5" after the caption; without it the gain
// is ignored.
std::string statisticText(const char* caption, int value, bool withGain, int gain)
{
    std::string text = caption + std::to_string(value);
    if (withGain)
        text += "+" + std::to_string(gain);
    return text;
}

// A caption in brown followed by a value, in one row placed by its left middle.
ZRLabelGroup* addFact(eng::Layer* content, const char* caption, const std::string& value,
                      const eng::Color3B& valueColour, const eng::Point& at, int fontSize = 0)
{
    ZRLabelGroup* group = ZRLabelGroup::create();
    if (!group)
        return nullptr;
    // A size of 0 keeps the group's own font size; another size is set before the labels are
    // added.
    if (fontSize > 0)
        group->setFontSize(fontSize);
    group->addLabel(Brown, caption);
    group->addLabel(valueColour, value);
    group->setAnchorPoint(eng::Point(0, 0.5f));
    group->setPosition(at);
    content->addChild(group);
    return group;
}

// Accepts the null that addFact() returns when a group could not be made; such a row then takes no
// height.
float heightOf(const eng::Node* node)
{
    return node ? node->getContentSize().height : 0;
}

} // namespace

// The building is set before init() so that it is already in place while the panel is being set
// up.
ZRSoldierPanel* ZRSoldierPanel::create(ZRMapBuilding* building)
{
    auto* panel = new ZRSoldierPanel();
    panel->setBuilding(building);
    return eng::autoreleasedOrNull(panel, panel->init());
}

bool ZRSoldierPanel::init()
{
    if (!ZRMediumBasePanel::init())
        return false;
    // The splash screen may have loaded the sheet for the whole game (the map's units draw
    // from it too): only a sheet this panel loaded is unloaded when it goes.
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    const std::size_t framesBefore = frames.frameCount();
    // A sheet that fails to load is only logged; the panel still opens, and the portrait is
    // skipped if its frame is not found.
    if (!frames.addSpriteFramesWithFile(BigPictureSheet))
        eng::logError("ZRSoldierPanel: could not load \"%s\"", BigPictureSheet);
    // Loading a sheet whose frames are already cached adds none, so a higher count shows that this
    // call brought it in.
    loadedBigPictures_ = frames.frameCount() > framesBefore;

    using HideSelector = void (ZRPopupPanelLayer::*)(eng::Object*, unsigned);
    // The cast picks the two-argument form of hideBuildingPanel(), which the control selector
    // needs. Back goes straight to the popup layer, while close passes through this panel so that
    // the building can be told.
    addBackBtn(ZRPopupPanelLayer::getInstance(),
               eng::controlSelector(static_cast<HideSelector>(&ZRPopupPanelLayer::hideBuildingPanel)));
    addCloseBtn(this, eng::controlSelector(&ZRSoldierPanel::onPanelClose));
    return true;
}

// Clearing the flag keeps a repeated exit from removing frames that someone else has loaded in the
// meantime.
void ZRSoldierPanel::onExit()
{
    if (loadedBigPictures_) {
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(BigPictureSheet);
        loadedBigPictures_ = false;
    }
    ZRMediumBasePanel::onExit();
}

void ZRSoldierPanel::onPanelClose(eng::Object*, unsigned)
{
    // Closing can drop the last reference to this panel while its own method is still running; the
    // extra reference holds it until the return.
    eng::RetainPtr<ZRSoldierPanel> keepAlive(this);
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    // The popup manager tells the building of its top panel itself; the building hears of
    // the close once either way.
    const eng::Node* panelLayer = popups->getPanelLayer();
    // The last child is the top panel. The empty test must come first, because back() needs an
    // element.
    const bool popupsTellBuilding = !panelLayer->getChildren().empty() && panelLayer->getChildren().back() == this;
    // Reached when this panel is not on top: the building is told here, before the popup layer
    // closes anything.
    if (getBuilding() && !popupsTellBuilding)
        getBuilding()->onCloseBuildingPanel();
    popups->closeBuildingPanel();
}

// The tag takes kind_ as it is at this moment and setSoldier() does not refresh it, so
// setSoldier() must run first for the button to carry the right kind.
void ZRSoldierPanel::addConfirmBtn(eng::Object* target, eng::ControlSelector selector, void* userData)
{
    ZRMediumBasePanel::addConfirmBtn(target, selector, userData);
    if (getConfirmBtn())
        getConfirmBtn()->setTag(kind_);
}

// Gives how much the attack technology's bonus grows from the given troop level to the next, at
// the technology level the player has now. A bonus of 10 at level 3 and 14 at level 4 gives 4.
// Other technologies give 0, as does an attack technology not yet researched.
int ZRSoldierPanel::getTechnologyDelta(ZR_ROLE_TYPE kind, MAIN_TECHNOLOGY technology, int level)
{
    if (technology != MAIN_TECHNOLOGY_ATTACK)
        return 0;
    const eng::Dictionary* bonus = attackBonusByTroopLevel(kind);
    // No entry for the next troop level: the kind is at the last level of the table.
    const std::string next = std::to_string(level + 1);
    if (!bonus || !bonus->objectForKey(next))
        return 0;
    return bonus->intForKey(next) - bonus->intForKey(std::to_string(level));
}

// Meant to run once per panel: it adds nodes to the content layer and removes none, so a second
// call would draw over the first.
void ZRSoldierPanel::setSoldier(ZR_ROLE_TYPE kind)
{
    kind_ = kind;
    const int level = playerTroopLevel(kind);
    // A missing configuration leaves both dictionaries null, and the helpers below then show zeros
    // and empty texts.
    const eng::Dictionary* config = ZRRoleConfigCache::getInstance()->getRoleConfigDict(kind, level);
    const eng::Dictionary* base = config ? config->dictionaryForKey("property_base") : nullptr;
    const eng::Dictionary* levels = config ? config->dictionaryForKey("property_level") : nullptr;
    const std::string name = textOf(config, "name");
    // The confirmation names the level to be reached, the information title the present one: at
    // level 3 they say 4 and 3.
    if (upgrade_)
        setTitle("确认将" + name + "升至" + std::to_string(level + 1) + "级");
    else
        setTitle(name + std::to_string(level) + "级");

    eng::Layer* content = getContentLayer();
    const eng::Size& size = content->getContentSize();
    const float scale = interfaceScale();
    // Kind 5 gives "soldier_b5.png". The longest int takes 11 characters, which makes 25 with the
    // fixed text and the terminator, so 32 is enough.
    char picture[32];
    std::snprintf(picture, sizeof picture, "soldier_b%d.png", static_cast<int>(kind));
    if (eng::Sprite* portrait = eng::Sprite::createWithSpriteFrameName(picture)) {
        portrait->setPosition(eng::Point(0.22f * size.width, 0.65f * size.height + 12 * scale));
        content->addChild(portrait);
    }
    // The price of a step is stored with the level it leads to: going from 3 to 4 reads "level_4".
    if (upgrade_)
        addResearchCost(levelEntry(levels, level + 1));
    addDescription(base);
    addStatistics(base, levels, level);
}

// Lays cost and duration on one line at 0.3 of the content height, the cost on the left and the
// time to its right. A null entry shows water, a cost of 0 and no hours.
void ZRSoldierPanel::addResearchCost(const eng::Dictionary* next)
{
    eng::Layer* content = getContentLayer();
    const eng::Size& size = content->getContentSize();
    const float scale = interfaceScale();
    const bool crystal = intOf(next, "cost_type") == CrystalCostType;

    const eng::Point iconAt(0.13f * size.width, 0.3f * size.height);
    if (eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(crystal ? "icon_crystal_b.png" : "icon_water_b.png")) {
        icon->setPosition(iconAt);
        icon->setScale(0.7f);
        content->addChild(icon);
    }
    const char* digits = crystal ? "number/number_11.png" : "number/number_7.png";
    // The cell size follows the interface scale and is cut to whole numbers: at scale 1.5 the
    // width of 23 becomes 34.
    if (eng::LabelAtlas* cost = eng::LabelAtlas::create(std::to_string(intOf(next, "upgrade_cost")), digits,
                                                        static_cast<unsigned>(23 * scale),
                                                        static_cast<unsigned>(40 * scale), ',')) {
        cost->setScale(0.6f);
        cost->setAnchorPoint(eng::Point(0, 0.5f));
        cost->setPosition(eng::Point(iconAt.x + 20 * scale, iconAt.y));
        content->addChild(cost);
    }
    const eng::Point timerAt(0.3f * size.width, 0.3f * size.height);
    if (eng::Sprite* timer = eng::Sprite::createWithSpriteFrameName("icon_timer.png")) {
        timer->setPosition(timerAt);
        content->addChild(timer);
    }
    // Hours from the configuration; a value too large for the seconds counter shows the most.
    const std::int64_t seconds = std::int64_t{intOf(next, "upgrade_hour")} * 3600;
    // The product is formed in 64 bits because 600000 hours are 2160000000 seconds, above the int
    // maximum of 2147483647; the clamp then shows that maximum.
    const int shown = static_cast<int>(std::clamp<std::int64_t>(seconds, INT_MIN, INT_MAX));
    if (eng::LabelBMFont* time = eng::LabelBMFont::create(timeConvert(shown, 2), TimeFont)) {
        time->setAnchorPoint(eng::Point(0, 0.5f));
        time->setScale(0.8f);
        time->setPosition(eng::Point(timerAt.x + 15 * scale, timerAt.y));
        content->addChild(time);
    }
}

void ZRSoldierPanel::addDescription(const eng::Dictionary* base)
{
    eng::Layer* content = getContentLayer();
    eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("bg_soldier_infobox.png");
    // The text takes its size and position from the box, so without the box the description is
    // left out altogether.
    if (!box) {
        eng::logError("ZRSoldierPanel: missing \"bg_soldier_infobox.png\"");
        return;
    }
    const eng::Size& boxSize = box->getContentSize();
    // Box and text share this point, and the text area is 0.9 of the box each way, which leaves a
    // margin inside the frame.
    const eng::Point at(0.5f * content->getContentSize().width, 0.6f * boxSize.height);
    box->setPosition(at);
    content->addChild(box);
    ZRShadowLabel* text = ZRShadowLabel::create(textOf(base, "explain"), "Arial", 24 * interfaceScale() * 0.9f,
                                                eng::Size(0.9f * boxSize.width, 0.9f * boxSize.height),
                                                eng::TextAlignment::Left, eng::VerticalTextAlignment::Center);
    if (!text)
        return;
    text->setColor(Brown);
    text->setAnchorPoint(eng::Point(0.5f, 0.5f));
    text->setPosition(at);
    content->addChild(text);
}

// Puts the bar below its label and lowers y past both, so that the next call starts underneath.
// With content 400 high, 20 are left free under the bar. A null colour keeps the label's own.
void ZRSoldierPanel::addStatisticRow(const char* icon, const std::string& text, const eng::Color3B* colour,
                                     const char* barFrame, int percent, float x, float& y)
{
    eng::Layer* content = getContentLayer();
    const float gap = 0.1f * content->getContentSize().height;
    // If the label cannot be made, y stays and the bar takes its place.
    if (ZRIconLabel* label = ZRIconLabel::create(icon, text)) {
        if (colour)
            label->setFontColor(*colour);
        label->setAnchorPoint(eng::Point(0, 0.5f));
        label->setPosition(eng::Point(x, y));
        content->addChild(label);
        y -= label->getContentSize().height;
    }
    // The new bar starts with a reference of its own. Adding it lets the content layer hold one
    // too, and only then is the first released; releasing it earlier would destroy the bar. The
    // layer keeps it alive for the calls that follow.
    auto* bar = new ZRHorizontalProgress();
    content->addChild(bar);
    bar->release();
    bar->setBackground("building_value_default.png");
    bar->setForeground(barFrame);
    bar->setPercent(percent);
    // The bar is placed by its middle, so half its width is added to line its left edge up with
    // the label at x. The width is read after both frames are set.
    bar->setPosition(eng::Point(x + 0.5f * bar->getContentSize().width, y));
    y -= bar->getContentSize().height + 0.5f * gap;
}

void ZRSoldierPanel::addStatistics(const eng::Dictionary* base, const eng::Dictionary* levels, int level)
{
    const eng::Dictionary* current = levelEntry(levels, level);
    const eng::Dictionary* next = levelEntry(levels, level + 1);
    // Assumes levels numbered from 1 without gaps, so that the count names the last one: six
    // entries lead to "level_6".
    const eng::Dictionary* top = levelEntry(levels, levels ? static_cast<int>(levels->count()) : 0);
    const ZRResourcesManager* store = ZRResourcesManager::getInstance();
    const eng::Size& size = getContentLayer()->getContentSize();
    const float x = 0.44f * size.width;
    float y = 0.9f * size.height;

    // Damage: the text adds the rune and the attack technology, the bar compares the
    // configured damage with the top level's.
    const int attackTechnology = store->getTechnologyLevelByType(MAIN_TECHNOLOGY_ATTACK);
    const eng::Dictionary* attackBonus = attackBonusByTroopLevel(kind_);
    const int techPower = attackBonus ? attackBonus->intForKey(std::to_string(level)) : 0;
    eng::logInfo("techDeltaPower:%d", techPower);
    const int damageRune = store->getAttackPlusByRoleType(kind_, level);
    const int damage = intOf(base, "damage") + intOf(current, "damage_plus") + techPower;
    const int topDamage = intOf(base, "damage") + intOf(top, "damage_plus");
    // The gain joins the configured step and the technology's step: damage_plus from 10 to 14 and
    // a bonus from 5 to 6 give 5. The rune has no part in it.
    const int damageGain = intOf(next, "damage_plus") - intOf(current, "damage_plus") +
                           getTechnologyDelta(kind_, MAIN_TECHNOLOGY_ATTACK, level);
    const bool damageRaised = attackTechnology > 0 || damageRune > 0;
    // With base 20, damage_plus 10, technology 5 and rune 3 the text shows 38. The bar takes the
    // technology off again and measures 30, so a top damage of 60 half fills it.
    addStatisticRow("icon_power.png", statisticText("威力：", damage + damageRune, upgrade_, damageGain),
                    damageRaised ? &Blue : &Brown, "building_value_green.png",
                    barPercent(damage - techPower, topDamage), x, y);

    const int hitPointRune = store->getHPPlusByRoleType(kind_, level);
    const int hitPoints = intOf(base, "hitpoints") + intOf(current, "hitpoints_plus");
    const int topHitPoints = intOf(base, "hitpoints") + intOf(top, "hitpoints_plus");
    const int hitPointGain = intOf(next, "hitpoints_plus") - intOf(current, "hitpoints_plus");
    // Follows the damage row without a technology share: the rune raises the text and its colour,
    // while the bar compares configured values.
    addStatisticRow("icon_heart.png", statisticText("生命：", hitPoints + hitPointRune, upgrade_, hitPointGain),
                    hitPointRune > 0 ? &Blue : &Brown, "building_value_red.png",
                    barPercent(hitPoints, topHitPoints), x, y);

    const int cost = intOf(base, "training_cost") + intOf(current, "training_cost_plus");
    const int topCost = intOf(base, "training_cost") + intOf(top, "training_cost_plus");
    const int costGain = intOf(next, "training_cost_plus") - intOf(current, "training_cost_plus");
    // No bonus is added to the cost, so the colour is left to the label.
    addStatisticRow("icon_water.png", statisticText("能源消耗：", cost, upgrade_, costGain), nullptr,
                    "building_value_blue.png", barPercent(cost, topCost), x, y);

    // The facts start where the last bar left y and get it by value, since nothing is placed below
    // them.
    addFacts(base, x, y);
}

void ZRSoldierPanel::addFacts(const eng::Dictionary* base, float x, float y)
{
    eng::Layer* content = getContentLayer();
    const eng::Size& size = content->getContentSize();
    const float scale = interfaceScale();
    const float gap = 0.1f * size.height;
    const float secondColumn = x + 0.26f * size.width;

    // This fact alone sets a font size. At scale 1 it is 21, because 21.6 is cut to a whole
    // number.
    const ZRLabelGroup* favourite =
        addFact(content, "优先攻打：", favouriteTargetText(textOf(base, "favorite_target")), FactRed, eng::Point(x, y),
                static_cast<int>(24 * scale * 0.9f));
    // The step down uses the height of the row just placed, so y must not change before both
    // columns of a row are added.
    y -= heightOf(favourite) + 0.1f * gap;
    const ZRLabelGroup* targets =
        addFact(content, "目标：", targetsText(textOf(base, "targets")), FactRed, eng::Point(x, y));
    y -= heightOf(targets) + 0.1f * gap;
    const ZRLabelGroup* damageType =
        addFact(content, "伤害类型：", damageTypeText(textOf(base, "damage_type")), FactRed, eng::Point(x, y));
    // Shares the row of the damage type in the second column, and so is placed before y moves on.
    addFact(content, "占地面积：", std::to_string(intOf(base, "housing_space")), FactRed, eng::Point(secondColumn, y));
    y -= heightOf(damageType) + 0.1f * gap;

    addFact(content, "训练时间：", timeConvert(trainingSeconds(kind_, base), 2), FactRed, eng::Point(x, y));
    // The speed shown includes the bonus, and purple marks that there is one: 16 configured and 2
    // extra read 18.
    const int speedBonus = ZRResourcesManager::getInstance()->getMovementSpeedPlusByRoleType(kind_);
    addFact(content, "移动速度：", std::to_string(intOf(base, "movement_speed") + speedBonus),
            speedBonus > 0 ? Purple : FactRed, eng::Point(secondColumn, y));
}
