#pragma once

#include <jansson.h>

#include "engine/scene/LayerColor.h"

namespace eng {
class EditBox;
}
class ZRButton;
class ZRIconLabel;

// The naming dialog of the tutorial (step 18): a server-drawn name is filled in on opening,
// the dice draws another, OK sends the trimmed name. The server's refusals show in the error
// label; an accepted name applies the returned player, closes the dialog and moves the
// tutorial on to step 20. Nothing beneath it can be touched, and it has no other way out.
//
// Its parts hang on the panel (tag 1) under their tags. Main thread only.
class ZRGuideP100 : public eng::LayerColor {
public:
    static constexpr int kTouchPriority = -130;
    static constexpr int kEditBoxTouchPriority = -131;
    static constexpr int kPanelTag = 1;
    static constexpr int kEditBoxTag = 2;
    static constexpr int kErrorLabelTag = 3;
    static constexpr int kOkButtonTag = 4;
    static constexpr int kDiceButtonTag = 5;
    static constexpr int kNamedStep = 20;

    static ZRGuideP100* create();

    // Asks for the first random name and lays the dialog out.
    bool init() override;
    void registerWithTouchDispatcher() override;
    // Every touch that reaches the dialog is its own.
    bool touchBegan(eng::Touch* touch) override;

    // OK: an empty name after trimming shows "昵称不能为空"; otherwise the OK button stays
    // off until the reply, and the name goes to the server.
    void commit(eng::Object* sender, unsigned event);
    void responseOfCommit(json_t& reply);
    // The dice: off until the reply, and another name asked for.
    void randomNameOfCommit(eng::Object* sender, unsigned event);
    // The request sent on opening; it turns nothing off.
    void firstRandomNameOfCommit();
    // Every random-name reply: a name drawn replaces what was typed.
    void responseOfRandomNameCommit(json_t& reply);

    eng::Node* getPanel() const;
    eng::EditBox* getEditBox() const { return editBox_; }
    ZRIconLabel* getErrorLabel() const;
    ZRButton* getOkButton() const;
    ZRButton* getDiceButton() const;

private:
    ZRGuideP100() = default;

    void buildLayout();
    void addTitle(eng::Node* panel);
    void addEditBox(eng::Node* panel);
    void addErrorLabel(eng::Node* panel);
    void addButtons(eng::Node* panel);
    void sendRandomNameRequest();
    void showError(const char* text);

    // A child of the panel.
    eng::EditBox* editBox_ = nullptr;
};
