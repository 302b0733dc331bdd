#pragma once

#include <string>

#include "Widget/ZRCountdown.h"
#include "engine/label/LabelBMFont.h"

// A bitmap-font label that counts a number of seconds down by itself, as ZRLabelTTFTimer
// does, reading "无" when nothing is left. A count of 0 may be started: it reads "无" and
// completes at the first tick.
class ZRLabelBMTimer : public eng::LabelBMFont {
public:
    // Empty text, automatic width, left aligned; null when the font cannot be read.
    static ZRLabelBMTimer* create(const std::string& fntFile);

    // Shows the prefix, when set, directly before the text.
    void setString(const std::string& text) override;

    virtual const std::string& getPrefix() const { return countdown_.getPrefix(); }
    virtual void setPrefix(const std::string& prefix) { countdown_.setPrefix(prefix); }
    virtual int getLength() const { return countdown_.getLength(); }
    virtual void setLength(int length) { countdown_.setLength(length); }

    // A negative count fails the assertion "时间不能为负数" and starts nothing.
    void startCountDown(int seconds);
    // Stops without the completion; the text stays.
    void stopCountDown() { countdown_.stop(); }
    void setCompleteSelector(eng::Object* target, eng::CallSelector selector)
    {
        countdown_.setCompleteSelector(target, selector);
    }

    int getRemainTime() const { return countdown_.getRemaining(); }
    int getInterval() const { return countdown_.getInterval(); }

    void timeUpdate(float dt);

private:
    ZRLabelBMTimer() : countdown_("无", this, eng::selector(&ZRLabelBMTimer::timeUpdate)) {}

    ZRCountdown countdown_;
};
