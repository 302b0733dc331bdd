#include "Building/ZRResourceStorage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapObjectManager.h"
#include "UI/ZRStorageBuildingProperty.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const char* const kDefendChangedTag = "NOTIFCATION_TAG_TECHNOLOGY_DEFEND_CHANGED";
// The burst's timer on the body.
constexpr int kGatherTimerTag = 0x5a02;
constexpr int kFewestParticles = 20;

int clampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

void scaleParticles(eng::ParticleSystem& effect, float factor)
{
    effect.setStartSize(effect.getStartSize() * factor);
    effect.setStartSizeVar(effect.getStartSizeVar() * factor);
    effect.setEndSize(effect.getEndSize() * factor);
    effect.setEndSizeVar(effect.getEndSizeVar() * factor);
    effect.setSpeed(effect.getSpeed() * factor);
    effect.setSpeedVar(effect.getSpeedVar() * factor);
}

}  // namespace

ZRResourceStorage::ZRResourceStorage(const Kind& kind, eng::ObjectSelector amountObserver) : kind_(kind)
{
    setTypeCode(kind.typeCode);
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
    eng::Object* effect = kind_.resource == Gold ? getMoneyGatherEffect() : getWaterGatherEffect();
    return static_cast<eng::ParticleSystem*>(effect);
}

bool ZRResourceStorage::init(eng::Dictionary* entry, int32_t level)
{
    const bool ready = ZRMapBuilding::init(entry, level);
    setTypeCode(kind_.typeCode);
    for (eng::Node* node : {getGroundNode(), getBodyNode(), getShadowNode()}) {
        if (node)
            node->setAnchorPoint(eng::Point(0.5f, 0.35f));
    }
    if (!getGatherEffect())
        makeGatherEffect();
    return ready;
}

void ZRResourceStorage::makeGatherEffect()
{
    eng::ParticleSystem* effect = eng::ParticleSystem::create(kind_.particleFile);
    eng::Node* body = getBodyNode();
    if (!effect || !body)
        return;
    scaleParticles(*effect, 0.5f * interfaceScale());
    const eng::Size& size = body->getContentSize();
    effect->setPosition(body->getPosition() + eng::Point(size.width * 0.5f, size.height * 0.5f));
    effect->setVisible(false);
    body->addChild(effect);
    if (kind_.resource == Gold)
        setMoneyGatherEffect(effect);
    else
        setWaterGatherEffect(effect);
}

void ZRResourceStorage::initData(const json_t& record)
{
    ZRMapBuilding::initData(record);
    int held = 0;
    if (jsonReadInt(&record, kind_.recordKey, held))
        storageCount_ = std::max(0, held);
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
        raiseStorageMaximum(clampToInt(std::int64_t{getStorageCapacity()} - previousCapacity));
    }
    reassignStorages();
    updateBuildImgByStorge();
}

void ZRResourceStorage::raiseStorageMaximum(int delta) const
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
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
    reassignStorages();
    updateBuildImgByStorge();
}

int ZRResourceStorage::getStorageCapacity() const
{
    const eng::Dictionary* property = getProperty();
    const int plain = property ? property->intForKey("storage_gold_max") : 0;
    if (!playerIsVip())
        return plain;
    return clampToInt(static_cast<std::int64_t>(plain + plain * 0.5));
}

unsigned ZRResourceStorage::getStorageMax() const
{
    return static_cast<unsigned>(std::max(0, getStorageCapacity()));
}

void ZRResourceStorage::setStoredAmount(int storageType, unsigned amount)
{
    if (storageType == kind_.typeCode)
        storageCount_ = static_cast<int>(std::min<unsigned>(amount, INT_MAX));
}

int ZRResourceStorage::addStorage(int amount)
{
    const int capacity = getStorageCapacity();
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
        effect->setTotalParticles(static_cast<unsigned>(std::max(kFewestParticles, count / capacity * 100)));
        effect->setVisible(true);
        effect->resetSystem();
    }
    isGatherRunning_ = true;
    eng::Action* timer = eng::Sequence::create({
        eng::DelayTime::create(1.0f),
        eng::CallFunc::create(this, eng::selector(&ZRResourceStorage::resetRunningGatherAnimation)),
    });
    timer->setTag(kGatherTimerTag);
    body->runAction(timer);
}

void ZRResourceStorage::resetRunningGatherAnimation()
{
    isGatherRunning_ = false;
}

ZRMediumBasePanel* ZRResourceStorage::onCreateInfoPanel()
{
    ZRMediumBasePanel* panel = ZRMapBuilding::onCreateInfoPanel();
    if (ZRStorageBuildingProperty* statistics = panel ? ZRStorageBuildingProperty::create() : nullptr) {
        statistics->initWithBuilding(this, false);
        statistics->addToPanel(panel);
    }
    return panel;
}

ZRMediumBasePanel* ZRResourceStorage::onCreateUpdateConfirmPanel()
{
    ZRMediumBasePanel* panel = ZRMapBuilding::onCreateUpdateConfirmPanel();
    if (ZRStorageBuildingProperty* statistics = panel ? ZRStorageBuildingProperty::create() : nullptr) {
        statistics->initWithBuilding(this, true);
        statistics->addToPanel(panel);
    }
    return panel;
}
