/*
 * Creates autoreleased requests and stores their body and callback; a null body pointer gives an
 * empty body whatever size is passed.
 */
#include "engine/network/HttpRequest.h"

namespace eng {

HttpRequest* HttpRequest::create()
{
    return autoreleasedOrNull(new HttpRequest(), true);
}

void HttpRequest::setRequestData(const char* data, std::size_t size)
{
    if (data == nullptr)
        size = 0;
    data_.assign(data, data + size);
}

void HttpRequest::setResponseCallback(Object* target, HttpResponseSelector selector)
{
    target_ = target;
    selector_ = selector;
}

} // namespace eng
