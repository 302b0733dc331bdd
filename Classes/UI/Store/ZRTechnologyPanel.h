#pragma once

#include <jansson.h>

#include <array>
#include <string>

#include "UI/Kit/ZRTabBasePanel.h"
#include "engine/base/RetainPtr.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Array;
class Dictionary;
class Layer;
}
class ZRButton;
class ZRMaskLayer;
class ZRTableView;

// The laboratory window of the town hall: a tabbed panel over the technology configuration
// (one entry per MAIN_TECHNOLOGY) with the rune inlay page (200, shown first), the rune
// fusion page (202) and the research page (201). Every press of the inlay tab reloads the
// rune lists from the server; the research page is built once.
//
// The panel's dialog (tag 110) and its busy mask (tag 119) are ZRMaskLayers over the whole
// panel: while one is up, only the dialog's own buttons answer. The rune lists are the
// player store's own, read from the store at every use, so a player record applied meanwhile
// (which replaces the inlaid list) never leaves the page on a released list.
class ZRTechnologyPanel : public ZRTabBasePanel, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int RuneInlayPageTag = 200;
    static constexpr int ResearchPageTag = 201;
    static constexpr int RuneFusionPageTag = 202;
    static constexpr int DetailAreaTag = 99;
    static constexpr int OptionAreaTag = 100;
    static constexpr int DialogTag = 110;
    static constexpr int BusyMaskTag = 119;
    static constexpr int RuneMenuTag = 700;
    static constexpr int HolePriceGroupTag = 203;
    static constexpr int HolePriceDigitsTag = 10;
    static constexpr int HoleRuneTagBase = 800;
    static constexpr int HolePatternTagBase = 820;
    static constexpr int HoleLockTagBase = 850;
    static constexpr int HoleCount = 5;
    // The research reply is shown this long after it arrives, while the animation plays.
    static constexpr float kResultDelaySeconds = 2.5f;

    // Menu actions of the dialogs and buttons: a member taking the pressed button and the
    // control event.
    using Action = void (ZRTechnologyPanel::*)(eng::Object* sender, unsigned event);

    // Autoreleased; null, with the assertion "科技配置文件读取错误", when the technology
    // configuration could not be read.
    static ZRTechnologyPanel* createWithConfig();
    ~ZRTechnologyPanel() override;

    virtual bool initWithConfig(eng::Array* config);
    // Takes the rune menu, which calls this panel, off the popup manager.
    void onExit() override;

    // --- The frame -------------------------------------------------------------------------
    // Closes the dialog, rebuilds both research areas and the table, keeps the selection.
    void refresh();
    void showDetailArea();
    void showOptionArea();
    // The one-button notice: a green "确认" that closes it.
    void showDialog(const std::string& text);
    // Text in (62, 44, 14) at size 24, no second line.
    void showDialog(const std::string& text, const char* firstLabel, Action firstAction, const char* secondLabel,
                    Action secondAction);
    // A null label leaves its button out; a null action makes a button that does nothing.
    void showDialog(const std::string& text, const eng::Color3B& textColour, float fontSize, const char* secondText,
                    const eng::Color3B& secondColour, const char* firstLabel, Action firstAction,
                    const char* secondLabel, Action secondAction);
    void closeDialog();
    void closeDialog(eng::Object* sender, unsigned event);
    void removeMaskLayer();
    void removeRuneMenu();
    // Observer of NOTIFICATION_TAG_UI_TAB_PANEL_SWITCHED: the inlay page reloads its lists.
    void switchPanel(eng::Object* tag);
    // Closes the panel and asks the home overlay for the exchange window.
    void gotoShop();
    void gotoShop(eng::Object* sender, unsigned event);

    // --- Research --------------------------------------------------------------------------
    void onApplyResearch(eng::Object* sender, unsigned event);
    void exchange(eng::Object* sender, unsigned event);
    // The top-up's reply, or null when the stock sufficed.
    void showResearchConfirm(json_t* reply);
    void resultOfExchange(json_t& reply) { showResearchConfirm(&reply); }
    void showResearchAnim();
    void showResearchAnim(eng::Object* sender, unsigned event);
    void animFuncCallback(eng::Object* step);
    void submit();
    // Keeps a copy of the reply and shows it after kResultDelaySeconds.
    void resultOfResearch(json_t& reply);
    // Applies and announces the held reply; nothing without one.
    void showResearchResult();
    void refresh(eng::Object* sender, unsigned event);
    void clickAddProbBtn(eng::Object* sender, unsigned event);
    void resultOfAddProb(json_t& reply);

    // The gems one more percentage step costs: gemCost × 2^k with k = (per − base) / delta in
    // integer division; a delta of 0 counts as k = 0.
    static double successChancePrice(int gemCost, int per, int baseProbability, int deltaProbability);
    // The tag announcing a change of that technology line; null for no line.
    static const char* technologyChangedTag(unsigned technology);

    // --- Rune holes ------------------------------------------------------------------------
    void loadRuneList();
    void resultOfRuneList(json_t& reply);
    int findEmptyRuneHole() const;
    bool isAllRuneHoleActive() const;
    // The hole's rune id when the hole exists and is open with a rune; "" otherwise.
    std::string runeHolePid(int hole) const;
    // The first locked hole's price, or -1 when every hole is open.
    int newRuneHolePrice() const;
    // "" past the end of the bag list.
    std::string packageRunePid(int position) const;
    bool useRuneInPackage(int position);
    void setupRuneInHole(int hole, const std::string& id);
    void destroyRuneInHole(int hole);
    void runeHoleClicked(eng::Object* sender, unsigned event);
    void runeMenuButtonClicked();
    void useRune(int position);
    void resultOfRuneSetup(json_t& reply);
    void confirmDestroyRune();
    void confirmDestroyRune(eng::Object* sender, unsigned event);
    void resultOfRuneDestroy(json_t& reply);
    void openNewRuneHole();
    void confirmOpenRuneHole();
    void confirmOpenRuneHole(eng::Object* sender, unsigned event);
    void resultOfOpenRuneHole(json_t& reply);
    void infoBtnClick(int itemIndex);
    // The store's lists, read anew at every call; null before the first list reply.
    static json_t* bagRunes();
    static json_t* runeHoles();

    // --- Both tables -----------------------------------------------------------------------
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    eng::Array* getConfig() const { return config_.get(); }
    unsigned getSelectedIndex() const { return m_selected_idx; }
    void setSelectedIndex(unsigned index) { m_selected_idx = index; }
    bool hasHeldResearchReply() const { return heldResearchReply_ != nullptr; }
    eng::Layer* getResearchPage() const { return researchPage_; }
    eng::Layer* getRuneInlayPage() const { return runeInlayPage_; }
    ZRTableView* getResearchTable() const { return researchTable_; }
    ZRTableView* getRuneTable() const { return runeTable_.get(); }
    ZRButton* getStartButton() const { return startButton_; }
    ZRButton* getHoleButton(int hole) const;
    ZRMaskLayer* getDialog() const;
    ZRMaskLayer* getBusyMask() const;
    int getChosenPosition() const { return chosenPosition_; }
    int getRuneMenuFlag() const { return runeMenuFlag_; }

