/*
 * Builds a queue cell from a record and afterwards refreshes just its bar and time text. Filling
 * the cell throws away the old parts, makes new ones from the record's kind and count, and ends
 * with the same progress update that later calls use. Each part is optional: a missing picture or
 * font leaves its pointer null and the rest of the cell still appears. Positions are shares of the
 * scaled cell size, and several heights are taken from the width.
 */
#include "Widget/ZRTrainingTroopItem.h"

#include <cstdio>

#include "Building/TrainingTroop.h"
#include "Data/ZRTimeConvert.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLongTouchButton.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprites/Sprite.h"

namespace {

const char* const TimeFont = "fonts/font_24_building_soldier.fnt";
// The empty name picks the platform's default face.
const char* const DefaultFont = "";
const eng::Color3B Brown{62, 44, 14};

// The share of the unit done, in percent; a unit of no time is done.
float progressPercent(int unitTime, int elapsed)
{
    if (unitTime <= 0)
        return 100.0f;
    // The cast comes first, so neither the product nor the quotient is computed in integers: a
    // unit time of 40 with 10 elapsed gives 25.
    return static_cast<float>(elapsed) * 100.0f / static_cast<float>(unitTime);
}

} // namespace

ZRTrainingTroopItem* ZRTrainingTroopItem::create()
{
    auto* cell = new ZRTrainingTroopItem();
    return eng::autoreleasedOrNull(cell, cell->init());
}

bool ZRTrainingTroopItem::init()
{
    if (!eng::TableViewCell::init())
        return false;
    setAnchorPoint(eng::Point(0, 0));
    return true;
}

// Null leaves an empty cell. Each call makes a new picture and remove button, so tags and
// selectors set on the earlier ones have to be set again.
void ZRTrainingTroopItem::setTrainingTroopUnit(TrainingTroop* record)
{
    record_ = record;
    removeAllChildrenWithCleanup(true);
    // The parts were held as children, so these pointers are cleared before the early return
    // below; otherwise the getters could hand out removed parts.
    picture_ = nullptr;
    removeBtn_ = nullptr;
    progress_ = nullptr;
    timeLabel_ = nullptr;
    countLabel_ = nullptr;
    if (!record)
        return;
    const float scale = interfaceScale();
    const float width = CellWidth * scale;
    const float height = CellHeight * scale;
    addPicture(record->getKind(), width);
    addRemoveButton(width);
    // Added before the progress bar and at the same place, so the fill is drawn over it. At scale
    // 1 both are centred at (65, 31.2).
    if (eng::Sprite* track = eng::Sprite::createWithSpriteFrameName("soldier_value_default.png")) {
        track->setPosition(eng::Point(0.5f * width, 0.24f * width));
        addChild(track);
    }
    addProgress(width);
    addTimeLabel(width, height);
    addCountLabel(record->getCount(), width, height);
    // Needs the bar and the time label to exist already; the label is created empty and gets its
    // first text here.
    updateProgress(record->getUnitTime(), record->getElapsed());
}

// Works on an unfilled cell too, since both parts are checked. The bar shows the share done and
// the label the time left: 40 and 10 give 25 percent and a remainder of 30.
void ZRTrainingTroopItem::updateProgress(int unitTime, int elapsed)
{
    if (progress_)
        progress_->setPercentage(progressPercent(unitTime, elapsed));
    if (timeLabel_)
        timeLabel_->setString(timeConvert(unitTime - elapsed, 2));
}

void ZRTrainingTroopItem::addPicture(int kind, float cellWidth)
{
    // Kind 3 gives "soldier_m3.png". The longest int has 11 characters, which makes 25 bytes with
    // the terminator, so the name always fits.
    char frame[32];
    std::snprintf(frame, sizeof frame, "soldier_m%d.png", kind);
    picture_ = eng::Sprite::createWithSpriteFrameName(frame);
    if (!picture_)
        return;
    picture_->setAnchorPoint(eng::Point(0, 0.5f));
    picture_->setPosition(eng::Point(0, 0.64f * cellWidth));
    addChild(picture_);
}

void ZRTrainingTroopItem::addRemoveButton(float cellWidth)
{
    removeBtn_ = ZRLongTouchButton::createWithImage("btn_delete.png");
    if (!removeBtn_)
        return;
    removeBtn_->setPosition(eng::Point(0.8f * cellWidth, 0.85f * cellWidth));
    addChild(removeBtn_);
}

void ZRTrainingTroopItem::addProgress(float cellWidth)
{
    eng::Sprite* fill = eng::Sprite::createWithSpriteFrameName("soldier_value_yellow.png");
    progress_ = fill ? eng::ProgressTimer::create(fill) : nullptr;
    if (!progress_)
        return;
    // A bar that grows from its left edge to the right.
    progress_->setType(eng::ProgressTimer::Type::Bar);
    progress_->setMidpoint(eng::Point(0, 0));
    progress_->setBarChangeRate(eng::Point(1, 0));
    progress_->setPosition(eng::Point(0.5f * cellWidth, 0.24f * cellWidth));
    addChild(progress_);
}

void ZRTrainingTroopItem::addTimeLabel(float cellWidth, float cellHeight)
{
    timeLabel_ = eng::LabelBMFont::create("", TimeFont);
    if (!timeLabel_)
        return;
    timeLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    timeLabel_->setPosition(eng::Point(0.5f * cellWidth, 0.1f * cellHeight));
    addChild(timeLabel_);
}

// The count is written once, when the cell is filled; updateProgress leaves it alone.
void ZRTrainingTroopItem::addCountLabel(int count, float cellWidth, float cellHeight)
{
    char text[16];
    std::snprintf(text, sizeof text, "x%d", count);
    countLabel_ = eng::LabelTTF::create(text, DefaultFont, 24 * interfaceScale());
    if (!countLabel_)
        return;
    countLabel_->setColor(Brown);
    countLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    countLabel_->setPosition(eng::Point(0.8f * cellWidth, 0.6f * cellHeight));
    addChild(countLabel_);
}
