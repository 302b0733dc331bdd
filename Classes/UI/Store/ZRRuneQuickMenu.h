#pragma once

#include <string>

#include "engine/base/Selectors.h"
#include "engine/scene/Layer.h"

namespace eng {
class Scale9Sprite;
}
class ZRShadowLabel;

// The kind of the quick menu's one action button.
enum _RuneQuickMenuType {
    RUNE_QUICK_MENU_REMOVE = 0,  // take the rune out of its hole
    RUNE_QUICK_MENU_SET = 1,     // set the bag rune into a hole
    RUNE_QUICK_MENU_CHOOSE = 2,  // put the rune into the chosen fusion slot
};

// The pop-up over a tapped rune: its name and description in a frame and, when the owner
// adds one, an action button whose handler the owner gives. The owner places it, tags it and
// hangs it on the popup manager, and removes it by that tag; the menu removes itself only
// when a touch begins anywhere but on its button, and swallows that touch, so a tap beside
// it only closes it.
class ZRRuneQuickMenu : public eng::Layer {
public:
    static constexpr int TouchPriority = -131;

    static ZRRuneQuickMenu* create(const std::string& pid);

    using eng::Layer::init;
    // A bare frame when the bag configuration has no entry for the id.
    virtual bool init(const std::string& pid);
    void onEnter() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;

    // The middle of the frame's left edge.
    void setMenuPosition(const eng::Point& point);
    // Adds the button of that kind over any earlier one (kinds outside 0 to 2 add nothing)
    // and grows the frame 35 points above and below its middle; call after placing it.
    void addMenuButton(int kind, eng::Object* target, eng::CallSelector handler);
    void menuButtonClicked(eng::Object* sender, unsigned event);

    eng::Scale9Sprite* getFrame() const { return frame_; }
    ZRShadowLabel* getNameLabel() const { return nameLabel_; }
    ZRShadowLabel* getInfoLabel() const { return infoLabel_; }

private:
    ZRRuneQuickMenu() = default;

    ZRShadowLabel* makeLabel(const std::string& text, const eng::Color3B& colour, float top);

    eng::Object* target_ = nullptr;
    eng::CallSelector handler_ = nullptr;
    eng::Scale9Sprite* frame_ = nullptr;
    ZRShadowLabel* nameLabel_ = nullptr;
    ZRShadowLabel* infoLabel_ = nullptr;
};
