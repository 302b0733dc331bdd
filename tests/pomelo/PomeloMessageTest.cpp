/*
 * Checks the message codec against hand-written hex and recorded bodies, then the dictionary that
 * maps routes to codes and back. Tables of cases run through encodeMessage, decodeMessage or
 * RouteDictionary, with a SCOPED_TRACE naming the row that fails. The wire form they pin down is a
 * flag byte, an id for requests and responses, a route for requests and pushes, then the body. The
 * codec leaves a compressed route as its number; turning that into text is the dictionary's part.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "pomelo/PomeloMessage.h"
#include "pomelo/PomeloRouteDictionary.h"
#include "tests/support/PomeloLogCapture.h"

namespace {

using pomelo::Message;
using pomelo::MessageType;

// Takes two hex digits per byte, so "7b7d" becomes "{}" and an empty string stays empty; an odd
// last digit is dropped.
std::string bytesOf(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string corpusBody(const char* name)
{
    std::ifstream file(std::string(ZR_TEST_FIXTURES) + "/pomelo/corpus/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // The corpus files hold whole packages, so the four header bytes come off first. With a
    // missing or shorter file substr throws std::out_of_range, which fails the test.
    return bytes.str().substr(4);
}

TEST(Message, EncodesRequestsAsTheProtocolLaysThemOut)
{
    struct Case {
        uint32_t id;
        bool compressed;
        uint16_t code;
        const char* route;
        const char* body;
        const char* hex;
    };
    // Ids go out seven bits at a time, low group first, the top bit set while more follow: 128 is
    // 80 01. A plain route has a length byte before it (03 for "a.b"); a compressed one is two
    // bytes, high byte first, and sets bit 0 of the flag.
    const Case cases[] = {
        {1, false, 0, "a.b", "{}", "0001" "03612e62" "7b7d"},
        {127, false, 0, "a", "", "007f" "0161"},
        {128, false, 0, "a", "", "008001" "0161"},
        {300000, false, 0, "a", "", "00e0a712" "0161"},
        {0xffffffff, false, 0, "a", "", "00ffffffff0f" "0161"},
        {2, true, 0x0102, "", "{}", "0102" "0102" "7b7d"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.hex);
        Message message;
        message.type = MessageType::Request;
        message.id = test.id;
        message.compressedRoute = test.compressed;
        message.routeCode = test.code;
        message.route = test.route;
        message.body = test.body;
        std::string bytes;
        ASSERT_TRUE(pomelo::encodeMessage(message, bytes));
        EXPECT_EQ(bytes, bytesOf(test.hex));
        Message decoded;
        std::string error;
        ASSERT_TRUE(pomelo::decodeMessage(bytes, decoded, error)) << error;
        EXPECT_EQ(decoded.id, test.id);
        EXPECT_EQ(decoded.route, test.route);
        EXPECT_EQ(decoded.routeCode, test.code);
        EXPECT_EQ(decoded.body, test.body);
    }
    // The single length byte can state at most 255, so a route of 256 has to be refused.
    Message tooLong;
    tooLong.route = std::string(256, 'r');
    std::string bytes;
    EXPECT_FALSE(pomelo::encodeMessage(tooLong, bytes));
}

TEST(Message, DecodesWhatTheReferenceEncoderWrote)
{
    struct Case {
        const char* file;
        MessageType type;
        uint32_t id;
        bool compressed;
        uint16_t code;
        const char* route;
        const char* body;
    };
    // Responses carry no route and pushes no id, so those fields are expected empty or zero.
    const Case cases[] = {
        {"response.bin", MessageType::Response, 1, false, 0, "",
         R"({"code":200,"player":{"name":"首领","gold":500}})"},
        {"response_long_id.bin", MessageType::Response, 300000, false, 0, "", R"({"code":500})"},
        {"push.bin", MessageType::Push, 0, false, 0, "notify", R"({"route":"msg.unread","count":3})"},
        {"push_compressed.bin", MessageType::Push, 0, true, 2, "", R"({"route":"chat.clan","text":"你好"})"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        Message message;
        std::string error;
        ASSERT_TRUE(pomelo::decodeMessage(corpusBody(test.file), message, error)) << error;
        EXPECT_EQ(message.type, test.type);
        EXPECT_EQ(message.id, test.id);
        EXPECT_EQ(message.compressedRoute, test.compressed);
        EXPECT_EQ(message.routeCode, test.code);
        EXPECT_EQ(message.route, test.route);
        EXPECT_EQ(message.body, test.body);
    }
}

TEST(Message, MalformedBytesAreRefusedWithAReason)
{
    struct Case {
        const char* name;
        const char* hex;
        const char* error;
    };
    // The type is the flag shifted right by one, so 04 is a response, 06 a push and 08 the unknown
    // type 4. Four id groups carry 28 bits, which leaves 4 for the fifth: 10 there would need a
    // 33rd bit.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"response without an id", "04", "id is truncated"},
        {"id ends mid-group", "04ff", "id is truncated"},
        {"id of six groups", "04ffffffffff01", "longer than 32 bits"},
        {"fifth group over 4 bits", "0480808080" "10", "longer than 32 bits"},
        {"request route length missing", "0001", "route length is missing"},
        {"route past the end", "06" "05" "6162", "route runs past the end"},
        {"compressed route cut short", "07" "01", "route code is truncated"},
        {"type 4", "08", "unknown message type 4"},
        {"type 7", "0e", "unknown message type 7"},
        {"gzip body", "14" "01" "1f8b", "gzip"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Message message;
        std::string error;
        EXPECT_FALSE(pomelo::decodeMessage(bytesOf(test.hex), message, error));
        EXPECT_NE(error.find(test.error), std::string::npos) << error;
    }
}

TEST(RouteDictionary, LoadsBothDirectionsAndSkipsBadEntries)
{
    struct Case {
        const char* name;
        const char* sys;
        const char* route;
        int code;        // -1: the route is not compressed
        int lookupCode;  // a code to turn back into a route
        const char* lookupRoute; // null: unknown code
    };
    // Codes must be integers that fit 16 bits: 65535 loads, while 65536, -1 and "3" are skipped
    // without losing the other entries. Without codeToRoute, the reverse lookup follows the
    // forward table.
    const Case cases[] = {
        {"dict only", R"({"dict":{"a.b":1,"notify":2}})", "a.b", 1, 2, "notify"},
        {"routeToCode wins over dict", R"({"dict":{"a.b":1},"routeToCode":{"a.b":9}})", "a.b", 9, 9, "a.b"},
        {"codeToRoute used as given", R"({"dict":{"a.b":1},"codeToRoute":{"5":"notify"}})", "a.b", 1, 5, "notify"},
        {"useDict false", R"({"dict":{"a.b":1},"useDict":false})", "a.b", -1, 1, nullptr},
        {"codes out of range or not numbers", R"({"dict":{"a.b":65536,"c":-1,"d":"3","e":65535}})", "a.b", -1, 65535, "e"},
        {"bad codeToRoute keys", R"({"dict":{"x":1},"codeToRoute":{"1x":"a","70000":"b","":"c","4":5,"7":"ok"}})", "x", 1, 7, "ok"},
        {"no sys", "null", "a.b", -1, 1, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PomeloLogCapture logs;
        json_error_t error;
        // A bare null is neither object nor array, so Jansson accepts it only with
        // JSON_DECODE_ANY.
        json_t* sys = json_loads(test.sys, JSON_DECODE_ANY, &error);
        pomelo::RouteDictionary dictionary;
        dictionary.load(sys);
        // The test gives up its reference before the lookups, so the dictionary must keep what it
        // needs itself.
        json_decref(sys);
        uint16_t code = 0;
        EXPECT_EQ(dictionary.codeForRoute(test.route, code), test.code >= 0);
        if (test.code >= 0) {
            EXPECT_EQ(code, test.code);
        }
        const std::string* route = dictionary.routeForCode(static_cast<uint16_t>(test.lookupCode));
        if (test.lookupRoute) {
            ASSERT_NE(route, nullptr);
            EXPECT_EQ(*route, test.lookupRoute);
        } else {
            EXPECT_EQ(route, nullptr);
        }
    }
}

} // namespace
