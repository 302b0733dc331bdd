#pragma once

#include "engine/scene/LayerColor.h"

// The base of every framed window: a fully transparent colour layer, window-sized until a
// frame sets its own size.
class ZRPanel : public eng::LayerColor {
public:
    bool init() override;

    // A hook for frames that react to their close button; none does so far.
    virtual void setOnCloseBtnClick(eng::Object* object);

    // A frame claims every touch that begins anywhere, so that nothing beneath it (a larger
    // priority number) gets touches while it is on stage.
    bool touchBegan(eng::Touch* touch) override;
};
