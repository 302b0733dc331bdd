/*
 * Manages the main hall: the building limits its level sets, the gold and water it holds, and the
 * panel listing what the next level unlocks. One table of types and keys links the parts:
 * loadProperty copies the current level's counts into an array in that order, and the unlock list
 * compares them with the next level's configuration. The hall is also the data source of the list
 * shown when an upgrade is confirmed. Its gather effects are made hidden in init and restarted by
 * playGatherAnimation, with a flag that keeps two runs from overlapping.
 */
#include "Building/ZRHall.h"

#include "Building/ZRBattleResourceBuilding.h"
#include "Building/ZRHallTableCell.h"

#include <algorithm>

#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "UI/Buildings/ZRHallProperty.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Store/ZRTechnologyPanel.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layer.h"

namespace {

const char* const kDefendChangedTag = "NOTIFCATION_TAG_TECHNOLOGY_DEFEND_CHANGED";
// The body's delayed end of a gather effect. Its call holds the hall, so clearUp stops it.
constexpr int kGatherResetActionTag = 260;
constexpr float kGatherSeconds = 1.0f;

// Joins a building type to the key under which a hall level's property stores how many of that
// type are allowed.
struct CountedKind {
    ZR_MAP_SUBTYPE_BUILDING type;
    const char* key;
};

// The allowed counts, in the order the hall keeps them.
constexpr CountedKind kCountedKindKeys[ZRHall::kCountedKinds] = {
    {ZR_BUILDING_GOLD_STORAGE, "gold_storage"},
    {ZR_BUILDING_WATER_STORAGE, "water_storage"},
    {ZR_BUILDING_GOLD_MINE, "gold_mine"},
    {ZR_BUILDING_SUN_WELL, "sun_well"},
    {ZR_BUILDING_BARRACK, "barrack"},
    {ZR_BUILDING_ARMY_CAMP, "army_camp"},
    {ZR_BUILDING_BUILDER_HUT, "builder_hut"},
    {ZR_BUILDING_LABORATORY, "laboratory"},
    {ZR_BUILDING_WALL, "wall"},
    {ZR_BUILDING_CANNON, "cannon"},
    {ZR_BUILDING_ARCHER_TOWER, "archer_tower"},
    {ZR_BUILDING_AIR_DEFENSE, "air_defense"},
    {ZR_BUILDING_MORTAR, "motar"},
    {ZR_BUILDING_LIGHTNING_TOWER, "lightning_tower"},
    {ZR_BUILDING_FIRE_TOWER, "fire_tower"},
    {ZR_BUILDING_BLIZZARD_TOWER, "blizzard_tower"},
    {ZR_BUILDING_BOMB, "bomb"},
    {ZR_BUILDING_TRAP, "trap"},
    {ZR_BUILDING_SUPER_BOMB, "super_bomb"},
};

// The order of the unlock list: walls last, builder huts never.
constexpr ZR_MAP_SUBTYPE_BUILDING kUnlockOrder[] = {
    ZR_BUILDING_GOLD_STORAGE, ZR_BUILDING_WATER_STORAGE, ZR_BUILDING_GOLD_MINE, ZR_BUILDING_SUN_WELL,
    ZR_BUILDING_BARRACK, ZR_BUILDING_ARMY_CAMP, ZR_BUILDING_LABORATORY, ZR_BUILDING_CANNON,
    ZR_BUILDING_ARCHER_TOWER, ZR_BUILDING_AIR_DEFENSE, ZR_BUILDING_MORTAR, ZR_BUILDING_LIGHTNING_TOWER,
    ZR_BUILDING_FIRE_TOWER, ZR_BUILDING_BLIZZARD_TOWER, ZR_BUILDING_BOMB, ZR_BUILDING_TRAP,
    ZR_BUILDING_SUPER_BOMB, ZR_BUILDING_WALL,
};

// The position found here is also the index into allowedCounts_. A type the hall does not limit
// gives -1, which the callers turn into a count of 0.
int countedKindIndex(int type)
{
    for (int i = 0; i < ZRHall::kCountedKinds; ++i) {
        if (kCountedKindKeys[i].type == type)
            return i;
    }
    return -1;
}

int countOfKind(const eng::Dictionary& property, int type)
{
    const int index = countedKindIndex(type);
    return index < 0 ? 0 : property.intForKey(kCountedKindKeys[index].key);
}

} // namespace

