#pragma once

#include <string>

#include "engine/scroll/TableViewCell.h"

class ZRCarving;
class ZRShadowLabel;

// One row of the system mail: title, age and text over a separator. Layout 1 is a plain
// mail, 150 high; any other layout is a mail with prizes, 270 high, whose title and text
// stand higher so that the prize strip the mail window adds fits under the text.
class ZRMessageSystemTableViewCell : public eng::TableViewCell {
public:
    static constexpr float kRowWidth = 810;
    static constexpr float kPlainHeight = 150;
    static constexpr float kPrizeHeight = 270;

    // Never null: the labels are made whatever pictures are missing.
    static ZRMessageSystemTableViewCell* createWithType(int layout);
    virtual bool initWithType(int layout);
    int getType() const { return layout_; }
    // Only the recorded layout changes; the nodes keep their places.
    void setType(int layout) { layout_ = layout; }

    // The owner fills them.
    ZRShadowLabel* getTitleLabel() const { return titleLabel_; }
    ZRShadowLabel* getAgeLabel() const { return ageLabel_; }
    ZRShadowLabel* getTextLabel() const { return textLabel_; }
    // The row height of a layout.
    static float heightOf(int layout);
    // Shows the mail's text on as many lines as stand between the text's top and what lies
    // under it, the separator or the prize strip; a longer text ends in an ellipsis.
    void setText(const std::string& text);

private:
    ZRMessageSystemTableViewCell() = default;
    using eng::TableViewCell::init;
    // Where the mail window puts the prize strip's top: 0.4 of a line under the text's place.
    float prizeStripTop() const;

    int layout_ = 1;
    // Children.
    ZRShadowLabel* titleLabel_ = nullptr;
    ZRShadowLabel* ageLabel_ = nullptr;
    ZRShadowLabel* textLabel_ = nullptr;
    ZRCarving* separator_ = nullptr;
};
