#pragma once

#include "engine/base/RetainPtr.h"
#include "tests/support/BattleOverlayStage.h"

// The stage with one battle overlay of the given kind entered on the interface root and taken
// off again when the test ends; its clock ticks at the overlay's own interval.
template <class Overlay>
class BattleOverlayFixture : public BattleOverlayStage {
protected:
    void TearDown() override
    {
        if (overlay_)
            overlay_->removeFromParent();
        overlay_.reset();
        BattleOverlayStage::TearDown();
    }

    // The overlay built from the record as it stands, entered on the interface root.
    Overlay& enter()
    {
        overlay_.reset(Overlay::create());
        EXPECT_TRUE(overlay_);
        root_->addChild(overlay_.get());
        return *overlay_;
    }

    static void tick(int ticks = 1) { step(Overlay::ClockInterval, ticks); }

    eng::RetainPtr<Overlay> overlay_;
};
