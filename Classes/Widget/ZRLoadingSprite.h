#pragma once

#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

class ZRShadowLabel;

// The "loading" indicator shown while a screen waits for the server: a turning pattern over
// its plate with a blinking caption. It animates while on stage; screens remove it when done.
class ZRLoadingSprite : public eng::Node {
public:
    // Null when a picture is missing.
    static ZRLoadingSprite* create();

    bool init() override;

    eng::Sprite* getBackground() const { return background_; }
    eng::Sprite* getPattern() const { return pattern_; }
    ZRShadowLabel* getLabel() const { return label_; }

private:
    ZRLoadingSprite() = default;

    eng::Sprite* background_ = nullptr;  // children
    eng::Sprite* pattern_ = nullptr;
    ZRShadowLabel* label_ = nullptr;
};
