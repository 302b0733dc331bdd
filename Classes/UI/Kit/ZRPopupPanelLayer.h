#pragma once

#include <vector>

#include "engine/base/RetainPtr.h"
#include "engine/scene/Layer.h"

namespace eng {
class LayerColor;
class Node;
}
class DialogParam;
class ZRBuildingMenu;
class ZRSmallBasePanel;
struct ZRDialogRequest;

// The per-scene manager of the popups over a map: the building menu, the stack of building
// panels and the standard dialogs. Three layers, drawn in this order: the menu layer, the
// panel layer (dimmed) and the dialog layer (dimmed less); a dialog over panels hides them
// while it is up, and answering it closes them.
//
// Reached through getInstance; the screen that shows it adds it as a child and removing it
// destroys it, so every scene starts with a fresh manager. Main thread only.
class ZRPopupPanelLayer : public eng::Layer {
public:
    enum State { STATE_NONE = 0, STATE_MENU = 1, STATE_PANEL = 2, STATE_DIALOG = 3 };
    enum ChildTag { TAG_MENU_LAYER = 1, TAG_PANEL_LAYER = 2, TAG_DIALOG_LAYER = 3 };
    enum DialogButtonTag { DIALOG_BUTTON_YES = 1, DIALOG_BUTTON_NO = 2 };
    static constexpr int DialogButtonPriority = -131;

    // The current manager, made on first use (engine-owned until someone adds it).
    static ZRPopupPanelLayer* getInstance();
    static ZRPopupPanelLayer* create();
    ~ZRPopupPanelLayer() override;

    bool init() override;

    State getState() const { return state_; }
    eng::Layer* getMenuLayer() const { return menuLayer_; }
    eng::LayerColor* getPanelLayer() const { return panelLayer_; }
    eng::LayerColor* getDialogLayer() const { return dialogLayer_; }
    // The menu now shown, or null; callers compare its building with theirs.
    ZRBuildingMenu* getBuildingMenu() const { return buildingMenu_; }

    void showBuildingMenu(ZRBuildingMenu* menu);
    // The argument is not used; callers pass their menu or null.
    void hideBuildingMenu(ZRBuildingMenu* menu = nullptr);
    // Outside a dialog: drops the menu and, in the own home or a visit, has the scene select
    // its building again, which shows a fresh menu.
    void resumeBuildingMenu();

    // Centres the panel in the window over the panels already shown.
    void showBuildingPanel(eng::Layer* panel);
    // Removes the top panel; the last one closes the stack.
    void hideBuildingPanel();
    // Tells the top panel's building, empties the panel stack and resumes the menu.
    void closeBuildingPanel();
    // The same two as click actions of the panels' back and close buttons.
    void hideBuildingPanel(eng::Object* sender, unsigned event);
    void closeBuildingPanel(eng::Object* sender, unsigned event);

    // Takes over the creator's reference to the record and shows the dialog of its kind (1-4)
    // centred over everything; a kind outside 1-4 shows nothing (logged).
    void showDialog(DialogParam* param);
    // Removes every dialog unanswered.
    void hideDialog();
    // The kinds: 1 yes right of no, 2 one button, 3 yes left (green), 4 yes left (blue).
    ZRSmallBasePanel* createDialog_1(DialogParam* param);
    ZRSmallBasePanel* createDialog_2(DialogParam* param);
    ZRSmallBasePanel* createDialog_3(DialogParam* param);
    ZRSmallBasePanel* createDialog_4(DialogParam* param);
    // Every dialog button: closes the dialogs, answers the pressed one, closes the panels.
    void onDialogBtnClick2(eng::Object* sender, unsigned event);

    // A stack of views over the manager: the new top hides the one below until it goes back.
    void addView(eng::Node* view);
    void back();
    void close();

private:
    struct DialogButton {
        const char* picture;
        const char* label;
        float x;  // share of the dialog's width
    };

    ZRPopupPanelLayer() = default;

    ZRSmallBasePanel* createDialog(DialogParam* param, const DialogButton& yes, const DialogButton* no);
    bool addDialogButton(ZRSmallBasePanel* dialog, DialogParam* param, const DialogButton& button, int tag);
    void centreInWindow(eng::Node* node) const;

    static ZRPopupPanelLayer* instance_;

    eng::Layer* menuLayer_ = nullptr;        // children
    eng::LayerColor* panelLayer_ = nullptr;
    eng::LayerColor* dialogLayer_ = nullptr;
    State state_ = STATE_NONE;
    ZRBuildingMenu* buildingMenu_ = nullptr;  // child of the menu layer, or null
    std::vector<eng::RetainPtr<eng::Node>> views_;
};

// Shows an application dialog through the current popup manager: the request becomes a
// record of the same kind, texts, target and callbacks.
void showStandardDialog(const ZRDialogRequest& request);
