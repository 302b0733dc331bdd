#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace eng {

class ColorNode;

// Tints the target from the colour it has when it starts to a fixed colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, unsigned char red, unsigned char green, unsigned char blue);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    TintTo* clone() const override;

private:
    TintTo(float duration, const Color3B& color);

    Color3B end_;
    Color3B start_;
    ColorNode* colorTarget_ = nullptr;
};

} // namespace eng
