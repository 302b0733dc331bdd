#pragma once

#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"

// A dialog answer: a member function of the dialog's target, given the pressed button and the
// data of that button.
using DialogCallback = void (eng::Object::*)(eng::Object* sender, void* data);

template <typename T>
DialogCallback dialogCallback(void (T::*function)(eng::Object*, void*))
{
    return static_cast<DialogCallback>(function);
}

// What a standard dialog is built from: its kind (1-4), the message, the two button labels,
// and the target with one callback and one data pointer per button. Texts are not copied
// here: callers pass literals or texts that outlive the dialog (labels copy them when it is
// built).
//
// The record is reference counted. Its creator's reference passes to the popup manager with
// showDialog; the dialog's buttons hold it until they go, so a dialog removed unanswered
// (a second dialog answered, a scene change) still frees it. The target and the data given
// as objects are retained by the record, so no answer reaches a freed object.
class DialogParam : public eng::Object {
public:
    DialogParam() = default;

    int type = 0;
    const char* text = nullptr;
    const char* yesLabel = nullptr;
    const char* noLabel = nullptr;
    eng::Object* target = nullptr;
    DialogCallback yesCallback = nullptr;
    DialogCallback noCallback = nullptr;
    // Passed as they are; plain data that is no object is the caller's to keep alive.
    void* yesData = nullptr;
    void* noData = nullptr;

    // The target, retained.
    void setTarget(eng::Object* object);
    // Data that is an object: retained, and passed to the callback as its data pointer.
    void setYesData(eng::Object* data);
    void setNoData(eng::Object* data);

    // Calls the callback of button 1 (yes) or 2 (no) when the target and that callback are
    // set; any other button calls nothing.
    void answer(int buttonTag, eng::Object* sender) const;

private:
    eng::RetainPtr<eng::Object> heldTarget_;
    eng::RetainPtr<eng::Object> heldYesData_;
    eng::RetainPtr<eng::Object> heldNoData_;
};
