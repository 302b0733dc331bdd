#pragma once

#include <jansson.h>

#include "engine/base/Object.h"

// Keeps a copy of the entry reply for a road test to read after the link handed it on.
class EntryReceiver : public eng::Object {
public:
    ~EntryReceiver() override { json_decref(reply_); }
    void onReply(json_t& reply)
    {
        json_decref(reply_);
        reply_ = json_deep_copy(&reply);
    }
    json_t* reply() const { return reply_; }

private:
    json_t* reply_ = nullptr;
};
