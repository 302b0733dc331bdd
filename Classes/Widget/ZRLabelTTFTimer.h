#pragma once

#include <string>

#include "Widget/ZRCountdownLabel.h"
#include "engine/label/LabelTTF.h"

// A TTF label that counts a number of seconds down by itself and reads the time left
// ("1小时1分", "0秒" at the end). It ticks as often as the smallest unit it shows changes,
// only while on stage, and calls its completion once when the count runs out.
class ZRLabelTTFTimer : public ZRCountdownLabel<eng::LabelTTF> {
public:
    // Empty text, centred; the text may hold two units.
    static ZRLabelTTFTimer* create(const std::string& fontName, float fontSize);

    // A count below 1 is ignored: the text stays and no completion follows. Starting while
    // running restarts from the new count.
    void startCountDown(int seconds);
    // Receives the count after every tick; not owned, so its owner must outlive the count.
    void setSyncObject(int* sync) { syncObject_ = sync; }

private:
    ZRLabelTTFTimer() : ZRCountdownLabel("0秒") {}

    void counted(int remaining) override
    {
        if (syncObject_)
            *syncObject_ = remaining;
    }

    int* syncObject_ = nullptr;
};
