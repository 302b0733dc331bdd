#pragma once

#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "engine/base/Object.h"
#include "engine/base/Value.h"

// Collects the texts of the toasts the game posts while it is alive; it stops listening
// when it goes, so the process's notification centre keeps no observer of it.
class ToastRecorder : public eng::Object {
public:
    static constexpr const char* kToastTag = "NOTIFICATION_TAG_SHOW_MESSAGE_BY_TEXT";

    ToastRecorder()
    {
        eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ToastRecorder::onToast), kToastTag);
    }
    ~ToastRecorder() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
    ToastRecorder(const ToastRecorder&) = delete;
    ToastRecorder& operator=(const ToastRecorder&) = delete;

    const std::vector<std::string>& toasts() const { return toasts_; }
    void clear() { toasts_.clear(); }

private:
    void onToast(eng::Object* object)
    {
        auto* text = dynamic_cast<eng::String*>(object);
        toasts_.push_back(text ? text->text() : std::string());
    }

    std::vector<std::string> toasts_;
};
