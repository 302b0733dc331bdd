/*
 * Ties each response to the request that it answers.
 */
#include "engine/network/HttpResponse.h"

namespace eng {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {}

HttpResponse::~HttpResponse() = default;

} // namespace eng
