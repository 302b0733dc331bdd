#pragma once

#include <string>

#include "engine/editbox/EditBoxDelegate.h"
#include "engine/scene/LayerColor.h"

namespace eng {
class EditBox;
class Sprite;
}
class ZRButton;
class ZRFriendsAddLayerDelegate;

// The add-friend dialog: a full-screen dimming that takes every touch its own edit box and
// buttons do not, over a frame with a title, a nickname field and cancel and confirm buttons.
// While the keyboard is open the frame stands at the top of the window, clear of it, and the
// toasts on screen are cleared; when it closes the frame slides back to the centre.
class ZRFriendsAddLayer : public eng::LayerColor, public eng::EditBoxDelegate {
public:
    static constexpr int kTouchPriority = -130;

    // Null when a picture of the dialog is missing (logged).
    static ZRFriendsAddLayer* create();
    bool init() override;

    bool touchBegan(eng::Touch* touch) override;
    void registerWithTouchDispatcher() override;
    void editBoxEditingDidBegin(eng::EditBox* box) override;
    void editBoxEditingDidEnd(eng::EditBox* box) override;
    void editBoxTextChanged(eng::EditBox* box, const std::string& text) override;
    void editBoxReturn(eng::EditBox* box) override;

    // Not owned.
    void setDelegate(ZRFriendsAddLayerDelegate* delegate) { delegate_ = delegate; }

    // Cancel: with a delegate, the cancel button goes off and the delegate closes the dialog.
    void cancelBtnDidTouchUpInside(eng::Object* sender, unsigned event);
    // Confirm (also the return key): with a delegate and a nickname typed, the confirm button
    // goes off until the delegate turns it on again, and the delegate sends the nickname.
    void confirmBtnDidTouchUpInside(eng::Object* sender, unsigned event);

    std::string getText() const;
    ZRButton* getCancelButton() const { return cancelButton_; }
    ZRButton* getConfirmButton() const { return confirmButton_; }
    eng::Sprite* getFrame() const { return frame_; }
    eng::EditBox* getEditBox() const { return editBox_; }

private:
    ZRFriendsAddLayer() = default;

    bool addTitle(const eng::Size& frameSize);
    bool addEditBox(const eng::Size& frameSize);
    bool addButtons(const eng::Size& frameSize);
    void placeEditBox();

    ZRFriendsAddLayerDelegate* delegate_ = nullptr;
    // Children.
    ZRButton* cancelButton_ = nullptr;
    ZRButton* confirmButton_ = nullptr;
    eng::Sprite* frame_ = nullptr;
    eng::EditBox* editBox_ = nullptr;
};
