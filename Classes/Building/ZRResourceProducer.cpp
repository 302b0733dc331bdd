/*
 * Runs the buildings that produce a resource: it estimates what has piled up, shows a collect icon
 * and sends the collect request. The estimate grows through a one-shot timer on the top node that
 * onProductUpdate arms again until there is enough to collect. reload, recovery, creation and
 * upgrade start that timer, and clearUp stops it. The hourly rate is the level's plain rate plus
 * technology and VIP shares. Collecting empties the local estimate at once, while the player's
 * stored amounts are taken from the server's reply.
 */
#include "Building/ZRResourceProducer.h"

#include <algorithm>
#include <string>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRSound.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Buildings/ZRProductBuildingProperty.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/label/LabelAtlas.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"

namespace {

const char* const kDefendChangedTag = "NOTIFCATION_TAG_TECHNOLOGY_DEFEND_CHANGED";
const char* const kCollectChangedTag = "NOTIFCATION_TAG_TECHNOLOGY_COLLECT_CHANGED";
const char* const kCollectRoute = "building.buildHandler.collect";
constexpr int kReplyOk = 200;
constexpr int kTopTechnologyLevel = 10;

// The collect technology's share of the plain rate at a level; 0 outside 1 to 10.
float collectEffectOfLevel(int level)
{
    if (level < 1 || level > kTopTechnologyLevel)
        return 0.0f;
    // Any gap in the table, from a missing list to a missing level, gives 0 as well, so the
    // producer falls back to its rate without this bonus.
    const eng::Array* technologies = TechnologyConfigCache::getInstance()->getTechnologyConfigDict();
    const auto* collect = technologies && technologies->count() > MAIN_TECHNOLOGY_COLLECT
                              ? dynamic_cast<const eng::Dictionary*>(technologies->objectAtIndex(MAIN_TECHNOLOGY_COLLECT))
                              : nullptr;
    const eng::Dictionary* levels = collect ? collect->dictionaryForKey("levels") : nullptr;
    const eng::Dictionary* entry = levels ? levels->dictionaryForKey(std::to_string(level)) : nullptr;
    return entry ? entry->floatForKey("effect") : 0.0f;
}

}  // namespace

ZRResourceProducer::ZRResourceProducer(const Kind& kind) : kind_(kind)
{
    setTypeCode(kind.typeCode);
}

ZRResourceProducer::~ZRResourceProducer()
{
    // Scheduler and notification centre are told to forget this object, since a call to it after
    // destruction would reach freed memory.
    eng::Director::getInstance()->getScheduler().unscheduleAllForTarget(this);
    eng::NotificationCenter::getInstance().removeAllObservers(this);
}

void ZRResourceProducer::clearUp()
{
    ZRMapBuilding::clearUp();
    // The pending calls hold the building; they end with it leaving the map.
    stopProductionTimer();
    if (eng::Node* body = getBodyNode())
        body->stopActionByTag(kGatherTimerTag);
    // A collect reply may come after the map is gone: it must find no map rather than a freed one.
    setScene(nullptr);
}

eng::ParticleSystem* ZRResourceProducer::getGatherEffect() const
{
    return gatherEffectOf(*this, kind_.resource);
}

bool ZRResourceProducer::init(eng::Dictionary* entry, int32_t level)
{
    // The base's result is only returned at the end; the steps between run even when it is false.
    // They come after it because loadProductConfig reads the property.
    const bool ready = ZRMapBuilding::init(entry, level);
    setTypeCode(kind_.typeCode);
    setSpriteAnchors(eng::Point(0.5f, 0.35f));
    loadProductConfig();
    productCount_ = 0.0f;
    // A second init keeps the effect already made instead of creating another.
    if (!getGatherEffect())
        makeGatherEffect();
    return ready;
}

void ZRResourceProducer::makeGatherEffect()
{
    eng::ParticleSystem* effect = createGatherEffect(kind_.particleFile);
    if (!effect)
        return;
    if (const eng::Node* body = getBodyNode())
        centreOnBody(*effect, *body);
    // The effect is only stored here; playGatherAnimation attaches it to the body at its first
    // use.
    keepGatherEffect(*this, kind_.resource, effect);
}

