#pragma once

#include "engine/base/RetainPtr.h"
#include "engine/scroll/TableView.h"
#include "engine/touch/Touch.h"

class ZRTableViewDelegate;

// The engine's table view as the game's windows use it: it swallows the touches it takes at
// its touch level, tells an optional ZRTableViewDelegate which cell a touch began and ended
// on, and stays still while the tutorial step that must not scroll lists is on.
class ZRTableView : public eng::TableView {
public:
    static constexpr int kDefaultTouchLevel = -130;

    // Neither the data source nor any delegate is owned; call reloadData() to show the cells.
    static ZRTableView* create(eng::TableViewDataSource* dataSource, const eng::Size& viewSize);
    static ZRTableView* create(eng::TableViewDataSource* dataSource, const eng::Size& viewSize, int touchLevel);

    // Read only when the table registers for touches, so a change made on stage counts from
    // the next time the table enters it.
    virtual int getTouchLevel() const { return touchLevel_; }
    virtual void setTouchLevel(int level) { touchLevel_ = level; }

    // Not owned; null for none.
    void setZRDelegate(ZRTableViewDelegate* delegate) { zrDelegate_ = delegate; }
    ZRTableViewDelegate* getZRDelegate() const { return zrDelegate_; }
    // The last touch whose beginning the table saw; a list reads it when a cell is tapped to
    // find which part of the cell the finger is on.
    eng::Touch* getCurrentTouch() const { return currentTouch_.get(); }
    // The cell under that touch when it began, or null.
    eng::TableViewCell* getTouchedCell() const { return touchedCell_.get(); }

    void registerWithTouchDispatcher() override;

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;

private:
    ZRTableView() = default;

    eng::TableViewCell* cellUnder(const eng::Touch* touch) const;

    int touchLevel_ = 0;
    ZRTableViewDelegate* zrDelegate_ = nullptr;
    eng::RetainPtr<eng::Touch> currentTouch_;
    eng::RetainPtr<eng::TableViewCell> touchedCell_;
};
