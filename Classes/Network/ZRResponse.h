#pragma once

#include <jansson.h>

#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"

// Reply handlers are member functions of the target, in one of two forms.
using ZRResponseCallback = void (eng::Object::*)(json_t& reply);
using ZRResponseDataCallback = void (eng::Object::*)(json_t& reply, void* userData);

// Turns a member function of a derived class into a reply handler:
//   new ZRResponse(this, responseSelector(&ZRHomeScene::onUpgradeReply));
template <typename T>
ZRResponseCallback responseSelector(void (T::*callback)(json_t&))
{
    return static_cast<ZRResponseCallback>(callback);
}

template <typename T>
ZRResponseDataCallback responseSelector(void (T::*callback)(json_t&, void*))
{
    return static_cast<ZRResponseDataCallback>(callback);
}

// The receiver of one reply. It holds its target until it is destroyed, so a screen closed
// before its reply arrives still gets the callback. Exactly one callback form is set.
class ZRResponse : public eng::Object {
public:
    ZRResponse(eng::Object* target, ZRResponseCallback callback);
    // The reply is dropped unheard when userData is null.
    ZRResponse(eng::Object* target, ZRResponseDataCallback callback, void* userData);
    ~ZRResponse() override;

    // Keeps a deep copy, so the receiving thread never shares the client's JSON. A missing
    // reply (or a failed copy) is kept as an empty object, which carries no success code.
    void setData(json_t* reply);
    json_t* getData() const { return data_; }

    // Calls the target's callback with the stored reply. Main thread only.
    void deliver();

private:
    eng::RetainPtr<eng::Object> target_;
    ZRResponseCallback callback_ = nullptr;
    ZRResponseDataCallback callbackWithData_ = nullptr;
    void* userData_ = nullptr;
    json_t* data_ = nullptr;
};
