/*
 * Collects a request's JSON body field by field through setField, and gives up the body and the
 * reply handler when the request is destroyed.
 */
#include "Network/ZRRequest.h"

#include "Network/ZRResponse.h"
#include "engine/base/Log.h"

ZRRequest::ZRRequest(const char* route) : body_(json_object()), route_(route ? route : "") {}

ZRRequest::~ZRRequest()
{
    if (response_)
        response_->release();
    json_decref(body_);
}

// Consumes the caller's reference to value whatever the outcome: json_object_set_new takes it even
// on failure, so only the early return drops it by hand.
bool ZRRequest::setField(const char* name, json_t* value)
{
    if (!name || !value) {
        eng::logError("ZRRequest %s: field %s refused (missing name or value)", route_, name ? name : "(null)");
        json_decref(value);
        return false;
    }
    if (json_object_set_new(body_, name, value) != 0) {
        eng::logError("ZRRequest %s: field %s refused", route_, name);
        return false;
    }
    return true;
}

void ZRRequest::putString(const char* name, const char* value)
{
    setField(name, value ? json_string(value) : nullptr);
}

void ZRRequest::putInt(const char* name, int value)
{
    setField(name, json_integer(value));
}

void ZRRequest::putJson(const char* name, json_t* value)
{
    // The added reference is the one setField consumes; json_incref passes a null through.
    setField(name, json_incref(value));
}

void ZRRequest::setResponse(ZRResponse* response)
{
    if (response == response_)
        return;
    if (response_)
        response_->release();
    response_ = response;
}
