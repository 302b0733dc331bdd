#pragma once

#include <string>

#include "Widget/ZRCountdownLabel.h"
#include "Widget/ZRShadowLabel.h"

// A shadow label that counts a number of seconds down by itself, as ZRLabelTTFTimer does;
// both of its labels show the time.
class ZRShadowLabelTTFTimer : public ZRCountdownLabel<ZRShadowLabel> {
public:
    // Empty text, centred; the text may hold two units.
    static ZRShadowLabelTTFTimer* create(const std::string& fontName, float fontSize);

    // A count below 1 is ignored: the text stays and no completion follows.
    void startCountDown(int seconds);

private:
    ZRShadowLabelTTFTimer() : ZRCountdownLabel("0秒") {}
};
