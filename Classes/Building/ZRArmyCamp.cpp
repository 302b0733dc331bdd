/*
 * Runs the army camp: its share of the army capacity, the soldiers stationed on it, its camp fire
 * and its panels. On the first reload outside battles and replays the soldiers are put on the map,
 * the camp's tiles are opened for walking, and a timer starts calling station, which sends a few
 * of them to random tiles. When the camp moves, all its soldiers are called after it and report
 * back through onMoveEnd. Capacity is passed to the owner's store as differences, so each change
 * must be added exactly once.
 */
#include "Building/ZRArmyCamp.h"

#include <cstdio>
#include <string>

#include "Activity/ZRHomeActivity.h"
#include "Building/ZRArmyCampTableCell.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRResourcesManager.h"
#include "Role/ZRPathFinder.h"
#include "Role/ZRPathTile.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRMapScene.h"
#include "UI/Buildings/ZRArmyCampProperty.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr const char* kDefendTag = "NOTIFCATION_TAG_TECHNOLOGY_DEFEND_CHANGED";
constexpr const char* kAttackTag = "NOTIFCATION_TAG_TECHNOLOGY_ATTACK_CHANGED";
constexpr const char* kFireAnimation = "campFireFlashAnimation";
constexpr int kFireFrames = 16;
constexpr float kFireFrameSeconds = 0.05f;
// armyEntries looks up the keys "1" to "10"; a kind above this number would not appear in the
// table.
constexpr int kArmyKinds = 10;
// The army table's cell and height, in design units.
constexpr float kCellWidth = 129.0f;
constexpr float kCellHeight = 134.0f;

eng::Scheduler& scheduler()
{
    return eng::Director::getInstance()->getScheduler();
}

int integerForKey(const eng::Dictionary& dictionary, const char* key)
{
    // The cast gives null for a missing key and for a value of another type, and both read as 0.
    const auto* value = dynamic_cast<const eng::Integer*>(dictionary.objectForKey(key));
    return value ? value->value() : 0;
}

// The fire's sixteen frames, built once and then taken from the cache. Null while the frames
// are not loaded, so a map without its pictures still stands.
eng::Animation* campFireAnimation()
{
    eng::AnimationCache& cache = eng::AnimationCache::getInstance();
    if (eng::Animation* animation = cache.animationByName(kFireAnimation))
        return animation;
    std::vector<eng::SpriteFrame*> frames;
    for (int index = 1; index <= kFireFrames; ++index) {
        char name[32];
        std::snprintf(name, sizeof name, "camp_fire_%d.png", index);
        // A missing frame is skipped and the rest keep their order. With all sixteen, one loop
        // lasts 0.8 seconds.
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(name))
            frames.push_back(frame);
    }
    if (frames.empty()) {
        eng::logError("ZRArmyCamp: the camp fire frames are not loaded");
        // Nothing is cached in this case, so a later call tries again once the frames are there.
        return nullptr;
    }
    eng::Animation* animation = eng::Animation::createWithSpriteFrames(frames, kFireFrameSeconds);
    cache.addAnimation(animation, kFireAnimation);
    return animation;
}

}  // namespace

ZRArmyCamp* ZRArmyCamp::createArmyCamp()
{
    auto* camp = new ZRArmyCamp();
    camp->setTypeCode(ZR_BUILDING_ARMY_CAMP);
    camp->autorelease();
    return camp;
}

ZRArmyCamp::~ZRArmyCamp()
{
    // A camp dropped without clearUp must not stay an observer.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    scheduler().unschedule(eng::selector(&ZRArmyCamp::station), this);
    // The soldiers live on in the army; one still walking here must not report to a freed camp.
    if (soldiers_) {
        for (eng::Object* object : *soldiers_) {
            auto* soldier = dynamic_cast<ZRSoldier*>(object);
            // Only a listener that is this camp is cleared; a soldier that reports to someone else
            // by now keeps its listener.
            if (soldier && soldier->getMoveListener() == this)
                soldier->setMoveListener(nullptr);
        }
        soldiers_->release();
    }
}

