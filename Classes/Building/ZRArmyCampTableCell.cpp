/*
 * Fills one table cell with a troop kind's picture, star level and unit count; create makes it
 * empty and setSoldier rebuilds its content, so one cell can serve different kinds in turn.
 */
#include "Building/ZRArmyCampTableCell.h"

#include <cstdio>

#include "Widget/ZRSoldierStar.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

ZRArmyCampTableCell* ZRArmyCampTableCell::create()
{
    auto* cell = new ZRArmyCampTableCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

void ZRArmyCampTableCell::setSoldier(int kind, int level, int count)
{
    // The old pieces go before the pointers are cleared, so the getters don't return a child that
    // was removed.
    removeAllChildrenWithCleanup(true);
    icon_ = nullptr;
    stars_ = nullptr;
    countLabel_ = nullptr;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(eng::Point(0.5f, 0.5f));

    char frame[32];
    std::snprintf(frame, sizeof frame, "soldier_h%d.png", kind);
    icon_ = eng::Sprite::createWithSpriteFrameName(frame);
    if (icon_) {
        setContentSize(icon_->getContentSize());
        icon_->setPosition(eng::Point(0.5f * getContentSize().width, 0.5f * getContentSize().height));
        addChild(icon_);
    }
    // Read after the icon has set it; stars and count are placed as fractions of the picture, and
    // without one the earlier size stays.
    const eng::Size size = getContentSize();
    stars_ = ZRSoldierStar::createWithCount(level);
    if (stars_) {
        stars_->setPosition(eng::Point(0.3f * size.width, 0.85f * size.height));
        addChild(stars_);
    }
    char text[16];
    std::snprintf(text, sizeof text, "x%d", count);
    countLabel_ = eng::LabelBMFont::create(text, "fonts/font_24_building_soldier.fnt");
    if (countLabel_) {
        countLabel_->setPosition(eng::Point(0.76f * size.width, 0.85f * size.height));
        addChild(countLabel_);
    }
}