void ZRResourceProducer::loadProductConfig()
{
    const eng::Dictionary* property = getProperty();
    if (!property)
        return;
    // The text is tested first to tell a missing key from a real 0: a missing one keeps the
    // earlier value.
    if (!property->valueForKey("generation_max").empty())
        generationMax_ = property->intForKey("generation_max");
    if (!property->valueForKey("generation_per_hour").empty())
        generationPerHour_ = property->intForKey("generation_per_hour");
}

void ZRResourceProducer::initData(const json_t& record)
{
    ZRMapBuilding::initData(record);
    int waiting = 0;
    // A negative amount is raised to 0, and a record without the key leaves the count as it was.
    if (jsonReadInt(&record, "producted", waiting))
        productCount_ = static_cast<float>(std::max(0, waiting));
    // Must follow the count and the base's reading of the record, since it is worked out from the
    // count and the hit points.
    setStealPerHitPoint(stealRate(productCount_, 0.5, getHP()));
}

int ZRResourceProducer::plainRateOfLevel() const
{
    // Reads the rate from the level's configuration, not from generationPerHour_, which may
    // already hold bonuses; repeated calls to computeRate therefore do not compound them.
    const eng::Dictionary* property = getPropertyOfLevel(getLevel());
    return property ? property->intForKey("generation_per_hour") : 0;
}

// With a plain rate of 1000 and a technology effect of 0.25, the technology share is 250 and the
// VIP share 500: 1750 an hour for a VIP and 1250 for others. The shares are cut to whole numbers
// separately.
void ZRResourceProducer::computeRate(bool enteringScene)
{
    const int plainRate = plainRateOfLevel();
    // The VIP share is worked out only on entering a scene; a later technology change reuses it.
    if (enteringScene)
        vipGenerationPerHour_ = static_cast<int>(static_cast<float>(plainRate) * 0.5f);
    // On entering a scene other than home the technology level counts as 0, which makes its share
    // 0.
    const bool countsTechnology = !enteringScene || sceneState() == ZR_MAP_SCENE_STATE_HOME;
    const int technologyLevel =
        countsTechnology ? ZRResourcesManager::getInstance()->getTechnologyLevelByType(MAIN_TECHNOLOGY_COLLECT) : 0;
    techGenerationPerHour_ = static_cast<int>(collectEffectOfLevel(technologyLevel) * static_cast<float>(plainRate));
    generationPerHour_ = plainRate + techGenerationPerHour_ + (playerIsVip() ? vipGenerationPerHour_ : 0);
}

void ZRResourceProducer::reload(ZR_MAP_SCENE_STATE state)
{
    ZRMapBuilding::reload(state);
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    centre.addObserver(this, eng::selector(&ZRMapBuilding::onTechnologyChanged), kDefendChangedTag);
    centre.addObserver(this, eng::selector(&ZRMapBuilding::onTechnologyChanged), kCollectChangedTag);
    applyTechnologyHitPoints();
    computeRate(true);
    if (state != ZR_MAP_SCENE_STATE_HOME)
        return;
    // A change in the stored amount can turn the full icon into the plain one or back, so the icon
    // is redrawn on this notification. Only the home scene needs it.
    centre.addObserver(this, eng::selector(&ZRResourceProducer::reloadCollectIcon), currentAmountTag(kind_.resource));
    // A ruin starts no production here; recoverDone resumes it later.
    if (getRuinFlag())
        return;
    resumeProduction();
}

void ZRResourceProducer::resumeProduction()
{
    if (!canProduce()) {
        stopProductionTimer();
        return;
    }
    if (isCollectEnabled())
        showCollectIcon();
    // One more step is scheduled even when the icon is already up; onProductUpdate then redraws
    // the icon and does not arm the timer again.
    setProductAction();
}

void ZRResourceProducer::updateTechnology()
{
    ZRMapBuilding::updateTechnology();
    applyTechnologyHitPoints();
    // False keeps the VIP share as it is and counts the technology whatever the scene.
    computeRate(false);
}

void ZRResourceProducer::recoverDone()
{
    ZRMapBuilding::recoverDone();
    resumeProduction();
}

void ZRResourceProducer::finishCreation(bool animated)
{
    ZRMapBuilding::finishCreation(animated);
    setProductAction();
}

void ZRResourceProducer::finishUpgrade(bool animated)
{
    ZRMapBuilding::finishUpgrade(animated);
    // The new level starts at its plain rate; the bonuses come back with the next reload
    // or technology change.
    loadProductConfig();
    setProductAction();
}

