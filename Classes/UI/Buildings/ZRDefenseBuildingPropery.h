#pragma once

#include "UI/Buildings/ZRBaseProperty.h"

class ZRMapBuilding;

// A defence's statistics (cannon, archer tower, mortar, air defence, magic towers): damage
// with the player's damage rune, hit points against the last level, then the range with the
// defence's range rune, single or splash damage, and the targets it shoots. The range, type
// and target lines show the current level whatever the flag.
class ZRDefenseBuildingPropery : public ZRBaseProperty {
public:
    // Sized and filled at once; the magic tower's conversion choice passes a temporary
    // building of the target kind.
    static ZRDefenseBuildingPropery* createWithBuilding(ZRMapBuilding* building, bool nextLevel);

    using ZRBaseProperty::init;
    virtual bool init(ZRMapBuilding* building, bool nextLevel);

private:
    ZRDefenseBuildingPropery() = default;

    void addRangeAndTypeLine(float& y, const ZRMapBuilding& building);
    void addTargetLine(float y, const ZRMapBuilding& building);
};
