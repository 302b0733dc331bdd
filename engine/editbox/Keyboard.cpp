#include "engine/editbox/Keyboard.h"

#include "engine/base/Log.h"
#include "engine/editbox/EditBox.h"

namespace eng {

namespace {

std::unique_ptr<Keyboard>& instanceSlot()
{
    static std::unique_ptr<Keyboard> instance;
    return instance;
}

} // namespace

Keyboard& Keyboard::getInstance()
{
    std::unique_ptr<Keyboard>& instance = instanceSlot();
    if (!instance)
        instance = std::make_unique<Keyboard>();
    return *instance;
}

void Keyboard::resetInstance()
{
    instanceSlot().reset();
}

void Keyboard::open(EditBox* box)
{
    if (!box || focus_.get() == box)
        return;
    if (EditBox* current = focus_.get())
        current->endEditing(false);
    focus_.reset(box);
    records_.push_back({Change::Opened, box->objectId()});
}

void Keyboard::close(EditBox* box)
{
    if (!box || focus_.get() != box)
        return;
    records_.push_back({Change::Closed, box->objectId()});
    focus_.reset();
}

void Keyboard::typeText(const std::string& text)
{
    if (!focus_) {
        logDebug("Keyboard: input while closed is ignored");
        return;
    }
    RetainPtr<EditBox> box = focus_;
    box->insertText(text);
}

void Keyboard::deleteBackward()
{
    if (!focus_)
        return;
    RetainPtr<EditBox> box = focus_;
    box->deleteBackward();
}

void Keyboard::pressReturn()
{
    if (!focus_)
        return;
    RetainPtr<EditBox> box = focus_;
    box->endEditing(true);
}

void Keyboard::dismiss()
{
    if (!focus_)
        return;
    RetainPtr<EditBox> box = focus_;
    box->endEditing(false);
}

} // namespace eng
