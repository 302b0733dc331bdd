/*
 * Sends message boxes to one process-wide handler guarded by a mutex, or to the log when none is
 * set. Installing a handler hands back the previous one, which the recorder keeps and puts back
 * when destroyed. Nested recorders must therefore go in reverse order of creation, or a handler of
 * a dead one is reinstalled.
 */
#include "engine/platform/MessageBox.h"

#include <mutex>

#include "engine/base/Log.h"

namespace eng {

namespace {

std::mutex handlerMutex;
MessageBoxHandler currentHandler;

} // namespace

void showMessageBox(const std::string& text, const std::string& title)
{
    MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> lock(handlerMutex);
        handler = currentHandler;
    }
    // Called outside the lock, so a handler may itself show or replace message boxes.
    if (handler)
        handler(text, title);
    else
        logInfo("Message box \"%s\": %s", title.c_str(), text.c_str());
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard<std::mutex> lock(handlerMutex);
    MessageBoxHandler previous = std::move(currentHandler);
    currentHandler = std::move(handler);
    return previous;
}

MessageBoxRecorder::MessageBoxRecorder()
    : previous_(setMessageBoxHandler([this](const std::string& text, const std::string& title) {
          messages_.push_back({text, title});
      }))
{
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    setMessageBoxHandler(std::move(previous_));
}

} // namespace eng
