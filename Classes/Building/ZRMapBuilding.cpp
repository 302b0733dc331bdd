/*
 * Holds what map buildings share: reading configuration and server record, the timed jobs,
 * technology bonuses, and the pictures for ruin, explosion and dust. A job starts by setting
 * state_ and restTime_ and then calling reloadBase, which turns the two into scaffold, progress
 * bar and timer; a loaded record takes the same path. When the timer fires, the finish method
 * stops it, sets the state to idle and sends the builder home. The entry has to be read before
 * pictures and level property, since both are looked up in it. Subclasses override the empty
 * hooks.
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

namespace {

using map_building::bodyFrameOf;
using map_building::kLastTutorialStep;
using map_building::removeChildTagged;

// The ruin picture lives in the same "body" table as the levels, under the key "-1".
constexpr int kRuinLevelKey = -1;
// Upper bound for the defence level when a record is read. The later reads pass 0 instead, which
// stands for no bound.
constexpr int kTopTechnologyLevel = 10;
constexpr int kTutorialStepAfterHallUpgrade = 32;
constexpr int kBuildingSpritesZ = 2;

// Frames are numbered from 1 up to and including the count, and the name is also the key in the
// engine's animation cache, so it must be unique.
struct FrameAnimation {
    const char* name;
    const char* frameFormat;
    int frames;
};
constexpr FrameAnimation kBoomAnimation{"boomAnimation", "building_boom_%d.png", 16};
constexpr FrameAnimation kMistAnimation{"mistAnimation", "building_mist_%d.png", 11};
// At 0.05 seconds a frame the 16 explosion frames last 0.8 seconds and the 11 dust frames 0.55.
constexpr float kAnimationFrameSeconds = 0.05f;

eng::Scheduler& scheduler()
{
    return eng::Director::getInstance()->getScheduler();
}

std::string levelKey(int level)
{
    return std::to_string(level);
}

eng::Sprite* asSprite(eng::Node* node)
{
    return dynamic_cast<eng::Sprite*>(node);
}

// Shows a named frame of the frame cache on a sprite; an empty name or an unknown frame
// leaves the sprite as it is.
void showFrame(eng::Node* node, const std::string& frameName)
{
    eng::Sprite* sprite = asSprite(node);
    if (!sprite || frameName.empty())
        return;
    // A wrong name in the configuration costs only a log line; the sprite goes on showing its
    // former frame.
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(frameName);
    if (!frame) {
        eng::logError("ZRMapBuilding: no sprite frame \"%s\"", frameName.c_str());
        return;
    }
    sprite->setDisplayFrame(frame);
}

// Built once per process, then taken from the engine's cache by name.
eng::Animation* frameAnimation(const FrameAnimation& description)
{
    // A frame that cannot be found is logged and left out. The shortened animation is cached all
    // the same, so it stays short for as long as the cache keeps it.
    eng::AnimationCache& cache = eng::AnimationCache::getInstance();
    if (eng::Animation* cached = cache.animationByName(description.name))
        return cached;
    eng::Animation* animation = eng::Animation::create();
    animation->setDelayPerUnit(kAnimationFrameSeconds);
    char name[64];
    for (int i = 1; i <= description.frames; ++i) {
        std::snprintf(name, sizeof name, description.frameFormat, i);
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(name))
            animation->addSpriteFrame(frame);
        else
            eng::logError("ZRMapBuilding: no animation frame \"%s\"", name);
    }
    cache.addAnimation(animation, description.name);
    return animation;
}

// Maps a technology level to one of three glow pictures: 1 to 4 give no glow, 5 to 9 the first, 10
// to 13 the second, 14 and up the third. The highest bound has to be tested first.
int glowGrade(int level)
{
    if (level >= 14)
        return 3;
    if (level >= 10)
        return 2;
    if (level >= 5)
        return 1;
    return 0;
}

bool isMagicTower(int type)
{
    return type == ZR_BUILDING_LIGHTNING_TOWER || type == ZR_BUILDING_FIRE_TOWER ||
           type == ZR_BUILDING_BLIZZARD_TOWER;
}

// Removing is a timed job too, but it runs without the scaffold.
bool showsScaffold(ZRMapBuildingState state)
{
    return state == ZR_MAP_BUILDING_STATE_CONSTRUCTING || state == ZR_MAP_BUILDING_STATE_UPGRADING ||
           state == ZR_MAP_BUILDING_STATE_CONVERTING;
}

// Null while the building has no scene or stands in one that is no map scene; callers then skip
// the work that needs the manager.
ZRMapObjectManager* objectManagerOf(const ZRMapBuilding& building)
{
    const auto* scene = dynamic_cast<const ZRMapScene*>(building.getScene());
    return scene ? scene->getObjectManager() : nullptr;
}

ZRBuilderHut* builderHutOf(const ZRMapBuilding& building)
{
    // Null for a building without a builder (id 0) as well as for an id the manager cannot resolve
    // to a hut.
    ZRMapObjectManager* manager = objectManagerOf(building);
    if (!manager || building.getBuilderHutId() == 0)
        return nullptr;
    return dynamic_cast<ZRBuilderHut*>(manager->getBuildingById(ZR_BUILDING_BUILDER_HUT, building.getBuilderHutId()));
}

} // namespace

namespace map_building {

void removeChildTagged(eng::Node* node, int tag)
{
    if (node && node->getChildByTag(tag))
        node->removeChildByTag(tag, true);
}

// The body picture of a level: text for most kinds, a list whose first entry is the panel
// picture for walls.
std::string bodyFrameOf(const eng::Dictionary* imagePaths, int level)
{
    // Tries the level's value as a list first and as text second. An empty list, or a first
    // element that is no string, gives an empty name, which showFrame ignores.
    const eng::Dictionary* bodies = imagePaths ? imagePaths->dictionaryForKey("body") : nullptr;
    if (!bodies)
        return std::string();
    const std::string key = levelKey(level);
    if (const eng::Array* list = bodies->arrayForKey(key)) {
        const auto* first = list->count() > 0 ? dynamic_cast<const eng::String*>(list->objectAtIndex(0)) : nullptr;
        return first ? first->text() : std::string();
    }
    return bodies->valueForKey(key);
}

} // namespace map_building

ZRMapBuilding::ZRMapBuilding()
{
    // The nodes exist, still blank, from construction on, so init only has to swap frames on them
    // and can run again for a new level without adding sprites.
    setGroundNode(eng::Sprite::create());
    setShadowNode(eng::Sprite::create());
    setBodyNode(eng::Sprite::create());
    setTopNode(eng::Node::create());
}

ZRMapBuilding::~ZRMapBuilding() = default;

ZRMapBuilding* ZRMapBuilding::create(int32_t typeCode, int32_t level, const ZRMapAreaSize& areaSize)
{
    auto* building = new ZRMapBuilding();
    building->setTypeCode(typeCode);
    // Only type, level and size are set here. There is no entry or property yet, so time, cost and
    // hit points have to come from init.
    building->level_ = level;
    building->areaSize_ = areaSize;
    building->autorelease();
    return building;
}

ZR_MAP_SCENE_STATE ZRMapBuilding::sceneState() const
{
    // The building's own scene decides; before it has one, the scene that the resource manager
    // shows stands in, and without either the own base is assumed.
    if (const ZRMapSceneInterface* scene = getScene())
        return scene->getSceneState();
    if (const ZRMapScene* shown = ZRResourcesManager::getInstance()->getMapScene())
        return shown->getSceneState();
    return ZR_MAP_SCENE_STATE_HOME;
}

ZRResourcesManager* ZRMapBuilding::getOwnerStore() const
{
    const ZRMapSceneInterface* scene = getScene();
    // Every scene state other than the own base, visits included, means another player's store. A
    // building without a scene counts as the player's own.
    if (scene && scene->getSceneState() != ZR_MAP_SCENE_STATE_HOME)
        return ZRResourcesManager::getOtherInstance();
    return ZRResourcesManager::getInstance();
}

void ZRMapBuilding::setSpriteAnchors(const eng::Point& anchor)
{
    // The top node is left out: it is a plain node holding badges and effects, not a picture that
    // has to line up with the tile.
    for (eng::Node* node : {getGroundNode(), getShadowNode(), getBodyNode()}) {
        if (node)
            node->setAnchorPoint(anchor);
    }
}

// ---- data and server record -------------------------------------------------------------

void ZRMapBuilding::init()
{
}

bool ZRMapBuilding::init(eng::Dictionary* entry, int32_t level)
{
    // Without an entry nothing below could be looked up, so this is the one case in which init
    // fails. A missing picture or level property does not fail it.
    if (!readEntry(entry, level))
        return false;
    boomScale_ = entry->floatForKey("boomScale");
    mistScale_ = entry->floatForKey("mistScale");
    if (imagePaths_) {
        showFrame(getGroundNode(), imagePaths_->valueForKey("ground"));
        if (const eng::Dictionary* shadows = imagePaths_->dictionaryForKey("shadows"))
            showFrame(getShadowNode(), shadows->valueForKey(levelKey(level)));
        showFrame(getBodyNode(), bodyFrameOf(imagePaths_.get(), level));
    }
    // Sets the hit points, cost and time of the new level; the music lists are read along with
    // them.
    readLevelProperty();
    playBuildingrAnimation();
    return true;
}

bool ZRMapBuilding::readEntry(eng::Dictionary* entry, int32_t level)
{
    // Level and entry are taken over even when the entry is null, so after a failed init
    // getPropertyOfLevel finds nothing.
    level_ = level;
    entry_.reset(entry);
    if (!entry) {
        eng::logError("ZRMapBuilding: no configuration entry for type 0x%x", getTypeCode());
        return false;
    }
    // Negative sizes are raised to 0 before the cast, since -1 would turn into 4294967295 as an
    // unsigned width.
    areaSize_ = ZRMapAreaSize(static_cast<uint32_t>(std::max(0, entry->intForKey("width"))),
                              static_cast<uint32_t>(std::max(0, entry->intForKey("height"))));
    imagePaths_.reset(entry->dictionaryForKey("image_path"));
    offsetConfig_.reset(entry->dictionaryForKey("offset_config"));
    return true;
}

void ZRMapBuilding::readLevelProperty()
{
    property_.reset(getPropertyOfLevel(level_));
    loadProperty();
    if (entry_)
        readMusic(entry_.get());
}

void ZRMapBuilding::readMusic(const eng::Dictionary* entry)
{
    const eng::Dictionary* music = entry->dictionaryForKey("music");
    // A missing "music" section or list resets the pointer to null, so a building that is
    // initialised again does not keep the sounds of its former entry.
    auto list = [music](const char* key) { return music ? music->arrayForKey(key) : nullptr; };
    attackMusic_.reset(list("attack"));
    attackDoneMusic_.reset(list("attack_done"));
    onAttackMusic_.reset(list("on_attack"));
    deadMusic_.reset(list("dead"));
    onSelectedMusic_.reset(list("on_selected"));
    onGatherMusic_.reset(list("on_gather"));
}

void ZRMapBuilding::loadProperty()
{
    const eng::Dictionary* property = property_.get();
    // Without an entry for the level the values read earlier stay as they are.
    if (!property)
        return;
    timeCost_ = property->intForKey("time_cost");
    resourceType_ = property->intForKey("resource_type");
    resourceCost_ = property->intForKey("resource_cost");
    const int hitPoints = property->intForKey("hitpoints");
    // The same number becomes maximum and base hit points; the technology bonus is kept apart from
    // both.
    setmaxHP(hitPoints);
    setBaseHp(hitPoints);
}

eng::Dictionary* ZRMapBuilding::getPropertyOfLevel(int32_t level) const
{
    // Null for a level the configuration does not have, which is also what asking for the level
    // after the last one gives.
    const eng::Dictionary* properties = entry_ ? entry_->dictionaryForKey("property") : nullptr;
    return properties ? properties->dictionaryForKey(levelKey(level)) : nullptr;
}

void ZRMapBuilding::setProperty(eng::Dictionary* property)
{
    property_.reset(property);
}

void ZRMapBuilding::initData(const json_t& record)
{
    if (json_typeof(&record) != JSON_OBJECT) {
        eng::logError("ZRMapBuilding: a building record that is no object");
        return;
    }
    int value = 0;
    // An absent field is normal and silent, one of the wrong type is logged. Both return false, so
    // the caller keeps the value it had.
    auto readInt = [&record, &value](const char* key) {
        const json_t* field = json_object_get(&record, key);
        if (!field)
            return false;
        if (!jsonReadInt(&record, key, value)) {
            eng::logError("ZRMapBuilding: the record's \"%s\" is no integer", key);
            return false;
        }
        return true;
    };
    if (readInt("id"))
        setId(value);
    // Starts from the present tile, so a record with only "x" moves the building along one axis
    // and keeps the other.
    ZRMapCoordinate tile = getCoordinate();
    if (readInt("x"))
        tile.x = value;
    if (readInt("y"))
        tile.y = value;
    setCoordinate(tile);
    if (readInt("state")) {
        // The number is checked against the first and last state before the cast; anything outside
        // leaves the former state in place.
        if (value >= ZR_MAP_BUILDING_STATE_IDLE && value <= ZR_MAP_BUILDING_STATE_CONVERTING)
            state_ = static_cast<ZRMapBuildingState>(value);
        else
            eng::logError("ZRMapBuilding: unknown building state %d", value);
    }
    if (readInt("fammer"))
        builderHutId_ = value;
    if (readInt("rest_time"))
        restTime_ = static_cast<float>(std::max(0, value));
    // Cleared first, so that a ruin from an earlier record does not survive. The field is read
    // only when the battle data source reports that kind of battle.
    ruinFlag_ = false;
    if (ZRBattleUnitDataSource::getInstance()->getisGroupFubenBattle() && readInt("ruins"))
        ruinFlag_ = value != 0;

    const ZR_MAP_SCENE_STATE state = sceneState();
    if (state == ZR_MAP_SCENE_STATE_CAMPAIGN && imagePaths_)
        showFrame(getGroundNode(), imagePaths_->valueForKey("ground_fb"));

    // Comes last because it depends on the scene state. With the bound of 10, an owner level of 11
    // gives no effect here.
    readDefendTechnology(defendLevelOfRecord(state), kTopTechnologyLevel);
}

int ZRMapBuilding::defendLevelOfRecord(ZR_MAP_SCENE_STATE state)
{
    // In a clan war the record itself brings no defence bonus; the level is read when reloadBase
    // or updateTechnology asks for the scene.
    return state == ZR_MAP_SCENE_STATE_CLAN_WAR ? 0 : defendLevelOfScene(state);
}

int ZRMapBuilding::defendLevelOfScene(ZR_MAP_SCENE_STATE state)
{
    switch (state) {
    // The own base asks the player's store, raids, replays and clan wars ask the battle data.
    // Other scenes, such as visits and campaigns, give 0 and with it no bonus.
    case ZR_MAP_SCENE_STATE_HOME:
        return ZRResourcesManager::getInstance()->getTechnologyLevelByType(MAIN_TECHNOLOGY_DEFEND);
    case ZR_MAP_SCENE_STATE_RAID:
    case ZR_MAP_SCENE_STATE_REPLAY:
    case ZR_MAP_SCENE_STATE_CLAN_WAR:
        return ZRBattleUnitDataSource::getInstance()->getTechnologyLevelByType(MAIN_TECHNOLOGY_DEFEND);
    default:
        return 0;
    }
}

void ZRMapBuilding::readDefendTechnology(int ownerLevel, int upperLevel)
{
    eng::Dictionary* effect = nullptr;
    // Levels start at 1, and an upper level of 0 switches the upper check off.
    if (ownerLevel >= 1 && (upperLevel == 0 || ownerLevel <= upperLevel))
        effect = defendEffectOfLevel(ownerLevel);
    // A level outside the configured ones, or a short or missing technology file, means no
    // effect: nothing is read past what the configuration holds.
    if (!effect) {
        setTechHp(0);
        setTechnologyEffect(nullptr);
        return;
    }
    // Only the effect table is stored here. Turning it into hit points for this building's kind
    // and level is left to the two apply methods.
    setTechnologyEffect(effect);
}

eng::Dictionary* ZRMapBuilding::defendEffectOfLevel(int level)
{
    const eng::Array* technologies = TechnologyConfigCache::getInstance()->getTechnologyConfigDict();
    // The technology's number is its index in the list, so a list of that length or shorter has no
    // entry for it.
    if (!technologies || technologies->count() <= MAIN_TECHNOLOGY_DEFEND)
        return nullptr;
    const auto* defend = dynamic_cast<const eng::Dictionary*>(technologies->objectAtIndex(MAIN_TECHNOLOGY_DEFEND));
    const eng::Dictionary* levels = defend ? defend->dictionaryForKey("levels") : nullptr;
    const eng::Dictionary* ofLevel = levels ? levels->dictionaryForKey(levelKey(level)) : nullptr;
    return ofLevel ? ofLevel->dictionaryForKey("effect") : nullptr;
}

void ZRMapBuilding::applyTechnologyHitPoints()
{
    const eng::Dictionary* effect = getTechnologyEffect();
    const char* key = buildingTypeToBuildingTypeChar(getTypeCode());
    // The bonus is looked up by kind and then by building level: a level 5 building reads "5"
    // under its kind's key. A gap gives 0 and a negative value is raised to 0.
    const eng::Dictionary* ofKind = effect && key ? effect->dictionaryForKey(key) : nullptr;
    const int hitPoints = ofKind ? std::max(0, ofKind->intForKey(levelKey(level_))) : 0;
    setTechHp(hitPoints);
    setMaxTechHp(hitPoints);
}

// Like applyTechnologyHitPoints, except that the caller names the key, so several kinds can share
// one entry of the table.
void ZRMapBuilding::applyDefendHitPointsOf(const char* key)
{
    const eng::Dictionary* effect = getTechnologyEffect();
    if (!effect) {
        setTechHp(0);
        return;
    }
    const eng::Dictionary* ofKind = key ? effect->dictionaryForKey(key) : nullptr;
    const int hitPoints = ofKind ? std::max(0, ofKind->intForKey(levelKey(level_))) : 0;
    setTechHp(hitPoints);
    setMaxTechHp(hitPoints);
}

void ZRMapBuilding::updateTechnology()
{
    const ZR_MAP_SCENE_STATE state = sceneState();
    readDefendTechnology(defendLevelOfScene(state), 0);
    // The effect above is refreshed in every scene; the glow below shows the player's own levels
    // and therefore appears only in the own base.
    if (state != ZR_MAP_SCENE_STATE_HOME)
        return;
    const ZRResourcesManager* store = ZRResourcesManager::getInstance();
    const int defend = store->getTechnologyLevelByType(MAIN_TECHNOLOGY_DEFEND);
    const int collect = store->getTechnologyLevelByType(MAIN_TECHNOLOGY_COLLECT);
    const int train = store->getTechnologyLevelByType(MAIN_TECHNOLOGY_TRAIN);
    const int type = getTypeCode();
    // At most one glow applies, chosen by the building's kind. A level of 0 sets none.
    if (buildingTypeEqualType(type, ZR_BUILDING_GROUP_PRODUCTION) && collect > 0)
        setTechnology(MAIN_TECHNOLOGY_COLLECT, collect);
    else if (type == ZR_BUILDING_WALL && defend > 0)
        setTechnology(MAIN_TECHNOLOGY_DEFEND, defend);
    else if (type == ZR_BUILDING_BARRACK && train > 0)
        setTechnology(MAIN_TECHNOLOGY_TRAIN, train);
}

void ZRMapBuilding::onTechnologyChanged(eng::Object*)
{
    // Goes through the virtual method, so a subclass's own technology handling runs on the
    // notification as well.
    updateTechnology();
}

void ZRMapBuilding::setTechnology(MAIN_TECHNOLOGY technology, int level)
{
    technology_ = technology;
    technologyLevel_ = level;
    technologyGrade_ = glowGrade(level);
    // Defence glows on the body, the other technologies on the ground around the building.
    const bool onBody = technology == MAIN_TECHNOLOGY_DEFEND;
    eng::Node* holder = onBody ? getBodyNode() : getGroundNode();
    if (!holder || technology == MAIN_TECHNOLOGY_ATTACK)
        return;
    // The old glow goes before the grade is tested, so repeated calls do not stack glows and a
    // grade of 0 clears the one that was there.
    removeChildTagged(holder, ZR_BUILDING_CHILD_TAG_TECHNOLOGY_GLOW);
    if (technologyGrade_ == 0)
        return;
    char frame[64];
    // The picture depends on building level and grade: a level 5 wall with defence level 10 shows
    // "wall_lv5_shine_2.png". It has to be renewed when either changes.
    if (onBody)
        std::snprintf(frame, sizeof frame, "wall_lv%d_shine_%d.png", level_, technologyGrade_);
    else
        std::snprintf(frame, sizeof frame, technology == MAIN_TECHNOLOGY_COLLECT ? "research_collect_%d.png"
                                                                                  : "train_collect_%d.png",
                      technologyGrade_);
    eng::Sprite* glow = eng::Sprite::createWithSpriteFrameName(frame);
    if (!glow)
        return;
    const eng::Size& size = holder->getContentSize();
    if (onBody) {
        glow->setPosition(eng::Point(size.width * 0.5f, size.height * 0.5f));
        holder->addChild(glow, 0, ZR_BUILDING_CHILD_TAG_TECHNOLOGY_GLOW);
        return;
    }
    glow->setAnchorPoint(eng::Point(0.5f, 0.5f));
    glow->setPosition(eng::Point(size.width * 0.5f, size.height * 0.5f - 5 * interfaceScale()));
    // One full turn takes 3 seconds, as do the two fades of 1.5 seconds together, so the loop
    // repeats without a visible jump.
    glow->runAction(eng::RepeatForever::create(eng::Spawn::create({
        eng::RotateBy::create(3.0f, -360.0f),
        eng::Sequence::create({eng::FadeTo::create(1.5f, 76), eng::FadeTo::create(1.5f, 255)}),
    })));
    // The glow turns inside a parent squeezed to 0.7 of its height, so it looks like a circle
    // lying on the ground. Squeezing the turning sprite itself would make the ellipse turn with
    // it.
    eng::Node* flattened = eng::Node::create();
    flattened->setScaleY(0.7f);
    flattened->addChild(glow);
    holder->addChild(flattened, 0, ZR_BUILDING_CHILD_TAG_TECHNOLOGY_GLOW);
}

// ---- timers and life cycle ---------------------------------------------------------------

void ZRMapBuilding::scheduleTimer(void (ZRMapBuilding::*timer)(float), float seconds)
{
    // The timer repeats at this interval until it is unscheduled, so each ending has to stop its
    // own. A time of 0 or less fires on the next update, not inside this call.
    scheduler().schedule(eng::selector(timer), this, std::max(0.0f, seconds), false);
}

void ZRMapBuilding::unscheduleTimer(void (ZRMapBuilding::*timer)(float))
{
    scheduler().unschedule(eng::selector(timer), this);
}

void ZRMapBuilding::finishCreationTimer(float)
{
    finishCreation(false);
}

void ZRMapBuilding::finishUpgradeTimer(float)
{
    // Serves upgrades and conversions alike; the virtual call lets a magic tower end its
    // conversion here.
    finishUpgrade(false);
}

void ZRMapBuilding::finishRemoveTimer(float)
{
    // Stopped here because the base finishRemove does nothing and would leave the timer running.
    unscheduleTimer(&ZRMapBuilding::finishRemoveTimer);
    finishRemove(false);
}

void ZRMapBuilding::recoverDoneTimer(float)
{
    recoverDone();
}

void ZRMapBuilding::reload(ZR_MAP_SCENE_STATE state)
{
    // Kept apart from reloadBase so that upgrade() can redo the shared part without running a
    // subclass's override.
    reloadBase(state);
}

void ZRMapBuilding::reloadBase(ZR_MAP_SCENE_STATE state)
{
    readDefendTechnology(defendLevelOfScene(state), 0);
    if (showsScaffold(state_))
        addRepairUI();
    // In battle scenes no job runs on: the scaffold above is shown, but there is neither timer nor
    // progress bar, and a ruin is put down at once.
    if (state != ZR_MAP_SCENE_STATE_HOME && state != ZR_MAP_SCENE_STATE_VISIT) {
        if (ruinFlag_)
            destory();
        return;
    }
    // Only the own base rebuilds a ruin; a visit still runs the record's timer.
    if (ruinFlag_ && state == ZR_MAP_SCENE_STATE_HOME) {
        // The interrupted job has to wait: recoverDone calls reload again once the building
        // stands, and only then is the job's timer scheduled.
        recover();
        return;
    }
    const bool ownBase = state == ZR_MAP_SCENE_STATE_HOME;
    const int rest = static_cast<int>(restTime_);
    // The total is the job's full length and the rest what is left of it: 600 and 150 show a bar
    // with three quarters done. The bar drops fractions of a second, the timer keeps them, and a
    // visit gets the timer only.
    auto resume = [this, ownBase, rest](int total, void (ZRMapBuilding::*timer)(float)) {
        if (ownBase)
            showProgress(total, rest);
        scheduleTimer(timer, restTime_);
    };
    switch (state_) {
    case ZR_MAP_BUILDING_STATE_CONSTRUCTING:
        resume(timeCost_, &ZRMapBuilding::finishCreationTimer);
        break;
    case ZR_MAP_BUILDING_STATE_UPGRADING: {
        const eng::Dictionary* next = isMagicTower(getTypeCode()) ? property_.get() : getPropertyOfLevel(level_ + 1);
        resume(next ? next->intForKey("time_cost") : 0, &ZRMapBuilding::finishUpgradeTimer);
        break;
    }
    case ZR_MAP_BUILDING_STATE_REMOVING:
        resume(timeCost_, &ZRMapBuilding::finishRemoveTimer);
        break;
    case ZR_MAP_BUILDING_STATE_CONVERTING:
        // The total is the current level's time, the same figure a tower's convert() puts on the
        // clock, and the ending shares the upgrade's timer.
        resume(property_ ? property_->intForKey("time_cost") : 0, &ZRMapBuilding::finishUpgradeTimer);
        break;
    default:
        break;
    }
    if (ownBase)
        showBuildingState();
}

void ZRMapBuilding::reassignStorageOfResource(int resourceType)
{
    ZRMapObjectManager* manager = objectManagerOf(*this);
    if (!manager)
        return;
    // Type 0 spreads gold over its storages again and type 1 water; other types leave them alone.
    if (resourceType == 0)
        manager->reAssignStorage(ZR_BUILDING_GOLD_STORAGE);
    else if (resourceType == 1)
        manager->reAssignStorage(ZR_BUILDING_WATER_STORAGE);
}

void ZRMapBuilding::create()
{
    state_ = ZR_MAP_BUILDING_STATE_CONSTRUCTING;
    // State and rest have to be in place before reloadBase reads them to choose and schedule the
    // timer. A building with no construction time starts without the sound.
    restTime_ = static_cast<float>(timeCost_);
    if (restTime_ > 0)
        playMusicByPath("music/building_construct.wav");
    reloadBase(sceneState());
    reassignStorageOfResource(resourceType_);
    reload(sceneState());
    updateTechnology();
}

void ZRMapBuilding::upgrade()
{
    state_ = ZR_MAP_BUILDING_STATE_UPGRADING;
    // The next level's entry sets the time, while property_ keeps describing the current level
    // until finishUpgrade runs init. Past the last level there is no entry and the time is 0.
    const eng::Dictionary* next = getPropertyOfLevel(level_ + 1);
    restTime_ = static_cast<float>(next ? next->intForKey("time_cost") : 0);
    if (restTime_ > 0)
        playMusicByPath("music/building_construct.wav");
    reloadBase(sceneState());
    reassignStorageOfResource(resourceType_);
}

void ZRMapBuilding::cancel()
{
    // A cancelled job must not finish later on its own timer.
    unscheduleTimer(&ZRMapBuilding::finishCreationTimer);
    unscheduleTimer(&ZRMapBuilding::finishUpgradeTimer);
    unscheduleTimer(&ZRMapBuilding::finishRemoveTimer);
    // Only the visible signs of the job are removed; state_ and restTime_ stay as they were, so
    // the caller has to set the state, as a tower's endConversion does.
    removeRepairUI();
    hideProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS);
    hideCountDown();
    reassignStorageOfResource(resourceType_);
}

void ZRMapBuilding::endBuilderWork(void (ZRMapBuilding::*timer)(float))
{
    unscheduleTimer(timer);
    // The building is idle before the hut hears of it, so a hut that looks at the state finds the
    // job finished.
    state_ = ZR_MAP_BUILDING_STATE_IDLE;
    hideProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS);
    hideCountDown();
    removeRepairUI();
    if (ZRBuilderHut* hut = builderHutOf(*this))
        hut->backHut(this);
}

void ZRMapBuilding::finishCreation(bool)
{
    playMusicByPath("music/building_finished.wav");
    endBuilderWork(&ZRMapBuilding::finishCreationTimer);
    stopBlink();
}

void ZRMapBuilding::finishUpgrade(bool)
{
    if (getTypeCode() != ZR_BUILDING_WALL)
        playMusicByPath("music/building_finished.wav");
    endBuilderWork(&ZRMapBuilding::finishUpgradeTimer);
    // The entry outlives this call even if init replaces what the building holds.
    eng::RetainPtr<eng::Dictionary> entry(entry_.get());
    // Reads everything again for the next level: level 3 becomes 4, with new pictures, hit points
    // and costs. It has to follow endBuilderWork, which clears the old job's signs.
    init(entry.get(), level_ + 1);
    // Has to come after init, because the bonus and a wall's glow picture depend on the new level.
    updateTechnology();
    // The tutorial is the player's own: a visited hall finishing its upgrade does not move it.
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    const bool ownHall = getTypeCode() == ZR_BUILDING_HALL && getOwnerStore() == store;
    // Moves the tutorial on only while it is still running; a hall upgraded later leaves the guide
    // step alone.
    if (ownHall && store->getGuideStep() <= kLastTutorialStep) {
        store->setGuideStep(kTutorialStepAfterHallUpgrade);
        ZRGuideManager::getInstance()->showGuide();
    }
}

void ZRMapBuilding::remove()
{
}

void ZRMapBuilding::finishRemove(bool)
{
}

void ZRMapBuilding::production()
{
}

void ZRMapBuilding::regeneration()
{
}

void ZRMapBuilding::finishProduction()
{
}

void ZRMapBuilding::showCollectIcon()
{
}

void ZRMapBuilding::hideCollectIcon()
{
}

void ZRMapBuilding::playGatherAnimation(int)
{
}

void ZRMapBuilding::playBuildingrAnimation()
{
}

void ZRMapBuilding::showBuildingState()
{
}

void ZRMapBuilding::hideBuildingState()
{
    removeChildTagged(getTopNode(), ZR_MAP_BUILDING_UI_TAG_STATE_ICON);
}

void ZRMapBuilding::showStateBadge(const char* word)
{
    eng::Node* top = getTopNode();
    if (!top)
        return;
    // Removes the badge shown before, so calling this again replaces the word and does not stack
    // boxes.
    hideBuildingState();
    eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("text_uinodebox.png");
    if (!box) {
        eng::logError("ZRMapBuilding: no picture for the state badge \"%s\"", word);
        return;
    }
    const float scale = interfaceScale();
    box->setAnchorPoint(eng::Point(0.5f, 0.5f));
    box->setPosition(eng::Point(0.0f, getBodyHeight() + 10.0f * scale));
    const eng::Size boxSize = box->getContentSize();
    eng::LabelTTF* shadow = eng::LabelTTF::create(word, "Arial-BoldMT", 24.0f * scale);
    shadow->setAnchorPoint(eng::Point(0.5f, 0.5f));
    shadow->setColor(eng::Color3B(0, 0, 0));
    // The black copy is added first and sits 2 scaled units lower, so it shows as a shadow under
    // the label: in a box 50 high at scale 1 they stand at 28 and 30.
    shadow->setPosition(eng::Point(0.5f * boxSize.width, 0.6f * boxSize.height - 2.0f * scale));
    box->addChild(shadow);
    eng::LabelTTF* label = eng::LabelTTF::create(word, "Arial-BoldMT", 24.0f * scale);
    label->setAnchorPoint(eng::Point(0.5f, 0.5f));
    label->setPosition(eng::Point(0.5f * boxSize.width, 0.6f * boxSize.height));
    box->addChild(label);
    top->addChild(box, 0, ZR_MAP_BUILDING_UI_TAG_STATE_ICON);
}

void ZRMapBuilding::setStoredAmount(int, unsigned)
{
}

void ZRMapBuilding::clearUp()
{
    // Observers go together with the timers, so that no later technology notification reaches a
    // building that has left the map.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    // Every timer of the building goes, the subclasses' too: none may run without a scene.
    scheduler().unscheduleAllForTarget(this);
}

// ---- destruction and recovery ------------------------------------------------------------

eng::Sprite* ZRMapBuilding::spriteOnBodyAnchor(const char* frame) const
{
    // A null name asks for a blank sprite on which an animation can play. With a name the result
    // may be null, which showRuin checks.
    eng::Sprite* sprite = frame ? eng::Sprite::createWithSpriteFrameName(frame) : eng::Sprite::create();
    const eng::Node* body = getBodyNode();
    if (!sprite || !body)
        return sprite;
    sprite->setAnchorPoint(body->getAnchorPoint());
    // Anchor and position are both taken from the body, so a picture of another size still stands
    // on the same spot.
    sprite->setPosition(body->getAnchorPointInPoints());
    return sprite;
}

void ZRMapBuilding::destory()
{
    // Body and shadow are hidden, not removed, because standAgain shows the same nodes again.
    if (eng::Node* body = getBodyNode())
        body->setVisible(false);
    if (eng::Node* shadow = getShadowNode())
        shadow->setVisible(false);
    eng::Node* ground = getGroundNode();
    // Walls and kinds without an explosion scale go straight to the ruin.
    if (boomScale_ == 0 || getTypeCode() == ZR_BUILDING_WALL || !ground) {
        showRuin();
    } else {
        eng::Sprite* boom = spriteOnBodyAnchor(nullptr);
        boom->setScale(boomScale_);
        ground->addChild(boom, kBuildingSpritesZ, ZR_BUILDING_CHILD_TAG_EXPLOSION);
        boom->runAction(eng::Sequence::create({
            eng::Animate::create(frameAnimation(kBoomAnimation)),
            eng::CallFunc::create(this, eng::selector(&ZRMapBuilding::destoryFinished)),
        }));
        // The ruin appears after 0.4 seconds, halfway through the 0.8 second explosion, so the
        // flames cover the change. The explosion sprite removes itself at its end through
        // destoryFinished.
        ground->runAction(eng::Sequence::create({
            eng::DelayTime::create(0.4f),
            eng::CallFunc::create(this, eng::selector(&ZRMapBuilding::showRuin)),
        }));
    }
    playMusicByArray(deadMusic_.get());
    setActive(false);
    hideHealthBar();
}

void ZRMapBuilding::destoryFinished()
{
    removeChildTagged(getGroundNode(), ZR_BUILDING_CHILD_TAG_EXPLOSION);
}

void ZRMapBuilding::showRuin()
{
    eng::Node* ground = getGroundNode();
    const std::string frame = bodyFrameOf(imagePaths_.get(), kRuinLevelKey);
    if (!ground || frame.empty())
        return;
    // Only one ruin is kept: both destory and recover come here, possibly for the same building.
    removeChildTagged(ground, ZR_BUILDING_CHILD_TAG_RUIN);
    if (eng::Sprite* ruin = spriteOnBodyAnchor(frame.c_str()))
        ground->addChild(ruin, kBuildingSpritesZ, ZR_BUILDING_CHILD_TAG_RUIN);
}

void ZRMapBuilding::recover()
{
    hideBuildingState();
    if (eng::Node* body = getBodyNode())
        body->setVisible(false);
    if (eng::Node* shadow = getShadowNode())
        shadow->setVisible(false);
    if (bodyFrameOf(imagePaths_.get(), kRuinLevelKey).empty())
        return;
    showRuin();
    const int seconds = property_ ? property_->intForKey("regenerate") : 0;
    // Total and rest are equal because a recovery starts from its beginning each time; the record
    // brings no time left for it.
    showProgress(seconds, seconds);
    scheduleTimer(&ZRMapBuilding::recoverDoneTimer, static_cast<float>(seconds));
}

void ZRMapBuilding::recoverDone()
{
    // Has to run before the reload: it clears ruinFlag_, and with the flag still set reloadBase
    // would start the recovery over. The reload then picks up a job that the ruin held back.
    standAgain();
    reload(sceneState());
    showBuildingState();
}

void ZRMapBuilding::standAgain()
{
    // Stops the repeating timer first, then undoes what recover and showRuin set up: bar,
    // countdown, hidden nodes and ruin picture.
    unscheduleTimer(&ZRMapBuilding::recoverDoneTimer);
    hideProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS);
    hideCountDown();
    if (eng::Node* body = getBodyNode())
        body->setVisible(true);
    removeChildTagged(getGroundNode(), ZR_BUILDING_CHILD_TAG_RUIN);
    if (eng::Node* shadow = getShadowNode())
        shadow->setVisible(true);
    ruinFlag_ = false;
}

// ---- moving ------------------------------------------------------------------------------

void ZRMapBuilding::onMove()
{
    const bool working = state_ == ZR_MAP_BUILDING_STATE_CONSTRUCTING || state_ == ZR_MAP_BUILDING_STATE_UPGRADING;
    if (working) {
        // The builder works beside the building, so its hut is told when the building has moved.
        if (ZRBuilderHut* hut = builderHutOf(*this))
            hut->update();
    }
    eng::Node* body = getBodyNode();
    if (mistScale_ <= 0 || getTypeCode() == ZR_BUILDING_WALL || !body)
        return;
    // The body swells to 1.2 and shrinks back in 0.2 seconds in all; the dust starts only then, as
    // if the building had just landed.
    eng::Action* bounce = eng::Sequence::create({
        eng::ScaleTo::create(0.1f, 1.2f),
        eng::ScaleTo::create(0.1f, 1.0f),
        eng::CallFunc::create(this, eng::selector(&ZRMapBuilding::mist)),
    });
    // The tag makes the running bounce findable on the body, for instance to stop it.
    bounce->setTag(ZR_BUILDING_ACTION_TAG_BOUNCE);
    body->runAction(bounce);
}

void ZRMapBuilding::mist()
{
    eng::Node* body = getBodyNode();
    if (!body)
        return;
    eng::Sprite* dust = spriteOnBodyAnchor(nullptr);
    dust->setScale(mistScale_);
    // Hangs on the body, so it moves along with it; the tag is how mistFinished finds it after
    // 0.55 seconds.
    body->addChild(dust, 0, ZR_BUILDING_CHILD_TAG_DUST);
    dust->runAction(eng::Sequence::create({
        eng::Animate::create(frameAnimation(kMistAnimation)),
        eng::CallFunc::create(this, eng::selector(&ZRMapBuilding::mistFinished)),
    }));
}

void ZRMapBuilding::mistFinished()
{
    removeChildTagged(getBodyNode(), ZR_BUILDING_CHILD_TAG_DUST);
}
