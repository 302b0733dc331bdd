/*
 * Builds a row of two empty labels, both centred on its height, once in init; setItem then only
 * replaces their texts, so a row can be filled again for another raid.
 */
#include "UI/Home/AttackedTipsCell.h"

#include "engine/label/LabelTTF.h"

AttackedTipsCell* AttackedTipsCell::create()
{
    auto* cell = new AttackedTipsCell();
    return eng::autoreleasedOrNull(cell, cell->init());
}

bool AttackedTipsCell::init()
{
    if (!eng::TableViewCell::init())
        return false;
    nameLabel_ = eng::LabelTTF::create("", "Arial-BoldMT", 30);
    nameLabel_->setColor(eng::Color3B(138, 0, 0));
    nameLabel_->setAnchorPoint(eng::Point(0, 0.5f));
    nameLabel_->setPosition(eng::Point(0, kRowHeight / 2));
    addChild(nameLabel_);
    timeLabel_ = eng::LabelTTF::create("", "Arial", 30);
    timeLabel_->setScale(0.9f);
    timeLabel_->setColor(eng::Color3B(62, 44, 14));
    timeLabel_->setAnchorPoint(eng::Point(0, 0.5f));
    // The time starts at 280 * 0.91 = 254.8 and, anchored on its left edge, grows to the right.
    timeLabel_->setPosition(eng::Point(kRowWidth * 0.91f, kRowHeight / 2));
    addChild(timeLabel_);
    return true;
}

void AttackedTipsCell::setItem(const std::string& name, const std::string& timeText)
{
    nameLabel_->setString(name);
    timeLabel_->setString(timeText);
}
