/*
 * Builds the POST requests for the version check and the two kinds of login, and turns their
 * responses into a ZRLoginServiceReply; sending them is left to the caller. A response passes
 * through three stages: the transport's outcome, the JSON body with its "code", then the fields
 * that this code calls for. The reply's outcome tells how far it got, so callers should look at it
 * before the code or the fields. One flag, shared by the whole program, picks the address the
 * requests go to.
 */
#include "Activity/ZRLoginService.h"

#include <arpa/inet.h>
#include <jansson.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "Data/ZRJson.h"
#include "Platform/ZRFileUtils.h"
#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/UserDefault.h"

// Read each time getFormatUrl builds a URL, so a request made before the switch keeps the address
// it was given.
bool useAlternateLoginServer = false;

namespace {

constexpr int CodeSuccess = 200;
constexpr int CodeNewVersion = 2010;
constexpr int CodeFilesChanged = 2011;

// A setting stored as empty text counts as not set and gives the fallback.
std::string addressSetting(const char* key, const char* fallback)
{
    const std::string address = eng::UserDefault::getInstance().getStringForKey(key);
    return address.empty() ? fallback : address;
}

eng::HttpRequest* createPost(const std::string& url, const std::string& body)
{
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setRequestType(eng::HttpRequest::Type::Post);
    request->setUrl(url);
    request->setHeaders(ZRLoginService::requestHeaders());
    request->setRequestData(body.data(), body.size());
    return request;
}

// Parses the body of a status-200 reply and reads its "code"; null (logged) when either fails.
// Only the place of a syntax error is logged: the text of a login reply carries the token.
json_t* parseReplyBody(const eng::HttpResponse* response, ZRLoginServiceReply& reply)
{
    const std::vector<char>& body = response->getResponseData();
    json_error_t error;
    // The length is passed because the body is raw bytes with no closing zero to rely on.
    // JSON_DECODE_ANY lets a bare value such as 5 through the parser, so it is the read of "code"
    // that has to turn it down.
    json_t* root = json_loadb(body.data(), body.size(), JSON_DECODE_ANY, &error);
    if (!root) {
        eng::logError("login service: the reply is not JSON (line %d, column %d)", error.line, error.column);
        return nullptr;
    }
    if (!jsonReadInt(root, "code", reply.code)) {
        eng::logError("login service: the reply has no integer \"code\"");
        // The caller gets only null here and could not release the tree. On success the reference
        // passes to the caller, who must release it.
        json_decref(root);
        return nullptr;
    }
    return root;
}

// Reads the transport's outcome; true when there is a body to parse.
bool readTransport(const eng::HttpResponse* response, ZRLoginServiceReply& reply)
{
    if (!response) {
        eng::logError("login service: no response");
        return false;
    }
    // Stored before the success test, so a failed reply carries its status too.
    reply.httpStatus = response->getResponseCode();
    if (response->isSucceed())
        return true;
    reply.outcome = reply.httpStatus == eng::HttpResponse::NoReply ? ZRLoginServiceOutcome::NoReply
                                                                    : ZRLoginServiceOutcome::HttpFailure;
    return false;
}

// Building a std::string from a null pointer is undefined, so text read from JSON goes through
// here first.
std::string textOrEmpty(const char* text)
{
    return text ? text : "";
}

bool startsWithIgnoringCase(const std::string& text, const char* prefix)
{
    const std::size_t length = std::strlen(prefix);
    return text.size() >= length && strncasecmp(text.c_str(), prefix, length) == 0;
}

// The page is opened on the phone, so only web addresses are taken.
bool readNewVersionPage(const json_t* root, ZRLoginServiceReply& reply)
{
    const std::string page = textOrEmpty(jsonReadString(root, "ver"));
    if (!startsWithIgnoringCase(page, "http://") && !startsWithIgnoringCase(page, "https://")) {
        eng::logError("login service: a new-version reply without a web address for the page");
        return false;
    }
    reply.newVersionPage = page;
    return true;
}

bool readFileDigests(const json_t* root, ZRLoginServiceReply& reply)
{
    const json_t* detail = json_object_get(root, "detail");
    // The macro is false for null as well, so a missing "detail" and one of another type both end
    // here. An empty list is accepted and gives no digests.
    if (!json_is_array(detail)) {
        eng::logError("login service: a changed-files reply without its \"detail\" list");
        return false;
    }
    for (std::size_t i = 0; i < json_array_size(detail); ++i) {
        const char* digest = json_string_value(json_array_get(detail, i));
        if (!digest)
            eng::logError("login service: file digest %zu is not text; ignored", i);
        // A bad entry still takes its place as empty text, which keeps the later digests at their
        // positions in the server's list: ["a", 5, "b"] becomes "a", "", "b".
        reply.fileDigests.push_back(textOrEmpty(digest));
    }
    return true;
}

bool isDottedIpv4(const char* host)
{
    // inet_pton takes only the full four-part decimal form, so a host name fails.
    in_addr address;
    return host && inet_pton(AF_INET, host, &address) == 1;
}

// Host, port and token of a successful login, and "ext" when it is there.
bool readGameServer(const json_t* root, ZRLoginServiceReply& reply)
{
    const char* host = jsonReadString(root, "host");
    const char* token = jsonReadString(root, "token");
    int port = 0;
    if (!isDottedIpv4(host)) {
        eng::logError("login service: the game server's host is not a dotted IPv4 address");
        return false;
    }
    if (!jsonReadInt(root, "port", port) || port <= 0 || port > 65535) {
        eng::logError("login service: the game server's port is missing or out of range");
        return false;
    }
    if (!token || !*token) {
        eng::logError("login service: a login reply without a token");
        return false;
    }
    // Reached only after all three values have passed, so a rejected reply never holds half a game
    // server.
    reply.host = host;
    reply.port = port;
    reply.token = token;
    if (const json_t* ext = json_object_get(root, "ext")) {
        // JSON_ENCODE_ANY allows "ext" to be any JSON value, not just an object or array. The text
        // is allocated by jansson and must be freed here; it is null if encoding fails, which
        // leaves ext empty.
        char* text = json_dumps(ext, JSON_ENCODE_ANY | JSON_COMPACT);
        reply.ext = textOrEmpty(text);
        std::free(text);
    }
    return true;
}

} // namespace

