#include "engine/editbox/EditBox.h"

#include "engine/editbox/EditBoxDelegate.h"
#include "engine/editbox/Keyboard.h"
#include "engine/label/LabelTTF.h"
#include "engine/label/Utf8.h"
#include "engine/sprites/Scale9Sprite.h"

namespace eng {

namespace {

// Space between the box's left edge and its text.
constexpr float TextInset = 5;
constexpr float DefaultFontSize = 20;
const Color3B DefaultPlaceholderColor{128, 128, 128};

} // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* background)
{
    auto* box = new EditBox();
    return autoreleasedOrNull(box, box->initWithSizeAndBackgroundSprite(size, background));
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background)
{
    if (!initWithBackgroundSprite(background))
        return false;
    setZoomOnTouchDown(false);
    setPreferredSize(size);
    textLabel_.reset(LabelTTF::create("", "", DefaultFontSize));
    placeholderLabel_.reset(LabelTTF::create("", "", DefaultFontSize));
    if (!textLabel_ || !placeholderLabel_)
        return false;
    placeholderLabel_->setColor(DefaultPlaceholderColor);
    for (LabelTTF* label : {textLabel_.get(), placeholderLabel_.get()}) {
        label->setAnchorPoint(Point(0, 0.5f));
        label->setPosition(Point(TextInset, size.height / 2));
        addChild(label, 2);
    }
    addTargetWithActionForControlEvents(this, controlSelector(&EditBox::tapped), ControlEvent::TouchUpInside);
    refreshLabels();
    return true;
}

std::string EditBox::limited(const std::string& text) const
{
    std::u32string characters = decodeUtf8(text);
    // One line: line breaks are not part of the text.
    std::erase_if(characters, [](char32_t c) { return c == U'\n' || c == U'\r'; });
    if (maxLength_ > 0 && characters.size() > static_cast<std::size_t>(maxLength_))
        characters.resize(static_cast<std::size_t>(maxLength_));
    return encodeUtf8(characters);
}

void EditBox::setText(const std::string& text)
{
    text_ = limited(text);
    refreshLabels();
}

void EditBox::setFont(const std::string& fontName, float fontSize)
{
    for (LabelTTF* label : {textLabel_.get(), placeholderLabel_.get()}) {
        label->setFontName(fontName);
        label->setFontSize(fontSize);
    }
    refreshLabels();
}

void EditBox::setFontColor(const Color3B& color)
{
    textLabel_->setColor(color);
}

void EditBox::setPlaceHolder(const std::string& text)
{
    placeholder_ = text;
    refreshLabels();
}

void EditBox::setPlaceholderFontColor(const Color3B& color)
{
    placeholderLabel_->setColor(color);
}

void EditBox::setInputFlag(InputFlag flag)
{
    inputFlag_ = flag;
    refreshLabels();
}

void EditBox::setMaxLength(int length)
{
    maxLength_ = length;
    text_ = limited(text_);
    refreshLabels();
}

void EditBox::refreshLabels()
{
    if (!textLabel_)
        return;
    const bool empty = text_.empty();
    std::string shown = text_;
    if (inputFlag_ == InputFlag::Sensitive)
        shown.assign(decodeUtf8(text_).size(), '*');
    // The end being typed shows; at rest the text reads from its start.
    showFitting(*textLabel_, shown, isEditing());
    textLabel_->setVisible(!empty);
    showFitting(*placeholderLabel_, placeholder_, false);
    placeholderLabel_->setVisible(empty);
}

void EditBox::showFitting(LabelTTF& label, const std::string& text, bool keepEnd) const
{
    const float room = getContentSize().width - 2 * TextInset;
    label.setString(text);
    if (label.getContentSize().width <= room)
        return;
    const std::u32string characters = decodeUtf8(text);
    auto part = [&](std::size_t count) {
        return encodeUtf8(keepEnd ? characters.substr(characters.size() - count) : characters.substr(0, count));
    };
    // Halving the span of kept characters finds the most that fit in a few measures.
    std::size_t fitting = 0;
    std::size_t tooMany = characters.size();
    while (tooMany - fitting > 1) {
        const std::size_t middle = (fitting + tooMany) / 2;
        label.setString(part(middle));
        if (label.getContentSize().width <= room)
            fitting = middle;
        else
            tooMany = middle;
    }
    label.setString(part(fitting));
}

void EditBox::tapped(Object*, unsigned)
{
    openKeyboard();
}

void EditBox::openKeyboard()
{
    if (isEditing())
        return;
    Keyboard::getInstance().open(this);
    refreshLabels();
    if (delegate_)
        delegate_->editBoxEditingDidBegin(this);
}

bool EditBox::isEditing() const
{
    return Keyboard::getInstance().getFocusedBox() == this;
}

void EditBox::insertText(const std::string& text)
{
    if (!isEditing())
        return;
    const std::string joined = limited(text_ + text);
    if (joined == text_)
        return;
    text_ = joined;
    refreshLabels();
    if (delegate_)
        delegate_->editBoxTextChanged(this, text_);
}

void EditBox::deleteBackward()
{
    if (!isEditing() || text_.empty())
        return;
    std::u32string characters = decodeUtf8(text_);
    characters.pop_back();
    text_ = encodeUtf8(characters);
    refreshLabels();
    if (delegate_)
        delegate_->editBoxTextChanged(this, text_);
}

void EditBox::endEditing(bool byReturn)
{
    if (!isEditing())
        return;
    RetainPtr<EditBox> keepAlive(this);
    Keyboard::getInstance().close(this);
    refreshLabels();
    if (!delegate_)
        return;
    delegate_->editBoxEditingDidEnd(this);
    if (byReturn && delegate_)
        delegate_->editBoxReturn(this);
}

void EditBox::onExit()
{
    // A box leaving the screen takes the keyboard with it; its owner is leaving too, so the
    // delegate is not told.
    Keyboard::getInstance().close(this);
    ControlButton::onExit();
}

} // namespace eng
