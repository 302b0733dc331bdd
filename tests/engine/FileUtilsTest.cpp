/*
 * Checks file lookup, reading and writable storage against real files in a scratch directory.
 * Names are resolved through an ordered list of search paths below a resource root, and the
 * results are cached until something invalidates them. Reads are checked for content, logging and
 * the number of times the disk is used. The remaining tests cover temporary files, the clearing of
 * leftovers when the writable path is first asked for, and the choice of that path. Each test
 * resets the singleton before and after, so no cache or search path carries over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// A scratch resource tree, removed with the test.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zr-files-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and
        // pattern holds the real directory name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        // The reset comes before setting the root, since the root belongs to the instance and
        // would be lost with it.
        eng::FileUtils::resetInstance();
        files().setResourceRoot((base_ / "root").string());
    }

    void TearDown() override
    {
        eng::FileUtils::resetInstance();
        fs::remove_all(base_);
    }

    static eng::FileUtils& files() { return eng::FileUtils::getInstance(); }

    // Creates missing parent directories, overwrites an existing file and returns the absolute
    // path, ready to compare with a lookup result.
    std::string write(const std::string& relative, const std::string& contents)
    {
        const fs::path path = base_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }

    std::string path(const std::string& relative) const { return (base_ / relative).string(); }

    fs::path base_;
    // Collects log lines for the whole test, so error counts include everything logged up to the
    // check.
    LogCapture log_;
};

TEST_F(FileUtilsTest, FirstSearchPathWithTheFileWins)
{
    write("root/x.txt", "root");
    write("root/hd/x.txt", "hd");
    write("root/hd/only-hd.txt", "hd");
    write("root/sd/x.txt", "sd");
    write("root/sd/y.txt", "sd");
    write("elsewhere/x.txt", "absolute");
    write("elsewhere/z.txt", "absolute");

    // The empty search path stands for the resource root, and the root isn't searched unless
    // listed: an empty list finds nothing. Relative entries are taken from the root, absolute ones
    // as they are, and a trailing slash makes no difference. A name may hold a directory, so
    // "hd/x.txt" misses under "sd" and is found through "". An absolute name bypasses the search
    // paths.
    const struct {
        std::vector<std::string> searchPaths;
        std::string name;
        std::string expected;
    } cases[] = {
        {{""}, "x.txt", path("root/x.txt")},
        {{"hd", "sd"}, "x.txt", path("root/hd/x.txt")},
        {{"sd", "hd"}, "x.txt", path("root/sd/x.txt")},
        {{"hd", "sd"}, "y.txt", path("root/sd/y.txt")},
        {{"hd/", ""}, "only-hd.txt", path("root/hd/only-hd.txt")},
        {{path("elsewhere"), "hd"}, "x.txt", path("elsewhere/x.txt")},
        {{"hd", path("elsewhere") + "/"}, "z.txt", path("elsewhere/z.txt")},
        {{"sd", ""}, "hd/x.txt", path("root/hd/x.txt")},
        {{"hd", "sd"}, "missing.txt", ""},
        {{"hd"}, "hd", ""},
        {{}, "x.txt", ""},
        {{"hd"}, path("root/sd/y.txt"), path("root/sd/y.txt")},
    };
    for (const auto& c : cases) {
        files().setSearchPaths(c.searchPaths);
        EXPECT_EQ(files().fullPathForFilename(c.name), c.expected) << c.name;
        // Existence must agree with the lookup, whose failure result is an empty string.
        EXPECT_EQ(files().isFileExist(c.name), !c.expected.empty()) << c.name;
    }
}

TEST_F(FileUtilsTest, NamesAreJoinedLiterallyNeverExpanded)
{
    // Really creates directories named "$HOME" and "~" and a file named "*.txt", so a lookup that
    // expanded any of them would miss it.
    const std::string literal = write("root/$HOME/~/*.txt", "literal");
    files().setSearchPaths({""});
    EXPECT_EQ(files().fullPathForFilename("$HOME/~/*.txt"), literal);
    EXPECT_EQ(files().fullPathForFilename("~/x.txt"), "");
    EXPECT_EQ(files().fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, LookupsAreCachedUntilPurged)
{
    const std::string packaged = write("root/pkg/config.plist", "packaged");
    files().setSearchPaths({path("download"), "pkg"});
    // The first search path doesn't exist yet, which is no obstacle to finding the file in the
    // second.
    EXPECT_EQ(files().fullPathForFilename("config.plist"), packaged);

    // A newer copy lands in the earlier directory: only a purge makes it visible.
    const std::string downloaded = write("download/config.plist", "downloaded");
    // The cached path still wins, so code that places a new file has to purge before the file can
    // be found.
    EXPECT_EQ(files().fullPathForFilename("config.plist"), packaged);
    files().purgeCachedEntries();
    EXPECT_EQ(files().fullPathForFilename("config.plist"), downloaded);
    EXPECT_EQ(files().getStringFromFile("config.plist"), "downloaded");

    // Replacing the search paths drops what was cached under the old ones.
    files().setSearchPaths({"pkg"});
    EXPECT_EQ(files().fullPathForFilename("config.plist"), packaged);
}

TEST_F(FileUtilsTest, LookupRevisionMovesOnlyWhenCachedLookupsMayChange)
{
    write("root/x.txt", "x");
    // The changes are plain function pointers, so the lambdas can't capture and reach the instance
    // through the static files(). They run in order on shared state, with the reset last because
    // it discards the instance.
    const struct {
        const char* name;
        void (*change)();
        bool moves;
    } cases[] = {
        {"lookup", [] { files().fullPathForFilename("x.txt"); }, false},
        {"read", [] { files().getStringFromFile("x.txt"); }, false},
        {"writable path", [] { files().setWritablePath("/nowhere"); }, false},
        {"purge", [] { files().purgeCachedEntries(); }, true},
        {"search paths", [] { files().setSearchPaths({"hd"}); }, true},
        {"resource root", [] { files().setResourceRoot("/nowhere"); }, true},
        {"reset", [] { eng::FileUtils::resetInstance(); }, true},
    };
    for (const auto& c : cases) {
        // Callers can keep this number beside a stored lookup and look again when it differs. It
        // is read through a static function and stays comparable across a reset.
        const unsigned long before = eng::FileUtils::lookupRevision();
        c.change();
        EXPECT_EQ(eng::FileUtils::lookupRevision() != before, c.moves) << c.name;
    }
}

TEST_F(FileUtilsTest, ReadsWholeFilesAsBytesAndText)
{
    // The explicit length of 5 is needed because the text contains a zero byte, at which a plain C
    // string would end.
    const std::string binary("a\0b\n\xff", 5);
    write("root/data.bin", binary);
    write("root/empty.txt", "");
    const std::vector<unsigned char> bytes = files().getFileData("data.bin");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), binary);
    EXPECT_EQ(files().getStringFromFile("data.bin"), binary);
    EXPECT_EQ(files().getStringFromFile("empty.txt"), "");
    EXPECT_TRUE(log_.errors().empty()) << "an empty file is not an error";

    EXPECT_TRUE(files().getFileData("missing.bin").empty());
    EXPECT_EQ(files().getStringFromFile("missing.txt"), "");
    // One error for each of the two missing files. An empty result alone doesn't tell a missing
    // file from an empty one; the log does.
    EXPECT_EQ(log_.errors().size(), 2u);
}

// Bytes kept for the next read are that read's while the file stays as it was; the read after
// it goes to the disk again, and a file written over meanwhile is read anew.
TEST_F(FileUtilsTest, BytesKeptForTheNextReadSpareOneReadOfTheFile)
{
    write("root/config.plist", "on disk");
    const auto bytes = [](const std::string& text) { return std::vector<unsigned char>(text.begin(), text.end()); };
    // The counter covers the whole process, so the test compares differences and not absolute
    // values.
    const std::size_t readsBefore = eng::FileUtils::filesRead();
    files().keepForNextRead("config.plist", bytes("on disk"));
    // A purge, as a download of another file makes, leaves the kept bytes good.
    files().purgeCachedEntries();
    // Uses up the kept bytes, and the unchanged counter proves the disk wasn't touched. The next
    // read of the same file raises it by one.
    EXPECT_EQ(files().getFileData("config.plist"), bytes("on disk"));
    EXPECT_EQ(eng::FileUtils::filesRead(), readsBefore);
    EXPECT_EQ(files().getFileData("config.plist"), bytes("on disk"));
    EXPECT_EQ(eng::FileUtils::filesRead(), readsBefore + 1);

    files().keepForNextRead("config.plist", bytes("on disk"));
    // Written over through a new file, as a download puts one in place.
    write("root/config.new", "downloaded, longer");
    fs::rename(path("root/config.new"), path("root/config.plist"));
    // The kept bytes are dropped because the file at that path is no longer the one they were kept
    // for.
    EXPECT_EQ(files().getStringFromFile("config.plist"), "downloaded, longer");
    // A name that is found nowhere keeps nothing.
    files().keepForNextRead("missing.plist", bytes("nothing"));
    EXPECT_TRUE(files().getFileData("missing.plist").empty());
}

TEST_F(FileUtilsTest, ReadsFilesOfEverySizeWhole)
{
    // Around the size the reader grows by, where it lacks a known size, and well beyond.
    const std::size_t sizes[] = {1, 65535, 65536, 65537, 3u << 20};
    for (const std::size_t size : sizes) {
        std::string contents(size, '\0');
        // i * 7 alone repeats every 256 bytes, so blocks of 65536 would look alike. Adding i / 251
        // shifts the pattern: byte 0 is 0, while byte 65536 is 261 % 256 = 5, so misplaced blocks
        // show up.
        for (std::size_t i = 0; i < size; ++i)
            contents[i] = static_cast<char>((i * 7 + i / 251) % 256);
        const std::string name = "sized-" + std::to_string(size) + ".bin";
        write("root/" + name, contents);
        const std::vector<unsigned char> bytes = files().getFileData(name);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing up to 3 MiB of contents.
        EXPECT_TRUE(std::string(bytes.begin(), bytes.end()) == contents) << size;
        EXPECT_TRUE(files().getStringFromFile(name) == contents) << size;
    }
    // A file that gives no size beforehand still reads to its end.
    std::vector<unsigned char> status;
    ASSERT_TRUE(eng::FileUtils::readFile("/proc/self/status", status));
    EXPECT_NE(std::string(status.begin(), status.end()).find("Name:"), std::string::npos);
    // The vector still holds the earlier contents, so this also shows that a failed read empties
    // it.
    EXPECT_FALSE(eng::FileUtils::readFile(path("missing.bin"), status));
    EXPECT_TRUE(status.empty());
    // The static readFile reports failure by its return value only and logs nothing, unlike
    // getFileData.
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(FileUtilsTest, TemporariesAreOwnerOnlyWhateverTheUmask)
{
    fs::create_directories(path("state"));
    // A umask of 0 removes no permission bits, so the owner-only mode must come from the function
    // itself. The old value is restored before the assertions, which could leave the test early.
    const mode_t previous = ::umask(0);
    std::string first;
    std::string second;
    // Returns an open descriptor that the caller has to close, and writes the file's path into the
    // second argument.
    const int firstDescriptor = eng::FileUtils::createTemporaryBeside(path("state/UserDefault.xml"), first);
    const int secondDescriptor = eng::FileUtils::createTemporaryBeside(path("state/UserDefault.xml"), second);
    ::umask(previous);
    ASSERT_GE(firstDescriptor, 0);
    ASSERT_GE(secondDescriptor, 0);
    ::close(firstDescriptor);
    ::close(secondDescriptor);

    EXPECT_NE(first, second);
    for (const std::string& temporary : {first, second}) {
        // The temporary lies in the target's directory under a hidden name built from the target's
        // own.
        EXPECT_EQ(temporary.rfind(path("state/.UserDefault.xml.tmp-"), 0), 0u) << temporary;
        EXPECT_EQ(fs::status(temporary).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    }
    // Both are what the next start clears away.
    files().setWritablePath(path("state"));
    // Called for its side effect: asking for the path is what clears the leftovers.
    files().getWritablePath();
    EXPECT_TRUE(fs::is_empty(path("state")));
}

TEST_F(FileUtilsTest, StartingRemovesOnlyWhatInterruptedWritesLeft)
{
    // A leftover is a dot, a name, ".tmp-" and exactly six letters or digits. Each kept name
    // breaks one part: "notes" lacks the dot, ".short" has three characters, ".odd" contains a
    // "$", ".tmp-abcdef" has no name in front and ".longer" has seven characters.
    const char* leftovers[] = {".UserDefault.xml.tmp-a1B2c3", ".BuildingConfig.plist.tmp-Zz9Yy8"};
    const char* kept[] = {"UserDefault.xml", "BuildingConfig.plist", ".hidden", "notes.tmp-abcdef",
                          ".short.tmp-abc", ".odd.tmp-ab$cde", ".tmp-abcdef", ".longer.tmp-abcdefg"};
    for (const char* name : leftovers)
        write(std::string("state/") + name, "token=secret");
    for (const char* name : kept)
        write(std::string("state/") + name, "kept");
    // These two names do match the pattern, but a directory and a symbolic link must stay: only
    // regular files are removed.
    fs::create_directories(path("state/.folder.tmp-abcdef"));
    fs::create_symlink(path("state/UserDefault.xml"), path("state/.link.tmp-abcdef"));

    files().setWritablePath(path("state"));
    files().getWritablePath();

    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path("state")))
        names.insert(entry.path().filename().string());
    std::set<std::string> expected(std::begin(kept), std::end(kept));
    expected.insert({".folder.tmp-abcdef", ".link.tmp-abcdef"});
    EXPECT_EQ(names, expected);
    // One warning per removed file, so each deletion is visible in the log.
    EXPECT_EQ(log_.warnings().size(), std::size(leftovers)) << log_.all();
    EXPECT_TRUE(log_.errors().empty()) << log_.all();
}

TEST_F(FileUtilsTest, WritablePathEndsWithASeparatorAndIsCreated)
{
    files().setWritablePath(path("state/deeper"));
    // The path is given without a slash and comes back with one, so callers can append a file name
    // directly. Both missing levels are created.
    EXPECT_EQ(files().getWritablePath(), path("state/deeper") + "/");
    EXPECT_TRUE(fs::is_directory(path("state/deeper")));
    // Only the owner may read, write or enter the new directory.
    EXPECT_EQ((fs::status(path("state/deeper")).permissions() & fs::perms::all), fs::perms::owner_all);
    // A slash that is already there isn't doubled.
    files().setWritablePath(path("state") + "/");
    EXPECT_EQ(files().getWritablePath(), path("state") + "/");
}

TEST_F(FileUtilsTest, WritablePathDefaultsUnderTheUserDataDirectory)
{
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, since the pointer from getenv may no longer be valid after the
    // variable changes.
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", path("xdg").c_str(), 1);
    // A fresh instance has no writable path set, so it has to work out the default from the
    // changed environment.
    eng::FileUtils::resetInstance();
    EXPECT_EQ(files().getWritablePath(), path("xdg") + "/zr/");
    EXPECT_TRUE(fs::is_directory(path("xdg/zr")));
    // Only the null check on the old pointer is used here. It separates a variable that was unset
    // from one that was set but empty.
    if (saved)
        ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