bool ZRResourceProducer::canProduce() const
{
    const ZRMapBuildingState state = getBuildingState();
    return isInScene(ZR_MAP_SCENE_STATE_HOME) && !getRuinFlag() && state != ZR_MAP_BUILDING_STATE_CONSTRUCTING &&
           state != ZR_MAP_BUILDING_STATE_UPGRADING;
}

bool ZRResourceProducer::isCollectEnabled() const
{
    return productCount_ >= static_cast<float>(generationMax_) * kCollectThreshold;
}

void ZRResourceProducer::stopProductionTimer()
{
    // This ends every action running on the top node itself, so other actions placed there
    // directly would stop too. Actions on its children, such as the rising count, go on.
    if (eng::Node* top = getTopNode())
        top->stopAllActions();
}

void ZRResourceProducer::setProductAction()
{
    eng::Node* top = getTopNode();
    if (!top || sceneState() != ZR_MAP_SCENE_STATE_HOME)
        return;
    // Clears a pending step first, since two timers side by side would add the output twice.
    top->stopAllActions();
    top->runAction(eng::Sequence::create({
        eng::DelayTime::create(kProductionInterval),
        eng::CallFunc::create(this, eng::selector(&ZRResourceProducer::onProductUpdate)),
    }));
}

void ZRResourceProducer::onProductUpdate()
{
    // Each step adds a sixtieth of the hourly rate, up to the maximum: 1200 an hour adds 20, and
    // 490 of at most 500 becomes 500. The count is a float so that a rate below 60 still adds up,
    // 30 an hour giving 0.5 a step.
    productCount_ = std::min(productCount_ + static_cast<float>(generationPerHour_) / 60.0f,
                             static_cast<float>(generationMax_));
    // Once the icon shows, the estimate rests until the building is reloaded or rebuilt.
    if (isCollectEnabled())
        showCollectIcon();
    else
        setProductAction();
}

void ZRResourceProducer::showCollectIcon()
{
    eng::Node* top = getTopNode();
    if (getRuinFlag() || !top)
        return;
    // Removing the old icon first keeps a single icon and lets the picture be chosen afresh for a
    // full or not full store.
    hideCollectIcon();
    const ZRResourcesManager* store = ZRResourcesManager::getInstance();
    const bool full = currentAmount(*store, kind_.resource) == storageMaximum(*store, kind_.resource);
    eng::Sprite* image = eng::Sprite::createWithSpriteFrameName(full ? kind_.fullIconFrame : kind_.iconFrame);
    if (!image) {
        eng::logError("ZRResourceProducer: no collect icon picture");
        return;
    }
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(
        image, nullptr, nullptr, this, eng::selector(&ZRResourceProducer::onCollectIconPressed));
    eng::Menu* menu = eng::Menu::createWithArray({item});
    item->setPosition(eng::Point(0, 0));
    menu->setPosition(eng::Point(0, getBodyHeight()));
    top->addChild(menu, 0, kCollectIconTag);
}

void ZRResourceProducer::hideCollectIcon()
{
    eng::Node* top = getTopNode();
    if (eng::Node* icon = top ? top->getChildByTag(kCollectIconTag) : nullptr)
        top->removeChild(icon, true);
}

void ZRResourceProducer::reloadCollectIcon(eng::Object*)
{
    if (sceneState() == ZR_MAP_SCENE_STATE_HOME && isCollectEnabled())
        showCollectIcon();
}

void ZRResourceProducer::onCollectIconPressed(eng::Object*)
{
    collect();
}

// Returns 1 when the store is full, in which case nothing is sent and the waiting amount is kept,
// and 0 once the request is on its way.
int ZRResourceProducer::collect()
{
    const ZRResourcesManager* store = ZRResourcesManager::getInstance();
    if (currentAmount(*store, kind_.resource) >= storageMaximum(*store, kind_.resource)) {
        hideCollectIcon();
        return 1;
    }
    // The animation and the popped count both read productCount_, so they must run before it is
    // set to 0 below.
    playGatherAnimation(static_cast<int>(productCount_));
    popCollectedCount();
    playMusicByArray(getOnGatherMusic());
    hideCollectIcon();
    auto* request = new ZRRequest(kCollectRoute);
    // Only the building's id is sent, not the estimated amount.
    request->putInt("bid", getId());
    request->setResponse(new ZRResponse(this, responseSelector(&ZRResourceProducer::onCollectCallback)));
    ZRNetworkService::getInstance()->send(request);
    productCount_ = 0.0f;
    return 0;
}

