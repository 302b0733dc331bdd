/*
 * Puts the box picture and a text label into one container layer and shows it through a vertical
 * scroll view of exactly the picture's size. The picture thus decides every measure: the label's
 * box, the view and the area's own content size. The area is the view's delegate, but its
 * callbacks do nothing.
 */
#include "Widget/ZRIntroArea.h"

#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/sprites/Sprite.h"

namespace {

const eng::Color3B LabelBrown(62, 44, 14);
// The view's touch stays off; the priority is the tutorial's, should it ever be switched on.
constexpr int ViewTouchPriority = -228;

} // namespace

ZRIntroArea* ZRIntroArea::createWithString(const std::string& text)
{
    auto* area = new ZRIntroArea();
    return eng::autoreleasedOrNull(area, area->init() && area->initWithString(text));
}

bool ZRIntroArea::initWithString(const std::string& text)
{
    eng::Layer* container = eng::Layer::create();
    eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("bg_building_infobox.png");
    if (!box)
        return false;
    // The picture's lower left corner lies on the container's origin, so picture and label share
    // the same coordinates.
    box->setAnchorPoint(eng::Point(0, 0));
    container->addChild(box);
    const int width = static_cast<int>(box->getContentSize().width);
    const int height = static_cast<int>(box->getContentSize().height);
    setContentSize(box->getContentSize());

    ZRShadowLabel* label = ZRShadowLabel::create(text, "Arial", 19 * interfaceScale(),
                                                 eng::Size(0.9f * width, 0.9f * height), eng::TextAlignment::Left,
                                                 eng::VerticalTextAlignment::Center);
    label->setAnchorPoint(eng::Point(0.5f, 1));
    label->setColor(LabelBrown);
    // Placed by its top centre. In a 300 by 200 picture the label is 270 by 180 with its top at
    // 190, which leaves 15 at each side and 10 above and below.
    label->setPosition(eng::Point(static_cast<float>(width / 2), 0.95f * height));
    container->addChild(label);

    const eng::Size viewSize(static_cast<float>(width), static_cast<float>(height));
    eng::ScrollView* view = eng::ScrollView::create(viewSize, container);
    view->setDelegate(this);
    view->setDirection(eng::ScrollViewDirection::Vertical);
    view->setTouchEnabled(false);
    view->setTouchPriority(ViewTouchPriority);
    view->updateInset();
    addChild(view);

    setContentSize(viewSize);
    return true;
}
