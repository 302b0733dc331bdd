/*
 * Keeps the amount one storage holds and turns it into a picture, a robbery rate and the size of a
 * particle burst. A change of the player's amount arrives as a notification; in the own base it
 * makes the object manager spread the resource again, which writes the shares back through
 * setStoredAmount, and then the picture is redrawn. Finishing construction or an upgrade first
 * raises the player's maximum and then asks for the same spreading. The kind passed to the
 * constructor decides the resource, the record key and the picture names.
 */
#include "Building/ZRResourceStorage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapObjectManager.h"
#include "UI/Buildings/ZRStorageBuildingProperty.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const char* const kDefendChangedTag = "NOTIFCATION_TAG_TECHNOLOGY_DEFEND_CHANGED";

int clampToInt(std::int64_t value)
{
    // Clamping before the cast keeps an out-of-range sum at the nearest int limit: 3,000,000,000
    // becomes 2,147,483,647.
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

ZRResourceStorage::ZRResourceStorage(const Kind& kind, eng::ObjectSelector amountObserver) : kind_(kind)
{
    setTypeCode(kind.typeCode);
    // Observing starts with construction, so a notification can arrive before there is a scene or
    // a body; onCurrentAmountChanged and updateBuildImgByStorge check for both.
    eng::NotificationCenter::getInstance().addObserver(this, amountObserver, currentAmountTag(kind.resource));
}

ZRResourceStorage::~ZRResourceStorage()
{
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    eng::Director::getInstance()->getScheduler().unscheduleAllForTarget(this);
}

void ZRResourceStorage::clearUp()
{
    ZRMapBuilding::clearUp();
    // The pending call holds the storage; it ends with the storage leaving the map.
    if (eng::Node* body = getBodyNode())
        body->stopActionByTag(kGatherTimerTag);
}

eng::ParticleSystem* ZRResourceStorage::getGatherEffect() const
{
    return gatherEffectOf(*this, kind_.resource);
}

bool ZRResourceStorage::init(eng::Dictionary* entry, int32_t level)
{
    const bool ready = ZRMapBuilding::init(entry, level);
    setTypeCode(kind_.typeCode);
    setSpriteAnchors(eng::Point(0.5f, 0.35f));
    // A repeated init keeps the emitter already made instead of adding a second one to the body.
    if (!getGatherEffect())
        makeGatherEffect();
    return ready;
}

void ZRResourceStorage::makeGatherEffect()
{
    eng::Node* body = getBodyNode();
    eng::ParticleSystem* effect = body ? createGatherEffect(kind_.particleFile) : nullptr;
    if (!effect)
        return;
    centreOnBody(*effect, *body);
    effect->setVisible(false);
    body->addChild(effect);
    keepGatherEffect(*this, kind_.resource, effect);
}

void ZRResourceStorage::initData(const json_t& record)
{
    ZRMapBuilding::initData(record);
    int held = 0;
    if (jsonReadInt(&record, kind_.recordKey, held))
        storageCount_ = std::max(0, held);
    // Uses both the hit points and the amount, so it follows the base's initData and the reading
    // of the record key. A record without the key leaves the former amount in use.
    setStealPerHitPoint(stealRate(storageCount_, 0.25, getHP()));
    updateBuildImgByStorge();
}

void ZRResourceStorage::reload(ZR_MAP_SCENE_STATE state)
{
    ZRMapBuilding::reload(state);
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRMapBuilding::onTechnologyChanged),
                                                       kDefendChangedTag);
    applyTechnologyHitPoints();
    if (state != ZR_MAP_SCENE_STATE_RAID)
        updateBuildImgByStorge();
}

void ZRResourceStorage::updateTechnology()
{
    ZRMapBuilding::updateTechnology();
    applyTechnologyHitPoints();
}

void ZRResourceStorage::finishCreation(bool animated)
{
    ZRMapBuilding::finishCreation(animated);
    raiseStorageMaximum(getStorageCapacity());
    reassignStorages();
}

void ZRResourceStorage::finishUpgrade(bool animated)
{
    ZRMapBuilding::finishUpgrade(animated);
    if (getLevel() >= 2) {
        const eng::Dictionary* previous = getPropertyOfLevel(getLevel() - 1);
        const int previousCapacity = previous ? previous->intForKey("storage_gold_max") : 0;
        // The previous level's capacity is already part of the maximum, so just the difference is
        // added: without VIP, going from 1000 to 2500 adds 1500.
        raiseStorageMaximum(clampToInt(std::int64_t{getStorageCapacity()} - previousCapacity));
    }
    reassignStorages();
    updateBuildImgByStorge();
}

void ZRResourceStorage::raiseStorageMaximum(int delta) const
{
    ZRResourcesManager* store = getOwnerStore();
    if (kind_.resource == Gold)
        store->updateMaxGoldStorage(delta);
    else
        store->updateMaxEnergyStorage(delta);
}

