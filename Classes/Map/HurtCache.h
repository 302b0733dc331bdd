#pragma once

#include "engine/base/RetainPtr.h"
#include "engine/scene/Node.h"

namespace eng {
class Array;
class LabelBMFont;
}

class ZRMapLayer;

// The process-wide pool of the numbers that pop up over map objects when their hit points
// change. It makes 100 labels once per map, on the top object layer of the map scene then
// running, and hands them out in turn, so the oldest is reused; callers stop a reused label's
// actions first. The map layer empties the pool when it goes.
class HurtCache : public eng::Node {
public:
    static constexpr unsigned kLabelCount = 100;

    static HurtCache* getInstance();

    // Fills the pool in the running map scene; false when no map scene is running.
    bool init() override;
    // The next label, filling the pool first when it is empty. Null when the running scene is
    // not a map scene (or has no map layer): numbers are shown only over a map.
    eng::LabelBMFont* getHurtLabel();
    // Fills an empty pool now when a map scene is running, so that a battle makes its labels
    // before the fight and not in the step of its first hit; otherwise does nothing.
    void prepare();
    // Drops the pool; the hand-out index keeps its value.
    void clear();

    unsigned getLabelCount() const;

private:
    HurtCache() = default;
    static ZRMapLayer* runningMapLayer();

    eng::RetainPtr<eng::Array> labels_;
    int index_ = 0;
};
