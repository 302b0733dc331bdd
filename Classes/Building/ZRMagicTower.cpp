/*
 * Runs the three magic tower kinds as one class whose type code decides gun, pictures and list. A
 * single table ties each kind to its bullet and shot mode and also fills the choice panel. A
 * conversion passes from the choice panel to the confirmation panel and on to the home scene's
 * flow; convert() then sets state and timer, and the base class's upgrade timer ends it through
 * finishUpgrade. The pending kind in toType_ is what tells a conversion from an upgrade at that
 * point, so it has to stay set until the kind has changed.
 */
#include "Building/ZRMagicTower.h"

#include <cmath>
#include <string>

#include "Building/ZRBuilderHut.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRSound.h"
#include "Data/ZRTimeConvert.h"
#include "Map/ZRMapObjectManager.h"
#include "Scene/ZRHomeScene.h"
#include "Scene/ZRMapScene.h"
#include "UI/Buildings/ZRDefenseBuildingPropery.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRGrayConvert.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"

namespace {

// One row per kind a tower can be or become. A kind missing from the table gets no gun, is refused
// as a conversion target and has no button in the choice panel.
struct MagicKind {
    int type;
    BulletTypes bullet;
    ShotModes shotMode;
};

// In the order the choice panel shows them.
constexpr MagicKind kMagicKinds[] = {
    {ZR_BUILDING_LIGHTNING_TOWER, BULLET_TYPE_K, SHOT_MODE_STRIKE},
    {ZR_BUILDING_FIRE_TOWER, BULLET_TYPE_J, SHOT_MODE_HOMING},
    {ZR_BUILDING_BLIZZARD_TOWER, BULLET_TYPE_I, SHOT_MODE_HOMING},
};

// The general building code doubles as "no target kind". It is not in the table, so setToType has
// to let it through by name.
constexpr int kNoKind = ZR_MAP_OBJECT_BUILDING;
constexpr const char* kTitleFont = "fonts/font_32_building_soldier.fnt";
constexpr const char* kTimeFont = "fonts/font_24_building_soldier.fnt";
constexpr const char* kDigits = "number/number_5.png";
constexpr const char* kGoldCapacityShort = "金币容量不够，请升级或建造更多的金库";
const eng::Color3B kBrown{62, 44, 14};

// Finds a kind's row by type code; null tells the caller that the code is no magic tower.
const MagicKind* magicKind(int type)
{
    for (const MagicKind& kind : kMagicKinds) {
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}

// Tolerates a null dictionary, so the panels can be built from a missing configuration entry and
// merely show empty texts.
std::string textOf(const eng::Dictionary* dictionary, const char* key)
{
    return dictionary ? dictionary->valueForKey(key) : std::string();
}

// Walks image_path, then body, then the level as a text key: level 5 reads the entry "5". A gap
// anywhere on the way gives an empty name, which addSprite takes as nothing to draw.
std::string bodyFrame(const eng::Dictionary* entry, int level)
{
    const eng::Dictionary* paths = entry ? entry->dictionaryForKey("image_path") : nullptr;
    return textOf(paths ? paths->dictionaryForKey("body") : nullptr, std::to_string(level).c_str());
}

// The cost icon of a resource type; none but for gold and water.
const char* costIcon(int resourceType)
{
    switch (resourceType) {
    case 0: return "icon_money_b.png";
    case 1: return "icon_water_b.png";
    default: return nullptr;
    }
}

void addSprite(eng::Node* parent, const std::string& frame, const eng::Point& at)
{
    // An empty name is caught before the engine is asked for the frame, and an unknown frame adds
    // nothing, so a missing picture leaves a hole in the panel but does not stop it.
    eng::Sprite* sprite = frame.empty() ? nullptr : eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite)
        return;
    sprite->setPosition(at);
    parent->addChild(sprite);
}

// The cost in the panels' digit atlas, scaled 0.6.
eng::LabelAtlas* addCost(eng::Node* parent, const std::string& cost, const eng::Point& anchor, const eng::Point& at)
{
    // The atlas cell is 23 by 40 at scale 1 and grows with the interface scale. Characters are
    // counted from ',', so '0' sits four cells further on; new digit pictures have to keep that
    // order.
    const float scale = interfaceScale();
    eng::LabelAtlas* label = eng::LabelAtlas::create(cost, kDigits, static_cast<unsigned>(23 * scale),
                                                     static_cast<unsigned>(40 * scale), ',');
    if (!label)
        return nullptr;
    label->setScale(0.6f);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

void addTime(eng::Node* parent, int seconds, const eng::Point& at)
{
    eng::LabelBMFont* time = eng::LabelBMFont::create(timeConvert(seconds, 2), kTimeFont);
    if (!time)
        return;
    time->setAnchorPoint(eng::Point(0, 0.5f));
    time->setPosition(at);
    parent->addChild(time);
}

} // namespace

ZRMagicTower* ZRMagicTower::createMagicTower(int typeCode)
{
    auto* tower = new ZRMagicTower();
    // The kind has to be known before init runs, because initWeapon and the configuration lookups
    // go by the type code.
    tower->setTypeCode(typeCode);
    tower->autorelease();
    return tower;
}

const char* ZRMagicTower::defendTechnologyKey() const
{
    return "lightning_tower";
}

// ---- record, weapon and flash ----------------------------------------------------------------

void ZRMagicTower::initData(const json_t& record)
{
    // The base record comes first: id, tile, state and time left are in place before the tower's
    // own two fields are read.
    ZRMapBuilding::initData(record);
    int value = 0;
    gemFlag_ = jsonReadInt(&record, "isGem", value) && value != 0;
    // The variable is shared by both fields. Without this reset a record with "isGem" 1 and no
    // "target" would hand 1 on as the server kind of a conversion.
    value = 0;
    if (json_object_get(&record, "target") && !jsonReadInt(&record, "target", value))
        eng::logError("ZRMagicTower: the record's \"target\" is no integer");
    // The server's 0 (no conversion) reads as no kind.
    setToType(value == 0 ? kNoKind : serverBuildingTypeToClientBuildingType(value));
}

void ZRMagicTower::initWeapon()
{
    if (const MagicKind* kind = magicKind(getTypeCode()))
        makeGun(kind->bullet, kind->shotMode);
}

void ZRMagicTower::playAttackAction(const eng::Point&)
{
    eng::Node* top = getTopNode();
    const eng::Node* body = getBodyNode();
    if (!top || !body)
        return;
    // The key may be null, so it is tested before a string is built from it; without a key there
    // is no animation to play.
    const char* key = configurationKey();
    eng::Animation* animation =
        key ? eng::AnimationCache::getInstance().animationByName(std::string(key) + "_attack") : nullptr;
    // The flash sprite stays on the top node after its animation, so a later shot finds it by tag
    // and a new sprite is made only for the first one.
    eng::Node* flash = top->getChildByTag(ZR_DEFENSE_CHILD_TAG_ATTACK_FLASH);
    if (!flash) {
        eng::Sprite* made = eng::Sprite::createWithSpriteFrameName("bullet_blank.png");
        if (!made) {
            eng::logError("ZRMagicTower: no flash picture bullet_blank.png");
            return;
        }
        // Anchored at its top edge, the picture hangs down from a point 10 scaled units below the
        // top of the body.
        made->setAnchorPoint(eng::Point(0.5f, 1.0f));
        made->setPosition(eng::Point(0, body->getContentSize().height - 10 * interfaceScale()));
        top->addChild(made, 0, ZR_DEFENSE_CHILD_TAG_ATTACK_FLASH);
        flash = made;
    }
    if (animation)
        flash->runAction(eng::Animate::create(animation));
}

int ZRMagicTower::onCreateBuildingMenu()
{
    int menu = ZRDefenseBuilding::onCreateBuildingMenu();
    if (sceneState() == ZR_MAP_SCENE_STATE_HOME && getBuildingState() == ZR_MAP_BUILDING_STATE_IDLE)
        menu |= ZR_BUILDING_MENU_CONVERT;
    return menu;
}

// ---- conversion ------------------------------------------------------------------------------

void ZRMagicTower::setToType(int kind)
{
    // "No kind" is a legal value and passes silently. A code outside the table is logged and
    // turned into "no kind", so toType_ holds either a table kind or kNoKind.
    if (kind != kNoKind && !magicKind(kind)) {
        eng::logError("ZRMagicTower: 0x%x is no magic tower kind to convert into", kind);
        kind = kNoKind;
    }
    toType_ = kind;
}

void ZRMagicTower::convert()
{
    if (toType_ == kNoKind) {
        eng::logError("ZRMagicTower: a conversion without a target kind is not started");
        return;
    }
    // State and time left have to be set before the reload below: it picks the timer by the state
    // and schedules it with the time left.
    setBuildingState(ZR_MAP_BUILDING_STATE_CONVERTING);
    const eng::Dictionary* property = getProperty();
    // The time comes from the current level's entry, since a conversion keeps the level. Without
    // an entry it is 0 and the timer is due at once.
    setRestTime(static_cast<float>(property ? property->intForKey("time_cost") : 0));
    if (getRestTime() > 0)
        playMusicByPath("music/building_construct.wav");
    // The qualified call runs the base reload only: it puts up the scaffold, the progress bar in
    // the own base, and the timer that ends in finishUpgrade.
    ZRMapBuilding::reload(sceneState());
    const auto* scene = dynamic_cast<const ZRMapScene*>(getScene());
    ZRMapObjectManager* manager = scene ? scene->getObjectManager() : nullptr;
    if (!manager)
        return;
    // The storages are spread again for the resource that was spent, 0 for gold and 1 for water;
    // other types have no storage to refresh.
    if (getResourceType() == 0)
        manager->reAssignStorage(ZR_BUILDING_GOLD_STORAGE);
    else if (getResourceType() == 1)
        manager->reAssignStorage(ZR_BUILDING_WATER_STORAGE);
}

void ZRMagicTower::finishUpgrade(bool animated)
{
    // Upgrades and conversions share one timer, so the pending kind alone decides here which of
    // the two has ended.
    if (toType_ == kNoKind)
        ZRDefenseBuilding::finishUpgrade(animated);
    else
        endConversion();
}

void ZRMagicTower::cancel()
{
    ZRDefenseBuilding::cancel();
    // A target kind left behind would make the next finished upgrade end as a conversion.
    toType_ = kNoKind;
}

void ZRMagicTower::endConversion()
{
    // The building's cancel stops the finisher and takes the scaffold, bar and countdown
    // away; the state is ours to set.
    ZRMapBuilding::cancel();
    // The base cancel leaves the state untouched, so without this line the tower would still count
    // as converting. The qualified cancel above matters too: the tower's own override would clear
    // toType_ before changeKind reads it.
    setBuildingState(ZR_MAP_BUILDING_STATE_IDLE);
    const auto* scene = dynamic_cast<const ZRMapScene*>(getScene());
    ZRMapObjectManager* manager = scene ? scene->getObjectManager() : nullptr;
    // A builder hut id of 0 means that no builder is assigned, so there is nobody to send home.
    if (manager && getBuilderHutId() != 0) {
        if (auto* hut = dynamic_cast<ZRBuilderHut*>(manager->getBuildingById(ZR_BUILDING_BUILDER_HUT, getBuilderHutId())))
            hut->backHut(this);
    }
    // Has to come before the configuration lookup, which goes by the type code and would otherwise
    // return the old kind's entry.
    changeKind(toType_);
    eng::Dictionary* entry = ZRMapBuildingFactory::getBuildingConfigByType(getTypeCode());
    if (!entry)
        eng::logError("ZRMagicTower: no configuration for the converted kind 0x%x", getTypeCode());
    // Pictures, statistics and gun are read anew for the new kind with the level unchanged: a
    // level 4 tower stays level 4.
    init(entry, getLevel());
    // Cleared last, once the kind has been used; from here on a finishing timer means an upgrade
    // again.
    toType_ = kNoKind;
}

void ZRMagicTower::changeKind(int kind)
{
    const auto* scene = dynamic_cast<const ZRMapScene*>(getScene());
    ZRMapObjectManager* manager = scene ? scene->getObjectManager() : nullptr;
    eng::Array* listed = manager ? manager->getBuildingByType(getTypeCode()) : nullptr;
    // A tower that the manager does not list needs only its new type code; taking it out and
    // filing it again would add a building that was never on the map.
    if (!listed || !listed->containsObject(this)) {
        setTypeCode(kind);
        return;
    }
    // Taken out under the old kind and filed again, on the same tiles, under the new one.
    eng::RetainPtr<ZRMagicTower> keep(this);
    // Removal has to happen while the old type code is set, because the lists are kept by type.
    // The retained pointer keeps the tower alive between removal and re-adding, even if the list
    // held the last reference.
    manager->removeMapObject(this);
    setTypeCode(kind);
    manager->addMapObject(this);
}

// ---- panels ----------------------------------------------------------------------------------

ZRMediumBasePanel* ZRMagicTower::onCreateConvertSelectPanel()
{
    ZRMediumBasePanel* panel = ZRMediumBasePanel::create();
    if (!panel)
        return nullptr;
    panel->setBuilding(this);
    panel->setTitle("魔法塔转换");
    eng::Layer* content = panel->getContentLayer();
    const float w = content->getContentSize().width;
    const float h = content->getContentSize().height;
    const float s = interfaceScale();

    float x = w * 0.205f;
    const float y = h * 0.58f;
    for (const MagicKind& kind : kMagicKinds) {
        ZRButton* button = ZRButton::createWithImage("bg_Magic-Tower.png");
        if (!button)
            continue;
        button->setPosition(eng::Point(x, y));
        // The tag carries the type code to onItemSelected, which has no other way to tell the
        // buttons apart.
        button->setTag(kind.type);
        button->setOnClickListener(this, eng::controlSelector(&ZRMagicTower::onItemSelected));
        content->addChild(button);
        // The next position follows from the real button width. A button that could not be made
        // has already been skipped, so the others close up without a gap.
        x += button->getContentSize().width + 10 * s;

        const eng::Dictionary* entry = ZRMapBuildingFactory::getBuildingConfigByType(kind.type);
        const float bw = button->getContentSize().width;
        const float bh = button->getContentSize().height;
        if (eng::LabelBMFont* title = eng::LabelBMFont::create(textOf(entry, "title"), kTitleFont)) {
            title->setPosition(eng::Point(bw * 0.5f, bh * 0.9f));
            button->addChild(title);
        }
        // Each kind is pictured at this tower's own level, the level it would have after
        // converting.
        addSprite(button, bodyFrame(entry, getLevel()), eng::Point(bw * 0.5f, bh * 0.5f));
        if (eng::LabelTTF* explain =
                eng::LabelTTF::create(textOf(entry, "explain"), "Arial", 19 * s, eng::Size(bw * 0.9f, bh * 0.25f),
                                      eng::TextAlignment::Left, eng::VerticalTextAlignment::Center)) {
            explain->setColor(kBrown);
            explain->setPosition(eng::Point(bw * 0.5f, bh * 0.18f));
            button->addChild(explain);
        }
        checkAvailable(button, kind.type);
    }

    // The tower's own current cost and time: a conversion costs what its level costs.
    float captionWidth = 0;
    if (eng::LabelTTF* caption = eng::LabelTTF::create("转换消耗", "", 24 * s)) {
        caption->setColor(kBrown);
        caption->setAnchorPoint(eng::Point(0, 0.5f));
        caption->setPosition(eng::Point(w * 0.3f, h * 0.1f));
        content->addChild(caption);
        captionWidth = caption->getContentSize().width;
    }
    const eng::Point iconAt(w * 0.3f + captionWidth + 20 * s, h * 0.1f);
    const char* icon = costIcon(getResourceType());
    if (eng::Sprite* sprite = icon ? eng::Sprite::createWithSpriteFrameName(icon) : nullptr) {
        sprite->setScale(0.7f);
        sprite->setPosition(iconAt);
        content->addChild(sprite);
    }
    eng::LabelAtlas* cost = addCost(content, std::to_string(getResourceCost()), eng::Point(0, 0.5f),
                                    eng::Point(iconAt.x + 20 * s, iconAt.y));
    // The timer icon follows the end of the cost text; if the label could not be made, its
    // starting point stands in.
    const float costEnd = cost ? cost->getPositionX() + cost->getContentSize().width : iconAt.x + 20 * s;
    const eng::Point timerAt(costEnd + 20 * s, h * 0.1f);
    addSprite(content, "icon_timer.png", timerAt);
    addTime(content, getTimeCost(), eng::Point(timerAt.x + 15 * s, timerAt.y));
    return panel;
}

void ZRMagicTower::checkAvailable(ZRButton* button, int kind)
{
    if (!button || kind != getTypeCode())
        return;
    gray_convert(button);
    button->setEnabled(false);
}

void ZRMagicTower::onItemSelected(eng::Object* sender, unsigned)
{
    const auto* button = dynamic_cast<const eng::Node*>(sender);
    if (!button)
        return;
    if (ZRMediumBasePanel* panel = createConvertConfirmPanel(button->getTag(), getLevel()))
        ZRPopupPanelLayer::getInstance()->showBuildingPanel(panel);
}

ZRMediumBasePanel* ZRMagicTower::createConvertConfirmPanel(int kind, int level)
{
    ZRMediumBasePanel* panel = ZRMediumBasePanel::create();
    if (!panel)
        return nullptr;
    panel->setBuilding(this);
    const eng::Dictionary* entry = ZRMapBuildingFactory::getBuildingConfigByType(kind);
    const eng::Dictionary* property = ZRMapBuildingFactory::getPropertyByTypeAndLevel(kind, level);
    eng::Layer* content = panel->getContentLayer();
    // Width and height are cut to whole units before the fractions are taken: 455.5 counts as 455.
    const float w = std::trunc(content->getContentSize().width);
    const float h = std::trunc(content->getContentSize().height);
    const float s = interfaceScale();

    addSprite(content, bodyFrame(entry, level), eng::Point(w * 0.25f, h * 0.6f));
    panel->setTitle(textOf(entry, "title") + " " + std::to_string(level) + " 级");
    const eng::Point iconAt(w * 0.12f, h * 0.4f);
    float iconWidth = 0;
    if (const char* icon = costIcon(getResourceType())) {
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(icon)) {
            sprite->setScale(0.7f);
            sprite->setPosition(iconAt);
            content->addChild(sprite);
            iconWidth = sprite->getContentSize().width;
        }
    }
    addCost(content, textOf(property, "resource_cost"), eng::Point(0.5f, 0.5f),
            eng::Point(iconAt.x + iconWidth + 15 * s, iconAt.y));
    const eng::Point timerAt(w * 0.3f, h * 0.4f);
    addSprite(content, "icon_timer.png", timerAt);
    addTime(content, property ? property->intForKey("time_cost") : 0, eng::Point(w * 0.3f + 20 * s, timerAt.y));
    addTargetStatistics(panel, kind, level);

    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    panel->addBackBtn(popups, eng::controlSelector(&ZRPopupPanelLayer::hideBuildingPanel));
    panel->addCloseBtn(popups, eng::controlSelector(&ZRPopupPanelLayer::closeBuildingPanel));
    panel->addConfirmBtn(this, eng::controlSelector(&ZRMagicTower::onConvert), this);
    // The kind rides on the button itself, so it lives exactly as long as the button.
    if (ZRButton* confirm = panel->getConfirmBtn())
        confirm->setTag(kind);
    return panel;
}

