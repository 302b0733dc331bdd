/*
 * Keeps a private copy of a reply and later passes it to the target's member function, so
 * receiving and delivering can happen at different times.
 */
#include "Network/ZRResponse.h"

#include "engine/base/Log.h"

ZRResponse::ZRResponse(eng::Object* target, ZRResponseCallback callback)
    : target_(target), callback_(callback)
{
}

ZRResponse::ZRResponse(eng::Object* target, ZRResponseDataCallback callback, void* userData)
    : target_(target), callbackWithData_(callback), userData_(userData)
{
}

ZRResponse::~ZRResponse()
{
    json_decref(data_);
}

void ZRResponse::setData(json_t* reply)
{
    json_t* copy = reply ? json_deep_copy(reply) : nullptr;
    if (!copy) {
        eng::logError("ZRResponse: no reply to keep; an empty one stands in");
        copy = json_object();
    }
    // Released only after the copy is made, in case reply is the data already stored.
    json_decref(data_);
    data_ = copy;
}

void ZRResponse::deliver()
{
    eng::Object* target = target_.get();
    if (!target)
        return;
    // Without an earlier setData there is nothing to dereference, so an empty object is made
    // first.
    if (!data_)
        setData(nullptr);
    if (callback_) {
        (target->*callback_)(*data_);
    } else if (callbackWithData_ && userData_) {
        (target->*callbackWithData_)(*data_, userData_);
    }
}
