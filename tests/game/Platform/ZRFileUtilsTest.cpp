/*
 * Checks the download of configuration files over HTTP into a local directory, along with the
 * helpers for file names, URL encoding, nested dictionaries and reading files. The FileUtilsTest
 * fixture starts one local server for the whole suite and gives each test an empty directory and a
 * new listener. A download is started with download() and its outcome is heard once
 * waitForResults() has delivered the client's responses, so tests that reach the network call the
 * two in that order. The later suites need neither server nor listener.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Platform/ZRFileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/NodeServerProcess.h"

namespace {

namespace fs = std::filesystem;

// The HTTP client tests' Node server (tests/servers/http), on a free port of 127.0.0.1.
class LocalHttpServer {
public:
    bool start() { return process_.start(ZR_SOURCE_DIR, "http/http_test_server.js", {}); }
    void stop() { process_.stop(); }

    // The port comes from the running process, so this is meaningful after start() has succeeded.
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(process_.port()) + path; }

private:
    NodeServerProcess process_;
};

// The login road's side of a download: it hears one boolean per download.
class DownloadListener : public eng::Object {
public:
    // Stores the outcome as text, so a result of another type, or a null one, shows up as a
    // readable mismatch in the test and is not mistaken for false.
    void onDone(eng::Object* result)
    {
        auto* value = dynamic_cast<eng::Bool*>(result);
        results.push_back(value ? (value->value() ? "true" : "false") : "not a boolean");
    }
    std::vector<std::string> results;
};

// A file that cannot be opened reads as empty, so callers that must tell a missing file from an
// empty one check the directory with namesIn() as well.
std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Byte i has the value i % 256. With 300 bytes the values run from 0 to 255 and then from 0 to 43,
// so zero bytes occur at positions 0 and 256 and text handling that stops at a zero would be
// noticed.
std::string countingBytes(int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>(i % 256);
    return bytes;
}

// Returns a set because directory iteration has no fixed order. Comparing the whole set also
// reveals stray files, such as a temporary one left behind.
std::set<std::string> namesIn(const fs::path& directory)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

class FileUtilsTest : public ::testing::Test {
protected:
    // Runs once for the suite. The outcome is kept in serverUp_ so that SetUp can fail each test
    // with a clear message.
    static void SetUpTestSuite() { serverUp_ = server_.start(); }
    static void TearDownTestSuite() { server_.stop(); }

    void SetUp() override
    {
        ASSERT_TRUE(serverUp_) << "the local HTTP server did not start";
        // The process id keeps test runs going on at the same time out of each other's
        // directories. Leftovers of an earlier run with the same id are removed first.
        root_ = fs::temp_directory_path() / ("zr_file_utils_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        // The files go in a subdirectory so that a test can also look at root_ and see whether
        // anything was written beside it.
        fs::create_directories(root_ / "local");
        eng::FileUtils::getInstance().setWritablePath(local().string());
        files()->setLocalDirectory(local().string());
        listener_ = new DownloadListener();
    }

    void TearDown() override
    {
        // The client goes first, while the listener and the directory its downloads refer to still
        // exist.
        eng::HttpClient::destroyInstance();
        listener_->release();
        eng::AutoreleasePool::current().drain();
        eng::FileUtils::resetInstance();
        fs::remove_all(root_);
    }

    static ZRFileUtils* files() { return ZRFileUtils::getInstance(); }
    fs::path local() const { return root_ / "local"; }

    // The return value tells whether the download was accepted, not whether the file was saved;
    // that outcome goes to the listener.
    bool download(const std::string& path, const std::string& fileName)
    {
        return files()->saveFileWithUrl(server_.url(path), fileName, listener_,
                                        eng::selector(&DownloadListener::onDone));
    }

    // Waits for the transfers on the network, not for game time.
    void waitForResults(std::size_t count)
    {
        // A timeout does not fail here. The loop ends with too few results, and the caller's
        // comparison of results then fails. The steady clock keeps the 20 seconds independent of
        // changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (listener_->results.size() < count && std::chrono::steady_clock::now() < deadline) {
            // Callbacks run inside this call, on the test's own thread, so results needs no lock.
            eng::HttpClient::getInstance()->deliverResponses();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        eng::AutoreleasePool::current().drain();
    }

    static LocalHttpServer server_;
    static bool serverUp_;
    fs::path root_;
    DownloadListener* listener_ = nullptr;
};

LocalHttpServer FileUtilsTest::server_;
bool FileUtilsTest::serverUp_ = false;

// A success replaces the target whole, and an HTTP error leaves the directory as it was. In the
// replacement case a 3-byte body lands on a longer file, so any remainder of the old text would
// show.
TEST_F(FileUtilsTest, DownloadsSaveTheWholeBodyOrKeepTheOldFile)
{
    struct Case {
        const char* name;
        const char* path;
        const char* existing; // null: no file before
        const char* result;
        std::string contents;
    };
    const Case cases[] = {
        {"empty body", "/bytes/0", nullptr, "true", ""},
        {"zero bytes kept", "/bytes/300", nullptr, "true", countingBytes(300)},
        {"longer file replaced whole", "/bytes/3", "an older and much longer configuration file", "true",
         countingBytes(3)},
        {"HTTP error keeps the old file", "/status/404", "old contents", "false", "old contents"},
        {"no file made on an HTTP error", "/status/500", nullptr, "false", ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        fs::remove_all(local());
        fs::create_directories(local());
        listener_->results.clear();
        const fs::path target = local() / "BuildingConfig.plist";
        // The temporary stream is closed at the end of this statement, so the old contents are on
        // disk before the download starts.
        if (testCase.existing)
            std::ofstream(target, std::ios::binary) << testCase.existing;

        EXPECT_TRUE(download(testCase.path, "BuildingConfig.plist"));
        // Nothing may be reported yet: the result waits for deliverResponses().
        EXPECT_TRUE(listener_->results.empty());
        waitForResults(1);

        EXPECT_EQ(listener_->results, std::vector<std::string>{testCase.result});
        // A file is expected if one was there before or the download succeeded. That leaves just
        // the 500 case with an empty directory.
        const bool fileExpected = testCase.existing || std::string(testCase.result) == "true";
        EXPECT_EQ(namesIn(local()), fileExpected ? std::set<std::string>{"BuildingConfig.plist"}
                                                 : std::set<std::string>{});
        if (fileExpected) {
            EXPECT_EQ(readFile(target), testCase.contents);
        }
    }
}

// The server answers with a JSON description of the request it received. That answer is saved like
// any other download and read back from the file.
TEST_F(FileUtilsTest, DownloadSendsAGetWithTheVersionAndChannelHeaders)
{
    ASSERT_TRUE(download("/echo", "echo.json"));
    waitForResults(1);
    ASSERT_EQ(listener_->results, std::vector<std::string>{"true"});

    json_error_t error;
    json_t* echo = json_loads(readFile(local() / "echo.json").c_str(), 0, &error);
    ASSERT_NE(echo, nullptr) << error.text;
    EXPECT_STREQ(json_string_value(json_object_get(echo, "method")), "GET");
    EXPECT_STREQ(json_string_value(json_object_get(echo, "body")), "");
    std::vector<std::string> ours;
    // Headers the HTTP library may add by itself are left out, so the comparison covers what the
    // game adds. Names are put in lower case first, because HTTP header names ignore case.
    const std::set<std::string> transport = {"host", "accept", "user-agent", "accept-encoding", "connection"};
    json_t* headers = json_object_get(echo, "headers");
    for (size_t i = 0; i < json_array_size(headers); ++i) {
        json_t* header = json_array_get(headers, i);
        std::string name = json_string_value(json_array_get(header, 0));
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char can hold.
        for (char& character : name)
            character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
        if (!transport.count(name))
            ours.push_back(name + ": " + json_string_value(json_array_get(header, 1)));
    }
    EXPECT_EQ(ours, (std::vector<std::string>{"ver: 11", "from: orv"}));
    json_decref(echo);
}

// In each case the name is acceptable, so download() returns true and the failure is reported
// after the transfer. The missing directory also shows that saving does not create the folder.
TEST_F(FileUtilsTest, AFileThatCannotBeWrittenIsReportedAsAFailure)
{
    std::ofstream(root_ / "plain_file") << "not a directory";
    struct Case {
        const char* name;
        fs::path directory;
    };
    const Case cases[] = {
        {"directory under a file", root_ / "plain_file" / "local"},
        {"missing directory", root_ / "missing"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        listener_->results.clear();
        files()->setLocalDirectory(testCase.directory.string());
        EXPECT_TRUE(download("/bytes/10", "TipsConfig.plist"));
        waitForResults(1);
        EXPECT_EQ(listener_->results, std::vector<std::string>{"false"});
    }

    // The name is taken by a folder: the rename fails and no temporary file is left behind.
    listener_->results.clear();
    files()->setLocalDirectory(local().string());
    fs::create_directory(local() / "TipsConfig.plist");
    EXPECT_TRUE(download("/bytes/10", "TipsConfig.plist"));
    waitForResults(1);
    EXPECT_EQ(listener_->results, std::vector<std::string>{"false"});
    EXPECT_EQ(namesIn(local()), std::set<std::string>{"TipsConfig.plist"});
    EXPECT_TRUE(fs::is_directory(local() / "TipsConfig.plist"));
}

// Each refusal returns false and tells the listener at once, with no waiting in between. The last
// name is built with an explicit length, as the literal alone would end at its zero byte and
// become a plain "a".
TEST_F(FileUtilsTest, NamesThatAreNotPlainFileNamesAreRefusedAndNothingIsSent)
{
    const std::string refused[] = {"", "../UserDefault.xml", "..", "sub/BuildingConfig.plist",
                                   "/etc/passwd", "sub\\BuildingConfig.plist", "a..b", std::string("a\0b", 3)};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        listener_->results.clear();
        EXPECT_FALSE(download("/bytes/5", name));
        EXPECT_EQ(listener_->results, std::vector<std::string>{"false"});
    }
    // A refused name sent anyway would answer alongside this good download and be heard too.
    listener_->results.clear();
    EXPECT_TRUE(download("/bytes/5", "TipsConfig.plist"));
    waitForResults(1);
    EXPECT_EQ(listener_->results, std::vector<std::string>{"true"});
    EXPECT_EQ(namesIn(local()), std::set<std::string>{"TipsConfig.plist"});
    // Looks one level above the download directory, where "../UserDefault.xml" would have landed.
    EXPECT_EQ(namesIn(root_), std::set<std::string>{"local"});
}

// Refused are the empty name, a single dot, two dots in a row anywhere, both kinds of slash, and
// control characters including zero and 0x7f. Spaces, a leading dot and UTF-8 bytes above 0x7f are
// accepted, so the check must not treat those bytes as negative control characters.
TEST(FileUtilsNameTest, OneRuleTellsPlainFileNames)
{
    struct Case {
        std::string name;
        bool plain;
    };
    const Case cases[] = {
        {"BuildingConfig.plist", true},
        {"role_3_config.plist", true},
        {".hidden", true},
        {"\xe9\x85\x8d\xe7\xbd\xae.plist", true},
        {"a b.plist", true},
        {"", false},
        {".", false},
        {"..", false},
        {"....plist", false},
        {"a..b", false},
        {"../UserDefault.xml", false},
        {"dir/x.plist", false},
        {"dir\\x.plist", false},
        {"x\r\n.plist", false},
        {"x\t.plist", false},
        {"x\x7f.plist", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(ZRFileUtils::isPlainFileName(testCase.name), testCase.plain) << testCase.name;
}

// Encoding works byte by byte on the UTF-8 text, so the two Chinese characters become six escapes.
// A space becomes %20, not a plus sign, and the percent sign is itself escaped as %25. Letters,
// digits, dots and underscores stay as they are.
TEST(FileUtilsUrlTest, NamesArePercentEncodedForUrls)
{
    struct Case {
        std::string name;
        std::string encoded;
    };
    const Case cases[] = {
        {"BuildingConfig.plist", "BuildingConfig.plist"},
        {"role_3_config.plist", "role_3_config.plist"},
        {"a b&c?d#e.plist", "a%20b%26c%3Fd%23e.plist"},
        {"../x/%", "..%2Fx%2F%25"},
        {"配置", "%E9%85%8D%E7%BD%AE"},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(ZRFileUtils::encodeUrlComponent(testCase.name), testCase.encoded) << testCase.name;
}

// The keys are a variable argument list that must end with nullptr. With no keys the starting
// dictionary comes back. A missing key gives null, as does a further key applied to a string or an
// integer, such as the step below max_level.
TEST(FileUtilsKeyPathTest, FollowsNestedDictionariesAndStopsAtAnythingElse)
{
    eng::Dictionary* level = eng::Dictionary::create();
    level->setObject(eng::String::create("200"), "generation_per_hour");
    eng::Dictionary* property = eng::Dictionary::create();
    property->setObject(level, "3");
    property->setObject(eng::String::create("10"), "max_level");
    property->setObject(eng::Integer::create(4), "count");
    eng::Dictionary* config = eng::Dictionary::create();
    config->setObject(property, "property");

    auto* found = dynamic_cast<eng::String*>(
        dictionaryForKeyPath(config, "property", "3", "generation_per_hour", nullptr));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(), "200");
    EXPECT_EQ(dictionaryForKeyPath(config, "property", nullptr), property);
    EXPECT_EQ(dictionaryForKeyPath(config, nullptr), config);
    EXPECT_EQ(dictionaryForKeyPath(config, "property", "max_level", "generation_per_hour", nullptr), nullptr);
    EXPECT_EQ(dictionaryForKeyPath(config, "property", "count", "generation_per_hour", nullptr), nullptr);
    EXPECT_EQ(dictionaryForKeyPath(config, "property", "9", "generation_per_hour", nullptr), nullptr);
    EXPECT_EQ(dictionaryForKeyPath(config, "missing", nullptr), nullptr);
    EXPECT_EQ(dictionaryForKeyPath(nullptr, "property", nullptr), nullptr);
    // These objects were made with create() and are not released one by one. This test has no
    // fixture to drain the pool, so it does so itself, after the last use of the pointers.
    eng::AutoreleasePool::current().drain();
}

// An empty file and a missing one both read as "", so a caller cannot tell them apart by the
// result.
TEST(FileUtilsReadTest, GetStringReadsWholeFilesAndEmptyOnes)
{
    const fs::path directory = fs::temp_directory_path() / ("zr_get_string_" + std::to_string(::getpid()));
    fs::create_directories(directory);
    std::ofstream(directory / "empty.plist");
    // The length of 10 takes six bytes for the two characters, the zero and three letters. Reading
    // must go on past the zero to match.
    std::ofstream(directory / "tips.plist", std::ios::binary) << std::string("首领\0rest", 10);
    EXPECT_EQ(ZRFileUtils::getInstance()->getString((directory / "empty.plist").string()), "");
    EXPECT_EQ(ZRFileUtils::getInstance()->getString((directory / "tips.plist").string()),
              std::string("首领\0rest", 10));
    EXPECT_EQ(ZRFileUtils::getInstance()->getString((directory / "missing.plist").string()), "");
    fs::remove_all(directory);
}

} // namespace
