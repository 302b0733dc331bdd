/*
 * Builds the bare friend row once, from design coordinates multiplied by interfaceScale(). The
 * texts given here are placeholders: ZRMessageLayer::fillFriendRow sets the name, the relation and
 * the button's state each time the row is bound to an entry.
 */
#include "UI/Social/ZRMessageFriendTableViewCell.h"

#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"

namespace {

const eng::Color3B kBrown{90, 57, 0};
const eng::Color3B kDarkRed{138, 0, 0};
// One step below ZRMessageLayer::kTouchPriority (-130), so the row's button does not share the
// window's priority.
constexpr int kButtonTouchPriority = -131;

ZRShadowLabel* addLabel(eng::Node* row, const char* text, const eng::Color3B& colour, float x)
{
    const float s = interfaceScale();
    ZRShadowLabel* label = ZRShadowLabel::create(text, "Arial-BoldMT", 30);
    label->setColor(colour);
    label->setAnchorPoint(eng::Point(0, 0.5f));
    // 57.5 is half of kRowHeight (115); with the anchor at mid-left, x is the label's left edge.
    label->setPosition(eng::Point(x * s, 57.5f * s));
    row->addChild(label);
    return label;
}

} // namespace

ZRMessageFriendTableViewCell* ZRMessageFriendTableViewCell::create()
{
    auto* row = new ZRMessageFriendTableViewCell();
    return eng::autoreleasedOrNull(row, row->init());
}

bool ZRMessageFriendTableViewCell::init()
{
    if (!eng::TableViewCell::init())
        return false;
    const float s = interfaceScale();
    name_ = addLabel(this, "username", kBrown, 64.8f);
    relation_ = addLabel(this, "添加您为好友", kDarkRed, 340.2f);
    add_ = ZRButton::createWithImageAndLabelScale("btn_box2_green.png", "加为好友", 1.09f);
    if (!add_)
        return false;
    add_->setScale(kAddButtonScale);
    add_->setZoomOnTouchDown(true);
    add_->setTouchPriority(kButtonTouchPriority);
    add_->setPosition(eng::Point(712.8f * s, 57.5f * s));
    addChild(add_);
    // Optional, unlike the button: without the separator the row is still created.
    if (ZRCarving* separator = ZRCarving::createWithCount(52)) {
        separator->setAnchorPoint(eng::Point(0, 0.5f));
        separator->setPosition(eng::Point(36.45f * s, 3.45f * s));
        addChild(separator);
    }
    return true;
}
