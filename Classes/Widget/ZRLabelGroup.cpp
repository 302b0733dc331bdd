/*
 * Lays out captions along one axis with a cursor that marks where the last child ended. Each add
 * method builds its node from the current settings and passes it to _addChild, which places it,
 * moves the cursor and resizes the group. Children already placed are not laid out again.
 */
#include "Widget/ZRLabelGroup.h"

#include <algorithm>

#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"

namespace {

const char* const LabelFont = "Arial";
const char* const BoldLabelFont = "Arial-BoldMT";
constexpr float DefaultFontSize = 19;
constexpr float IconGap = 6;

} // namespace

ZRLabelGroup* ZRLabelGroup::create()
{
    auto* group = new ZRLabelGroup();
    return eng::autoreleasedOrNull(group, group->init());
}

bool ZRLabelGroup::init()
{
    // The colour's alpha is 0, so the layer itself stays invisible behind its captions.
    if (!eng::LayerColor::initWithColor(eng::Color4B{50, 50, 50, 0}))
        return false;
    // Truncated to a whole size: a scale of 1.25 turns 19 into 23.
    fontSize_ = static_cast<int>(DefaultFontSize * interfaceScale());
    ignoreAnchorPointForPosition(false);
    setContentSize(eng::Size(0, 0));
    return true;
}

void ZRLabelGroup::addLabel(const eng::Color3B& color, const std::string& text)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, LabelFont, static_cast<float>(fontSize_));
    label->setColor(color);
    _addChild(label);
}

void ZRLabelGroup::addLabel(const eng::Color3B& color, const eng::Color3B& shadowColor, const std::string& text)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, LabelFont, static_cast<float>(fontSize_));
    label->setColor(color);
    label->setShadowColor(shadowColor);
    _addChild(label);
}

void ZRLabelGroup::addBoldLabel(const eng::Color3B& color, const std::string& text)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, BoldLabelFont, static_cast<float>(fontSize_));
    label->setColor(color);
    _addChild(label);
}

void ZRLabelGroup::addIconWithFrameName(const std::string& frame)
{
    eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(frame);
    if (!icon) {
        eng::logError("ZRLabelGroup: missing icon \"%s\"", frame.c_str());
        return;
    }
    _addChild(icon);
    // Added after the group was resized, so the gap pushes the next child away but does not widen
    // a group that ends with an icon.
    cursor_ = static_cast<int>(static_cast<float>(cursor_) + IconGap * interfaceScale());
}

void ZRLabelGroup::_addChild(eng::Node* node)
{
    const eng::Size size = node->getContentSize();
    // With margin 4 and scale 1, a 20 wide icon goes at 4 and moves the cursor to 24. Its gap
    // makes that 30, a 50 wide label then goes at 34, and the group becomes 84 wide. The cursor is
    // a whole number, so fractions are dropped at every step.
    cursor_ = static_cast<int>(static_cast<float>(cursor_) + static_cast<float>(margin_) * interfaceScale());
    if (orientation_ == 0) {
        node->setPosition(eng::Point(static_cast<float>(cursor_), 0));
        cursor_ = static_cast<int>(static_cast<float>(cursor_) + size.width);
        width_ = static_cast<float>(cursor_);
        height_ = std::max(height_, size.height);
    } else {
        node->setPosition(eng::Point(0, static_cast<float>(cursor_)));
        cursor_ = static_cast<int>(static_cast<float>(cursor_) + size.height);
        height_ = static_cast<float>(cursor_);
        // Across the running direction the group is as large as its largest child.
        width_ = std::max(width_, size.width);
    }
    node->setAnchorPoint(eng::Point(0, 0));
    addChild(node);
    setContentSize(eng::Size(width_, height_));
}
