#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"
#include "engine/network/HttpRequest.h"

namespace eng {

// The outcome of one request, handed to the request's callback on the main thread. It
// keeps its request (retained), so the callback can read the tag and user data.
class HttpResponse : public Object {
public:
    // No reply arrived at all: refused, unresolved, timed out, or the request was unusable.
    static constexpr long NoReply = -1;

    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_.get(); }

    // True only for a complete reply with status 200.
    bool isSucceed() const { return succeed_; }
    // The HTTP status, or NoReply.
    long getResponseCode() const { return responseCode_; }
    // The reply body as bytes, zero bytes included; also kept for failed statuses, but
    // empty when the reply was longer than the client's limit.
    const std::vector<char>& getResponseData() const { return data_; }
    // Why the request failed; empty on success.
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }
    void setErrorBuffer(const std::string& error) { error_ = error; }

private:
    RetainPtr<HttpRequest> request_;
    bool succeed_ = false;
    long responseCode_ = NoReply;
    std::vector<char> data_;
    std::string error_;
};

} // namespace eng
