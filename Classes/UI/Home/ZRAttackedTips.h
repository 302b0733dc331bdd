#pragma once

#include <jansson.h>

#include <string>

#include "engine/scene/LayerColor.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class LabelAtlas;
}
class ZRTableView;

// The report a player coming back to the base gets of the raids suffered while away: the
// attackers with the time of each raid, the honour lost or won in total and a button that
// closes it. It darkens the screen and takes every touch under it while shown.
//
// It asks the server for the battle log itself ("player.msgHandler.list") and shows the
// first `count` raids of it, count being the unread raid count of the last unread push. A
// refused or unreadable reply closes it with a toast, so the base stays usable.
class ZRAttackedTips : public eng::LayerColor, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int kTouchPriority = -130;
    static constexpr int kButtonTouchPriority = -132;

    static ZRAttackedTips* create(int count);
    ~ZRAttackedTips() override;

    using eng::LayerColor::init;
    virtual bool init(int count);

    void resultOfAttackedList(json_t& reply);
    void onConfrimBtnClick(eng::Object* sender, unsigned event);

    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    // The raid's attacker and "…前" of the time since it; empty texts past the end of the list.
    std::string attackerAt(unsigned index) const;
    std::string timeTextAt(unsigned index) const;
    // The honour the first count raids took, missing values counted 0.
    long long honourTaken() const;

    int getCount() const { return count_; }
    ZRTableView* getTable() const { return table_; }
    eng::LabelAtlas* getScoreLabel() const { return scoreLabel_; }

private:
    ZRAttackedTips() = default;

    void sendListRequest();
    void closeWithToast();
    void buildContent();
    void createScoreLabel();
    const json_t* entryAt(unsigned index) const;

    int count_ = 0;
    json_t* list_ = nullptr;  // owned
    ZRTableView* table_ = nullptr;  // in the tree
    eng::LabelAtlas* scoreLabel_ = nullptr;
};