protected:
    ZRTechnologyPanel() = default;

private:
    // Research page (ZRTechnologyPanelResearchPage.cpp).
    void buildResearchPage();
    eng::Dictionary* selectedEntry() const;
    int maximumLevel() const;
    // The level the areas show: the next one, or the last configured one at the maximum.
    int shownLevel() const;
    bool isAtMaximumLevel() const;
    eng::Dictionary* shownLevelEntry() const;
    void showSelectionFrame();
    void addCostTo(eng::Node* area, const eng::Point& at, int costType, int amount) const;
    void showTrainSavings(eng::Node* area, const eng::Dictionary* levelEntry, float step);
    eng::Node* makePercentButton(int per, const eng::Dictionary* levelEntry);

    // Research flow (ZRTechnologyPanelResearch.cpp).
    void releaseHeldReply();
    void applyTechnologyReply(json_t* reply);

    // Rune page (ZRTechnologyPanelRunes.cpp, ZRTechnologyPanelRuneActions.cpp).
    void putBusyMaskUp(bool showLoading);
    void removeBusyMaskLoading();
    void drawHolePriceGroup();
    void drawHoles();
    void drawRuneBag();
    void startPatternTurning(int hole);
    void stopPatternTurning(int hole);
    void shakeAwayAndUnmask(eng::Node* node);
    void openRuneMenu(const std::string& id, eng::Node* anchor, const eng::Rect& box, float widthShare,
                      float heightShare, int kind);
    eng::Size runeTableSize() const;
    eng::TableViewCell* runeRowAt(eng::TableView* table, unsigned idx);
    void runeRowTouched(eng::TableViewCell* cell);
    int holeOfButton(const eng::Object* sender) const;
    // Takes the value's reference; no field sends an empty body.
    void sendRuneRequest(const char* route, const char* field, json_t* value, void (ZRTechnologyPanel::*handler)(json_t&));
    static bool isArmyCampRune(const std::string& id);
    // Removes the parent's child of that tag, when it has one.
    static void removeChildTagged(eng::Node* parent, int tag);
    static void announceCampCapacity(const std::string& id);

    eng::RetainPtr<eng::Array> config_;
    unsigned m_selected_idx = 0;
    json_t* heldResearchReply_ = nullptr;  // owned
    eng::Layer* researchPage_ = nullptr;   // children of the tab panel
    eng::Layer* runeInlayPage_ = nullptr;
    ZRTableView* researchTable_ = nullptr;  // child of the research page
    ZRButton* startButton_ = nullptr;
    // Children of the inlay page, held because the page is emptied at every reload.
    eng::RetainPtr<ZRTableView> runeTable_;
    std::array<eng::RetainPtr<ZRButton>, HoleCount> holeButtons_;
    int runeMenuFlag_ = 0;
    int chosenPosition_ = 0;
    int activationPrice_ = 0;
    bool tileSheetLoaded_ = false;
};
