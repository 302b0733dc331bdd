/*
 * Builds a fixed row in init alone: a red caption hung by its top left corner and, under it, a
 * carved line whose absence does not fail the row.
 */
#include "UI/Clan/ZRGroupInfoTipTableViewCell.h"

#include "UI/Clan/ClanRowParts.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"

ZRGroupInfoTipTableViewCell* ZRGroupInfoTipTableViewCell::create()
{
    auto* cell = new ZRGroupInfoTipTableViewCell();
    return eng::autoreleasedOrNull(cell, cell->init());
}

bool ZRGroupInfoTipTableViewCell::init()
{
    if (!eng::TableViewCell::init())
        return false;
    const float s = interfaceScale();
    ZRShadowLabel* caption = clanLabel("成员列表", "Arial-BoldMT", 24 * s, kClanRed);
    if (!caption)
        return false;
    caption->setAnchorPoint(eng::Point(0, 1));
    caption->setPosition(eng::Point(5 * s, 58 * s));
    addChild(caption);
    if (ZRCarving* line = ZRCarving::createWithCount(58)) {
        line->setAnchorPoint(eng::Point(0.5f, 0.5f));
        // The caption hangs down from 58 * s, so its height is taken off to find its bottom edge;
        // the line is centred 10 * s below that.
        line->setPosition(eng::Point(5 * s, 58 * s - caption->getContentSize().height - 10 * s));
        addChild(line);
    }
    return true;
}
