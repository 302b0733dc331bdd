#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace eng {
class Sprite;
}

// The state-change callback: (the check box, its new state).
using ZRCheckBoxSelector = void (eng::Object::*)(eng::Object* sender, bool state);

template <typename T>
ZRCheckBoxSelector checkBoxSelector(void (T::*function)(eng::Object*, bool))
{
    return static_cast<ZRCheckBoxSelector>(function);
}

// A two-picture toggle: the first picture shows while the state is false, the second while
// it is true. A touch that begins on the first picture's area flips the state when it is
// lifted, wherever that is, and then reports the new state. Touch priority -130, swallowing.
class ZRCheckBox : public eng::Layer {
public:
    // Null (logged) when either frame is missing.
    static ZRCheckBox* create(const std::string& firstFrame, const std::string& secondFrame);

    virtual bool init(const std::string& firstFrame, const std::string& secondFrame);

    bool getState() const { return state_; }
    // Shows the matching picture; never reports.
    void setState(bool state);
    // The target is not retained.
    void setStateChangeSelector(eng::Object* target, ZRCheckBoxSelector selector);

    bool touchBegan(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchMoved(eng::Touch*) override {}
    void touchCancelled(eng::Touch*) override {}

private:
    ZRCheckBox() = default;
    using eng::Layer::init;

    eng::Sprite* first_ = nullptr;   // child
    eng::Sprite* second_ = nullptr;  // child
    bool state_ = false;
    eng::Object* target_ = nullptr;
    ZRCheckBoxSelector selector_ = nullptr;
};