void ZRResourceStorage::reassignStorages()
{
    if (ZRMapObjectManager* manager = objectManagerOf(*this))
        manager->reAssignStorage(kind_.typeCode);
}

void ZRResourceStorage::onCurrentAmountChanged()
{
    const ZRMapSceneInterface* scene = getScene();
    if (!scene || scene->getSceneState() != ZR_MAP_SCENE_STATE_HOME)
        return;
    // setStoredAmount changes the number without touching the picture, so the redraw has to come
    // after the spreading.
    reassignStorages();
    updateBuildImgByStorge();
}

int ZRResourceStorage::getStorageCapacity() const
{
    const eng::Dictionary* property = getProperty();
    const int plain = property ? property->intForKey("storage_gold_max") : 0;
    if (!playerIsVip())
        return plain;
    // The half is computed in double and the fraction dropped, so 1001 gives 1501; the 64-bit step
    // leaves room for a result above the int range before it is clamped.
    return clampToInt(static_cast<std::int64_t>(plain + plain * 0.5));
}

unsigned ZRResourceStorage::getStorageMax() const
{
    return static_cast<unsigned>(std::max(0, getStorageCapacity()));
}

void ZRResourceStorage::setStoredAmount(int storageType, unsigned amount)
{
    // Amounts for another building type are ignored, and the limit keeps a large unsigned value
    // from turning negative in the int.
    if (storageType == kind_.typeCode)
        storageCount_ = static_cast<int>(std::min<unsigned>(amount, INT_MAX));
}

int ZRResourceStorage::addStorage(int amount)
{
    const int capacity = getStorageCapacity();
    // Summed in 64 bits so that a large amount cannot overflow. With capacity 1000, 800 held and
    // 300 added, the storage ends at 1000 and 100 is returned.
    const std::int64_t held = std::int64_t{storageCount_} + amount;
    int excess = 0;
    if (held > capacity) {
        excess = clampToInt(held - capacity);
        storageCount_ = capacity;
    } else {
        storageCount_ = clampToInt(held);
    }
    updateBuildImgByStorge();
    return excess;
}

std::string ZRResourceStorage::fillFrameName() const
{
    const int capacity = getStorageCapacity();
    // Without capacity the storage counts as full: there is no room in it.
    const char* suffix = "_full";
    if (capacity > 0) {
        // The upper bounds are inclusive and tested in rising order: of 1000, 250 gives "_40%",
        // 500 no suffix, 501 the kind's fourth suffix and 751 "_full".
        const float fill = static_cast<float>(storageCount_) / static_cast<float>(capacity);
        if (fill <= 0.0f)
            suffix = "_empty";
        else if (fill <= 0.25f)
            suffix = "_40%";
        else if (fill <= 0.5f)
            suffix = "";
        else if (fill <= 0.75f)
            suffix = kind_.fourthSuffix;
    }
    char name[64];
    // The kind's format must take the level as an int and then the suffix as a string, in that
    // order.
    std::snprintf(name, sizeof name, kind_.imageFormat, std::min(getLevel(), kTopPictureLevel), suffix);
    return name;
}

void ZRResourceStorage::updateBuildImgByStorge()
{
    auto* body = dynamic_cast<eng::Sprite*>(getBodyNode());
    if (!body)
        return;
    const std::string name = fillFrameName();
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(name))
        body->setDisplayFrame(frame);
    else
        eng::logError("ZRResourceStorage: no picture %s", name.c_str());
}

void ZRResourceStorage::playGatherAnimation(int count)
{
    const int capacity = getStorageCapacity();
    eng::Node* body = getBodyNode();
    if (isGatherRunning_ || capacity <= 0 || !body)
        return;
    if (eng::ParticleSystem* effect = getGatherEffect()) {
        effect->setTotalParticles(gatherParticleCount(count, capacity));
        effect->setVisible(true);
        effect->resetSystem();
    }
    // Set even when there is no emitter; the timer on the body clears it, and until then further
    // calls return early.
    isGatherRunning_ = true;
    startGatherTimer(*body, this, eng::selector(&ZRResourceStorage::resetRunningGatherAnimation), kGatherTimerTag);
}

void ZRResourceStorage::resetRunningGatherAnimation()
{
    isGatherRunning_ = false;
}

ZRMediumBasePanel* ZRResourceStorage::onCreateInfoPanel()
{
    return withStatistics(ZRMapBuilding::onCreateInfoPanel(), &ZRStorageBuildingProperty::initWithBuilding, this, false);
}

ZRMediumBasePanel* ZRResourceStorage::onCreateUpdateConfirmPanel()
{
    return withStatistics(ZRMapBuilding::onCreateUpdateConfirmPanel(), &ZRStorageBuildingProperty::initWithBuilding, this,
                          true);
}