bool ZRArmyCamp::init(eng::Dictionary* entry, int32_t level)
{
    const bool initialised = ZRMapBuilding::init(entry, level);
    // Set after the base init, so the camp has this type code whatever the base class did with the
    // entry.
    setTypeCode(ZR_BUILDING_ARMY_CAMP);
    const eng::Point centre(0.5f, 0.5f);
    if (eng::Node* ground = getGroundNode())
        ground->setAnchorPoint(centre);
    if (eng::Node* body = getBodyNode())
        body->setAnchorPoint(centre);
    // From level 4 on the shadow's anchor lies lower, at 0.35 of its height; level 3 still uses
    // the centre.
    if (eng::Node* shadow = getShadowNode())
        shadow->setAnchorPoint(level >= 4 ? eng::Point(0.5f, 0.35f) : centre);
    return initialised;
}

void ZRArmyCamp::initData(const json_t& record)
{
    ZRMapBuilding::initData(record);
    // A camp under construction adds nothing yet, because finishCreation adds its whole capacity
    // later; adding it here too would count it twice. A camp being upgraded counts with the
    // capacity it has now.
    if (getBuildingState() != ZR_MAP_BUILDING_STATE_CONSTRUCTING)
        addCapacityToStore(capacity_, false);
}

void ZRArmyCamp::loadProperty()
{
    ZRMapBuilding::loadProperty();
    const eng::Dictionary* property = getProperty();
    // Without a property for the level the capacity is 0, so the camp adds nothing to the store.
    capacity_ = property ? property->intForKey("capacity") : 0;
}

void ZRArmyCamp::updateTechnology()
{
    ZRMapBuilding::updateTechnology();
    readTechnologyHitPoints();
}

void ZRArmyCamp::onMove()
{
    ZRMapBuilding::onMove();
    eng::NotificationCenter::getInstance().postNotification(kMovedTag);
    if (!soldiers_)
        return;
    for (eng::Object* object : *soldiers_) {
        auto* soldier = dynamic_cast<ZRSoldier*>(object);
        if (!soldier)
            continue;
        // Marks the soldier as busy so that station leaves it alone on the way. This must come
        // before sendSoldier, which calls onMoveEnd at once when there is no path; in the other
        // order the soldier would stay busy for good.
        soldier->setFree(false);
        soldier->setMoveListener(this);
        // Blocked tiles are ignored on this walk, so an obstacle between the old and the new place
        // cannot stop a soldier.
        sendSoldier(soldier, randomStationTile(true), false, true);
    }
}

void ZRArmyCamp::reload(ZR_MAP_SCENE_STATE state)
{
    ZRMapBuilding::reload(state);
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    centre.addObserver(this, eng::selector(&ZRMapBuilding::onTechnologyChanged), kDefendTag);
    centre.addObserver(this, eng::selector(&ZRArmyCamp::updateSoldierTechnology), kAttackTag);
    readTechnologyHitPoints();

    // Battles and replays have no home path finder and no stationed army.
    const bool battleOrReplay = state == ZR_MAP_SCENE_STATE_RAID || state == ZR_MAP_SCENE_STATE_REPLAY ||
                                state == ZR_MAP_SCENE_STATE_CAMPAIGN || state == ZR_MAP_SCENE_STATE_CLAN_WAR;
    // In a battle placed_ stays false; at home it keeps a later reload from placing the soldiers
    // and starting the timer a second time.
    if (placed_ || battleOrReplay)
        return;
    // The soldiers need a place on the map before station runs, since their paths start at their
    // own coordinates.
    placeSoldiers();
    // These are offsets within the camp, not map tiles, so the list stays valid when the camp
    // moves. It must be filled before station is called, which does nothing without it.
    stationCells_ = areaCells(true);
    // The whole camp is walkable for its soldiers.
    if (ZRPathFinder* finder = homePathFinder()) {
        for (const ZRMapCoordinate& cell : stationCells_) {
            const ZRMapCoordinate tile = tileOfCell(cell);
            if (ZRPathTile* pathTile = finder->getTile(tile.x, tile.y))
                pathTile->blocked = false;
        }
    }
    if (soldiers_ && soldiers_->count() > 0) {
        station();
        scheduleWander();
    }
    placed_ = true;
}

