/*
 * Checks the MD5 functions against known digests, against each other and against the system's
 * md5sum program. The plain tests drive the one-shot text functions and the init, update, final
 * sequence in memory; the fixture tests write scratch files and digest them by full path or by a
 * name resolved through the engine's search paths. The text functions return pointers into buffers
 * that a later call overwrites, so a result has to be compared before the same function runs
 * again. Expected values for empty input come from entry 0 of the suite table, which must
 * therefore stay the empty message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Activity/md5.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

std::string hexOf(const unsigned char digest[16])
{
    // Thirty-two hex digits and the terminator. Each snprintf writes two digits and a zero at 2 *
    // i; the next round overwrites that zero, and the last one, at index 32, ends the string.
    char text[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(text + 2 * i, 3, "%02x", digest[i]);
    return text;
}

// Bytes that cover every value, zeros included, and repeat on no short period.
std::string patternBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    std::uint32_t seed = 12345;
    for (char& byte : bytes) {
        // Unsigned arithmetic wraps modulo 2^32, so the same bytes come out on every run.
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly (the lowest one just alternates), so the
        // byte is taken from bits 16 to 23.
        byte = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// The RFC 1321 test suite.
struct Vector {
    const char* message;
    const char* digest;
};
const Vector rfcSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(MD5Test, DigestsTheRfcSuite)
{
    for (const Vector& vector : rfcSuite) {
        // MDString hands back a C string, so the characters have to be compared; EXPECT_EQ would
        // compare two addresses.
        EXPECT_STREQ(MDString(vector.message), vector.digest) << '"' << vector.message << '"';
        EXPECT_EQ(MDBytes(vector.message, std::strlen(vector.message)), vector.digest) << '"' << vector.message << '"';
    }
}

TEST(MD5Test, PiecewiseUpdatesGiveTheOneShotDigest)
{
    const std::string message = patternBytes(300);
    // Sizes below, at and above the 64-byte MD5 block, so that updates leave the block buffer
    // filled to many different points.
    const std::size_t pieceSizes[] = {1, 3, 55, 56, 63, 64, 65, 128, 300};
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const unsigned char*>(message.data()), message.size());
    unsigned char expected[16];
    MD5Final(expected, &context);

    for (std::size_t pieceSize : pieceSizes) {
        MD5Init(&context);
        for (std::size_t offset = 0; offset < message.size(); offset += pieceSize) {
            // The last piece is whatever remains: with pieces of 128 the offsets are 0, 128 and
            // 256, and the third update gets 44 bytes.
            const std::size_t size = std::min(pieceSize, message.size() - offset);
            MD5Update(&context, reinterpret_cast<const unsigned char*>(message.data()) + offset, size);
        }
        unsigned char digest[16];
        MD5Final(digest, &context);
        EXPECT_EQ(hexOf(digest), hexOf(expected)) << "pieces of " << pieceSize;
    }
}

TEST(MD5Test, FinalClearsTheWholeContext)
{
    MD5_CTX context;
    MD5Init(&context);
    const unsigned char text[] = "leftover input";
    // sizeof counts the string's terminating zero, which is not part of the input.
    MD5Update(&context, text, sizeof text - 1);
    unsigned char digest[16];
    MD5Final(digest, &context);

    MD5_CTX zero;
    std::memset(&zero, 0, sizeof zero);
    EXPECT_EQ(std::memcmp(&context, &zero, sizeof context), 0);
}

TEST(MD5Test, BitCountCarriesIntoTheHighWord)
{
    MD5_CTX context;
    MD5Init(&context);
    context.count[0] = 0xfffffff8u; // 2^29 - 1 bytes digested, a block boundary short of 2^32 bits
    const unsigned char byte = 'x';
    // One byte adds 8 bits: 0xfffffff8 + 8 wraps to 0 in the low word, and the carry makes the
    // high word 1.
    MD5Update(&context, &byte, 1);
    EXPECT_EQ(context.count[0], 0u);
    EXPECT_EQ(context.count[1], 1u);
}

TEST(MD5Test, EachTextFunctionKeepsItsOwnBuffer)
{
    const char* first = MDString("a");
    const char* second = MDString("abc");
    // Compares the addresses, not the text: after the second call, first reads as the digest of
    // "abc" too.
    EXPECT_EQ(first, second) << "the same buffer, overwritten";
    EXPECT_STREQ(second, "900150983cd24fb0d6963f7d28e17f72");

    const char* file = MDFile("no-such-file.plist");
    EXPECT_NE(file, second);
    EXPECT_STREQ(second, "900150983cd24fb0d6963f7d28e17f72") << "MDFile leaves MDString's text alone";
}

TEST(MD5Test, NullTextDigestsAsEmpty)
{
    EXPECT_STREQ(MDString(nullptr), rfcSuite[0].digest);
    EXPECT_STREQ(MDFile(nullptr), rfcSuite[0].digest);
}

// A scratch directory; files found through the engine's search paths.
class MD5FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so it needs the writable buffer that data() gives
        // for a non-const string.
        std::string pattern = (fs::temp_directory_path() / "zr-md5-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        // Drops the shared instance, so search paths set by one test do not reach the next.
        eng::FileUtils::resetInstance();
    }

    void TearDown() override
    {
        eng::FileUtils::resetInstance();
        fs::remove_all(base_);
    }

    // Creates the parent directories first. The stream is a temporary, so the file is flushed and
    // closed before the path is returned and can be read at once.
    std::string write(const std::string& relative, const std::string& contents)
    {
        const fs::path path = base_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }

    // What the system's md5sum says of the file.
    static std::string md5sum(const std::string& path)
    {
        const std::string command = "md5sum '" + path + "'";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return "popen failed";
        char line[256] = {};
        const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
        ::pclose(pipe);
        // md5sum prints the digest first and the file name after it. Neither failure text is 32
        // characters long, which lets the caller's size check catch them.
        return read ? std::string(line, std::min<std::size_t>(32, std::strlen(line))) : "no output";
    }

    fs::path base_;
    LogCapture log_;
};

TEST_F(MD5FileTest, FileDigestsMatchMd5sum)
{
    // 55 bytes plus the marker byte and the 8-byte length fill one 64-byte block exactly, while 56
    // bytes need a second block for the padding.
    const std::size_t sizes[] = {0, 1, 55, 56, 63, 64, 65, 1023, 1024, 1025, 2048, 10 * 1024 * 1024};
    for (std::size_t size : sizes) {
        const std::string path = write("sizes/" + std::to_string(size) + ".bin", patternBytes(size));
        const std::string expected = md5sum(path);
        ASSERT_EQ(expected.size(), 32u) << expected;
        EXPECT_EQ(MDFile(path.c_str()), expected) << size << " bytes";
    }
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(MD5FileTest, NamesResolveThroughTheSearchPaths)
{
    const std::string downloaded = write("writable/TipsConfig.plist", "<plist>downloaded</plist>");
    const std::string packaged = write("package/TipsConfig.plist", "<plist>packaged</plist>");
    const std::string packagedOnly = write("package/guide.plist", "<plist>guide</plist>");
    eng::FileUtils::getInstance().setSearchPaths({(base_ / "writable").string(), (base_ / "package").string()});

    EXPECT_EQ(MDFile("TipsConfig.plist"), md5sum(downloaded)) << "the writable copy comes first";
    // Guards the expectation above: if both files had the same digest, it would hold whichever
    // copy was found.
    EXPECT_NE(md5sum(downloaded), md5sum(packaged));
    EXPECT_EQ(MDFile("guide.plist"), md5sum(packagedOnly));
    EXPECT_TRUE(log_.errors().empty());

    // The log was still empty just before this lookup, so the error found after it belongs to the
    // absent file.
    EXPECT_STREQ(MDFile("missing.plist"), rfcSuite[0].digest) << "unreadable files digest as empty";
    EXPECT_FALSE(log_.errors().empty()) << "and are logged";
}

} // namespace
