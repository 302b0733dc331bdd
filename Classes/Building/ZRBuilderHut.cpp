/*
 * Runs the jobs of a hut's one builder and the icons shown while the hut is idle. work() marks the
 * hut busy, ties site and hut to each other and, in the home activity, sends or places the builder
 * and starts the timer behind update(), which moves the builder between two corners of the site.
 * backHut() stops that timer, makes the hut idle again and calls the builder home. The building
 * state decides what is allowed: icons need an idle hut, and backHut() needs a busy one. On
 * entering a map, resumeBuildersOnMap() repeats work() for the sites already under way.
 */
#include "Building/ZRBuilderHut.h"

#include <vector>

#include "Activity/ZRHomeActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapObjectManager.h"
#include "Role/ZRCivilian.h"
#include "Scene/ZRMapScene.h"
#include "UI/Buildings/ZRBuilderHutProperty.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"

namespace {

const char* const kDefendChangedTag = "NOTIFCATION_TAG_TECHNOLOGY_DEFEND_CHANGED";
const char* const kIdleIconFrame = "icon_z.png";

// One rise of an idle icon: seven steps, each shrinking it a little more while it turns
// and climbs.
constexpr float kIconStepSeconds = 0.16f;
// Ending at 0 matters: the icon is invisible while it is put back to its start and through the
// waits that follow.
constexpr float kIconStepScales[] = {1.5f, 1.2f, 1.0f, 0.8f, 0.5f, 0.2f, 0.0f};

// The delay and waits of each icon must add up to 2 s. With seven steps of 0.16 s, 1.12 s
// together, that makes the common cycle; a different sum would let the icons drift apart, as each
// repeats on its own.
struct IdleIconTiming {
    float delayBefore;
    float stepX;
    float stepY;
    float waitsAfter[2];
};

// The three icons share one 3.12 s cycle and start half a second apart.
constexpr IdleIconTiming kIdleIcons[3] = {
    {0.0f, 0.0f, 5.0f, {1.0f, 1.0f}},
    {0.5f, 2.0f, 8.0f, {0.5f, 1.0f}},
    {1.0f, 0.0f, 6.0f, {1.0f, 0.0f}},
};

bool needsBuilderOnEntry(ZRMapBuildingState state)
{
    return state == ZR_MAP_BUILDING_STATE_CONSTRUCTING || state == ZR_MAP_BUILDING_STATE_UPGRADING ||
           state == ZR_MAP_BUILDING_STATE_REMOVING || state == ZR_MAP_BUILDING_STATE_CONVERTING;
}

eng::Scheduler& scheduler()
{
    return eng::Director::getInstance()->getScheduler();
}

} // namespace

ZRBuilderHut* ZRBuilderHut::create(int32_t level)
{
    auto* hut = new ZRBuilderHut();
    hut->setTypeCode(ZR_BUILDING_BUILDER_HUT);
    hut->setLevel(level);
    hut->autorelease();
    return hut;
}

ZRBuilderHut::~ZRBuilderHut() = default;

// The scheduler holds the hut while its corner swap is scheduled, so this is where it ends.
void ZRBuilderHut::clearUp()
{
    ZRMapBuilding::clearUp();
    scheduler().unschedule(eng::selector(&ZRBuilderHut::update), this);
    // Undoes the registration made in reload(); both have to use the same tag.
    eng::NotificationCenter::getInstance().removeObserver(this, kDefendChangedTag);
}

bool ZRBuilderHut::init(eng::Dictionary* entry, int32_t level)
{
    const bool initialised = ZRMapBuilding::init(entry, level);
    setTypeCode(ZR_BUILDING_BUILDER_HUT);
    // The picture's door sits a little above its lower edge.
    setSpriteAnchors(eng::Point(0.5f, 0.365384f));
    return initialised;
}

void ZRBuilderHut::updateTechnology()
{
    ZRMapBuilding::updateTechnology();
    applyTechnologyHitPoints();
}

