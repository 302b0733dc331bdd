/*
 * Creates the countdown label with empty text and hands counts of at least one second to the
 * inherited countdown.
 */
#include "Widget/ZRShadowLabelTTFTimer.h"

ZRShadowLabelTTFTimer* ZRShadowLabelTTFTimer::create(const std::string& fontName, float fontSize)
{
    auto* label = new ZRShadowLabelTTFTimer();
    return eng::autoreleasedOrNull(label, label->initWithString("", fontName, fontSize));
}

void ZRShadowLabelTTFTimer::startCountDown(int seconds)
{
    if (seconds >= 1)
        beginCount(seconds);
}
