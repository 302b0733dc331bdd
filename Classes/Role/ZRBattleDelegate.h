#pragma once

class ZRMapObject;

// The battle controller as defences, traps and troops see it: they ask it for their next
// action and have it resolve each landed shot. Set by the controller when it builds a battle
// map; null elsewhere.
class ZRBattleDelegate {
public:
    virtual ~ZRBattleDelegate() = default;

    // The object's cool-down has ended: continue on its target or let it go.
    virtual void requestAction(ZRMapObject* object) = 0;
    // The object's shot (or trap) has landed: deal its damage.
    virtual void attackOnHitPoint(ZRMapObject* object) = 0;
};
