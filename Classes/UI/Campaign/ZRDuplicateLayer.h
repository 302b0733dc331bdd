#pragma once

#include <jansson.h>

#include "engine/base/RetainPtr.h"
#include "engine/scene/Node.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Array;
class Dictionary;
}
class ZRDuplicateLayerViewCell;
class ZRRequest;
class ZRTableView;

// The attack menu's campaign page: the levels of "FBConfig.plist" merged with the player's
// progress from "fb.fbHandler.list", one row each, scrolled to the last level the player can
// play. A row's attack button fetches the player's army and record and posts the completed
// level with "NOTIFICATION_TAG_FB_ATTACK_LAYER"; its reset button buys back a level's loot for
// gems. While the tutorial is at step 17 or lower the first level is open and the list stays
// still. The list's origin is its top-left corner; it draws from y = 0 down to -height.
class ZRDuplicateLayer : public eng::Node, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int kLoadingTag = 21;
    static constexpr int kLoadingLayerTag = 998;
    static constexpr int kLastTutorialListStep = 17;
    static constexpr int kFirstLevel = 100;

    static ZRDuplicateLayer* create(const eng::Size& size);
    ~ZRDuplicateLayer() override;

    bool initZRDuplicateLayer(const eng::Size& size);
    void onEnter() override;

    void getFBList();
    void reGetFBList();
    void resultOfFBList(json_t& reply);
    void reResultOfFBList(json_t& reply);
    void resetAllFbBtn();
    void createTableView();
    // The cells' presses: kind 0 attack, 1 reset.
    void btnClick(int kind, int row);
    void resultOfFBReset(json_t& reply);
    void resultOfUserData(json_t& reply);

    // eng::TableViewDataSource and eng::TableViewDelegate
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    ZRTableView* getTableView() const { return tableView_; }
    eng::Array* getLevels() const { return levels_.get(); }
    eng::Array* getClearedIds() const { return clearedIds_.get(); }
    bool isTutorialMode() const { return tutorialMode_; }
    int getSelectedRow() const { return selectedRow_; }
    // The level record of a row, or null.
    eng::Dictionary* levelAt(int row) const;

private:
    ZRDuplicateLayer() = default;

    void sendList(void (ZRDuplicateLayer::*handler)(json_t&));
    // The part of a list reply both handlers share; false when it failed.
    bool applyListReply(json_t& reply);
    int lastOpenRow() const;
    void scrollToRow(int row);
    void fillCell(ZRDuplicateLayerViewCell* cell, int row);
    void startReset(int row);
    void startAttack(int row);
    // The reply refused, with why it was: the loading layer goes and a toast says so.
    void refuseAttack(const char* why);

    ZRRequest* listRequest_ = nullptr;
    // One reference.
    json_t* levelStates_ = nullptr;
    eng::RetainPtr<eng::Array> levels_;
    eng::RetainPtr<eng::Array> clearedIds_;
    ZRTableView* tableView_ = nullptr;
    float viewWidth_ = 0;
    float viewHeight_ = 0;
    int selectedRow_ = 0;
    eng::RetainPtr<eng::Dictionary> bagConfig_;
    bool tutorialMode_ = false;
    // The sheets the rows draw from, held while the list lives.
    bool sheetsLoaded_[2] = {};
};
