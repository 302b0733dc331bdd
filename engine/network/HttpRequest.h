#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace eng {

class HttpClient;
class HttpResponse;

// The completion callback of a request, kept as a (target, member function) pair.
using HttpResponseSelector = void (Object::*)(HttpClient* client, HttpResponse* response);

//   request->setResponseCallback(activity, eng::selector(&Splash::onVersionChecked));
template <typename T>
HttpResponseSelector selector(void (T::*function)(HttpClient*, HttpResponse*))
{
    return static_cast<HttpResponseSelector>(function);
}

// One HTTP exchange to hand to HttpClient::send. Everything is copied when it is sent, so
// changing a request afterwards does not change the transfer in progress.
//
// Ownership: the request does not retain its target. Once sent, the client holds the
// request and the target until the callback has run (or the client shuts down), so a
// screen that closes while its request is in flight is still alive when the reply lands.
class HttpRequest : public Object {
public:
    enum class Type { Get, Post };

    // A new GET request with no URL, autoreleased.
    static HttpRequest* create();

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    // A URL without a scheme ("host:port/path") is fetched over plain HTTP. Only HTTP and
    // HTTPS are accepted.
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }

    // Header lines ("name: value"), sent in this order after the transport's own.
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    // The POST body, taken as bytes (zero bytes included); GET requests send none.
    void setRequestData(const char* data, std::size_t size);
    const std::vector<char>& getRequestData() const { return data_; }

    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // Not owned; it travels with the request back to the callback.
    void setUserData(void* userData) { userData_ = userData; }
    void* getUserData() const { return userData_; }

    void setResponseCallback(Object* target, HttpResponseSelector selector);
    Object* getTarget() const { return target_; }
    HttpResponseSelector getSelector() const { return selector_; }

private:
    Type type_ = Type::Get;
    std::string url_;
    std::vector<std::string> headers_;
    std::vector<char> data_;
    std::string tag_;
    void* userData_ = nullptr;
    Object* target_ = nullptr;
    HttpResponseSelector selector_ = nullptr;
};

} // namespace eng
