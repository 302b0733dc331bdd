#pragma once

#include <jansson.h>

class ZRResponse;

// One game-server request: a route, a JSON body and, optionally, the handler of its reply.
// Once handed to ZRNetworkService::send the link owns it and deletes it exactly once.
class ZRRequest {
public:
    // The route is not copied: callers pass string constants.
    explicit ZRRequest(const char* route);
    ~ZRRequest();
    ZRRequest(const ZRRequest&) = delete;
    ZRRequest& operator=(const ZRRequest&) = delete;

    // Each sets one body field, replacing an earlier value of that name. A null name or
    // value, or text that is not UTF-8, is logged and leaves the body unchanged.
    void putString(const char* name, const char* value);
    void putInt(const char* name, int value);
    // The body takes a reference of its own; the caller keeps (and drops) its own.
    void putJson(const char* name, json_t* value);

    // The request owns the response from now on and releases it when it is deleted.
    void setResponse(ZRResponse* response);
    ZRResponse* getResponse() const { return response_; }

    const char* getRoute() const { return route_; }
    json_t* getMsg() const { return body_; }

    // An inactive request is dropped unsent by the link.
    void setActive(bool active) { active_ = active; }
    bool getActive() const { return active_; }

    // Keeps the request for that player's next login: when the link is closed for a new
    // login before the request left, it waits, without its reply handler, and goes out after
    // that player's entry. 0, the default, drops it with its session.
    void keepForPlayer(int playerId) { keptForPlayer_ = playerId; }
    int getKeptForPlayer() const { return keptForPlayer_; }

private:
    bool setField(const char* name, json_t* value);

    json_t* body_;
    const char* route_;
    ZRResponse* response_ = nullptr;
    bool active_ = true;
    int keptForPlayer_ = 0;
};
