/*
 * Lays out a horizontally scrolling table over a stretched background and ties it to the battle
 * unit data source. The bar is data source and delegate of its own table: the table asks it for
 * the row count, the cell size and the cells, and a touch comes back through it into selectItem.
 * Selection lives in the data source's selectedIndex, so a cell that is not shown needs no change;
 * it takes the right look when it is next set up. All lengths are design units multiplied by
 * interfaceScale().
 */
#include "UI/Battle/ZRBattleUnitBar.h"

#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "UI/Battle/ZRBattleUnitBarCell.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {

const char* const BackgroundPicture = "bg_operate.png";
const char* const SeparatorPicture = "line_war.png";
constexpr float TableWidth = 580;
constexpr float TableHeight = 120;
constexpr float TableX = 70;
constexpr float TableY = 9;
constexpr float FirstSeparatorX = 2;

// A missing list counts as an empty one, so the table then has no rows and selectItem accepts
// none.
unsigned troopCount()
{
    const eng::Array* troops = ZRBattleUnitDataSource::getInstance()->getDataSource();
    return troops ? static_cast<unsigned>(troops->count()) : 0;
}

} // namespace

ZRBattleUnitBar* ZRBattleUnitBar::create()
{
    auto* bar = new ZRBattleUnitBar();
    return eng::autoreleasedOrNull(bar, bar->init());
}

bool ZRBattleUnitBar::init()
{
    if (!eng::Node::init())
        return false;
    eng::Scale9Sprite* background = eng::Scale9Sprite::createWithSpriteFrameName(BackgroundPicture);
    if (!background) {
        eng::logError("ZRBattleUnitBar: missing picture \"%s\"", BackgroundPicture);
        return false;
    }
    const float scale = interfaceScale();
    const eng::Size size(Width * scale, Height * scale);
    setContentSize(size);
    background->setPreferredSize(size);
    background->setAnchorPoint(eng::Point(0, 0));
    background->setPosition(eng::Point(0, 0));
    // Added before the table, so the background is drawn beneath the cells.
    addChild(background);

    table_ = ZRTableView::create(this, eng::Size(TableWidth * scale, TableHeight * scale));
    table_->setDirection(eng::ScrollViewDirection::Horizontal);
    table_->setDelegate(this);
    // The table sits centred in the strip: 70 + 580 leaves 70 of the 720 width on the right, and 9
    // + 120 leaves 9 of the 138 height above.
    table_->setPosition(eng::Point(TableX * scale, TableY * scale));
    addChild(table_);
    // The separator is optional: without its picture the bar still works. It goes into the table's
    // container, not the bar, so it scrolls with the cells and marks the left edge of the first
    // one.
    if (eng::Sprite* separator = eng::Sprite::createWithSpriteFrameName(SeparatorPicture)) {
        separator->setPosition(eng::Point(FirstSeparatorX * scale, TableHeight * scale / 2));
        table_->getContainer()->addChild(separator);
    }
    return true;
}

void ZRBattleUnitBar::reload()
{
    table_->reloadData();
}

void ZRBattleUnitBar::selectItem(unsigned row)
{
    if (row >= troopCount())
        return;
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    const auto selected = static_cast<unsigned>(record->selectedIndex);
    // Selecting the current row again skips the deselection, so its cell is not faded out and in
    // at once. A row without a cell gives null here and is passed over.
    if (row != selected) {
        if (auto* previous = dynamic_cast<ZRBattleUnitBarCell*>(table_->cellAtIndex(selected)))
            previous->setSelected(false);
    }
    if (auto* cell = dynamic_cast<ZRBattleUnitBarCell*>(table_->cellAtIndex(row)))
        cell->setSelected(true);
    // Written last, because the old value is needed above to find the cell that loses the
    // selection.
    record->selectedIndex = static_cast<int>(row);
}

void ZRBattleUnitBar::updateSelectedUnit(const ZRBattleUnitItem& item)
{
    const auto selected = static_cast<unsigned>(ZRBattleUnitDataSource::getInstance()->selectedIndex);
    // The count is clamped before the cast: -1 would otherwise become a huge unsigned number.
    if (auto* cell = dynamic_cast<ZRBattleUnitBarCell*>(table_->cellAtIndex(selected)))
        cell->updateUnitCount(item.count > 0 ? static_cast<unsigned>(item.count) : 0);
}

eng::Size ZRBattleUnitBar::cellSizeForTable(eng::TableView*)
{
    const float scale = interfaceScale();
    return eng::Size(ZRBattleUnitBarCell::Width * scale, ZRBattleUnitBarCell::Height * scale);
}

eng::TableViewCell* ZRBattleUnitBar::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    const eng::Array* troops = ZRBattleUnitDataSource::getInstance()->getDataSource();
    const auto* item = troops ? dynamic_cast<const ZRBattleUnitItem*>(troops->objectAtIndex(idx)) : nullptr;
    // A cell that scrolled out is reused before a new one is made; it may still carry the look of
    // its former row.
    auto* cell = dynamic_cast<ZRBattleUnitBarCell*>(table->dequeueCell());
    if (!cell) {
        cell = ZRBattleUnitBarCell::create();
        if (!cell)
            return nullptr;
        if (static_cast<unsigned>(ZRBattleUnitDataSource::getInstance()->selectedIndex) == idx)
            cell->setSelected(true);
    }
    // The index must be set before setupInfo, which compares it with selectedIndex to choose the
    // cell's look.
    cell->setIndex(idx);
    if (item)
        cell->setupInfo(*item);
    return cell;
}

unsigned ZRBattleUnitBar::numberOfCellsInTableView(eng::TableView*)
{
    return troopCount();
}

void ZRBattleUnitBar::tableCellTouched(eng::TableView*, eng::TableViewCell* cell)
{
    selectItem(cell->getIdx());
}

void ZRBattleUnitBar::scrollViewDidScroll(eng::ScrollView*) {}

void ZRBattleUnitBar::scrollViewDidZoom(eng::ScrollView*) {}