void ZRBuilderHut::onMove()
{
    // A busy hut is left out, so moving it does not call the builder away from the site.
    if (builder_ && getBuildingState() == ZR_MAP_BUILDING_STATE_IDLE && ZRHomeActivity::sharedActvity())
        walkBuilderTo(doorTile(), true);
    ZRMapBuilding::onMove();
}

void ZRBuilderHut::create()
{
    updateTechnology();
}

void ZRBuilderHut::reload(ZR_MAP_SCENE_STATE state)
{
    ZRMapBuilding::reload(state);
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRMapBuilding::onTechnologyChanged),
                                                       kDefendChangedTag);
    applyTechnologyHitPoints();
}

int ZRBuilderHut::onCreateBuildingMenu()
{
    return ZR_BUILDING_MENU_INFO;
}

// --- Jobs -----------------------------------------------------------------------------------

void ZRBuilderHut::work(ZRMapBuilding* site, bool atOnce)
{
    hideBuildingState();
    // A null site or one without time left ends here, before the hut's state, site_ or builder are
    // touched.
    if (!site || site->getRestTime() <= 0.0f)
        return;
    stopBuildingStateAmin();

    ZRMapScene* scene = dynamic_cast<ZRMapScene*>(getScene());
    // The builder is made for the first job and kept for later ones, so a later walk starts from
    // wherever the last one left it.
    if (!builder_) {
        builder_.reset(ZRCivilian::create(ZR_ROLE_WORKER));
        if (builder_ && scene)
            scene->addMapObjectInCoordinate(builder_.get(), doorTile());
    }
    // A hut already out on a job has given its builder already.
    const bool leavesIdle = getBuildingState() != ZR_MAP_BUILDING_STATE_BUILDER_BUSY;
    // The old state had to be read before this line overwrites it. A second job given to a busy
    // hut then redirects the builder without taking another one off the free count.
    setBuildingState(ZR_MAP_BUILDING_STATE_BUILDER_BUSY);
    site_ = site;
    // resumeBuildersOnMap() finds the hut again through this id.
    site->setBuilderHutId(getId());
    if (builder_)
        builder_->setTargetBuilding(site);

    // Without the home activity the job is only recorded: nobody walks and no corner swap is
    // scheduled.
    if (!ZRHomeActivity::sharedActvity() || !builder_)
        return;
    const ZRMapCoordinate workTile = workTileOf(*site);
    if (atOnce) {
        placeBuilderAt(workTile);
        if (ZRMapLayer* layer = scene ? scene->getMapLayer() : nullptr)
            builder_->playAttackAction(layer->coordinateToPosition(site->getCoordinate()));
    } else {
        if (leavesIdle)
            getOwnerStore()->updateFreeBuilder(-1);
        walkBuilderTo(workTile, false);
    }
    // Dropping an earlier schedule first gives a redirected builder the full interval at the new
    // site.
    scheduler().unschedule(eng::selector(&ZRBuilderHut::update), this);
    scheduler().schedule(eng::selector(&ZRBuilderHut::update), this, kCornerSwapSeconds, false);
}

void ZRBuilderHut::update(float)
{
    if (!ZRHomeActivity::sharedActvity() || !site_ || !builder_)
        return;
    const ZRMapBuildingState siteState = site_->getBuildingState();
    // Sites being removed or converted also hold a builder, but there the builder stays at the
    // first corner.
    if (siteState != ZR_MAP_BUILDING_STATE_CONSTRUCTING && siteState != ZR_MAP_BUILDING_STATE_UPGRADING)
        return;
    // The corners are worked out afresh on each call, so a moved site is followed. A builder
    // standing on neither corner, still walking for instance, is sent to the first one.
    ZRMapCoordinate goal = workTileOf(*site_);
    if (builder_->getCoordinate() == goal)
        goal = otherCornerOf(*site_);
    walkBuilderTo(goal, false);
}

