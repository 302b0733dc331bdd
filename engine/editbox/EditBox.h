#pragma once

#include <string>

#include "engine/base/RetainPtr.h"
#include "engine/controls/ControlButton.h"

namespace eng {

class EditBoxDelegate;
class LabelTTF;

// A one-line text field on a 9-slice background of a fixed size. A tap (touch up inside)
// opens the keyboard on it; typed text goes in up to the length limit (none unless set,
// counted in characters); the return key closes the keyboard. The text is shown in the font
// and colour set, or the placeholder in its colour while the text is empty; sensitive input
// shows one '*' per character. What is shown stays inside the box: of a text too long for it,
// the end while it is being typed, else the start. It takes touches at its touch priority like
// any control and does not zoom.
class EditBox : public ControlButton {
public:
    enum class ReturnType { Default, Done, Send, Search, Go };
    enum class InputFlag { Normal, Sensitive };

    // Null without a background.
    static EditBox* create(const Size& size, Scale9Sprite* background);

    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);

    // Text set by code is not told to the delegate; it is cut to the length limit.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setFont(const std::string& fontName, float fontSize);
    void setFontColor(const Color3B& color);
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFontColor(const Color3B& color);
    void setReturnType(ReturnType type) { returnType_ = type; }
    ReturnType getReturnType() const { return returnType_; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return inputFlag_; }
    // 0 (the default) or less: no limit.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    // Not owned.
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // Opens the keyboard on this box, as a tap does.
    void openKeyboard();
    bool isEditing() const;

    // What the keyboard sends while this box has the focus.
    void insertText(const std::string& text);
    void deleteBackward();
    // Closes the keyboard; byReturn tells the delegate of the return key too.
    void endEditing(bool byReturn);

    // What is drawn: one of the two is visible, each showing what the box has room for.
    LabelTTF* getTextLabel() const { return textLabel_.get(); }
    LabelTTF* getPlaceholderLabel() const { return placeholderLabel_.get(); }

    void onExit() override;

private:
    void tapped(Object* sender, unsigned event);
    void refreshLabels();
    // Sets as much of `text` as fits between the box's insets: its end or its start.
    void showFitting(LabelTTF& label, const std::string& text, bool keepEnd) const;
    std::string limited(const std::string& text) const;

    std::string text_;
    std::string placeholder_;
    RetainPtr<LabelTTF> textLabel_;
    RetainPtr<LabelTTF> placeholderLabel_;
    ReturnType returnType_ = ReturnType::Default;
    InputFlag inputFlag_ = InputFlag::Normal;
    int maxLength_ = 0;
    EditBoxDelegate* delegate_ = nullptr;
};

} // namespace eng
