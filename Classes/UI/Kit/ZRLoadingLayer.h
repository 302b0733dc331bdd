#pragma once

#include "engine/scene/Layer.h"

// A full-screen layer with the turning waiting indicator, laid over the screen while the game
// waits for something (a server reply, an embedded web page). At -130 it takes every touch
// that begins anywhere, so the map and ordinary buttons get nothing while it is up; dialogs
// and the tutorial, at lower numbers, still work.
class ZRLoadingLayer : public eng::Layer {
public:
    static constexpr int LoadingTag = 998;
    static constexpr int BlockingTouchPriority = -130;

    static ZRLoadingLayer* create();

    bool init() override;
    bool touchBegan(eng::Touch* touch) override;

private:
    ZRLoadingLayer() = default;
};