void ZRArmyCamp::finishCreation(bool animated)
{
    ZRMapBuilding::finishCreation(animated);
    // initData left this capacity out while the camp was under construction, so all of it is due
    // now.
    addCapacityToStore(capacity_, true);
}

void ZRArmyCamp::finishUpgrade(bool animated)
{
    ZRMapBuilding::finishUpgrade(animated);
    // The base call has to come first: from here on getLevel() is taken as the new level and
    // capacity_ as its capacity. Going from 20 to 25 adds only 5, as the first 20 are already in
    // the store.
    const eng::Dictionary* previous = ZRMapBuildingFactory::getPropertyByTypeAndLevel(ZR_BUILDING_ARMY_CAMP, getLevel() - 1);
    const int previousCapacity = previous ? previous->intForKey("capacity") : 0;
    addCapacityToStore(capacity_ - previousCapacity, true);
}

// Builds the panel from the building's picture, its statistics and a table of the army. Only a
// missing panel gives null; without a picture or a table the rest is still shown.
ZRMediumBasePanel* ZRArmyCamp::onCreateInfoPanel()
{
    ZRMediumBasePanel* panel = ZRMediumBasePanel::create();
    if (!panel)
        return nullptr;
    panel->setBuilding(this);
    const eng::Dictionary* entry = getEntry();
    char title[128];
    std::snprintf(title, sizeof title, "%s %d 级", entry ? entry->valueForKey("title").c_str() : "", getLevel());
    panel->setTitle(title);

    eng::Layer* content = panel->getContentLayer();
    const eng::Size size = content->getContentSize();
    if (eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("bg_building_box.png")) {
        box->setPosition(eng::Point(0.28f * size.width, 0.57f * size.height));
        content->addChild(box);
    }
    const eng::Dictionary* images = getImagePaths();
    const eng::Dictionary* bodies = images ? images->dictionaryForKey("body") : nullptr;
    // Body pictures are listed by level as text, such as "3"; a level without an entry gives an
    // empty name and no picture.
    const std::string bodyFrame = bodies ? bodies->valueForKey(std::to_string(getLevel())) : std::string();
    if (!bodyFrame.empty()) {
        if (eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(bodyFrame)) {
            picture->setPosition(eng::Point(0.25f * size.width, 0.6f * size.height));
            content->addChild(picture);
        }
    }
    withStatistics(panel, &ZRArmyCampProperty::initWithArmyCampProperty, this, false);

    const float scale = interfaceScale();
    ZRTableView* table = ZRTableView::create(this, eng::Size(0.8f * size.width, kCellHeight * scale));
    if (!table)
        return panel;
    table->setDirection(eng::ScrollViewDirection::Horizontal);
    // The camp itself supplies the cells and their size, so it has to be set before reloadData
    // asks for them.
    table->setDelegate(this);
    table->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    table->setPosition(eng::Point(0.078f * size.width, 5.0f * scale));
    content->addChild(table);
    table->reloadData();
    return panel;
}

ZRMediumBasePanel* ZRArmyCamp::onCreateUpdateConfirmPanel()
{
    return withStatistics(ZRMapBuilding::onCreateUpdateConfirmPanel(), &ZRArmyCampProperty::initWithArmyCampProperty,
                          this, true);
}

