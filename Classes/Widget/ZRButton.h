#pragma once

#include <string>

#include "engine/controls/ControlButton.h"

namespace eng {
class Scale9Sprite;
}

// The game's standard push button: an engine control button whose factories fix the
// background, the title's bitmap font, the preferred size, zooming and the touch priority
// (-130, the priority of buttons and ordinary screens) in one call. Every touch the button
// claimed clicks when it ends, also when no click event follows.
//
// Frames are sprite-frame names of loaded sheets; the preferred size is the frame's
// untrimmed size, unscaled. A factory whose frame or font cannot be had returns null
// (logged).
class ZRButton : public eng::ControlButton {
public:
    // The engine's defaults: empty background and title, touch priority 1.
    static ZRButton* create();
    static ZRButton* create(eng::Scale9Sprite* background);
    static ZRButton* createWithImage(const std::string& frame);
    // Scales the whole button; the preferred size stays the frame's.
    static ZRButton* createWithImage(const std::string& frame, float scale);
    static ZRButton* createWithLabel(const std::string& text, const std::string& fntFile);
    // Titles in the 32-point font.
    static ZRButton* createWithImageAndLabel(const std::string& frame, const std::string& text);
    // Titles in the 24-point font.
    static ZRButton* createWithImageAndSmallLabel(const std::string& frame, const std::string& text);
    static ZRButton* createWithImageAndLabelScale(const std::string& frame, const std::string& text, float scale);

    virtual bool initWithImage(const std::string& frame);
    virtual bool initWithLabel(const std::string& text, const std::string& fntFile);
    virtual bool initWithImageAndLabel(const std::string& frame, const std::string& text);
    virtual bool initWithImageAndSmallLabel(const std::string& frame, const std::string& text);
    virtual bool initWithImageAndLabelScale(const std::string& frame, const std::string& text, float scale);
    bool initWithImage(const std::string& frame, float scale);

    // The click: selector(sender, event) on target at touch-up-inside. The target is not
    // retained.
    void setOnClickListener(eng::Object* target, eng::ControlSelector selector);
    // An extra caption in the 24-point font centred over the button (prices, counts),
    // independent of the title.
    void add24BMFontLabel(const std::string& text, float scale);

    void touchEnded(eng::Touch* touch) override;

private:
    ZRButton() = default;

    // The frame as background, with its size as preferred size, and the given title.
    bool initWithFrameAndTitle(const std::string& frame, eng::ColorNode* title);
    // The settings every factory but the two engine ones shares.
    void applyGameDefaults();
};
