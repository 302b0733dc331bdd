#pragma once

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

    // The object manager of the building's map scene, else of the map scene on show.
    static ZRMapObjectManager* objectManagerOf(const ZRMapBuilding& building);
    // Whether the player counts as VIP (the own store, whichever base is shown).
    static bool playerIsVip();

private:
    float stealPerHitPoint_ = 0.0f;
};