void ZRArmyCamp::playBuildingrAnimation()
{
    eng::Node* body = getBodyNode();
    if (!body)
        return;
    // An earlier fire is taken away first, so repeated calls leave a single one on the body.
    if (body->getChildByTag(kCampFireTag))
        body->removeChildByTag(kCampFireTag, true);
    eng::Animation* animation = campFireAnimation();
    eng::Sprite* fire = eng::Sprite::create();
    fire->setTag(kCampFireTag);
    const eng::Size bodySize = body->getContentSize();
    if (getLevel() > 4) {
        fire->setScale(2.0f);
        fire->setPosition(eng::Point(0.5f * bodySize.width, 0.3f * bodySize.height));
        // Fades to 50 and then up to 150 within 0.4 seconds, and stays at that partly transparent
        // value.
        fire->runAction(eng::Sequence::create({eng::FadeTo::create(0.2f, 50), eng::FadeTo::create(0.2f, 150)}));
    } else {
        fire->setScale(1.5f);
        fire->setPosition(eng::Point(0.5f * bodySize.width, 0.46f * bodySize.height));
    }
    body->addChild(fire);
    // Without loaded frames the sprite stays empty, but it keeps its tag and is replaced by the
    // next call.
    if (animation)
        fire->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
}

void ZRArmyCamp::showBuildingState()
{
    if (!getScene() || getScene()->getSceneState() != ZR_MAP_SCENE_STATE_HOME)
        return;
    const ZRMapBuildingState state = getBuildingState();
    if (state == ZR_MAP_BUILDING_STATE_CONSTRUCTING || state == ZR_MAP_BUILDING_STATE_UPGRADING)
        return;
    const ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // Compares the totals in the store, not this camp's own soldiers: 39 troops with room for 40
    // show no badge, 40 do.
    if (store->getCurrTroopCount() < store->getArmyCampsCapacity())
        return;
    showStateBadge("满");
}

void ZRArmyCamp::setSoldiers(eng::Array* soldiers)
{
    if (soldiers_ == soldiers)
        return;
    if (soldiers_)
        soldiers_->release();
    // Stored without a retain, although it is released on replacement and in the destructor, so
    // the caller hands over a reference of its own.
    soldiers_ = soldiers;
}

void ZRArmyCamp::onMoveEnd(ZRRole* role)
{
    if (!role)
        return;
    // The walk is over: the camp stops listening, and from now on station may draw this role
    // again.
    role->setMoveListener(nullptr);
    role->setFree(true);
    // A soldier sent here by someone else still ends up stationed, and only once.
    auto* soldier = dynamic_cast<ZRSoldier*>(role);
    if (soldier && !(soldiers_ && soldiers_->containsObject(soldier)))
        soldierComein(soldier);
}

eng::Size ZRArmyCamp::cellSizeForTable(eng::TableView*)
{
    const float scale = interfaceScale();
    return eng::Size(kCellWidth * scale, kCellHeight * scale);
}

eng::TableViewCell* ZRArmyCamp::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    eng::Array* entries = armyEntries();
    // The index counts the kinds present, not the kind numbers: with only kinds 2 and 5 in the
    // army, index 1 is kind 5.
    const eng::Dictionary* entry = entries->dictionaryAtIndex(idx);
    if (!entry)
        return nullptr;
    // A cell that scrolled out of view is used again; setSoldier below fills it with the new
    // values either way.
    auto* cell = dynamic_cast<ZRArmyCampTableCell*>(table->dequeueCell());
    if (!cell)
        cell = ZRArmyCampTableCell::create();
    cell->setSoldier(integerForKey(*entry, "type"), integerForKey(*entry, "level"), integerForKey(*entry, "cnt"));
    return cell;
}

unsigned ZRArmyCamp::numberOfCellsInTableView(eng::TableView*)
{
    // Uses the same list as tableCellAtIndex, so the number of cells and the indexes agree.
    return static_cast<unsigned>(armyEntries()->count());
}

void ZRArmyCamp::tableCellTouched(eng::TableView*, eng::TableViewCell*) {}