void ZRMagicTower::addTargetStatistics(ZRMediumBasePanel* panel, int kind, int level)
{
    // The block reads a building, so one of the target kind stands in for the result.
    ZRMapBuilding* sample = ZRMapBuildingFactory::createMapBuilding(kind, level);
    if (!sample)
        return;
    withStatistics(panel, ZRDefenseBuildingPropery::createWithBuilding(sample, false));
    // The sample exists only to be read. Clearing it up takes its observers and timers away before
    // the reference is dropped.
    sample->clearUp();
    sample->release();
}

void ZRMagicTower::onConvert(eng::Object* sender, unsigned)
{
    eng::logInfo("convert");
    if (static_cast<unsigned>(getResourceCost()) > ZRResourcesManager::getInstance()->getMaxGoldStorage()) {
        showTips(kGoldCapacityShort);
        return;
    }
    const auto* button = dynamic_cast<const eng::Node*>(sender);
    // The cast fails in scenes other than the home scene, so a conversion cannot be started from a
    // visit or a battle.
    auto* home = dynamic_cast<ZRHomeScene*>(getScene());
    if (!button || !home) {
        eng::logError("ZRMagicTower: a conversion is confirmed only in the own base");
        return;
    }
    // The target kind is set by the flow when it commits, not here: a flow the player
    // abandons must leave a later upgrade an upgrade.
    home->convertBuilding(this, button->getTag(), STEP_CHECK_RESOURCE);
}