void ZRResourceProducer::onCollectCallback(json_t& reply)
{
    int code = 0;
    json_t* player = json_object_get(&reply, "player");
    // Without code 200 and a player object the reply is dropped, and the stored amounts stay
    // untouched.
    if (!jsonReadInt(&reply, "code", code) || code != kReplyOk || !json_is_object(player))
        return;
    ZRResourcesManager::getInstance()->verify(*player);
    // The storages are filled anew only after verify has taken in the player's data. There may be
    // no manager, because the building can have left its map in the meantime.
    if (ZRMapObjectManager* manager = objectManagerOf(*this))
        manager->reAssignStorage(storageTypeOf(kind_.resource));
}

void ZRResourceProducer::popCollectedCount()
{
    eng::Node* top = getTopNode();
    if (!top)
        return;
    // The label of the previous collection is still a child, merely faded out, because its actions
    // do not remove it; it goes here.
    if (eng::Node* previous = top->getChildByTag(kCollectedCountTag))
        top->removeChild(previous, true);
    const ZRResourcesManager* store = ZRResourcesManager::getInstance();
    const double current = currentAmount(*store, kind_.resource);
    const double maximum = storageMaximum(*store, kind_.resource);
    double shown = productCount_;
    // Shows only what fits in the store: with 300 waiting, 900 stored and room for 1000, the label
    // reads 100. A store already over its maximum gives 0, not a negative number.
    if (shown + current > maximum)
        shown = std::max(0.0, maximum - current);
    const float scale = interfaceScale();
    // Digits are cut from the image in cells of 14 by 22, times the interface scale, with ',' as
    // the image's first character.
    eng::LabelAtlas* count =
        eng::LabelAtlas::create(intToString(static_cast<int>(shown)), kind_.digitImage, static_cast<unsigned>(14 * scale),
                                static_cast<unsigned>(22 * scale), ',');
    if (!count)
        return;
    count->setAnchorPoint(eng::Point(0.5f, 0.5f));
    count->setPosition(eng::Point(0, 0));
    top->addChild(count, 0, kCollectedCountTag);
    count->runAction(eng::Spawn::create({
        eng::ScaleBy::create(1.0f, 2.0f),
        eng::MoveBy::create(1.0f, eng::Point(0, 200)),
        eng::FadeOut::create(1.0f),
    }));
}

void ZRResourceProducer::playGatherAnimation(int count)
{
    eng::Node* body = getBodyNode();
    // A second gather during a running one is ignored, and so is one for a producer whose maximum
    // is 0.
    if (isGatherRunning_ || generationMax_ == 0 || !body)
        return;
    isGatherRunning_ = true;
    if (eng::ParticleSystem* effect = getGatherEffect()) {
        // The effect is attached once and afterwards only restarted, since a node that already has
        // a parent must not be added again.
        if (!isGatherEffectAdded_) {
            body->addChild(effect);
            isGatherEffectAdded_ = true;
        }
        effect->setTotalParticles(gatherParticleCount(count, generationMax_));
        effect->resetSystem();
    }
    // The timer starts even without an effect, because its callback is what clears
    // isGatherRunning_ for the next gather.
    startGatherTimer(*body, this, eng::selector(&ZRResourceProducer::resetRunningGatherAnimation), kGatherTimerTag);
}

void ZRResourceProducer::resetRunningGatherAnimation()
{
    isGatherRunning_ = false;
}

ZRMediumBasePanel* ZRResourceProducer::onCreateInfoPanel()
{
    return withStatistics(ZRMapBuilding::onCreateInfoPanel(), &ZRProductBuildingProperty::initWithBuilding, this, false);
}

ZRMediumBasePanel* ZRResourceProducer::onCreateUpdateConfirmPanel()
{
    // Built like the info panel from the base's panel and the same statistics, with only the last
    // argument differing.
    return withStatistics(ZRMapBuilding::onCreateUpdateConfirmPanel(), &ZRProductBuildingProperty::initWithBuilding, this,
                          true);
}
