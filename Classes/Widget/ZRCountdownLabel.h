#pragma once

#include <string>

#include "Widget/ZRCountdown.h"
#include "engine/base/Selectors.h"

// What the countdown labels share over their kind of label: the count, the prefix shown
// directly before every text, and the tick that shows the new count before closing it.
template <class Label>
class ZRCountdownLabel : public Label {
public:
    // Shows the prefix, when set, directly before the text.
    void setString(const std::string& text) override { Label::setString(countdown_.withPrefix(text)); }

    virtual const std::string& getPrefix() const { return countdown_.getPrefix(); }
    virtual void setPrefix(const std::string& prefix) { countdown_.setPrefix(prefix); }
    virtual int getLength() const { return countdown_.getLength(); }
    virtual void setLength(int length) { countdown_.setLength(length); }

    // Stops without the completion; the text stays.
    void stopCountDown() { countdown_.stop(); }
    void setCompleteSelector(eng::Object* target, eng::CallSelector selector)
    {
        countdown_.setCompleteSelector(target, selector);
    }

    int getRemainTime() const { return countdown_.getRemaining(); }
    int getInterval() const { return countdown_.getInterval(); }

    void timeUpdate(float dt)
    {
        countdown_.subtract(dt);
        counted(countdown_.getRemaining());
        setString(countdown_.text());
        countdown_.finishTick();
    }

protected:
    // `nothingLeftText` is what the label reads at zero.
    explicit ZRCountdownLabel(const char* nothingLeftText)
        : countdown_(nothingLeftText, this, eng::selector(&ZRCountdownLabel::timeUpdate))
    {
    }

    // (Re)starts the count and shows it.
    void beginCount(int seconds)
    {
        countdown_.start(seconds);
        setString(countdown_.text());
    }

    // Each tick's new count, before the label shows it.
    virtual void counted(int /*remaining*/) {}

private:
    ZRCountdown countdown_;
};
