#include "Widget/ZRLabelBMTimer.h"

#include "engine/base/Log.h"

ZRLabelBMTimer* ZRLabelBMTimer::create(const std::string& fntFile)
{
    auto* label = new ZRLabelBMTimer();
    return eng::autoreleasedOrNull(label, label->initWithString("", fntFile, 0, eng::TextAlignment::Left));
}

void ZRLabelBMTimer::setString(const std::string& text)
{
    eng::LabelBMFont::setString(countdown_.withPrefix(text));
}

void ZRLabelBMTimer::startCountDown(int seconds)
{
    ENG_ASSERT(seconds >= 0, "时间不能为负数");
    if (seconds < 0)
        return;
    countdown_.start(seconds);
    setString(countdown_.text());
}

void ZRLabelBMTimer::timeUpdate(float dt)
{
    countdown_.subtract(dt);
    setString(countdown_.text());
    countdown_.finishTick();
}
