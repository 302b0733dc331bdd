#pragma once

#include <string>

#include "Widget/ZRCountdownLabel.h"
#include "engine/label/LabelBMFont.h"

// A bitmap-font label that counts a number of seconds down by itself, as ZRLabelTTFTimer
// does, reading "无" when nothing is left. A count of 0 may be started: it reads "无" and
// completes at the first tick.
class ZRLabelBMTimer : public ZRCountdownLabel<eng::LabelBMFont> {
public:
    // Empty text, automatic width, left aligned; null when the font cannot be read.
    static ZRLabelBMTimer* create(const std::string& fntFile);

    // A negative count fails the assertion "时间不能为负数" and starts nothing.
    void startCountDown(int seconds);

private:
    ZRLabelBMTimer() : ZRCountdownLabel("无") {}
};
