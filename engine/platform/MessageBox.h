#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// The platform's system message box, used where the game has no screen of its own to show a
// failure on. The shell that owns the window installs the real one; until then it is logged.
using MessageBoxHandler = std::function<void(const std::string& text, const std::string& title)>;

void showMessageBox(const std::string& text, const std::string& title);

// Replaces the handler; an empty one restores logging. Returns the previous handler.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// Collects the message boxes shown while it lives, instead of showing them; for tests.
class MessageBoxRecorder {
public:
    struct Message {
        std::string text;
        std::string title;
        bool operator==(const Message&) const = default;
    };

    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<Message>& messages() const { return messages_; }

private:
    MessageBoxHandler previous_;
    std::vector<Message> messages_;
};

} // namespace eng
