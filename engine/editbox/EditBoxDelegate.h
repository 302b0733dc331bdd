#pragma once

#include <string>

namespace eng {

class EditBox;

// Told what happens while a box is edited. Only the return key has to be handled; the other
// notices do nothing unless overridden.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;

    // The keyboard opened on the box.
    virtual void editBoxEditingDidBegin(EditBox* box);
    // The keyboard closed, by the return key or otherwise.
    virtual void editBoxEditingDidEnd(EditBox* box);
    virtual void editBoxTextChanged(EditBox* box, const std::string& text);
    // The return key ended the editing; comes after editBoxEditingDidEnd.
    virtual void editBoxReturn(EditBox* box) = 0;
};

} // namespace eng
