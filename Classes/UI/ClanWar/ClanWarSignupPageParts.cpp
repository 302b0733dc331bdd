/*
 * Turns the visible area and the interface scale into sizes and places for the page's widgets.
 * pageLabel creates, places and attaches a label in one step; placeOf reads a node's place back,
 * and rightEnd and leftEnd build on it.
 */
#include "UI/ClanWar/ClanWarSignupPageParts.h"

#include "Data/ZRNumberAtlas.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/label/LabelAtlas.h"
#include "engine/scene/Director.h"

namespace ClanWarSignupPageParts {

const eng::Color3B kBrown{62, 44, 14};
const eng::Color3B kRed{138, 0, 0};

float heightRatio()
{
    // A design height of 0 gives 1, which avoids the division. A visible height of 1536 on a
    // design height of 2048 gives 0.75.
    const float design = eng::Director::getInstance()->getDesignResolutionSize().height;
    return design > 0 ? VisibleArea::getVisibleRect().size.height / design : 1;
}

ZRShadowLabel* pageLabel(const std::string& text, float size, const eng::Color3B& colour, const eng::Point& anchor,
                         const eng::Point& at, eng::Node* parent)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, "Arial", size * interfaceScale());
    label->setColor(colour);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

eng::Point placeOf(const eng::Node* node)
{
    if (const auto* shadow = dynamic_cast<const ZRShadowLabel*>(node))
        return shadow->getLabel()->getPosition();
    return node->getPosition();
}

float rightEnd(const eng::Node* node)
{
    // At x 100 with width 40 this gives 140, where leftEnd gives 60.
    return placeOf(node).x + node->getContentSize().width;
}

float leftEnd(const eng::Node* node)
{
    return placeOf(node).x - node->getContentSize().width;
}

void setDigits(eng::LabelAtlas* digits, int value)
{
    digits->setString(converToZRNumberAtlas(std::to_string(value)));
}

}  // namespace ClanWarSignupPageParts