void ZRBuilderHut::backHut(ZRMapBuilding* site)
{
    if (getBuildingState() != ZR_MAP_BUILDING_STATE_BUILDER_BUSY || !site || site != site_) {
        eng::logWarning("ZRBuilderHut %d: not working on building %d, no builder to give back", getId(),
                        site ? site->getId() : 0);
        return;
    }
    // site_ stays set after the job, so a timer left running could send the builder out again.
    scheduler().unschedule(eng::selector(&ZRBuilderHut::update), this);
    site_->removeRepairUI();
    // The state has to change before showBuildingState(), which returns at once unless the hut is
    // idle. It also makes a repeated backHut() fail the check above.
    setBuildingState(ZR_MAP_BUILDING_STATE_IDLE);
    showBuildingState();
    if (ZRHomeActivity::sharedActvity() && builder_)
        walkBuilderTo(doorTile(), true);
    getOwnerStore()->updateFreeBuilder(1);
}

void ZRBuilderHut::resumeBuildersOnMap(ZRMapScene& scene)
{
    ZRMapObjectManager* manager = scene.getObjectManager();
    if (!manager)
        return;
    const eng::Array* buildings = manager->allMapObjectByType(ZR_MAP_OBJECT_BUILDING);
    for (eng::Object* object : *buildings) {
        auto* site = dynamic_cast<ZRMapBuilding*>(object);
        if (!site || !needsBuilderOnEntry(site->getBuildingState()))
            continue;
        // The site names its hut by id. If no hut on this map has that id, the site is passed over
        // and goes on without a builder.
        auto* hut = dynamic_cast<ZRBuilderHut*>(manager->getBuildingById(ZR_BUILDING_BUILDER_HUT, site->getBuilderHutId()));
        if (hut)
            hut->work(site, true);
    }
}

// --- Walking --------------------------------------------------------------------------------

ZRMapCoordinate ZRBuilderHut::workTileOf(const ZRMapBuilding& site)
{
    const ZRMapCoordinate& tile = site.getCoordinate();
    // For a site at (10, 20) of 3 by 3 tiles this is (12, 21), and otherCornerOf gives (11, 22).
    // For 2 by 2 tiles both give the same tile.
    return ZRMapCoordinate(tile.x + static_cast<int32_t>(site.getAreaSize().w) - 1, tile.y + 1);
}

ZRMapCoordinate ZRBuilderHut::otherCornerOf(const ZRMapBuilding& site)
{
    const ZRMapCoordinate& tile = site.getCoordinate();
    return ZRMapCoordinate(tile.x + 1, tile.y + static_cast<int32_t>(site.getAreaSize().h) - 1);
}

ZRMapCoordinate ZRBuilderHut::doorTile() const
{
    return ZRMapCoordinate(getCoordinate().x + 1, getCoordinate().y + 1);
}

void ZRBuilderHut::walkBuilderTo(const ZRMapCoordinate& goal, bool hideAtEnd)
{
    ZRHomeActivity* home = ZRHomeActivity::sharedActvity();
    if (!home || !builder_)
        return;
    const ZRMapCoordinate& from = builder_->getCoordinate();
    const std::vector<ZRPathTile*> path = home->findPath(from.x, from.y, goal.x, goal.y);
    // The two kinds of walk differ in how they end: the builder disappears at the door, or starts
    // hammering towards the site's tile. Without a site the second kind does not start.
    if (hideAtEnd)
        builder_->moveWithGridsAndHide(path);
    else if (site_)
        builder_->moveWithGridsAndAttack(path, site_->getCoordinate());
}

