#pragma once

#include <string>

#include "UI/Tutorial/ZRGuideLayer.h"

namespace eng {
class LabelTTF;
class Scale9Sprite;
class Sprite;
}
class ZRGuideDialogDelegate;

// The tutorial's speech box and pointers over its touch blocker: a portrait on either side,
// a box of three lines, a pulsing arrow, a small tip box and a pointing hand. The tutorial
// steps (and the shop in its builder-hut step) set the texts and place the parts directly;
// the operations below give the fixed combinations. Touches the blocker claims go to the
// delegate.
class ZRGuideDialog : public ZRGuideLayer {
public:
    static constexpr const char* PortraitSheet = "role_big_img.plist";
    static constexpr const char* LeftPortraitFrame = "recharge_person.png";
    static constexpr const char* RightPortraitFrame = "soldier_b10.png";
    static constexpr const char* BoxFrame = "guide_dialog.png";
    static constexpr const char* ArrowFrame = "guide_arrow.png";
    static constexpr const char* TipBoxFrame = "guide_box2.png";
    static constexpr const char* HandFrame = "hand.png";

    static ZRGuideDialog* create();
    // Lets go of its use of the portrait sheet.
    ~ZRGuideDialog() override;

    bool init() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;

    // Not owned; null until set.
    void setDialogDelegate(ZRGuideDialogDelegate* delegate) { delegate_ = delegate; }
    ZRGuideDialogDelegate* getDialogDelegate() const { return delegate_; }

    // Lays the three lines out, top down 5 points apart, by the heights of their current
    // texts: set the texts first. The first form leaves room for the left portrait's box,
    // the second for the flipped box of the right portrait.
    void resetLabelPosition();
    void resetLabelPosition1();
    // The tip box of that size with the text, the middle of its bottom edge on the point.
    void showTipText(const std::string& text, const eng::Point& point, const eng::Size& size);

    // The layer, box, arrow and left portrait shown; the right portrait, tip and hand hidden.
    void showAll();
    // Everything hidden, the layer too; the blocker still takes touches.
    void hideAll();
    void showHand(const eng::Point& point);

    eng::LabelTTF* getLine1() const { return line1_; }
    eng::LabelTTF* getLine2() const { return line2_; }
    eng::LabelTTF* getLine3() const { return line3_; }
    eng::Sprite* getBox() const { return box_; }
    eng::Sprite* getLeftPortrait() const { return leftPortrait_; }
    eng::Sprite* getRightPortrait() const { return rightPortrait_; }
    eng::Sprite* getArrow() const { return arrow_; }
    eng::Scale9Sprite* getTipBox() const { return tipBox_; }
    eng::LabelTTF* getTipLabel() const { return tipLabel_; }
    eng::Sprite* getHand() const { return hand_; }

private:
    ZRGuideDialog() = default;

    void addPortraits();
    void addBox();
    void addArrow();
    void addTip();
    void addHand();
    void layOutLines(float leftMargin);

    ZRGuideDialogDelegate* delegate_ = nullptr;
    bool loadedPortraits_ = false;
    eng::LabelTTF* line1_ = nullptr;
    eng::LabelTTF* line2_ = nullptr;
    eng::LabelTTF* line3_ = nullptr;
    eng::Sprite* box_ = nullptr;
    eng::Sprite* leftPortrait_ = nullptr;
    eng::Sprite* rightPortrait_ = nullptr;
    eng::Sprite* arrow_ = nullptr;
    eng::Scale9Sprite* tipBox_ = nullptr;
    eng::LabelTTF* tipLabel_ = nullptr;
    eng::Sprite* hand_ = nullptr;
};
