/*
 * Works out how much of a resource a blow takes from a building, and holds the gold-or-elixir
 * choices that resource buildings would otherwise repeat. The one value kept per object is the
 * rate per hit point: stealRate computes it, setStealPerHitPoint stores it and
 * getStealResourceCount multiplies it by the damage. The other functions are static and keep
 * nothing themselves. A gather burst is put together by the caller from separate steps: create,
 * centre, keep on the building, then time its end.
 */
#include "Building/ZRBattleResourceBuilding.h"

#include <algorithm>

#include "Building/ZRMapBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "Scene/ZRMapScene.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/particles/ParticleSystem.h"

namespace {

constexpr int kFewestParticles = 20;

}  // namespace

int ZRBattleResourceBuilding::getStealResourceCount(int damage) const
{
    // The fraction is dropped at every blow, not carried over: at 2.5 per hit point, damage 3
    // takes 7, while three blows of damage 1 take 2 each, 6 in all.
    return static_cast<int>(stealPerHitPoint_ * static_cast<float>(damage));
}

float ZRBattleResourceBuilding::stealRate(double amount, double share, int hitPoints)
{
    if (hitPoints <= 0)
        return 0.0f;
    // Multiplied and divided as double and narrowed only at the end: an amount of 1000 with a
    // share of 0.25 over 500 hit points gives 0.5.
    return static_cast<float>(amount * share / hitPoints);
}

// The store calls elixir energy, and the building types and effects call it water; these helpers
// hide the difference. Any value other than Gold is handled as Elixir.
unsigned ZRBattleResourceBuilding::currentAmount(const ZRResourcesManager& store, Resource resource)
{
    return resource == Gold ? store.getCurrentGold() : store.getCurrentEnergy();
}

unsigned ZRBattleResourceBuilding::storageMaximum(const ZRResourcesManager& store, Resource resource)
{
    return resource == Gold ? store.getMaxGoldStorage() : store.getMaxEnergyStorage();
}

const char* ZRBattleResourceBuilding::currentAmountTag(Resource resource)
{
    return resource == Gold ? "NOTIFICATION_TAG_RESOURCE_CURRENT_GOLD_UPDATE"
                            : "NOTIFICATION_TAG_RESOURCE_CURRENT_ELIXIR_UPDATE";
}

int ZRBattleResourceBuilding::storageTypeOf(Resource resource)
{
    return resource == Gold ? ZR_BUILDING_GOLD_STORAGE : ZR_BUILDING_WATER_STORAGE;
}

ZRMapObjectManager* ZRBattleResourceBuilding::objectManagerOf(const ZRMapBuilding& building)
{
    // The cast gives null both for a building without a scene and for a scene of another kind, so
    // one test covers the two cases.
    const auto* scene = dynamic_cast<const ZRMapScene*>(building.getScene());
    return scene ? scene->getObjectManager() : nullptr;
}

bool ZRBattleResourceBuilding::playerIsVip()
{
    return ZRResourcesManager::getInstance()->getVipDate() != 0;
}

eng::ParticleSystem* ZRBattleResourceBuilding::gatherEffectOf(const ZRMapBuilding& building, Resource resource)
{
    eng::Object* effect = resource == Gold ? building.getMoneyGatherEffect() : building.getWaterGatherEffect();
    // The building keeps the effect as a plain Object and this cast is unchecked. It holds because
    // keepGatherEffect takes only particle systems; another kind of object put in through the
    // building's setters would break it.
    return static_cast<eng::ParticleSystem*>(effect);
}

void ZRBattleResourceBuilding::keepGatherEffect(ZRMapBuilding& building, Resource resource,
                                                eng::ParticleSystem* effect)
{
    if (resource == Gold)
        building.setMoneyGatherEffect(effect);
    else
        building.setWaterGatherEffect(effect);
}

eng::ParticleSystem* ZRBattleResourceBuilding::createGatherEffect(const char* particleFile)
{
    eng::ParticleSystem* effect = eng::ParticleSystem::create(particleFile);
    if (!effect)
        return nullptr;
    const float factor = 0.5f * interfaceScale();
    // Each variance is scaled with its base value, so the spread keeps its proportion to the size
    // and speed. At an interface scale of 2 the factor is 1 and the file's values stand.
    effect->setStartSize(effect->getStartSize() * factor);
    effect->setStartSizeVar(effect->getStartSizeVar() * factor);
    effect->setEndSize(effect->getEndSize() * factor);
    effect->setEndSizeVar(effect->getEndSizeVar() * factor);
    effect->setSpeed(effect->getSpeed() * factor);
    effect->setSpeedVar(effect->getSpeedVar() * factor);
    return effect;
}

void ZRBattleResourceBuilding::centreOnBody(eng::ParticleSystem& effect, const eng::Node& body)
{
    const eng::Size& size = body.getContentSize();
    // A body at (10, 20) with a picture of 80 by 60 puts the burst at (50, 50), in the coordinates
    // the body's own position uses.
    effect.setPosition(body.getPosition() + eng::Point(size.width * 0.5f, size.height * 0.5f));
}

unsigned ZRBattleResourceBuilding::gatherParticleCount(int amount, int held)
{
    return static_cast<unsigned>(std::max(kFewestParticles, amount / held * 100));
}

void ZRBattleResourceBuilding::startGatherTimer(eng::Node& body, eng::Object* building, eng::CallSelector onEnd,
                                                int tag, float seconds)
{
    eng::Action* timer = eng::Sequence::create({
        eng::DelayTime::create(seconds),
        eng::CallFunc::create(building, onEnd),
    });
    timer->setTag(tag);
    body.runAction(timer);
}
