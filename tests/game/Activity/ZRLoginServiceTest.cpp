/*
 * Tests the login service: building its addresses and requests, reading its replies, and changing
 * to the alternate server. The first fixture works offline, with settings in a temporary directory
 * and replies made by responseOf. The second derives from it and sends real requests through the
 * engine's HTTP client to a local Node server, which plays back scripted replies and records what
 * it received. The chosen address is global state: once a missing reply has caused a switch, later
 * requests use the alternate address until the flag is reset, so both SetUp and TearDown clear it.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <jansson.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Activity/ZRLoginService.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "tests/support/NodeServerProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Outcome = ZRLoginServiceOutcome;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Keeps every response it is handed, so the test can read it after delivery.
class Recorder : public eng::Object {
public:
    // Building a RetainPtr from the raw pointer takes a reference, so a response outlives the
    // client's delivery and lasts as long as the recorder.
    void onResponse(eng::HttpClient*, eng::HttpResponse* response) { responses.emplace_back(response); }
    std::vector<eng::RetainPtr<eng::HttpResponse>> responses;
};

// A port on 127.0.0.1 that is bound but not listening, so connecting to it is refused.
class RefusingPort {
public:
    RefusingPort()
    {
        // The socket stays open for the object's lifetime. While it is bound, another program
        // can't take the port and start answering on it.
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Value initialisation leaves the port at 0, which asks the kernel to pick a free one.
        // getsockname then writes the chosen port back into the same structure.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        // The kernel reports the port in network byte order.
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(socket_); }
    int port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

// A response as the HTTP client would hand it over.
eng::RetainPtr<eng::HttpResponse> responseOf(bool succeed, long status, const std::string& body)
{
    eng::RetainPtr<eng::HttpRequest> request(eng::HttpRequest::create());
    eng::RetainPtr<eng::HttpResponse> response(new eng::HttpResponse(request.get()));
    response->release(); // the RetainPtr holds the only reference
    response->setSucceed(succeed);
    response->setResponseCode(status);
    // Copying by iterators keeps NUL bytes inside the body; one of the version check cases depends
    // on this.
    response->setResponseData(std::vector<char>(body.begin(), body.end()));
    return response;
}

// The key-value store lives in a scratch writable directory; the addresses are set there.
class ZRLoginServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and
        // pattern holds the real directory name afterwards.
        std::string pattern = (fs::temp_directory_path() / "zr-login-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        // The path is set before the store is reset, so the store instance created next uses the
        // scratch directory and not one left by an earlier test.
        eng::FileUtils::getInstance().setWritablePath(directory_.string());
        eng::UserDefault::resetInstance();
        useAlternateLoginServer = false;
    }

    void TearDown() override
    {
        // The client goes first, while the objects its callbacks point to still exist: the
        // recorder is a fixture member and is destroyed after TearDown. The directory is removed
        // last, once the store and the file utilities that used it have been reset.
        eng::HttpClient::destroyInstance();
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        useAlternateLoginServer = false;
        eng::UserDefault::resetInstance();
        eng::FileUtils::resetInstance();
        fs::remove_all(directory_);
    }

    static void setSetting(const char* key, const std::string& value)
    {
        eng::UserDefault::getInstance().setStringForKey(key, value);
    }

    fs::path directory_;
};

// The address is a plain concatenation. No scheme is added and slashes are neither merged nor
// inserted: "host:1/" with "/game.check" keeps both slashes, and "game.check" runs straight on
// from the host.
TEST_F(ZRLoginServiceTest, FormatUrlJoinsTheCurrentAddressAndThePathAsTheyAre)
{
    struct Case {
        std::string primary;
        std::string alternate;
        bool useAlternate;
        const char* path;
        std::string expected;
    };
    const Case cases[] = {
        {"", "", false, "/game.check", std::string(defaultLoginServer) + "/game.check"},
        {"", "", true, "/login", std::string(defaultAlternateLoginServer) + "/login"},
        {"127.0.0.1:3000", "10.0.0.1", false, "/game.check", "127.0.0.1:3000/game.check"},
        {"127.0.0.1:3000", "10.0.0.1", true, "/tokenLogin", "10.0.0.1/tokenLogin"},
        {"https://login.example.org:8443", "", false, "/login", "https://login.example.org:8443/login"},
        {"host:1/", "", false, "/game.check", "host:1//game.check"},
        {"host:1", "", false, "game.check", "host:1game.check"},
    };
    for (const Case& test : cases) {
        // Both addresses and the flag are written for each case, because the store and the flag
        // keep their values from one case to the next.
        setSetting(loginServerSettingKey, test.primary);
        setSetting(alternateLoginServerSettingKey, test.alternate);
        useAlternateLoginServer = test.useAlternate;
        EXPECT_EQ(getFormatUrl(test.path), test.expected);
    }
}

// The name is percent-encoded byte by byte, so one Chinese character becomes three groups, such as
// %E9%85%8D, and a space becomes %20. A name that could leave the directory or break the request
// line is refused with an empty result: one with a slash, a backslash, a line break or two dots in
// a row. That last rule also catches "....plist".
TEST_F(ZRLoginServiceTest, ConfigFileUrlsEncodeTheNameAndRefuseOtherPaths)
{
    struct Case {
        std::string host;
        std::string resolution;
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"", "hd", "BuildingConfig.plist", std::string(defaultConfigHost) + "/plist/11/hd/BuildingConfig.plist"},
        {"http://127.0.0.1:9", "sd", "role_1_config.plist", "http://127.0.0.1:9/plist/11/sd/role_1_config.plist"},
        {"h", "sd", "a b%?#&+.plist", "h/plist/11/sd/a%20b%25%3F%23%26%2B.plist"},
        {"h", "sd", "\xe9\x85\x8d\xe7\xbd\xae.plist", "h/plist/11/sd/%E9%85%8D%E7%BD%AE.plist"},
        {"h", "hd", "../UserDefault.xml", ""},
        {"h", "hd", "..", ""},
        {"h", "hd", ".", ""},
        {"h", "hd", "....plist", ""},
        {"h", "hd", "", ""},
        {"h", "hd", "dir/x.plist", ""},
        {"h", "hd", "dir\\x.plist", ""},
        {"h", "hd", "x\r\n.plist", ""},
    };
    for (const Case& test : cases) {
        setSetting(configHostSettingKey, test.host);
        EXPECT_EQ(ZRLoginService::configFileUrl(test.resolution, test.name), test.expected) << test.name;
    }
}

TEST_F(ZRLoginServiceTest, ReadsVersionCheckReplies)
{
    // succeed and status describe the transport, body the payload. The remaining fields are what
    // the reader should report.
    struct Case {
        bool succeed;
        long status;
        std::string body;
        Outcome outcome;
        int code;
        std::string page;
        std::vector<std::string> digests;
    };
    const std::string digest = "0123456789abcdef0123456789abcdef";
    // A detail list keeps its length and order: entries that are not strings turn into empty ones,
    // so five entries in give five digests out and positions still match. A fractional code is
    // cut, 200.9 to 200, but a code sent as a string is malformed. The body with a NUL is built
    // with its length, 15, because otherwise the string would end at the NUL and the trailing
    // bytes would never be tested. The 100000 open brackets check that deep nesting is refused.
    const Case cases[] = {
        {true, 200, R"({"code":200})", Outcome::Answered, 200, "", {}},
        {true, 200, R"({"code":2010,"ver":"http://dl.example.com/zr.apk"})", Outcome::Answered, 2010,
         "http://dl.example.com/zr.apk", {}},
        {true, 200, R"({"code":2011,"detail":[")" + digest + R"(","",null,5,"x"]})", Outcome::Answered, 2011, "",
         {digest, "", "", "", "x"}},
        {true, 200, R"({"code":2011,"detail":[]})", Outcome::Answered, 2011, "", {}},
        {true, 200, R"({"code":1234})", Outcome::Answered, 1234, "", {}},
        {true, 200, R"({"code":200.9})", Outcome::Answered, 200, "", {}},
        // Partial: the code asks for keys that are missing or of the wrong kind.
        {true, 200, R"({"code":2010})", Outcome::Malformed, 2010, "", {}},
        {true, 200, R"({"code":2010,"ver":""})", Outcome::Malformed, 2010, "", {}},
        {true, 200, R"({"code":2011})", Outcome::Malformed, 2011, "", {}},
        {true, 200, R"({"code":2011,"detail":{"a.plist":"x"}})", Outcome::Malformed, 2011, "", {}},
        // Malformed bodies.
        {true, 200, "", Outcome::Malformed, 0, "", {}},
        {true, 200, "<html>busy</html>", Outcome::Malformed, 0, "", {}},
        {true, 200, R"({"code":200)", Outcome::Malformed, 0, "", {}},
        {true, 200, std::string("{\"code\":200}\0{}", 15), Outcome::Malformed, 0, "", {}},
        {true, 200, R"({"code":"200"})", Outcome::Malformed, 0, "", {}},
        {true, 200, R"([{"code":200}])", Outcome::Malformed, 0, "", {}},
        {true, 200, "200", Outcome::Malformed, 0, "", {}},
        {true, 200, std::string(100000, '['), Outcome::Malformed, 0, "", {}},
        // The transport failed.
        {false, 404, R"({"code":200})", Outcome::HttpFailure, 0, "", {}},
        {false, 500, "", Outcome::HttpFailure, 0, "", {}},
        {false, -1, "", Outcome::NoReply, 0, "", {}},
    };
    for (const Case& test : cases) {
        // Cuts the text for failure messages; one body is 100000 characters long.
        const std::string shown = test.body.substr(0, 60);
        const ZRLoginServiceReply reply =
            ZRLoginService::readVersionCheckReply(responseOf(test.succeed, test.status, test.body).get());
        EXPECT_EQ(reply.outcome, test.outcome) << shown;
        // The status is passed on unchanged whatever the outcome, including the -1 that goes with
        // NoReply. A failed transfer with a real HTTP status is an HttpFailure, and its body is
        // not looked at.
        EXPECT_EQ(reply.httpStatus, test.status) << shown;
        // The code is checked only for answered replies, so the codes in the malformed and failed
        // rows are not compared here.
        if (test.outcome == Outcome::Answered) {
            EXPECT_EQ(reply.code, test.code) << shown;
        }
        EXPECT_EQ(reply.newVersionPage, test.page) << shown;
        EXPECT_EQ(reply.fileDigests, test.digests) << shown;
    }
    // A null response is accepted and reads like a server that never replied.
    EXPECT_EQ(ZRLoginService::readVersionCheckReply(nullptr).outcome, Outcome::NoReply);
}

// A code of 200 counts only with a numeric IPv4 host, a numeric port from 1 to 65535 and a token;
// a host name or a trailing blank is refused. ext is optional and is kept as compact JSON text, so
// a plain string keeps its quotes. A download page for code 2010 must start with http or https in
// either letter case, which keeps out file and intent addresses. A missing or non-string error
// text does not spoil a refusal.
TEST_F(ZRLoginServiceTest, ReadsLoginReplies)
{
    struct Case {
        std::string body;
        Outcome outcome;
        int code;
        std::string host;
        int port;
        std::string token;
        std::string ext;
        std::string error;
        std::string page;
    };
    const Case cases[] = {
        {R"({"code":200,"host":"10.1.2.3","port":3010,"token":"a&b=c+d%","ext":{"uid":7,"n":[1,"x"]}})",
         Outcome::Answered, 200, "10.1.2.3", 3010, "a&b=c+d%", R"({"uid":7,"n":[1,"x"]})", "", ""},
        {R"({"code":200,"host":"10.1.2.3","port":3010,"token":"t"})", Outcome::Answered, 200, "10.1.2.3", 3010,
         "t", "", "", ""},
        {R"({"code":200,"host":"10.1.2.3","port":1,"token":"t","ext":"text"})", Outcome::Answered, 200,
         "10.1.2.3", 1, "t", R"("text")", "", ""},
        {R"({"code":2010,"ver":"http://dl/zr.apk"})", Outcome::Answered, 2010, "", 0, "", "", "", "http://dl/zr.apk"},
        {R"({"code":2010,"ver":"HTTPS://dl/zr.apk"})", Outcome::Answered, 2010, "", 0, "", "", "", "HTTPS://dl/zr.apk"},
        {R"({"code":2004})", Outcome::Answered, 2004, "", 0, "", "", "", ""},
        {R"({"code":1001,"error":"账号已被封停"})", Outcome::Answered, 1001, "", 0, "", "", "账号已被封停", ""},
        {R"({"code":1001})", Outcome::Answered, 1001, "", 0, "", "", "", ""},
        {R"({"code":1001,"error":17})", Outcome::Answered, 1001, "", 0, "", "", "", ""},
        // A success that does not say where to go is no success.
        {R"({"code":200,"port":3010,"token":"t"})", Outcome::Malformed, 200, "", 0, "", "", "", ""},
        {R"({"code":200,"host":"game.example.com","port":3010,"token":"t"})", Outcome::Malformed, 200, "", 0, "",
         "", "", ""},
        {R"({"code":200,"host":"10.1.2.3 ","port":3010,"token":"t"})", Outcome::Malformed, 200, "", 0, "", "", "",
         ""},
        {R"({"code":200,"host":"10.1.2.3","port":0,"token":"t"})", Outcome::Malformed, 200, "", 0, "", "", "", ""},
        {R"({"code":200,"host":"10.1.2.3","port":65536,"token":"t"})", Outcome::Malformed, 200, "", 0, "", "", "",
         ""},
        {R"({"code":200,"host":"10.1.2.3","port":"3010","token":"t"})", Outcome::Malformed, 200, "", 0, "", "", "",
         ""},
        {R"({"code":200,"host":"10.1.2.3","port":3010})", Outcome::Malformed, 200, "", 0, "", "", "", ""},
        {R"({"code":200,"host":"10.1.2.3","port":3010,"token":""})", Outcome::Malformed, 200, "", 0, "", "", "", ""},
        {R"({"code":2010})", Outcome::Malformed, 2010, "", 0, "", "", "", ""},
        {R"({"code":2010,"ver":"file:///data/data/zr/UserDefault.xml"})", Outcome::Malformed, 2010, "", 0, "", "",
         "", ""},
        {R"({"code":2010,"ver":"intent://scan/#Intent;end"})", Outcome::Malformed, 2010, "", 0, "", "", "", ""},
        {R"({"host":"10.1.2.3","port":3010,"token":"t"})", Outcome::Malformed, 0, "", 0, "", "", "", ""},
        {"not json at all", Outcome::Malformed, 0, "", 0, "", "", "", ""},
    };
    for (const Case& test : cases) {
        const ZRLoginServiceReply reply = ZRLoginService::readLoginReply(responseOf(true, 200, test.body).get());
        EXPECT_EQ(reply.outcome, test.outcome) << test.body;
        // Unlike in the version check test, the code is compared for malformed replies too: it is
        // kept when it could be read and is 0 otherwise.
        EXPECT_EQ(reply.code, test.code) << test.body;
        // In a malformed reply host, port and token stay blank even if some of them were valid, so
        // a caller can't connect with half an answer.
        EXPECT_EQ(reply.host, test.host) << test.body;
        EXPECT_EQ(reply.port, test.port) << test.body;
        EXPECT_EQ(reply.token, test.token) << test.body;
        EXPECT_EQ(reply.ext, test.ext) << test.body;
        EXPECT_EQ(reply.error, test.error) << test.body;
        EXPECT_EQ(reply.newVersionPage, test.page) << test.body;
    }
}

// The steps run in order on the same global flag, so each starts from the state the previous one
// left. The fourth step, status -1, is the first to switch. The fifth is also -1 but reports
// false, because the alternate is already in use, and the address does not go back.
TEST_F(ZRLoginServiceTest, OnlyAMissingReplySwitchesToTheAlternateAddressAndOnlyOnce)
{
    setSetting(loginServerSettingKey, "primary:1");
    setSetting(alternateLoginServerSettingKey, "10.0.0.2");
    struct Step {
        bool succeed;
        long status;
        bool switches;
        std::string url;
    };
    const Step steps[] = {
        {true, 200, false, "primary:1/game.check"},
        {false, 404, false, "primary:1/game.check"},
        {false, 500, false, "primary:1/game.check"},
        {false, -1, true, "10.0.0.2/game.check"},
        {false, -1, false, "10.0.0.2/game.check"},
        {false, 404, false, "10.0.0.2/game.check"},
    };
    for (const Step& step : steps) {
        // The body is the same in each step, so the transport result alone decides.
        const ZRLoginServiceReply reply =
            ZRLoginService::readVersionCheckReply(responseOf(step.succeed, step.status, R"({"code":200})").get());
        EXPECT_EQ(ZRLoginService::switchToAlternateLoginServer(reply), step.switches) << step.status;
        EXPECT_EQ(getFormatUrl("/game.check"), step.url) << step.status;
    }
}

// Requests sent through the engine's HTTP client to the local stand-in service.
class ZRLoginServiceExchangeTest : public ZRLoginServiceTest {
protected:
    // One server process serves the whole suite. The result is stored because the check has to
    // fail each test later, in SetUp, with a message.
    static void SetUpTestSuite() { serverStarted = server.start(ZR_SOURCE_DIR, "login/login_test_server.js", {}); }
    static void TearDownTestSuite() { server.stop(); }

    void SetUp() override
    {
        // The base set-up must run first: the address below is written to the store in its scratch
        // directory.
        ZRLoginServiceTest::SetUp();
        ASSERT_TRUE(serverStarted) << "the local login server did not start (is node installed?)";
        setSetting(loginServerSettingKey, serverAddress());
        // The server outlives the single test, so its scripted replies and recorded requests have
        // to be cleared.
        server.command(R"({"reset":true})");
    }

    static std::string serverAddress() { return "127.0.0.1:" + std::to_string(server.port()); }

    // Tells the server which status and body to give for a path. Jansson packs the values as
    // {"reply": {"path", "status", "body"}} and escapes the body, so a body that is itself JSON
    // travels inside a string without manual quoting.
    static void script(const std::string& path, int status, const std::string& body)
    {
        json_t* command = json_pack("{s:{s:s,s:i,s:s}}", "reply", "path", path.c_str(), "status", status, "body",
                                    body.c_str());
        char* text = json_dumps(command, JSON_COMPACT);
        server.command(text);
        // json_dumps returns memory from malloc that the caller must free; the JSON object has its
        // own reference count and is released separately.
        std::free(text);
        json_decref(command);
    }

    // Sends the request and waits (real network time) for its response.
    eng::HttpResponse* exchange(eng::HttpRequest* request)
    {
        request->setResponseCallback(&recorder, eng::selector(&Recorder::onResponse));
        eng::HttpClient* client = eng::HttpClient::getInstance();
        // Responses pile up in the recorder over a test, so the new one is recognised by the count
        // growing and not by the list being non-empty.
        const std::size_t before = recorder.responses.size();
        client->send(request);
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (recorder.responses.size() == before && std::chrono::steady_clock::now() < deadline) {
            // Responses are handed to the callback from this call, on the test's own thread, so
            // without the polling the recorder would stay empty.
            client->deliverResponses();
            std::this_thread::sleep_for(2ms);
        }
        // Null means that nothing came within 15 seconds. Otherwise the pointer is borrowed from
        // the recorder and must not be released by the caller.
        return recorder.responses.size() > before ? recorder.responses.back().get() : nullptr;
    }

    // The requests the server saw since the last call, as JSON (owned by the caller).
    static json_t* takeRecorded()
    {
        json_error_t error;
        // The temporary string lives until the end of this statement, and json_loads copies what
        // it needs. If the text doesn't parse the result is null, which Jansson counts as an array
        // of size 0.
        return json_loads(server.command(R"({"take":true})").c_str(), 0, &error);
    }

    static NodeServerProcess server;
    static bool serverStarted;
    Recorder recorder;
};

NodeServerProcess ZRLoginServiceExchangeTest::server;
bool ZRLoginServiceExchangeTest::serverStarted = false;

// Turns a JSON array of two-element arrays into pairs, keeping order and duplicates, which a map
// would lose. A null or non-array argument gives an empty list.
Pairs pairsOf(const json_t* array)
{
    Pairs pairs;
    for (std::size_t i = 0; i < json_array_size(array); ++i) {
        const json_t* pair = json_array_get(array, i);
        const char* name = json_string_value(json_array_get(pair, 0));
        const char* value = json_string_value(json_array_get(pair, 1));
        // A part that is missing or not a string shows up as "?", because a std::string can't be
        // built from a null pointer.
        pairs.emplace_back(name ? name : "?", value ? value : "?");
    }
    return pairs;
}

// A missing key and a value that is not a string both give an empty text, so a comparison fails
// cleanly instead of reading a null pointer.
std::string textOf(const json_t* object, const char* key)
{
    const char* text = json_string_value(json_object_get(object, key));
    return text ? text : "";
}

// Each value is checked twice: as the raw body that was sent, and as the form fields the server
// decoded from it. Together they show that a value holding & or = stays one field and comes back
// unchanged.
TEST_F(ZRLoginServiceExchangeTest, RequestsCarryExactBodiesAndHeadersAndHostileValuesArriveIntact)
{
    enum class Kind { VersionCheck, QuickLogin, TokenLogin };
    struct Case {
        Kind kind;
        std::string value;
        std::string path;
        std::string body;
        Pairs form;
    };
    const std::string digest = "d41d8cd98f00b204e9800998ecf8427e";
    const std::string hostile = "a&b=c+d%e f";
    const std::string injected = "t\r\nver: 12";
    const std::string chinese = "\xe4\xb8\xad\xe6\x96\x87";
    // A percent sign is encoded too: the text %2B is sent as %252B, and one decoding gives %2B
    // again, not a plus. The carriage return and line feed become %0D%0A, so they can't start a
    // new line or field. The from field of the body is orvt, while the from header checked further
    // down is orv.
    const Case cases[] = {
        {Kind::VersionCheck, digest, "/game.check", "ver=11&from=orvt&plist=" + digest + "&resolution=hd",
         {{"ver", "11"}, {"from", "orvt"}, {"plist", digest}, {"resolution", "hd"}}},
        {Kind::QuickLogin, "ANDROID-0123", "/login", "serial=ANDROID-0123&from=orvt&ver=11",
         {{"serial", "ANDROID-0123"}, {"from", "orvt"}, {"ver", "11"}}},
        {Kind::QuickLogin, hostile, "/login", "serial=a%26b%3Dc%2Bd%25e%20f&from=orvt&ver=11",
         {{"serial", hostile}, {"from", "orvt"}, {"ver", "11"}}},
        {Kind::QuickLogin, "", "/login", "serial=&from=orvt&ver=11", {{"serial", ""}, {"from", "orvt"}, {"ver", "11"}}},
        {Kind::TokenLogin, "5f2b9c", "/tokenLogin", "token=5f2b9c", {{"token", "5f2b9c"}}},
        {Kind::TokenLogin, hostile, "/tokenLogin", "token=a%26b%3Dc%2Bd%25e%20f", {{"token", hostile}}},
        {Kind::TokenLogin, injected, "/tokenLogin", "token=t%0D%0Aver%3A%2012", {{"token", injected}}},
        {Kind::TokenLogin, chinese + "%2B", "/tokenLogin", "token=%E4%B8%AD%E6%96%87%252B", {{"token", chinese + "%2B"}}},
    };
    for (const Case& test : cases) {
        // The quick login is the only kind that puts its value in the serial field; the token
        // login sends its token alone, with no version in the body.
        eng::HttpRequest* request = test.kind == Kind::VersionCheck
                                        ? ZRLoginService::createVersionCheckRequest(test.value, "hd")
                                    : test.kind == Kind::QuickLogin ? ZRLoginService::createQuickLoginRequest(test.value)
                                                                    : ZRLoginService::createTokenLoginRequest(test.value);
        eng::HttpResponse* response = exchange(request);
        ASSERT_NE(response, nullptr) << test.body;
        EXPECT_TRUE(response->isSucceed()) << test.body;

        json_t* recorded = takeRecorded();
        // Taking the record after each exchange leaves one entry per case; more would mean that a
        // request was sent twice.
        ASSERT_EQ(json_array_size(recorded), 1u) << test.body;
        const json_t* seen = json_array_get(recorded, 0);
        EXPECT_EQ(textOf(seen, "method"), "POST");
        EXPECT_EQ(textOf(seen, "url"), test.path);
        EXPECT_EQ(textOf(seen, "body"), test.body);
        EXPECT_EQ(pairsOf(json_object_get(seen, "form")), test.form) << test.body;

        // The protocol's two headers, once each and in this order.
        Pairs protocolHeaders;
        // Other headers are skipped. Since the list keeps order and repeats, a doubled or swapped
        // header fails the comparison below. The names are compared case sensitively.
        for (const auto& [name, value] : pairsOf(json_object_get(seen, "headers")))
            if (name == "ver" || name == "from")
                protocolHeaders.emplace_back(name, value);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's argument at the commas inside the braces.
        EXPECT_EQ(protocolHeaders, (Pairs{{"ver", "11"}, {"from", "orv"}})) << test.body;
        json_decref(recorded);
    }
}

TEST_F(ZRLoginServiceExchangeTest, ServerRepliesAreReadWithTheirKeysAndStatuses)
{
    // The escaped bytes are the UTF-8 form of the character 中 in the scripted reply, so both
    // spellings name the same token.
    const std::string token = "tok&en=+%/\xe4\xb8\xad";
    script("/login", 200,
           R"({"code":200,"host":"127.0.0.1","port":3010,"token":"tok&en=+%/中","ext":{"pf":"orv","vip":[1,2]}})");
    script("/tokenLogin", 200, R"({"code":2004})");
    // The body claims success while the status is 500; the status has to win.
    script("/game.check", 500, R"({"code":200})");

    const ZRLoginServiceReply quick =
        ZRLoginService::readLoginReply(exchange(ZRLoginService::createQuickLoginRequest("serial")));
    EXPECT_EQ(quick.outcome, Outcome::Answered);
    EXPECT_EQ(quick.host, "127.0.0.1");
    EXPECT_EQ(quick.port, 3010);
    EXPECT_EQ(quick.token, token);
    EXPECT_EQ(quick.ext, R"({"pf":"orv","vip":[1,2]})");

    // Sends back the token just received, with its reserved characters, the way a later login
    // would.
    const ZRLoginServiceReply tokenLogin =
        ZRLoginService::readLoginReply(exchange(ZRLoginService::createTokenLoginRequest(token)));
    EXPECT_EQ(tokenLogin.outcome, Outcome::Answered);
    EXPECT_EQ(tokenLogin.code, 2004);

    // No fields of the body are read here, since the transfer itself failed. The server did
    // answer, so this must not cause a switch either.
    const ZRLoginServiceReply check =
        ZRLoginService::readVersionCheckReply(exchange(ZRLoginService::createVersionCheckRequest("x", "sd")));
    EXPECT_EQ(check.outcome, Outcome::HttpFailure);
    EXPECT_EQ(check.httpStatus, 500);
    EXPECT_FALSE(ZRLoginService::switchToAlternateLoginServer(check)) << "an HTTP status does not switch";
}

TEST_F(ZRLoginServiceExchangeTest, AfterNoReplyEveryLaterRequestGoesToTheAlternateAddress)
{
    // Must stay in scope until the first exchange is over, as its open socket is what keeps the
    // port refusing.
    RefusingPort refusing;
    setSetting(loginServerSettingKey, "127.0.0.1:" + std::to_string(refusing.port()));
    // The alternate address carries a scheme and the primary does not; both forms have to work as
    // settings.
    setSetting(alternateLoginServerSettingKey, "http://" + serverAddress());

    const ZRLoginServiceReply first =
        ZRLoginService::readVersionCheckReply(exchange(ZRLoginService::createVersionCheckRequest("x", "hd")));
    EXPECT_EQ(first.outcome, Outcome::NoReply);
    // The requests below are created after this call, so their addresses are built from the
    // alternate setting. The test stops here if the switch failed, as the rest would only try the
    // refused port again.
    ASSERT_TRUE(ZRLoginService::switchToAlternateLoginServer(first));

    const ZRLoginServiceReply again =
        ZRLoginService::readVersionCheckReply(exchange(ZRLoginService::createVersionCheckRequest("x", "hd")));
    EXPECT_EQ(again.outcome, Outcome::Answered);
    exchange(ZRLoginService::createQuickLoginRequest("s"));
    exchange(ZRLoginService::createTokenLoginRequest("t"));

    json_t* recorded = takeRecorded();
    // Four requests were sent but three arrived: the first went to the refusing port and never
    // reached the server.
    ASSERT_EQ(json_array_size(recorded), 3u);
    EXPECT_EQ(textOf(json_array_get(recorded, 0), "url"), "/game.check");
    EXPECT_EQ(textOf(json_array_get(recorded, 1), "url"), "/login");
    EXPECT_EQ(textOf(json_array_get(recorded, 2), "url"), "/tokenLogin");
    json_decref(recorded);
}

} // namespace