void ZRArmyCamp::scrollViewDidScroll(eng::ScrollView*) {}

void ZRArmyCamp::scrollViewDidZoom(eng::ScrollView*) {}

int ZRArmyCamp::getCurrHousingSpace() const
{
    if (!soldiers_)
        return 0;
    int space = 0;
    for (eng::Object* object : *soldiers_) {
        if (const auto* soldier = dynamic_cast<const ZRSoldier*>(object))
            space += soldier->getHousingSpace();
    }
    return space;
}

// Adds the soldier without looking for a duplicate; onMoveEnd checks that before it calls, and
// other callers have to do the same.
void ZRArmyCamp::soldierComein(ZRSoldier* soldier)
{
    if (!soldier)
        return;
    if (!soldiers_) {
        soldiers_ = eng::Array::create();
        // The camp keeps the array beyond this call, so it takes a reference, which the destructor
        // or setSoldiers releases.
        soldiers_->retain();
        scheduleWander();
    }
    soldiers_->addObject(soldier);
}

// One round of wandering, called by the timer and once directly from reload. The time argument is
// not used.
void ZRArmyCamp::station(float)
{
    if (!soldiers_ || soldiers_->count() == 0 || stationCells_.empty())
        return;
    ZRPathFinder* finder = homePathFinder();
    if (finder) {
        const ZRMapCoordinate fire = fireTile();
        // Blocked anew on each round: reload opens every tile of the camp, and the fire's tile
        // changes when the camp moves.
        if (ZRPathTile* firePathTile = finder->getTile(fire.x, fire.y))
            firePathTile->blocked = true;
    }
    const std::size_t soldierCount = soldiers_->count();
    // About a third of the soldiers, but at least one: 2 give 1 draw, 10 give 3. The same soldier
    // can be drawn twice, so fewer may set out.
    const std::size_t draws = soldierCount < 3 ? 1 : soldierCount / 3;
    for (std::size_t draw = 0; draw < draws; ++draw) {
        auto* soldier = dynamic_cast<ZRSoldier*>(soldiers_->randomObject());
        if (!soldier || !soldier->getFree())
            continue;
        const ZRMapCoordinate target = tileOfCell(pickCell(stationCells_));
        if (target == soldier->getCoordinate())
            continue;
        sendSoldier(soldier, target, true, false);
    }
}

std::vector<ZRPathTile*> ZRArmyCamp::findPath(const ZRMapCoordinate& from, const ZRMapCoordinate& to,
                                              bool avoidBlocked) const
{
    ZRPathFinder* finder = homePathFinder();
    if (!finder)
        return {};
    return straightPath(*finder, from, to, avoidBlocked);
}

namespace {

// One straight leg from `start` towards `end` (excluded) on one axis; false when it stopped at
// a blocked tile (when blocking counts) or at the edge of the grid.
bool appendLeg(ZRPathFinder& finder, std::vector<ZRPathTile*>& path, int start, int end, int fixed, bool alongX,
               bool avoidBlocked)
{
    // Starts with the tile at start and leaves out the one at end: 3 to 6 adds 3, 4 and 5. Equal
    // values add nothing and count as success. Tiles added before a stop remain in the path.
    const int step = start > end ? -1 : 1;
    for (int moving = start; moving != end; moving += step) {
        ZRPathTile* tile = alongX ? finder.getTile(moving, fixed) : finder.getTile(fixed, moving);
        if (!tile || (avoidBlocked && tile->blocked))
            return false;
        path.push_back(tile);
    }
    return true;
}

}  // namespace

