#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Node;
class Object;
class Scale9Sprite;
}

class ZRShadowLabel;

// The overlay of short notices over a scene: toasts that rise as newer ones arrive and fade
// after a few seconds, and the banner with the server's broadcast line near the top.
//
// One overlay exists at a time. It is engine-owned: the screen that shows it adds it as a
// child and removing it destroys it, so the next screen starts with a fresh one. While on
// stage it shows the texts that showTips posts. Main thread only.
class ZRMessageScreenOutput : public eng::Layer {
public:
    // Tells the banner apart from the toasts, which are the overlay's other children.
    static constexpr int kBannerTag = 272922827;

    // The current overlay, made on first use; null only when it cannot be made.
    static ZRMessageScreenOutput* getInstance();
    static ZRMessageScreenOutput* create();
    ~ZRMessageScreenOutput() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // A new toast at the usual place; the older ones move up to make room. Lives 5 s.
    void pushMessage(const char* text);
    // Shows the banner at full opacity with the text, cutting short any broadcast still on
    // screen; it fades after 7 s and then hides.
    void pushBoardcastMessage(const char* text);
    void hideBoardcast();
    // Removes one toast with its actions; the end of every toast.
    void removeMessage(eng::Node* label);
    // Removes every toast at once; the banner and its fade are left alone.
    void removeAllMessage();

    eng::Scale9Sprite* getBanner() const { return banner_; }
    ZRShadowLabel* getBannerText() const { return bannerText_; }

private:
    ZRMessageScreenOutput() = default;

    void buildBanner();
    // Observer of the tag that showTips posts; the object is the text.
    void showMessageByText(eng::Object* text);

    static ZRMessageScreenOutput* instance_;

    eng::Scale9Sprite* banner_ = nullptr;  // child, null when its art is missing
    ZRShadowLabel* bannerText_ = nullptr;  // child of the banner
};
