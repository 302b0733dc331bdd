#pragma once

#include "UI/Buildings/ZRBaseProperty.h"

class ZRArmyCamp;

// An army camp's statistics: the whole army's housing space against all camps' capacity
// (with the next level's gain of this camp in the upgrade form), and the hit points, whose
// bar stands at 80 whatever the values.
class ZRArmyCampProperty : public ZRBaseProperty {
public:
    static ZRArmyCampProperty* create();

    virtual void initWithArmyCampProperty(ZRArmyCamp* camp, bool nextLevel);

private:
    ZRArmyCampProperty() = default;
};
