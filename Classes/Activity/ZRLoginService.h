#pragma once

#include <string>
#include <vector>

namespace eng {
class HttpRequest;
class HttpResponse;
} // namespace eng

// The exchanges with the HTTP login service (version check, quick login, token login) and
// with the configuration host that serves changed configuration files.

// What the services know this build by.
inline constexpr int clientVersion = 11;
// "from" in the request bodies.
inline constexpr const char* channelFrom = "orvt";
// The "from" header, and "app_flag" of the game server's entry request.
inline constexpr const char* channelFlag = "orv";

// The service addresses are settings in the key-value store (eng::UserDefault); an absent or
// empty entry means the default. An address is "host:port" (fetched over plain HTTP) or
// carries its scheme ("https://host:port"). The desktop shell and the tests set them.
inline constexpr const char* loginServerSettingKey = "LOGIN_SERVER_ADDRESS";
inline constexpr const char* alternateLoginServerSettingKey = "LOGIN_SERVER_ALTERNATE_ADDRESS";
inline constexpr const char* configHostSettingKey = "CONFIG_HOST_ADDRESS";
inline constexpr const char* defaultLoginServer = "login.example.com:8080";
inline constexpr const char* defaultAlternateLoginServer = "192.0.2.1";
inline constexpr const char* defaultConfigHost = "config.example.com";

// Set once, when the version check got no reply at all from the primary address; from then
// on every login-service request of the process goes to the alternate one. GL thread only.
extern bool useAlternateLoginServer;

// The current login-service address followed directly by the path: no slash is added or
// removed.
std::string getFormatUrl(const char* path);

// How a login-service exchange ended.
enum class ZRLoginServiceOutcome {
    NoReply,     // no HTTP reply at all: refused, unreachable, timed out
    HttpFailure, // an HTTP status other than 200
    Malformed,   // status 200, but not a JSON reply with the keys its code calls for (logged)
    Answered,    // "code" and the keys that belong to it were read
};

// One login-service reply, read defensively: a field the reply does not carry keeps its
// empty value.
struct ZRLoginServiceReply {
    ZRLoginServiceOutcome outcome = ZRLoginServiceOutcome::NoReply;
    long httpStatus = -1; // -1 when no HTTP reply arrived
    int code = 0;
    // Code 2010: the address of the new client's download page.
    std::string newVersionPage;
    // Code 2011 of the version check: one digest per listed configuration file, in the
    // list's order; "" where the reply's entry is not text.
    std::vector<std::string> fileDigests;
    // Code 200 of a login: the game server's dotted IPv4 address and port, the login token,
    // and "ext" as JSON text ("" when absent). Never logged.
    std::string host;
    int port = 0;
    std::string token;
    std::string ext;
    // Any other code of a login: the text to show, "" when the reply has none.
    std::string error;
};

// Builds the requests (POST, the two protocol headers, form-encoded bodies) and reads their
// replies. Requests come back autoreleased and without a callback: the caller sets its
// callback and hands them to eng::HttpClient.
class ZRLoginService {
public:
    // "ver: <clientVersion>" and "from: <channelFlag>", in this order, on every request to
    // the login service and the configuration host.
    static std::vector<std::string> requestHeaders();

    // Percent-encodes everything but letters, digits and "-._~", so that any text placed in
    // a form body or a path segment reaches the server unchanged.
    static std::string formEncode(const std::string& value);

    // "/game.check": the total digest of the configuration files and "hd" or "sd".
    static eng::HttpRequest* createVersionCheckRequest(const std::string& totalDigest,
                                                       const std::string& resolutionClass);
    // "/login" with the device serial.
    static eng::HttpRequest* createQuickLoginRequest(const std::string& serial);
    // "/tokenLogin" with the stored token.
    static eng::HttpRequest* createTokenLoginRequest(const std::string& token);

    // The configuration host's address of a file, or "" (logged) when the name is not a
    // plain file name: the names come from a downloaded list and must not reach other paths.
    static std::string configFileUrl(const std::string& resolutionClass, const std::string& fileName);

    static ZRLoginServiceReply readVersionCheckReply(const eng::HttpResponse* response);
    // The reply of either login; a code 200 without a usable host, port or token is Malformed.
    static ZRLoginServiceReply readLoginReply(const eng::HttpResponse* response);

    // After a failed version check: when it got no reply at all and the alternate address is
    // not in use yet, switches to it and returns true (check again); otherwise false.
    static bool switchToAlternateLoginServer(const ZRLoginServiceReply& versionCheckReply);
};