ZRHall* ZRHall::create(int32_t level)
{
    // Sets just the type code and level; the caller still has to run init, which prepares the
    // anchors and gather effects.
    auto* hall = new ZRHall();
    hall->setTypeCode(ZR_BUILDING_HALL);
    hall->setLevel(level);
    hall->autorelease();
    return hall;
}

ZRHall::~ZRHall() = default;

void ZRHall::clearUp()
{
    ZRMapBuilding::clearUp();
    // Undoes the registration made in reload. The centre does not retain its observers, so it must
    // not be left pointing at a hall that is gone.
    eng::NotificationCenter::getInstance().removeObserver(this, kDefendChangedTag);
    if (eng::Node* body = getBodyNode())
        body->stopActionByTag(kGatherResetActionTag);
}

bool ZRHall::init(eng::Dictionary* entry, int32_t level)
{
    const bool initialised = ZRMapBuilding::init(entry, level);
    setTypeCode(ZR_BUILDING_HALL);
    setSpriteAnchors(eng::Point(0.5f, 0.35f));
    // init can run again, for instance at a new level. An effect that exists is kept, because a
    // second one would pile up on the body, and is merely placed anew below.
    if (!getWaterGatherEffect())
        setWaterGatherEffect(makeGatherEffect("gather-water.plist"));
    if (!getMoneyGatherEffect())
        setMoneyGatherEffect(makeGatherEffect("gather-money.plist"));
    // A null or foreign object becomes null in the cast, and placeGatherEffect then does nothing.
    placeGatherEffect(dynamic_cast<eng::ParticleSystem*>(getWaterGatherEffect()));
    placeGatherEffect(dynamic_cast<eng::ParticleSystem*>(getMoneyGatherEffect()));
    return initialised;
}

// The effect becomes a child of the body and stays hidden until startGatherEffect shows it. On
// failure the null goes into the setter, so a later init tries again.
eng::ParticleSystem* ZRHall::makeGatherEffect(const char* plist) const
{
    eng::Node* body = getBodyNode();
    eng::ParticleSystem* effect = body ? ZRBattleResourceBuilding::createGatherEffect(plist) : nullptr;
    if (!effect) {
        eng::logError("ZRHall: no gather effect from %s", plist);
        return nullptr;
    }
    effect->setVisible(false);
    body->addChild(effect);
    return effect;
}

// The body's picture may have changed size with the level.
void ZRHall::placeGatherEffect(eng::ParticleSystem* effect) const
{
    if (const eng::Node* body = getBodyNode(); effect && body)
        ZRBattleResourceBuilding::centreOnBody(*effect, *body);
}

void ZRHall::initData(const json_t& record)
{
    ZRMapBuilding::initData(record);
    jsonReadInt(&record, "goldStorage", gold_);
    jsonReadInt(&record, "elixirStorage", water_);
    const int hitPoints = getHP();
    // Spreads the held gold over the hit points: 5000 gold on 2000 hit points is 2.5 for each.
    // With no hit points the share is 0, which avoids a division by zero.
    goldPerHitPoint_ = hitPoints > 0 ? static_cast<float>(gold_) / static_cast<float>(hitPoints) : 0.0f;
    waterPerHitPoint_ = hitPoints > 0 ? static_cast<float>(water_) / static_cast<float>(hitPoints) : 0.0f;
}

void ZRHall::loadProperty()
{
    ZRMapBuilding::loadProperty();
    const eng::Dictionary* property = getProperty();
    if (!property) {
        // Without a property the limits are cleared, so that those of an earlier level do not stay
        // in force.
        goldStorageMax_ = 0;
        waterStorageMax_ = 0;
        std::fill(std::begin(allowedCounts_), std::end(allowedCounts_), 0);
        return;
    }
    goldStorageMax_ = property->intForKey("storage_gold_max");
    waterStorageMax_ = property->intForKey("storage_water_max");
    // Must follow the order of kCountedKindKeys, because getMaxBuildingCount uses an index found
    // in that table to read this array.
    for (int i = 0; i < kCountedKinds; ++i)
        allowedCounts_[i] = property->intForKey(kCountedKindKeys[i].key);
}

