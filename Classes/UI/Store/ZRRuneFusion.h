#pragma once

#include <jansson.h>

#include <array>
#include <string>

#include "engine/base/RetainPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Node;
}
class ZRButton;
class ZRShadowLabel;
class ZRTableView;

// The laboratory's rune fusion page: one main rune and four sacrifices of its level go in,
// the server fuses them, and the main rune's next level comes out. The page works on the
// player store's own bag-rune list (taken each time the inlay page reports a fresh list):
// a rune put into a slot counts one less there, one taken out one more, and a fusion's
// outcome is applied to that list, since the server's reply carries only a code. Any change
// of the page's visibility (a tab switch) gives every slotted rune back.
class ZRRuneFusion : public eng::Layer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int SlotCount = 5;
    static constexpr int MainSlot = 4;
    static constexpr int SlotFrameTagBase = 100;   // 100 to 104
    static constexpr int SlotButtonTagBase = 200;  // 200 to 204
    static constexpr int SlotIconTagBase = 300;    // 300 to 304
    static constexpr int ChooseGroupTag = 400;
    static constexpr int ActionGroupTag = 401;
    static constexpr int ResultGroupTag = 402;
    static constexpr int HintTag = 501;
    static constexpr int RuneMenuTag = 800;
    static constexpr int FusionMaskTag = 900;

    static ZRRuneFusion* create();
    ~ZRRuneFusion() override;

    bool init() override;
    void onEnter() override;
    // Once the page is built, every change resets it.
    void setVisible(bool visible) override;

    // Observer of NOTIFICATION_TAG_RUNE_LOAD_RUNE_LIST_DONE.
    void loadRuneList(eng::Object* notice = nullptr);
    void selectRuneButtonClicked(eng::Object* sender, unsigned event = 0);
    void closeSelectRuneLayer(eng::Object* sender = nullptr, unsigned event = 0);
    // The quick menu's choose button: the chosen candidate goes into the chosen slot.
    void runeMenuButtonClicked();
    void filterPackgesRune(int level);
    // "" outside the candidate list.
    std::string packageFilterRunePid(int position) const;
    // The first record of the bag's rune list with that id; null for none.
    json_t* getRuneByPid(const std::string& id) const;
    void cleanRuneHole(int slot);
    void startFusionRune(eng::Object* sender = nullptr, unsigned event = 0);
    void resultOfFunsionRune(json_t& reply);
    void showNewRune(const std::string& id);
    void cancelFutionRune(eng::Object* sender = nullptr, unsigned event = 0);
    void infoBtnClick(int position);

    // Table data source and delegate: the candidates, five to a row.
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    bool isBuilt() const { return built_; }
    int getChosenSlotButton() const { return chosenSlotButton_; }
    int getMainLevel() const { return mainLevel_; }
    // "" for an empty slot.
    const std::string& getSlotId(int slot) const;
    json_t* getCandidates() const { return candidates_; }
    eng::Layer* getSlotLayer() const { return slotLayer_; }
    eng::Layer* getSelectionLayer() const { return selectionLayer_; }
    ZRTableView* getCandidateTable() const { return candidateTable_.get(); }

private:
    ZRRuneFusion() = default;

    void initOnce();
    void buildOrnaments(float s, const eng::Size& page);
    void buildSlots(float s, const eng::Size& page);
    void buildGroups(float s, const eng::Point& middle);
    void buildSelectionLayer(float s, const eng::Size& page);
    ZRButton* addButton(eng::Node* parent, const char* frame, const char* title, const eng::Point& at,
                        void (ZRRuneFusion::*handler)(eng::Object*, unsigned));
    void setHint(const char* text);
    void setButtonTitle(int tag, const char* title);
    void restoreFrame(int slot);
    void startFrameTurning(int slot);
    void fillSlot(int slot, const std::string& id, float scale);
    void playSacrificeEnd(int slot, const eng::Point& middle);
    void playMainEnd(const std::string& newId);
    void addFusedRune(const std::string& id);
    void dropEmptyRecords();
    void removeRuneMenu();
    void takeRuneList(json_t* runes);

    bool built_ = false;
    int chosenSlotButton_ = 0;
    int mainLevel_ = 0;
    int chosenCandidate_ = 0;
    std::array<std::string, SlotCount> slotIds_;
    eng::Layer* slotLayer_ = nullptr;       // children of the page
    eng::Layer* selectionLayer_ = nullptr;
    eng::RetainPtr<ZRTableView> candidateTable_;
    json_t* runes_ = nullptr;       // a reference to the store's list
    json_t* candidates_ = nullptr;  // owned; holds records of runes_
};
