/*
 * Shows a list of prizes as a vertically scrolling table, several tiles to a row. The layer is the
 * table's data source and delegate: it derives the row count from the prize array and maps each
 * row and position back to an index in it. The array is held by a jansson reference from init to
 * destruction.
 */
#include "UI/Store/ZROpenBoxLayer.h"

#include "UI/Store/ZROpenBoxViewCell.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Dictionary.h"

ZROpenBoxLayer* ZROpenBoxLayer::create(const eng::Size& size, json_t* prizes, eng::Dictionary* bagConfig)
{
    auto* layer = new ZROpenBoxLayer();
    return eng::autoreleasedOrNull(layer, layer->initZROpenBoxLayer(size, prizes, bagConfig));
}

ZROpenBoxLayer::~ZROpenBoxLayer()
{
    // Gives back the reference taken at init; json_decref ignores null, so a layer without prizes
    // needs no check.
    json_decref(prizes_);
}

bool ZROpenBoxLayer::initZROpenBoxLayer(const eng::Size& size, json_t* prizes, eng::Dictionary* bagConfig)
{
    if (!eng::Layer::init())
        return false;
    tableSize_ = size;
    // Anything but an array becomes null, which prizeCount reports as 0, giving an empty table.
    prizes_ = json_is_array(prizes) ? json_incref(prizes) : nullptr;
    bagConfig_.reset(bagConfig);
    // Comes last because loading the table reads the size, prizes and bag configuration set above.
    createTableView();
    return true;
}

void ZROpenBoxLayer::createTableView()
{
    if (tableView_)
        return;
    tableView_ = ZRTableView::create(this, tableSize_);
    if (!tableView_)
        return;
    tableView_->setDirection(eng::ScrollViewDirection::Vertical);
    // Moves the table back by half its size: 600 by 400 is placed at (-300, -200).
    tableView_->setPosition(eng::Point(-tableSize_.width / 2, -tableSize_.height / 2));
    tableView_->setDelegate(this);
    tableView_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    addChild(tableView_);
    tableView_->reloadData();
}

std::size_t ZROpenBoxLayer::prizeCount() const
{
    return prizes_ ? json_array_size(prizes_) : 0;
}

eng::Size ZROpenBoxLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(tableSize_.width, RowHeight * interfaceScale());
}

unsigned ZROpenBoxLayer::numberOfCellsInTableView(eng::TableView*)
{
    const std::size_t count = prizeCount();
    // Rounds up: with three tiles to a row, 7 prizes would give (7 - 1) / 3 + 1 = 3 rows. Zero is
    // handled apart because count - 1 would wrap.
    return count == 0 ? 0 : static_cast<unsigned>((count - 1) / ZROpenBoxViewCell::TileCount + 1);
}

eng::TableViewCell* ZROpenBoxLayer::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    // Each row is made anew and never refilled.
    ZROpenBoxViewCell* cell = ZROpenBoxViewCell::create(cellSizeForTable(table));
    if (!cell)
        return nullptr;
    const std::size_t count = prizeCount();
    for (int position = 0; position < ZROpenBoxViewCell::TileCount; ++position) {
        const std::size_t index = static_cast<std::size_t>(idx) * ZROpenBoxViewCell::TileCount + position;
        // The last row may run past the prizes; those positions are still set, with a null prize.
        if (index < count)
            cell->resetPropData(static_cast<int>(index), json_array_get(prizes_, index), position, bagConfig_.get());
        else
            cell->resetPropData(static_cast<int>(index), nullptr, position, nullptr);
    }
    return cell;
}

void ZROpenBoxLayer::tableCellTouched(eng::TableView*, eng::TableViewCell*)
{
}

void ZROpenBoxLayer::scrollViewDidScroll(eng::ScrollView*)
{
}

void ZROpenBoxLayer::scrollViewDidZoom(eng::ScrollView*)
{
}
