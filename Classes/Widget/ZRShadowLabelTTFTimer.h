#pragma once

#include <string>

#include "Widget/ZRCountdown.h"
#include "Widget/ZRShadowLabel.h"

// A shadow label that counts a number of seconds down by itself, as ZRLabelTTFTimer does;
// both of its labels show the time.
class ZRShadowLabelTTFTimer : public ZRShadowLabel {
public:
    // Empty text, centred; the text may hold two units.
    static ZRShadowLabelTTFTimer* create(const std::string& fontName, float fontSize);

    // Shows the prefix, when set, directly before the text.
    void setString(const std::string& text) override;

    virtual const std::string& getPrefix() const { return countdown_.getPrefix(); }
    virtual void setPrefix(const std::string& prefix) { countdown_.setPrefix(prefix); }
    virtual int getLength() const { return countdown_.getLength(); }
    virtual void setLength(int length) { countdown_.setLength(length); }

    // A count below 1 is ignored: the text stays and no completion follows.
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
    ZRShadowLabelTTFTimer() : countdown_("0秒", this, eng::selector(&ZRShadowLabelTTFTimer::timeUpdate)) {}

    ZRCountdown countdown_;
};