void ZRHall::updateTechnology()
{
    ZRMapBuilding::updateTechnology();
    applyTechnologyHitPoints();
}

void ZRHall::reload(ZR_MAP_SCENE_STATE state)
{
    ZRMapBuilding::reload(state);
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRMapBuilding::onTechnologyChanged),
                                                       kDefendChangedTag);
    applyTechnologyHitPoints();
}

void ZRHall::finishUpgrade(bool animated)
{
    ZRMapBuilding::finishUpgrade(animated);
    // Comes after the base class has finished the upgrade, so the store receives the level that
    // results from it.
    getOwnerStore()->setHallLevel(getLevel());
}

// --- Menus and panels -----------------------------------------------------------------------

int ZRHall::onCreateBuildingMenu()
{
    int menu = ZRMapBuilding::onCreateBuildingMenu();
    // Menu entries are bits, so technology is added to whatever the base class offers, and only in
    // the own base.
    if (isInScene(ZR_MAP_SCENE_STATE_HOME))
        menu |= ZR_BUILDING_MENU_TECHNOLOGY;
    return menu;
}

eng::Layer* ZRHall::onCreateTechnologyPanel()
{
    return ZRTechnologyPanel::createWithConfig();
}

ZRMediumBasePanel* ZRHall::onCreateInfoPanel()
{
    return withStatistics(ZRMapBuilding::onCreateInfoPanel(), &ZRHallProperty::initWithHall, this, false);
}

ZRMediumBasePanel* ZRHall::onCreateUpdateConfirmPanel()
{
    ZRMediumBasePanel* panel =
        withStatistics(ZRMapBuilding::onCreateUpdateConfirmPanel(), &ZRHallProperty::initWithHall, this, true);
    // A missing panel or content layer ends the work here, and the caller gets what the base class
    // made, without the unlock list.
    eng::Layer* content = panel ? panel->getContentLayer() : nullptr;
    if (!content)
        return panel;
    // Placed in the content layer by its size, as the statistics block is.
    const float w = static_cast<float>(static_cast<int>(content->getContentSize().width));
    const float scale = interfaceScale();

    // A content width of 500 gives a list 400 wide starting at x = 39. The height equals that of
    // one cell, so a single row fills it.
    ZRTableView* table = ZRTableView::create(this, eng::Size(0.8f * w, 118.0f * scale));
    if (!table)
        return panel;
    table->setDirection(eng::ScrollViewDirection::Horizontal);
    table->setPosition(eng::Point(0.078f * w, 5.0f * scale));
    table->setDelegate(this);
    table->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    content->addChild(table);
    table->reloadData();
    return panel;
}

eng::Size ZRHall::cellSizeForTable(eng::TableView*)
{
    const float scale = interfaceScale();
    return eng::Size(106.0f * scale, 118.0f * scale);
}

unsigned ZRHall::numberOfCellsInTableView(eng::TableView*)
{
    // Asking for the count rebuilds the unlock list, and tableCellAtIndex reads the list this
    // leaves behind. The count therefore has to be asked before the cells.
    return caclculateDeltaOfBuilding()->count();
}

eng::TableViewCell* ZRHall::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    // Covers a cell asked for before the list was first built, or beyond its end.
    if (!unlockList_ || idx >= unlockList_->count())
        return nullptr;
    // A cell that scrolled out of view is reused if the table has one; setBuilding below then
    // replaces its old content.
    auto* cell = dynamic_cast<ZRHallTableCell*>(table->dequeueCell());
    if (!cell)
        cell = ZRHallTableCell::create();
    // The cast needs no check because caclculateDeltaOfBuilding fills this list with BuildingUnit
    // objects alone.
    const auto* unit = static_cast<const BuildingUnit*>(unlockList_->objectAtIndex(idx));
    cell->setBuilding(unit->getType(), unit->getCount(), 1);
    return cell;
}

void ZRHall::tableCellTouched(eng::TableView*, eng::TableViewCell*)
{
}

