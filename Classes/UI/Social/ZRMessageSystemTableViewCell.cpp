/*
 * Lays out one mail row from fractions of the scaled row size and fits the mail's text into the
 * room the row leaves for it. The factory runs initWithType, which builds the labels and separator
 * once; the owner then writes the title and age through the labels and the text through setText.
 * setText measures from those placed nodes, so it needs an initialised row, and it reads the
 * recorded layout to choose the lower limit.
 */
#include "UI/Social/ZRMessageSystemTableViewCell.h"

#include <cmath>

#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelFit.h"
#include "Widget/ZRShadowLabel.h"

namespace {

const eng::Color3B kTitleColour{138, 0, 0};
const eng::Color3B kTextColour{62, 44, 14};
constexpr unsigned char kShadowOpacity = 165;
constexpr float kFontSize = 24;
constexpr float kTextHeight = 120;
constexpr int kSeparatorCount = 53;

ZRShadowLabel* makeLabel(const char* text, const char* font, const eng::Color3B& colour)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, font, kFontSize);
    label->setColor(colour);
    label->setShadowOpacity(kShadowOpacity);
    return label;
}

} // namespace

ZRMessageSystemTableViewCell* ZRMessageSystemTableViewCell::createWithType(int layout)
{
    auto* row = new ZRMessageSystemTableViewCell();
    return eng::autoreleasedOrNull(row, row->initWithType(layout));
}

float ZRMessageSystemTableViewCell::heightOf(int layout)
{
    return layout == 1 ? kPlainHeight : kPrizeHeight;
}

bool ZRMessageSystemTableViewCell::initWithType(int layout)
{
    if (!eng::TableViewCell::init())
        return false;
    layout_ = layout;
    const float s = interfaceScale();
    const float width = kRowWidth * s;
    const float height = heightOf(layout) * s;
    const bool plain = layout == 1;
    const float left = 0.065f * width;

    titleLabel_ = makeLabel("title", "Arial-BoldMT", kTitleColour);
    titleLabel_->setAnchorPoint(eng::Point(0, 0.5f));
    titleLabel_->setPosition(eng::Point(left, (plain ? 0.725f : 0.88f) * height));
    addChild(titleLabel_);

    ageLabel_ = makeLabel("0", "Arial", kTextColour);
    ageLabel_->setAnchorPoint(eng::Point(1, 0.5f));
    // The age takes its height from the title's inner label, so the title must be positioned
    // first.
    ageLabel_->setPosition(eng::Point(0.955f * width, titleLabel_->getLabel()->getPositionY()));
    addChild(ageLabel_);

    textLabel_ = ZRShadowLabel::create("", "Arial", kFontSize, eng::Size(0.9f * width, kTextHeight * s),
                                       eng::TextAlignment::Left, eng::VerticalTextAlignment::Top);
    textLabel_->setColor(kTextColour);
    textLabel_->setShadowOpacity(kShadowOpacity);
    textLabel_->setAnchorPoint(eng::Point(0, 0.5f));
    textLabel_->setPosition(eng::Point(left, (plain ? 0.175f : 0.57f) * height));
    addChild(textLabel_);

    separator_ = ZRCarving::createWithCount(kSeparatorCount);
    if (separator_) {
        separator_->setAnchorPoint(eng::Point(0, 0.5f));
        separator_->setPosition(eng::Point(0.038f * width, 0.05f * height));
        addChild(separator_);
    }
    return true;
}

float ZRMessageSystemTableViewCell::prizeStripTop() const
{
    const eng::LabelTTF* text = textLabel_->getLabel();
    // With a line height of 27.4 the ceiling gives 28, so the strip starts 11.2 below the label's
    // position.
    return text->getPositionY() - 0.4f * std::ceil(text->getLineHeight());
}

void ZRMessageSystemTableViewCell::setText(const std::string& text)
{
    eng::LabelTTF* label = textLabel_->getLabel();
    // The anchor sits at half height, so the top is the position plus half the label's box: with a
    // box 120 high at 26.25, the top is 86.25.
    const float top = label->getPositionY() + label->getContentSize().height * (1 - label->getAnchorPoint().y);
    float foot = prizeStripTop();
    if (layout_ == 1)
        foot = separator_ ? separator_->boundingBox().maxY() : 0;
    // The inner label is shortened in place, then its result goes back through the shadow label so
    // that both hold the same string.
    ZRLabelFit::setShortenedToHeight(*label, text, top - foot);
    textLabel_->setString(label->getString());
}
