#include "Widget/ZRTableView.h"

#include "Data/ZRResourcesManager.h"
#include "Widget/ZRTableViewDelegate.h"
#include "engine/scene/Director.h"

namespace {

// The tutorial step in which the player taps a list entry that must stay where it is.
constexpr int kGuideStepListLocked = 23;

} // namespace

ZRTableView* ZRTableView::create(eng::TableViewDataSource* dataSource, const eng::Size& viewSize)
{
    return create(dataSource, viewSize, kDefaultTouchLevel);
}

ZRTableView* ZRTableView::create(eng::TableViewDataSource* dataSource, const eng::Size& viewSize, int touchLevel)
{
    auto* table = new ZRTableView();
    if (!table->initWithViewSize(viewSize, nullptr)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    table->setDataSource(dataSource);
    table->setTouchLevel(touchLevel);
    return table;
}

void ZRTableView::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, getTouchLevel(), true);
}

eng::TableViewCell* ZRTableView::cellUnder(const eng::Touch* touch) const
{
    const unsigned idx = indexFromOffset(getContainer()->convertTouchToNodeSpace(touch));
    return idx == eng::TableViewCell::InvalidIndex ? nullptr : cellAtIndex(idx);
}

bool ZRTableView::touchBegan(eng::Touch* touch)
{
    currentTouch_.reset(touch);
    if (zrDelegate_) {
        if (!isVisible())
            return false;
        touchedCell_.reset(cellUnder(touch));
        // Told before the table decides to take the touch, so it hears of every touch that
        // begins on a visible table.
        zrDelegate_->zrTouchBegan(this, touchedCell_.get());
    }
    return eng::TableView::touchBegan(touch);
}

void ZRTableView::touchMoved(eng::Touch* touch)
{
    if (ZRResourcesManager::getInstance()->getGuideStep() == kGuideStepListLocked)
        return;
    eng::TableView::touchMoved(touch);
}

void ZRTableView::touchEnded(eng::Touch* touch)
{
    if (zrDelegate_)
        zrDelegate_->zrTouchEnded(this, touchedCell_.get());
    eng::TableView::touchEnded(touch);
}
