/*
 * Creates the empty label and hands counts to beginCount; the explicit check stops negative ones
 * even if the assertion lets execution continue.
 */
#include "Widget/ZRLabelBMTimer.h"

#include "engine/base/Log.h"

ZRLabelBMTimer* ZRLabelBMTimer::create(const std::string& fntFile)
{
    auto* label = new ZRLabelBMTimer();
    return eng::autoreleasedOrNull(label, label->initWithString("", fntFile, 0, eng::TextAlignment::Left));
}

void ZRLabelBMTimer::startCountDown(int seconds)
{
    ENG_ASSERT(seconds >= 0, "时间不能为负数");
    if (seconds < 0)
        return;
    beginCount(seconds);
}