// Goes along x, then along y. From (2, 3) to (4, 5) the path is (2, 3), (3, 3), (4, 3), (4, 4):
// the corner comes from the second leg alone, and the target itself is not included.
std::vector<ZRPathTile*> ZRArmyCamp::straightPath(ZRPathFinder& finder, const ZRMapCoordinate& from,
                                                  const ZRMapCoordinate& to, bool avoidBlocked)
{
    std::vector<ZRPathTile*> path;
    if (!avoidBlocked) {
        if (appendLeg(finder, path, from.x, to.x, from.y, true, false))
            appendLeg(finder, path, from.y, to.y, to.x, false, false);
        return path;
    }
    if (appendLeg(finder, path, from.x, to.x, from.y, true, true)) {
        // A stop on this second leg does not lead to the other order; the soldier walks as far as
        // the path goes.
        appendLeg(finder, path, from.y, to.y, to.x, false, true);
        return path;
    }
    // The first column leg met a wall: go down the column first instead.
    path.clear();
    // The cleared path matters here, or the tiles of the failed attempt would come before these.
    if (appendLeg(finder, path, from.y, to.y, from.x, false, true))
        appendLeg(finder, path, from.x, to.x, to.y, true, true);
    return path;
}

void ZRArmyCamp::updateSoldierTechnology(eng::Object*)
{
    if (!soldiers_)
        return;
    // Read once and given to all soldiers, so the whole camp has the same attack level.
    const int level = ZRResourcesManager::getInstance()->getTechnologyLevelByType(MAIN_TECHNOLOGY_ATTACK);
    for (eng::Object* object : *soldiers_) {
        if (auto* soldier = dynamic_cast<ZRSoldier*>(object))
            soldier->setTechnology(level);
    }
}

ZRMapCoordinate ZRArmyCamp::randomStationTile(bool wholeArea) const
{
    // Without the diagonal a five by five camp offers 20 cells instead of 25. A camp of one cell
    // has only the diagonal, so the whole area is used then.
    std::vector<ZRMapCoordinate> cells = areaCells(wholeArea);
    if (cells.empty())
        cells = areaCells(true);
    return tileOfCell(pickCell(cells));
}

ZRMapCoordinate ZRArmyCamp::fireTile() const
{
    // The middle of the area; for a five by five camp the thirteenth cell of the wander list.
    const ZRMapAreaSize& area = getAreaSize();
    return tileOfCell(ZRMapCoordinate(static_cast<int32_t>(area.w / 2), static_cast<int32_t>(area.h / 2)));
}

ZRPathFinder* ZRArmyCamp::homePathFinder() const
{
    const ZRMapSceneInterface* scene = getScene();
    if (!scene)
        return nullptr;
    const ZR_MAP_SCENE_STATE state = scene->getSceneState();
    // In other states the result is null, and the callers then neither walk the soldiers nor
    // change any tile.
    if (state != ZR_MAP_SCENE_STATE_HOME && state != ZR_MAP_SCENE_STATE_VISIT &&
        state != ZR_MAP_SCENE_STATE_CLAN_WAR_VISIT)
        return nullptr;
    ZRHomeActivity* activity = ZRHomeActivity::sharedActvity();
    // The controller must be the one of this very map, not one left from an earlier base.
    if (!activity || static_cast<const ZRMapSceneInterface*>(activity->getMapScene()) != scene)
        return nullptr;
    return activity->getPathFinder();
}

void ZRArmyCamp::addCapacityToStore(int delta, bool post) const
{
    // Takes a difference, not a total. The notification follows the update, so its observers read
    // the new sum.
    getOwnerStore()->updateArmyCampsCapacity(delta);
    if (post)
        eng::NotificationCenter::getInstance().postNotification(kCapacityChangedTag);
}

void ZRArmyCamp::readTechnologyHitPoints()
{
    // Stays 0 without an effect for this camp and level, which also clears a bonus set earlier.
    int hitPoints = 0;
    if (const eng::Dictionary* effect = getTechnologyEffect()) {
        const eng::Dictionary* byLevel = effect->dictionaryForKey("army_camp");
        hitPoints = byLevel ? byLevel->intForKey(std::to_string(getLevel())) : 0;
    }
    setTechHp(hitPoints);
    setMaxTechHp(hitPoints);
}

