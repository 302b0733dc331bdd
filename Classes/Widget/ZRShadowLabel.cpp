/*
 * Draws a text twice, the copy slightly lower, and keeps the two labels in step. The shorter
 * create and init overloads fill in defaults and end in the longest init, which builds both
 * labels. Text, font size, position and anchor go to both labels, while colour is set for each
 * separately. Changes that can alter the text's size end in reLayout, which copies the main
 * label's size to the node.
 */
#include "Widget/ZRShadowLabel.h"

#include "Widget/ZRInterfaceScale.h"

namespace {

const eng::Color3B ShadowColor(255, 249, 231);
constexpr unsigned char ShadowOpacity = 200;

// How far the copy sits below the text.
float shadowDrop()
{
    // The drop grows with the interface: a scale of 1.5 gives 3 units.
    return 2 * interfaceScale();
}

} // namespace

ZRShadowLabel* ZRShadowLabel::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, eng::Size(), eng::TextAlignment::Center, eng::VerticalTextAlignment::Top);
}

ZRShadowLabel* ZRShadowLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                                     const eng::Size& dimensions, eng::TextAlignment alignment)
{
    return create(text, fontName, fontSize, dimensions, alignment, eng::VerticalTextAlignment::Top);
}

ZRShadowLabel* ZRShadowLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                                     const eng::Size& dimensions, eng::TextAlignment alignment,
                                     eng::VerticalTextAlignment verticalAlignment)
{
    auto* label = new ZRShadowLabel();
    return eng::autoreleasedOrNull(
        label, label->initWithString(text, fontName, fontSize, dimensions, alignment, verticalAlignment));
}

bool ZRShadowLabel::initWithString(const std::string& text, const std::string& fontName, float fontSize)
{
    return initWithString(text, fontName, fontSize, eng::Size(), eng::TextAlignment::Center,
                          eng::VerticalTextAlignment::Top);
}

bool ZRShadowLabel::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                                   const eng::Size& dimensions, eng::TextAlignment alignment)
{
    return initWithString(text, fontName, fontSize, dimensions, alignment, eng::VerticalTextAlignment::Top);
}

bool ZRShadowLabel::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                                   const eng::Size& dimensions, eng::TextAlignment alignment,
                                   eng::VerticalTextAlignment verticalAlignment)
{
    if (!init())
        return false;
    label_ = eng::LabelTTF::create(text, fontName, fontSize, dimensions, alignment, verticalAlignment);
    shadowLabel_ = eng::LabelTTF::create(text, fontName, fontSize, dimensions, alignment, verticalAlignment);
    if (!label_ || !shadowLabel_)
        return false;
    // Fades and opacity of the node reach both labels, as screens fade the whole text.
    setCascadeOpacityEnabled(true);
    // A new node is at y 0, so with a drop of 2 the copy starts at y -2.
    shadowLabel_->setPositionY(getPositionY() - shadowDrop());
    shadowLabel_->setColor(ShadowColor);
    shadowLabel_->setOpacity(ShadowOpacity);
    // The shadow is added first so that the text is drawn over it.
    addChild(shadowLabel_);
    addChild(label_);
    reLayout();
    return true;
}

// Moves the labels and leaves the node's own position alone. With a drop of 2, the point (10, 50)
// puts the text at (10, 50) and the shadow at (10, 48). A position given before the labels exist
// is not remembered.
void ZRShadowLabel::setPosition(const eng::Point& position)
{
    if (!label_)
        return;
    label_->setPosition(position);
    shadowLabel_->setPosition(eng::Point(position.x, position.y - shadowDrop()));
}

void ZRShadowLabel::setAnchorPoint(const eng::Point& anchor)
{
    if (!label_)
        return;
    // Both labels need the same anchor; with different ones the gap between text and shadow would
    // change with the text's size.
    label_->setAnchorPoint(anchor);
    shadowLabel_->setAnchorPoint(anchor);
}

const eng::Size& ZRShadowLabel::getContentSize() const
{
    // Asks the label itself, so the size is current even between a text change and reLayout. The
    // node's own size serves until there is a label.
    return label_ ? label_->getContentSize() : eng::ColorNode::getContentSize();
}

void ZRShadowLabel::setColor(const eng::Color3B& color)
{
    if (label_)
        label_->setColor(color);
}

void ZRShadowLabel::setShadowColor(const eng::Color3B& color)
{
    if (shadowLabel_)
        shadowLabel_->setColor(color);
}

void ZRShadowLabel::setShadowOpacity(unsigned char opacity)
{
    if (shadowLabel_)
        shadowLabel_->setOpacity(opacity);
}

void ZRShadowLabel::setFontSize(float size)
{
    if (!label_)
        return;
    // Both labels change before reLayout measures, as a shadow in the old size would no longer lie
    // under its letters.
    label_->setFontSize(size);
    shadowLabel_->setFontSize(size);
    reLayout();
}

void ZRShadowLabel::setString(const std::string& text)
{
    if (!label_)
        return;
    label_->setString(text);
    shadowLabel_->setString(text);
    reLayout();
}

const std::string& ZRShadowLabel::getString() const
{
    // The method returns a reference, so the empty fallback has to outlive the call.
    static const std::string none;
    return label_ ? label_->getString() : none;
}

// Brings the size stored in the node up to that of the main label. It needs label_ to be set; the
// callers check that first.
void ZRShadowLabel::reLayout()
{
    setContentSize(label_->getContentSize());
}
