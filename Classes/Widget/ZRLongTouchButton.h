#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace eng {
class Sprite;
}

// A press-and-hold button: while the finger stays on it, it repeats an apply step every
// interval (counting, pulsing and clicking) and, when the press ends, commits once with the
// number of repeats. Barracks queue one unit per repeat and send the batch on commit.
//
// Touch priority -130, swallowing. The touch area is the background's texture rectangle at
// the button's origin, as far as the clipping scroll views the button lies in show it. A
// press commits on release, on cancellation or when the finger slides off; a release after
// a slide-off applies nothing more, so the committed count is always the count applied.
//
// Targets are not retained (an owner often holds the button as a descendant); like observers
// of the notification centre, an owner that goes calls forgetTarget first. Callbacks may
// remove the button.
class ZRLongTouchButton : public eng::Layer {
public:
    // Called on every repeat with (the button, the count after this repeat); the result is
    // not looked at: owners stop counting with setValid(false).
    using ApplySelector = bool (eng::Object::*)(eng::Object* sender, int count);
    // Called once per press, with (the button, the count), only when the count is not 0.
    using CommitSelector = void (eng::Object::*)(eng::Object* sender, int count);

    static constexpr int BackgroundTag = 11;
    static constexpr int TouchPriority = -130;

    // The sprite frame as background; null (logged) when the frame is missing.
    static ZRLongTouchButton* createWithImage(const std::string& frame);
    // Every button drops the object as its apply and commit target, so a press held while its
    // owner goes (across a scene change) calls nothing freed; the press runs on unreported.
    static void forgetTarget(const eng::Object* target);

    ~ZRLongTouchButton() override;

    virtual bool initWithImage(const std::string& frame);
    virtual float getInterval() const { return interval_; }
    // Seconds between repeats; takes effect at the next press.
    virtual void setInterval(float seconds) { interval_ = seconds; }
    virtual bool getValid() const { return valid_; }
    // While false, repeats neither count nor click, but still pulse and call back.
    virtual void setValid(bool valid) { valid_ = valid; }
    // One repeat: pulse, click and count when valid, then the apply callback.
    virtual void apply();
    // Ends the press once: stops the repeats and reports a non-zero count.
    virtual void commit();

    // Swaps the picture (tag 11); the content size and touch area are left as they were.
    void setBackground(eng::Sprite* sprite);
    eng::Sprite* getBackground() const { return background_; }

    void setApplySelector(eng::Object* target, ApplySelector selector);
    void setCommitSelector(eng::Object* target, CommitSelector selector);
    // Owners that sent part of a press restart the count with it.
    void resetApplyCount() { applyCount_ = 0; }
    int getApplyCount() const { return applyCount_; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;

protected:
    ZRLongTouchButton();

private:
    // The scheduled repeat.
    void repeatApply(float dt);
    bool isInTouchArea(const eng::Touch* touch) const;
    // False where a clipping scroll view the button lies in hides it: a button of a list
    // cell scrolled half out of view must not take touches beside the list.
    bool isInSight(const eng::Touch* touch) const;

    eng::Object* applyTarget_ = nullptr;
    eng::Object* commitTarget_ = nullptr;
    ApplySelector applySelector_ = nullptr;
    CommitSelector commitSelector_ = nullptr;
    bool committed_ = false;
    float interval_ = 0.15f;
    bool valid_ = true;
    eng::Sprite* background_ = nullptr;  // child with BackgroundTag
    int applyCount_ = 0;
};