void ZRBuilderHut::placeBuilderAt(const ZRMapCoordinate& tile)
{
    ZRMapScene* scene = dynamic_cast<ZRMapScene*>(getScene());
    ZRMapLayer* layer = scene ? scene->getMapLayer() : nullptr;
    if (!layer)
        return;
    // The builder must exist here; work() checks that before calling. Since no walk is involved,
    // the draw order and the object manager's record are brought up to date by hand after the new
    // position is set.
    builder_->setPosition(layer->coordinateToPosition(tile));
    builder_->updateZOrder();
    scene->updateMapObjectInObjectManager(builder_.get());
}

// --- Idle animation -------------------------------------------------------------------------

void ZRBuilderHut::showBuildingState()
{
    if (!isInScene(ZR_MAP_SCENE_STATE_HOME) || getBuildingState() != ZR_MAP_BUILDING_STATE_IDLE)
        return;
    // startIdleIcon() adds to the top node without testing it, so a missing one has to be caught
    // here.
    eng::Node* top = getTopNode();
    if (!top)
        return;
    hideBuildingState();
    // Clears icons from an earlier call; otherwise repeated calls would stack new sprites and lose
    // the pointers to the old ones.
    stopBuildingStateAmin();
    for (int i = 0; i < 3; ++i)
        startIdleIcon(i);
}

void ZRBuilderHut::startIdleIcon(int index)
{
    eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(kIdleIconFrame);
    if (!icon) {
        eng::logError("ZRBuilderHut: no frame %s", kIdleIconFrame);
        return;
    }
    const float scale = interfaceScale();
    const IdleIconTiming& timing = kIdleIcons[index];
    const eng::Point start(0.0f, getBodyHeight() + 10.0f * scale);
    icon->setAnchorPoint(eng::Point(0.5f, 0.5f));
    icon->setPosition(start);
    // The later icons begin with a delay and would stand there at full size until their first
    // step.
    if (index > 0)
        icon->setScale(0.0f);

    std::vector<eng::FiniteTimeAction*> cycle;
    if (timing.delayBefore > 0.0f)
        cycle.push_back(eng::DelayTime::create(timing.delayBefore));
    const eng::Point step(timing.stepX * scale, timing.stepY * scale);
    // Scaling, turning and moving run together within a step. Over seven steps the second icon
    // goes 14 right and 56 up and turns 140 degrees, with the distances times the interface scale.
    for (float stepScale : kIconStepScales) {
        cycle.push_back(eng::Spawn::create({eng::ScaleTo::create(kIconStepSeconds, stepScale),
                                            eng::RotateBy::create(kIconStepSeconds, 20.0f),
                                            eng::MoveBy::create(kIconStepSeconds, step)}));
    }
    // The steps move relative to the current place, so without this jump the first icon would
    // begin each cycle 35 scaled units higher than the last.
    cycle.push_back(eng::MoveTo::create(0.0f, start));
    for (float wait : timing.waitsAfter) {
        if (wait > 0.0f)
            cycle.push_back(eng::DelayTime::create(wait));
    }
    icon->runAction(eng::RepeatForever::create(eng::Sequence::create(cycle)));
    getTopNode()->addChild(icon);
    // The top node keeps the sprite alive; this plain pointer only serves to find it again for
    // removal.
    zIcons_[index] = icon;
}

void ZRBuilderHut::stopBuildingStateAmin()
{
    for (eng::Sprite*& icon : zIcons_) {
        if (icon)
            icon->removeFromParentAndCleanup(true);
        // Cleared so that a second call does not touch a removed sprite and isShowingIdleIcons()
        // turns false.
        icon = nullptr;
    }
}

ZRMediumBasePanel* ZRBuilderHut::onCreateInfoPanel()
{
    ZRMediumBasePanel* panel = ZRMapBuilding::onCreateInfoPanel();
    // The statistics are created only when the base class gave a panel to put them on; otherwise
    // null is returned.
    if (ZRBuilderHutProperty* statistics = panel ? ZRBuilderHutProperty::create() : nullptr) {
        statistics->initWithBuilderHut(this);
        statistics->addToPanel(panel);
    }
    return panel;
}
