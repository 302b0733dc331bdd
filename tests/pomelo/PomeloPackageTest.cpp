/*
 * Checks that PackageReader cuts a byte stream into the same packages however the bytes arrive,
 * that a bad header stops it for good, and that encodePackage writes the recorded bytes. A package
 * is a type byte, a three-byte length with the high byte first, and the body. Tests append bytes,
 * drain the reader with readAll, and compare the result with kStream and the recorded stream.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pomelo/PomeloPackage.h"

namespace {

using pomelo::Package;
using pomelo::PackageReader;
using pomelo::PackageType;

// A file that can't be opened gives an empty string, which the callers' size and content checks
// then catch.
std::string corpusFile(const char* name)
{
    std::ifstream file(std::string(ZR_TEST_FIXTURES) + "/pomelo/corpus/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The packages of the reference encoder's session stream, in order.
struct Expected {
    PackageType type;
    size_t bodySize;
};
// Seven headers of 4 bytes and 424 bytes of bodies make up the 452 bytes of stream.bin; a new
// recording needs this table and that size changed together.
const std::vector<Expected> kStream = {
    {PackageType::Handshake, 259}, {PackageType::Heartbeat, 0}, {PackageType::Data, 52},
    {PackageType::Data, 16},       {PackageType::Data, 40},     {PackageType::Data, 40},
    {PackageType::Kick, 17},
};

// next() returns false both when bytes are still lacking and after a bad header, so callers that
// care must ask failed().
std::vector<Package> readAll(PackageReader& reader)
{
    std::vector<Package> packages;
    Package package;
    while (reader.next(package))
        packages.push_back(package);
    return packages;
}

// Walks the raw stream beside the packages: the first body starts at 4 and ends at 263, where the
// heartbeat's header begins. The ASSERT leaves only this helper, but it keeps the loop from
// indexing past kStream.
void expectStream(const std::vector<Package>& packages, const std::string& stream)
{
    ASSERT_EQ(packages.size(), kStream.size());
    size_t offset = 0;
    for (size_t i = 0; i < packages.size(); ++i) {
        EXPECT_EQ(packages[i].type, kStream[i].type) << "package " << i;
        EXPECT_EQ(packages[i].body, stream.substr(offset + 4, kStream[i].bodySize)) << "package " << i;
        offset += 4 + kStream[i].bodySize;
    }
    EXPECT_EQ(offset, stream.size());
}

TEST(PackageReader, ReassemblesTheStreamSplitAtEveryBytePosition)
{
    const std::string stream = corpusFile("stream.bin");
    ASSERT_EQ(stream.size(), 452u);
    // Both ends are included, so splits 0 and 452 also cover an empty append before or after the
    // whole stream.
    for (size_t split = 0; split <= stream.size(); ++split) {
        SCOPED_TRACE(split);
        PackageReader reader;
        reader.append(stream.data(), split);
        std::vector<Package> packages = readAll(reader);
        reader.append(stream.data() + split, stream.size() - split);
        for (Package& package : readAll(reader))
            packages.push_back(package);
        expectStream(packages, stream);
        EXPECT_FALSE(reader.failed());
        EXPECT_EQ(reader.buffered(), 0u);
    }
}

TEST(PackageReader, ReassemblesTheStreamFedOneByteAtATime)
{
    const std::string stream = corpusFile("stream.bin");
    PackageReader reader;
    std::vector<Package> packages;
    for (char byte : stream) {
        // The byte lives in the loop variable and is overwritten on the next turn, so the reader
        // has to copy what it is given.
        reader.append(&byte, 1);
        for (Package& package : readAll(reader))
            packages.push_back(package);
    }
    expectStream(packages, stream);
}

TEST(PackageReader, ReadsADozenMergedStreamsInOneAppend)
{
    const std::string stream = corpusFile("stream.bin");
    std::string merged;
    for (int i = 0; i < 12; ++i)
        merged += stream;
    PackageReader reader;
    reader.append(merged.data(), merged.size());
    const std::vector<Package> packages = readAll(reader);
    ASSERT_EQ(packages.size(), 12 * kStream.size());
    for (size_t i = 0; i < packages.size(); ++i)
        EXPECT_EQ(packages[i].type, kStream[i % kStream.size()].type);
}

TEST(PackageReader, BadHeadersFailTheStreamForGood)
{
    struct Case {
        const char* name;
        std::string bytes;
        size_t maxBody;
        const char* error;
    };
    // The explicit lengths keep the zero bytes, which would otherwise end the string. Most rows
    // hold a header without its body: a length of 0x11 against a bound of 16 must be refused at
    // once, not waited for. In the last row a valid heartbeat comes first.
    const Case cases[] = {
        {"type zero", std::string("\x00\x00\x00\x00", 4), pomelo::kMaxPackageBody, "unknown package type 0"},
        {"type six", std::string("\x06\x00\x00\x00", 4), pomelo::kMaxPackageBody, "unknown package type 6"},
        {"type 255", std::string("\xff\x00\x00\x01x", 5), pomelo::kMaxPackageBody, "unknown package type 255"},
        {"largest length", std::string("\x04\xff\xff\xff", 4), pomelo::kMaxPackageBody, "over the bound"},
        {"one past a small bound", std::string("\x04\x00\x00\x11", 4), 16, "package length 17 over the bound of 16"},
        {"bad header after a good package", std::string("\x03\x00\x00\x00\x09\x00\x00\x00", 8),
         pomelo::kMaxPackageBody, "unknown package type 9"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PackageReader reader(test.maxBody);
        reader.append(test.bytes.data(), test.bytes.size());
        // Draining is what brings the reader to the bad header; a good package ahead of it is read
        // and dropped here.
        readAll(reader);
        ASSERT_TRUE(reader.failed());
        EXPECT_NE(reader.error().find(test.error), std::string::npos) << reader.error();
        // Nothing after the fault is ever taken as a package.
        const std::string heartbeat("\x03\x00\x00\x00", 4);
        reader.append(heartbeat.data(), heartbeat.size());
        Package package;
        EXPECT_FALSE(reader.next(package));
    }
}

TEST(PackageReader, ABodyExactlyAtTheBoundIsAccepted)
{
    // The length bytes 00 00 10 say 16, equal to the bound, which is therefore inclusive.
    PackageReader reader(16);
    const std::string bytes = std::string("\x04\x00\x00\x10", 4) + std::string(16, 'b');
    reader.append(bytes.data(), bytes.size());
    Package package;
    ASSERT_TRUE(reader.next(package));
    EXPECT_EQ(package.body, std::string(16, 'b'));
}

TEST(EncodePackage, MatchesTheReferenceEncoderAndRefusesOversizedBodies)
{
    std::string bytes;
    ASSERT_TRUE(pomelo::encodePackage(PackageType::Heartbeat, {}, bytes));
    EXPECT_EQ(bytes, corpusFile("heartbeat.bin"));
    const std::string kick = corpusFile("kick.bin");
    // The buffer still holds the heartbeat, so this comparison also shows that encodePackage
    // replaces its output instead of appending to it.
    ASSERT_TRUE(pomelo::encodePackage(PackageType::Kick, kick.substr(4), bytes));
    EXPECT_EQ(bytes, kick);
    EXPECT_FALSE(pomelo::encodePackage(PackageType::Data,
                                       std::string(pomelo::kMaxPackageBody + 1, 'x'), bytes));
}

} // namespace