void ZRHall::scrollViewDidScroll(eng::ScrollView*)
{
}

void ZRHall::scrollViewDidZoom(eng::ScrollView*)
{
}

// --- Counts and the unlock list -------------------------------------------------------------

int ZRHall::getMaxBuildingCount(int type) const
{
    const int index = countedKindIndex(type);
    return index < 0 ? 0 : allowedCounts_[index];
}

// Returns the hall's own array, not a copy: the next call empties and refills it, so a caller that
// needs the result for longer has to copy it.
eng::Array* ZRHall::caclculateDeltaOfBuilding()
{
    if (!unlockList_)
        unlockList_.reset(eng::Array::create());
    unlockList_->removeAllObjects();
    // The next level's counts come straight from its configuration; a hall at its top level
    // has no next level, and so nothing to unlock.
    const eng::Dictionary* next = ZRMapBuildingFactory::getPropertyByTypeAndLevel(ZR_BUILDING_HALL, getLevel() + 1);
    if (!next)
        return unlockList_.get();
    for (ZR_MAP_SUBTYPE_BUILDING type : kUnlockOrder) {
        // If this level allows 2 cannons and the next 3, the list gets a cannon unit with a count
        // of 1. Kinds whose count stays the same are left out.
        const int delta = countOfKind(*next, type) - getMaxBuildingCount(type);
        if (delta == 0)
            continue;
        auto* unit = new BuildingUnit(type, delta);
        unlockList_->addObject(unit);
        // The array keeps its own reference, so the one from new is given up here.
        unit->release();
    }
    return unlockList_.get();
}

// --- Held gold and water --------------------------------------------------------------------

int ZRHall::addHeld(int& held, int delta)
{
    held += delta;
    if (held <= kHeldMax)
        return 0;
    const int excess = held - kHeldMax;
    held = kHeldMax;
    return excess;
}

int ZRHall::addGoldStorage(int delta)
{
    return addHeld(gold_, delta);
}

int ZRHall::addWaterStorage(int delta)
{
    return addHeld(water_, delta);
}

void ZRHall::setStoredAmount(int storageType, unsigned amount)
{
    // Compared while still unsigned: an amount beyond the int range is cut to the cap first and
    // cannot turn negative in the cast. Storage types other than the two below change nothing.
    const int held = static_cast<int>(std::min(amount, static_cast<unsigned>(kHeldMax)));
    if (storageType == ZR_BUILDING_GOLD_STORAGE)
        gold_ = held;
    else if (storageType == ZR_BUILDING_WATER_STORAGE)
        water_ = held;
}

// --- Gather effects -------------------------------------------------------------------------

void ZRHall::playGatherAnimation(int amount)
{
    // A call during a running gather is dropped. The checks for zero also ensure that
    // startGatherEffect never gets an empty amount as the whole from which the share is taken.
    if (gatherRunning_ || gold_ == 0 || water_ == 0)
        return;
    startGatherEffect(getMoneyGatherEffect(), amount, gold_);
    startGatherEffect(getWaterGatherEffect(), amount, water_);
    // Holds off further gathers until the timer started on the body calls
    // resetRunningGatherAnimation, kGatherSeconds later.
    gatherRunning_ = true;
    if (eng::Node* body = getBodyNode())
        ZRBattleResourceBuilding::startGatherTimer(*body, this, eng::selector(&ZRHall::resetRunningGatherAnimation),
                                                   kGatherResetActionTag, kGatherSeconds);
}

// More particles for a larger share of what the hall held; never fewer than 20.
void ZRHall::startGatherEffect(eng::Object* object, int amount, int held)
{
    auto* effect = dynamic_cast<eng::ParticleSystem*>(object);
    if (!effect)
        return;
    // Set before resetSystem, so that the restarted effect runs with the new number of particles.
    effect->setTotalParticles(ZRBattleResourceBuilding::gatherParticleCount(amount, held));
    effect->setVisible(true);
    effect->resetSystem();
}

void ZRHall::resetRunningGatherAnimation()
{
    // Just allows the next gather. The effects are not hidden here; they stay visible and are
    // restarted by the next startGatherEffect.
    gatherRunning_ = false;
}