void ZRArmyCamp::placeSoldiers()
{
    if (!soldiers_ || soldiers_->count() == 0)
        return;
    auto* scene = dynamic_cast<ZRMapScene*>(getScene());
    if (!scene)
        return;
    for (eng::Object* object : *soldiers_) {
        // Cells on the diagonal are left out, and in a square camp the fire burns on one of them,
        // so no soldier starts in it unless the camp is a single cell.
        if (auto* soldier = dynamic_cast<ZRSoldier*>(object))
            scene->addMapObjectInCoordinate(soldier, randomStationTile(false));
    }
}

void ZRArmyCamp::scheduleWander()
{
    // The scheduler calls the camp through a plain pointer, which is why the destructor has to
    // unschedule it.
    scheduler().schedule(eng::selector(&ZRArmyCamp::station), this, kWanderInterval, false);
}

std::vector<ZRMapCoordinate> ZRArmyCamp::areaCells(bool withDiagonal) const
{
    const ZRMapAreaSize& area = getAreaSize();
    std::vector<ZRMapCoordinate> cells;
    cells.reserve(static_cast<std::size_t>(area.w) * area.h);
    // Lists the cells column by column, so in a camp five rows high cell (2, 2) has index 2 * 5 +
    // 2 = 12.
    for (int32_t column = 0; column < static_cast<int32_t>(area.w); ++column) {
        for (int32_t row = 0; row < static_cast<int32_t>(area.h); ++row) {
            if (withDiagonal || column != row)
                cells.emplace_back(column, row);
        }
    }
    return cells;
}

ZRMapCoordinate ZRArmyCamp::tileOfCell(const ZRMapCoordinate& cell) const
{
    const ZRMapCoordinate& first = getCoordinate();
    // For a camp at (10, 20), cell (1, 3) is tile (11, 23). The camp's coordinate is read at each
    // call, so the result follows a move.
    return ZRMapCoordinate(first.x + cell.x, first.y + cell.y);
}

ZRMapCoordinate ZRArmyCamp::pickCell(const std::vector<ZRMapCoordinate>& cells)
{
    if (cells.empty())
        return ZRMapCoordinate(0, 0);
    // The last cell comes up only when the draw is exactly 1, as the game always picked.
    const float draw = eng::Random::current().randomFloat01();
    // The fraction is cut off: with 25 cells a draw of 0.5 gives index 12 and 0.99 gives 23.
    const auto index = static_cast<std::size_t>(draw * static_cast<float>(cells.size() - 1));
    return cells[index < cells.size() ? index : cells.size() - 1];
}

// Walks the soldier to the target. With listen set, the caller has already made the camp its
// listener and marked it busy, so an empty path must end that state here, as no walk will report
// back.
void ZRArmyCamp::sendSoldier(ZRSoldier* soldier, const ZRMapCoordinate& target, bool avoidBlocked, bool listen)
{
    const std::vector<ZRPathTile*> path = findPath(soldier->getCoordinate(), target, avoidBlocked);
    if (path.empty()) {
        // Nowhere to walk (no path finder, or already there): a soldier called here is home.
        if (listen)
            onMoveEnd(soldier);
        return;
    }
    soldier->moveWithGridsAndAttack(path, ZR_MAP_COORDINATE_INVALID);
}

eng::Array* ZRArmyCamp::armyEntries() const
{
    // A new list on each call, in the order of the kinds, so the table shows the army as it is
    // now. Kinds without an entry leave no gap.
    eng::Array* entries = eng::Array::create();
    const eng::Dictionary* army = ZRResourcesManager::getInstance()->getArmy();
    if (!army)
        return entries;
    for (int kind = 1; kind <= kArmyKinds; ++kind) {
        if (eng::Dictionary* entry = army->dictionaryForKey(std::to_string(kind)))
            entries->addObject(entry);
    }
    return entries;
}
