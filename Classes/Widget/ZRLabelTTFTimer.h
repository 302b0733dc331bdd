#pragma once

#include <string>

#include "Widget/ZRCountdown.h"
#include "engine/label/LabelTTF.h"

// A TTF label that counts a number of seconds down by itself and reads the time left
// ("1小时1分", "0秒" at the end). It ticks as often as the smallest unit it shows changes,
// only while on stage, and calls its completion once when the count runs out.
class ZRLabelTTFTimer : public eng::LabelTTF {
public:
    // Empty text, centred; the text may hold two units.
    static ZRLabelTTFTimer* create(const std::string& fontName, float fontSize);

    // Shows the prefix, when set, directly before the text.
    void setString(const std::string& text) override;

    virtual const std::string& getPrefix() const { return countdown_.getPrefix(); }
    virtual void setPrefix(const std::string& prefix) { countdown_.setPrefix(prefix); }
    virtual int getLength() const { return countdown_.getLength(); }
    virtual void setLength(int length) { countdown_.setLength(length); }

    // A count below 1 is ignored: the text stays and no completion follows. Starting while
    // running restarts from the new count.
    void startCountDown(int seconds);
    // Stops without the completion; the text stays.
    void stopCountDown() { countdown_.stop(); }
    void setCompleteSelector(eng::Object* target, eng::CallSelector selector)
    {
        countdown_.setCompleteSelector(target, selector);
    }
    // Receives the count after every tick; not owned, so its owner must outlive the count.
    void setSyncObject(int* sync) { syncObject_ = sync; }

    int getRemainTime() const { return countdown_.getRemaining(); }
    int getInterval() const { return countdown_.getInterval(); }

    void timeUpdate(float dt);

private:
    ZRLabelTTFTimer() : countdown_("0秒", this, eng::selector(&ZRLabelTTFTimer::timeUpdate)) {}

    ZRCountdown countdown_;
    int* syncObject_ = nullptr;
};
