#pragma once

#include <jansson.h>

#include <cstdint>
#include <map>
#include <string>

#include "UI/Store/ZRPackageLayerItems.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Dictionary;
class Node;
}
class ZRMediumBasePanel;
class ZRTableView;

// The bag: a modal window over the own base listing the items the player owns, five tiles to
// a row. A tap on a tile uses the item at once (troops, gold, elixir, gems), shows a box's
// contents or offers a rune for inlay; the information page offers the same behind its
// buttons. The list comes from the server on opening and after every box opening; the
// window holds the list, the configuration and every prize array it shows.
class ZRPackageLayer : public eng::Layer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr float RowHeight = 220;
    static constexpr int RuneMenuTag = 9919;

    // Sends the list request at once.
    static ZRPackageLayer* create();
    ~ZRPackageLayer() override;

    bool initZRPackageLayer();
    void onEnter() override;
    void onExit() override;

    void initTableLayer();
    void getFBList();
    void resultOfFBList(json_t& reply);
    void createTableView();
    void showTableLayer(eng::Object* sender = nullptr, unsigned event = 0);
    void closeButtonClicked(eng::Object* sender = nullptr, unsigned event = 0);

    // Also the tiles' information-button handler.
    void infoBtnClick(int index);
    void initInfoLayer();
    void addConfirmBtn();
    void confirmClicked(eng::Object* sender, unsigned event);

    std::string useSelectedProp(int index);
    // Acts on the selected item by its kind; the item's id for a rune, empty otherwise.
    std::string useProp();
    // The used item's id travels with its request: the reply applies to that item, whatever
    // tile is selected when it arrives.
    void resultOfUseSoldier(json_t& reply, void* use);
    void resultOfUseResource(json_t& reply, void* use);
    void useRune();

    void openOneBox(eng::Object* sender = nullptr, unsigned event = 0);
    void openAllBox(eng::Object* sender = nullptr, unsigned event = 0);
    void openBox();
    void resultOfOpenBox(json_t& reply);
    void initOpenBoxLayer(json_t* prizes);
    void hideOpenBoxLayer(eng::Object* sender = nullptr, unsigned event = 0);

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    ZRMediumBasePanel* getTablePanel() const { return tablePanel_; }
    ZRMediumBasePanel* getInfoPanel() const { return infoPanel_; }
    ZRMediumBasePanel* getResultPanel() const { return resultPanel_; }
    ZRTableView* getTableView() const { return tableView_; }
    eng::Node* getEmptyMessage() const { return emptyMessage_; }
    eng::Node* getOpenOneButton() const { return openOneButton_; }
    eng::Node* getOpenAllButton() const { return openAllButton_; }
    json_t* getItems() const { return items_; }
    int getSelectedIndex() const { return selectedIndex_; }
    int getSelectedCount() const { return selectedCount_; }

private:
    ZRPackageLayer() = default;

    size_t itemCount() const;
    // The item at the index, or null past the end.
    json_t* itemAt(int index) const;
    json_t* selectedItem() const { return itemAt(selectedIndex_); }
    const eng::Dictionary* configOf(const std::string& id) const;

    void addEmptyMessage();
    void openRuneMenu(const std::string& id, eng::TableViewCell* cell, int index);
    void useSoldier(const json_t* item);
    void useResource(const json_t* item);
    // The user data of a use request, and the item id it stands for (taken once; empty
    // for data this window never gave).
    void* rememberUse(const std::string& id);
    std::string takeUse(void* use);
    // The index of the first item with the id, or -1.
    int indexOfItem(const std::string& id) const;
    // Lowers the item's count by used: the item leaves the grid at 0, else its tile shows
    // the new count. Nothing happens for an index outside the list.
    void consumeItem(int index, int used, const std::string& name);
    void removeItem(int index);
    void stationTroops(int kind, int level, int housing, int used);
    void buildDescriptionPage(const json_t* item, const eng::Dictionary* config);
    void buildContentsPage(const eng::Dictionary* config);
    void addContentsEntry(const eng::Dictionary* entry, int index);

    ZRMediumBasePanel* tablePanel_ = nullptr;   // child
    ZRMediumBasePanel* infoPanel_ = nullptr;    // child while information is up
    ZRMediumBasePanel* resultPanel_ = nullptr;  // child while box results are up
    eng::Size tableSize_;
    json_t* items_ = nullptr;  // owned reference
    eng::RetainPtr<eng::Dictionary> bagConfig_;
    ZRTableView* tableView_ = nullptr;  // child of the grid panel
    eng::Node* emptyMessage_ = nullptr;
    eng::Node* openOneButton_ = nullptr;
    eng::Node* openAllButton_ = nullptr;
    int selectedIndex_ = 0;
    int selectedCount_ = 0;
    bool openAll_ = false;
    int openCount_ = 0;
    std::string openedBoxName_;
    std::map<std::uintptr_t, std::string> pendingUses_;
    std::uintptr_t lastUse_ = 0;
    // How often this window loaded the big troop pictures; each load is released on leaving.
    int bigPictureLoads_ = 0;
    bool windowSheetsLoaded_[BagItems::WindowSheetCount] = {};
};
