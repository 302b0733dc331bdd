/*
 * Builds an icon and a text as two children anchored at their left middle, the icon at the node's
 * origin and the text one margin past its right edge. The setters pass straight to those children,
 * so they need a label for which init has succeeded. The content size is worked out from the
 * children on request.
 */
#include "Widget/ZRIconLabel.h"

#include <algorithm>

#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const eng::Color3B LabelBrown(62, 44, 14);

} // namespace

// Scaled and then truncated to whole units: a design width of 1280 gives 12.5, kept as 12.
ZRIconLabel::ZRIconLabel() : margin_(static_cast<int>(10 * interfaceScale()))
{
}

ZRIconLabel* ZRIconLabel::create(const std::string& iconFrame, const std::string& text)
{
    auto* label = new ZRIconLabel();
    return eng::autoreleasedOrNull(label, label->init(iconFrame, text));
}

bool ZRIconLabel::init(const std::string& iconFrame, const std::string& text)
{
    if (!eng::Node::init())
        return false;
    icon_ = eng::Sprite::createWithSpriteFrameName(iconFrame);
    if (!icon_)
        return false;
    icon_->setAnchorPoint(eng::Point(0, 0.5f));
    addChild(icon_);

    // The empty font name picks the platform's default face.
    label_ = ZRShadowLabel::create(text, "", 24 * 0.9f * interfaceScale());
    label_->setAnchorPoint(eng::Point(0, 0.5f));
    label_->setPosition(eng::Point(icon_->getPositionX() + icon_->getContentSize().width + margin_, 0));
    label_->setColor(LabelBrown);
    addChild(label_);
    return true;
}

const eng::Size& ZRIconLabel::getContentSize() const
{
    // Until init has made the icon there is nothing to measure, so the base node's size answers.
    if (!icon_)
        return eng::Node::getContentSize();
    const eng::Size& icon = icon_->getContentSize();
    const eng::Size& text = label_->getContentSize();
    // Measured on every call, so a changed text counts at once. The member gives the returned
    // reference something lasting to refer to; the next call overwrites it. An icon of 40, a text
    // of 60 and a margin of 10 make 110.
    size_ = eng::Size(icon.width + text.width + margin_, std::max(icon.height, text.height));
    return size_;
}

void ZRIconLabel::setFontColor(const eng::Color3B& color)
{
    label_->setColor(color);
}

void ZRIconLabel::setFontSize(float size)
{
    label_->setFontSize(size);
}

void ZRIconLabel::setString(const std::string& text)
{
    label_->setString(text);
}

void ZRIconLabel::setDisplayImg(const std::string& frameName)
{
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(frameName);
    if (!frame) {
        eng::logError("ZRIconLabel: no sprite frame \"%s\"", frameName.c_str());
        return;
    }
    icon_->setDisplayFrame(frame);
}
