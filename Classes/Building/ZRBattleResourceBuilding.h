#pragma once

#include "engine/base/Selectors.h"

namespace eng {
class Node;
class Object;
class ParticleSystem;
}

class ZRMapBuilding;
class ZRMapObjectManager;
class ZRResourcesManager;

// The second base of the buildings that give up resources when they are hit: gold mines,
// sun wells and the storages. It holds how much of the building's resource one hit point
// of damage takes; each kind sets it when it reads its server record. It also gathers what
// these four kinds share about the resource they handle.
class ZRBattleResourceBuilding {
public:
    enum Resource { Gold, Elixir };

    // The body's timer that ends a gather burst. Its call holds the building, so the
    // building stops it when it leaves the map.
    static constexpr int kGatherTimerTag = 0x5a01;

    float getStealPerHitPoint() const { return stealPerHitPoint_; }
    void setStealPerHitPoint(float amount) { stealPerHitPoint_ = amount; }

    // The resource one blow of that damage takes, truncated toward zero.
    int getStealResourceCount(int damage) const;

    // share x amount spread over the hit points, in double precision; 0 for a building
    // without hit points, so a broken record never yields an infinite rate.
    static float stealRate(double amount, double share, int hitPoints);

    // The store's figures of the resource.
    static unsigned currentAmount(const ZRResourcesManager& store, Resource resource);
    static unsigned storageMaximum(const ZRResourcesManager& store, Resource resource);
    // The tag the store posts when the player's amount of the resource changes.
    static const char* currentAmountTag(Resource resource);
    // The type code of the storages of the resource.
    static int storageTypeOf(Resource resource);

    // The object manager of the building's own map scene; null off a map. Never the map on
    // show: that may be another base.
    static ZRMapObjectManager* objectManagerOf(const ZRMapBuilding& building);
    // Whether the player counts as VIP (the own store, whichever base is shown).
    static bool playerIsVip();

    // The burst of the resource that the building keeps as its money or water effect.
    static eng::ParticleSystem* gatherEffectOf(const ZRMapBuilding& building, Resource resource);
    static void keepGatherEffect(ZRMapBuilding& building, Resource resource, eng::ParticleSystem* effect);
    // A burst from the particle file, sized and sped at half the interface scale; null when
    // the file gives none.
    static eng::ParticleSystem* createGatherEffect(const char* particleFile);
    // Stands the burst at the middle of the body's picture.
    static void centreOnBody(eng::ParticleSystem& effect, const eng::Node& body);
    // The burst's particles: more for a larger share of what the building held, never
    // fewer than 20. held must not be 0.
    static unsigned gatherParticleCount(int amount, int held);
    // After `seconds`, calls `onEnd` on the building; the timer runs on the body under the tag.
    static void startGatherTimer(eng::Node& body, eng::Object* building, eng::CallSelector onEnd, int tag,
                                 float seconds = 1.0f);

private:
    float stealPerHitPoint_ = 0.0f;
};