std::string getFormatUrl(const char* path)
{
    const std::string address = useAlternateLoginServer
                                    ? addressSetting(alternateLoginServerSettingKey, defaultAlternateLoginServer)
                                    : addressSetting(loginServerSettingKey, defaultLoginServer);
    return address + (path ? path : "");
}

std::vector<std::string> ZRLoginService::requestHeaders()
{
    return {"ver: " + std::to_string(clientVersion), std::string("from: ") + channelFlag};
}

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes, and a space becomes
// %20 rather than a plus sign. For '/', byte 0x2F, the high half 2 and the low half 15 pick '2'
// and 'F', giving "%2F".
std::string ZRLoginService::formEncode(const std::string& value)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (const char character : value) {
        // Where char is signed, a byte from 0x80 up would be negative, and the shift below would
        // index before the digits.
        const unsigned char byte = static_cast<unsigned char>(character);
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            encoded += character;
        } else {
            encoded += '%';
            encoded += digits[byte >> 4];
            encoded += digits[byte & 0x0f];
        }
    }
    return encoded;
}

eng::HttpRequest* ZRLoginService::createVersionCheckRequest(const std::string& totalDigest,
                                                            const std::string& resolutionClass)
{
    // Text values are encoded because a raw '&' or '=' in one would split the form into wrong
    // fields.
    const std::string body = "ver=" + std::to_string(clientVersion) + "&from=" + formEncode(channelFrom) +
                             "&plist=" + formEncode(totalDigest) + "&resolution=" + formEncode(resolutionClass);
    return createPost(getFormatUrl("/game.check"), body);
}

eng::HttpRequest* ZRLoginService::createQuickLoginRequest(const std::string& serial)
{
    const std::string body = "serial=" + formEncode(serial) + "&from=" + formEncode(channelFrom) +
                             "&ver=" + std::to_string(clientVersion);
    return createPost(getFormatUrl("/login"), body);
}

eng::HttpRequest* ZRLoginService::createTokenLoginRequest(const std::string& token)
{
    return createPost(getFormatUrl("/tokenLogin"), "token=" + formEncode(token));
}

std::string ZRLoginService::configFileUrl(const std::string& resolutionClass, const std::string& fileName)
{
    // A refused name gives an empty URL, which the caller must check for before downloading. The
    // name is logged in encoded form so that line breaks or control characters in it cannot upset
    // the log.
    if (!ZRFileUtils::isPlainFileName(fileName)) {
        eng::logError("login service: \"%s\" is not a plain file name; not downloaded", formEncode(fileName).c_str());
        return "";
    }
    // The config host has its own setting and does not follow the switch to the alternate login
    // server.
    return addressSetting(configHostSettingKey, defaultConfigHost) + "/plist/" + std::to_string(clientVersion) +
           "/" + formEncode(resolutionClass) + "/" + formEncode(fileName);
}

ZRLoginServiceReply ZRLoginService::readVersionCheckReply(const eng::HttpResponse* response)
{
    ZRLoginServiceReply reply;
    if (!readTransport(response, reply))
        return reply;
    json_t* root = parseReplyBody(response, reply);
    // Codes without a reader of their own need nothing beyond the code, so they count as complete.
    bool complete = root != nullptr;
    if (root && reply.code == CodeNewVersion)
        complete = readNewVersionPage(root, reply);
    else if (root && reply.code == CodeFilesChanged)
        complete = readFileDigests(root, reply);
    // json_decref accepts null, so the failed parse needs no branch. The readers have copied their
    // text into the reply by now; pointers into the tree end here.
    json_decref(root);
    reply.outcome = complete ? ZRLoginServiceOutcome::Answered : ZRLoginServiceOutcome::Malformed;
    return reply;
}

ZRLoginServiceReply ZRLoginService::readLoginReply(const eng::HttpResponse* response)
{
    ZRLoginServiceReply reply;
    if (!readTransport(response, reply))
        return reply;
    json_t* root = parseReplyBody(response, reply);
    bool complete = root != nullptr;
    if (root && reply.code == CodeSuccess)
        complete = readGameServer(root, reply);
    else if (root && reply.code == CodeNewVersion)
        complete = readNewVersionPage(root, reply);
    else if (root)
        reply.error = textOrEmpty(jsonReadString(root, "error"));
    json_decref(root);
    reply.outcome = complete ? ZRLoginServiceOutcome::Answered : ZRLoginServiceOutcome::Malformed;
    return reply;
}

// Returns true only when it makes the switch, which is the caller's cue to build the request
// again. An HTTP failure does not count, because a server did answer. Once the alternate address
// is in use the result is false, so a caller that retries on true does so at most once.
bool ZRLoginService::switchToAlternateLoginServer(const ZRLoginServiceReply& versionCheckReply)
{
    if (versionCheckReply.outcome != ZRLoginServiceOutcome::NoReply || useAlternateLoginServer)
        return false;
    useAlternateLoginServer = true;
    eng::logWarning("login service: no reply from the primary address; using the alternate one");
    return true;
}
