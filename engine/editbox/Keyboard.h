#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RetainPtr.h"

namespace eng {

class EditBox;

// The software keyboard, as the edit boxes see it. At most one box edits at a time: opening
// the keyboard on another box first ends the editing of the current one. Headless, tests and
// the desktop shell drive it: they type text, delete, press return or dismiss it, and what
// reaches the focused box is what a phone's keyboard would send. Every opening and closing is
// recorded. Typed text is never logged, since a box may hold a password.
class Keyboard {
public:
    enum class Change { Opened, Closed };

    struct Record {
        Change change;
        unsigned long boxId;  // the box's objectId()
        bool operator==(const Record& other) const = default;
    };

    static Keyboard& getInstance();
    // Forgets the focus and the record (tests).
    static void resetInstance();

    bool isOpen() const { return focus_.get() != nullptr; }
    EditBox* getFocusedBox() const { return focus_.get(); }
    const std::vector<Record>& getRecords() const { return records_; }

    // Input for the focused box; ignored while the keyboard is closed.
    void typeText(const std::string& text);
    void deleteBackward();
    void pressReturn();
    void dismiss();

    // Called by the edit boxes.
    void open(EditBox* box);
    void close(EditBox* box);

private:
    RetainPtr<EditBox> focus_;
    std::vector<Record> records_;
};

} // namespace eng
