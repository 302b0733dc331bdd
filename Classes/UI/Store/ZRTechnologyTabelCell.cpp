/*
 * Builds a table row once and refills it as the table reuses it. initWithIndex creates the
 * picture, the selection frame and the label; reloadView then puts in a technology's data, reading
 * its level from the store, and onSelected shows the frame until the next reload.
 */
#include "UI/Store/ZRTechnologyTabelCell.h"

#include <cstdio>

#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const char* const SelectionFrame = "btn_research_b_over.png";
const char* const LabelFont = "fonts/font_24_building_soldier.fnt";

} // namespace

ZRTechnologyTabelCell* ZRTechnologyTabelCell::createWithIndex(int index)
{
    auto* cell = new ZRTechnologyTabelCell();
    return eng::autoreleasedOrNull(cell, cell->initWithIndex(index));
}

bool ZRTechnologyTabelCell::initWithIndex(int)
{
    if (!eng::TableViewCell::init())
        return false;
    picture_ = eng::Sprite::create();
    picture_->setAnchorPoint(eng::Point(0, 0));
    addChild(picture_);

    selectionFrame_ = eng::Sprite::createWithSpriteFrameName(SelectionFrame);
    // An empty sprite stands in for a missing frame, since the later code uses selectionFrame_
    // without testing it.
    if (!selectionFrame_) {
        eng::logError("ZRTechnologyTabelCell: missing \"%s\"", SelectionFrame);
        selectionFrame_ = eng::Sprite::create();
    }
    selectionFrame_->setAnchorPoint(eng::Point(0, 0));
    selectionFrame_->setVisible(false);
    addChild(selectionFrame_);

    label_ = eng::LabelBMFont::create("", LabelFont);
    if (label_) {
        // The picture is still empty here, so the frame's size serves to place the label.
        const eng::Size frame = selectionFrame_->getContentSize();
        label_->setAnchorPoint(eng::Point(0.5f, 0));
        label_->setPosition(eng::Point(frame.width / 2, 0.12f * frame.height));
        picture_->addChild(label_);
    }
    return true;
}

void ZRTechnologyTabelCell::reloadView(const eng::Dictionary* entry)
{
    // Hidden before the null test, so a reused row loses its old selection even without an entry.
    selectionFrame_->setVisible(false);
    if (!entry)
        return;
    const auto technology = static_cast<MAIN_TECHNOLOGY>(entry->intForKey("type"));
    const int level = ZRResourcesManager::getInstance()->getTechnologyLevelByType(technology);
    char levelText[16] = "";
    // Level 0 shows the name alone; level 3 appends "3级".
    if (level > 0)
        std::snprintf(levelText, sizeof levelText, "%d级", level);
    if (label_)
        label_->setString(entry->valueForKey("name") + levelText);
    const std::string& picture = entry->valueForKey("img");
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(picture))
        picture_->setDisplayFrame(frame);
    else
        eng::logError("ZRTechnologyTabelCell: missing picture \"%s\"", picture.c_str());
}

void ZRTechnologyTabelCell::onSelected()
{
    selectionFrame_->setVisible(true);
}
