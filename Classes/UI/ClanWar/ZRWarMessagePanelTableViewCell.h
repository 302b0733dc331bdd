#pragma once

#include <jansson.h>

#include "engine/scroll/TableViewCell.h"

namespace eng {
class LabelBMFont;
}
class ZRButton;
class ZRCarving;
class ZRShadowLabel;
class ZRWarMessagePanel;

// One battlefield message, 850 by 170: who attacked the own node (held, or taken and fallen
// to ruins) or which ally restored it, how long ago, and the button to that player's node.
// The row is built once with the lines of all three kinds; filling it only sets texts,
// places and visibility.
class ZRWarMessagePanelTableViewCell : public eng::TableViewCell {
public:
    static constexpr float Width = 850;
    static constexpr float Height = 170;

    // The target is the jump button's receiver, which is the panel.
    static ZRWarMessagePanelTableViewCell* create(const eng::Size& size, eng::Object* target, ZRWarMessagePanel* panel);

    virtual bool init(const eng::Size& size, ZRWarMessagePanel* panel);
    virtual ZRWarMessagePanel* getWarMsgPanel() const { return panel_; }
    virtual void setWarMsgPanel(ZRWarMessagePanel* panel) { panel_ = panel; }

    // The message's kind, other player and age; the jump button carries the index.
    void fill(const json_t* message, unsigned index);

    ZRShadowLabel* getNameLabel() const { return nameLabel_; }
    ZRShadowLabel* getKindLabel() const { return kindLabel_; }
    ZRShadowLabel* getTimeLabel() const { return timeLabel_; }
    ZRShadowLabel* getDefendedLine1() const { return defendedLine1_; }
    ZRShadowLabel* getDefendedLine2() const { return defendedLine2_; }
    ZRShadowLabel* getCapturedLine1First() const { return capturedLine1First_; }
    ZRShadowLabel* getCapturedLine1Second() const { return capturedLine1Second_; }
    ZRShadowLabel* getCapturedLine2() const { return capturedLine2_; }
    ZRShadowLabel* getRestoredLine() const { return restoredLine_; }
    ZRButton* getJumpButton() const { return jumpButton_; }
    eng::LabelBMFont* getJumpCaption() const { return jumpCaption_; }

private:
    ZRWarMessagePanelTableViewCell() = default;
    using eng::TableViewCell::init;

    ZRShadowLabel* addLine(const char* text, const char* font, const eng::Color3B& colour, float x, float y);
    void placeJumpButton(float y);

    // Children.
    ZRShadowLabel* nameLabel_ = nullptr;
    ZRShadowLabel* kindLabel_ = nullptr;
    ZRShadowLabel* defendedLine1_ = nullptr;
    ZRShadowLabel* defendedLine2_ = nullptr;
    ZRShadowLabel* capturedLine1First_ = nullptr;
    ZRShadowLabel* capturedLine1Second_ = nullptr;
    ZRShadowLabel* capturedLine2_ = nullptr;
    ZRShadowLabel* restoredLine_ = nullptr;
    ZRShadowLabel* timeLabel_ = nullptr;
    ZRButton* jumpButton_ = nullptr;
    eng::LabelBMFont* jumpCaption_ = nullptr;
    ZRCarving* separator_ = nullptr;
    ZRWarMessagePanel* panel_ = nullptr;  // not retained
};
