/*
 * Creates an empty, centred label and passes only counts of at least 1 to beginCount, so zero or a
 * negative number leaves a running count undisturbed.
 */
#include "Widget/ZRLabelTTFTimer.h"

ZRLabelTTFTimer* ZRLabelTTFTimer::create(const std::string& fontName, float fontSize)
{
    auto* label = new ZRLabelTTFTimer();
    return eng::autoreleasedOrNull(label, label->initWithString("", fontName, fontSize, eng::Size(),
                                                                eng::TextAlignment::Center,
                                                                eng::VerticalTextAlignment::Top));
}

void ZRLabelTTFTimer::startCountDown(int seconds)
{
    if (seconds >= 1)
        beginCount(seconds);
}
