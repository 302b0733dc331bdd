/*
 * Runs a persistent key-value store against a real XML file and checks defaults, typed reads,
 * flushing, merging with a second writer, corrupt input and failed writes. The fixture points the
 * FileUtils singleton at a fresh directory before the UserDefault singleton is first used, so the
 * store opens its file there. Resetting the UserDefault singleton plays a restart: what was not
 * flushed is gone and the next store() call starts from the file. The second writer is either a
 * file renamed into place or another UserDefault object on the same path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode leaves every byte as it is, so contents can be compared exactly. A file that cannot
// be opened reads as an empty string, just as an empty file does.
std::string readText(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Each test gets its own writable directory, so the store file is real and private.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zr-store-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
        // buffer, and directory_ may take the name only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        // The writable path has to be set on the new FileUtils before anything asks for the store,
        // or the store would look for its file somewhere else.
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setWritablePath(directory_.string());
        eng::UserDefault::resetInstance();
    }

    void TearDown() override
    {
        // Both singletons go before the directory does, so the next test cannot pick up an
        // instance that still refers to a removed path.
        eng::UserDefault::resetInstance();
        eng::FileUtils::resetInstance();
        fs::remove_all(directory_);
    }

    // Fetched anew on each call because resetInstance ends the old instance; a reference kept
    // across a reset would dangle.
    static eng::UserDefault& store() { return eng::UserDefault::getInstance(); }
    fs::path storePath() const { return directory_ / "UserDefault.xml"; }

    // Replaces the store file the way another process would: a new file renamed into place.
    void writeAsOtherSide(const std::string& contents)
    {
        // The temporary lies in the same directory as the target, since a rename replaces a file
        // in one step only within one file system.
        const fs::path temporary = directory_ / "other-side.tmp";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // it, so the rename below moves a complete file.
        std::ofstream(temporary, std::ios::binary) << contents;
        fs::rename(temporary, storePath());
    }

    fs::path directory_;
    LogCapture log_;
};

TEST_F(UserDefaultTest, AbsentKeysGiveTheDefault)
{
    EXPECT_EQ(store().getIntegerForKey("CCUSERDEFAULT_LOCAL_VERSION"), 0);
    // The defaults given here differ from the type's zero value, so a store that ignored the
    // argument would fail.
    EXPECT_EQ(store().getIntegerForKey("CCUSERDEFAULT_TIP_IDX", 4), 4);
    EXPECT_FALSE(store().getBoolForKey("CCUSERDEFAULT_IS_TURN_OFF_MUSIC"));
    EXPECT_TRUE(store().getBoolForKey("is_frist_use_clan_war", true));
    EXPECT_EQ(store().getFloatForKey("f", 1.5f), 1.5f);
    EXPECT_EQ(store().getDoubleForKey("d", 2.25), 2.25);
    EXPECT_EQ(store().getStringForKey("CCUSERDEFAULT_TOKEN"), "");
    EXPECT_EQ(store().getStringForKey("auth_code", "none"), "none");
    EXPECT_FALSE(fs::exists(storePath())) << "reading creates nothing";
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(UserDefaultTest, FlushedValuesSurviveAReopenInTheSharedFormat)
{
    store().setIntegerForKey("CCUSERDEFAULT_LOCAL_VERSION", 11);
    // The lowest int is spelled as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    store().setIntegerForKey("negative", -2147483647 - 1);
    store().setBoolForKey("CCUSERDEFAULT_IS_TURN_OFF_MUSIC", true);
    store().setBoolForKey("off", false);
    // Neither 0.1f nor 0.1 has an exact binary form, so the exact comparisons after reopening hold
    // only if enough digits are written to get the same bits back.
    store().setFloatForKey("ratio", 0.1f);
    store().setDoubleForKey("precise", 0.1);
    // Mixes characters that XML must escape with multi-byte UTF-8, so both escaping and encoding
    // have to survive the round trip.
    store().setStringForKey("CCUSERDEFAULT_TOKEN", "tok<&>\"' 令牌");
    // pugixml drops text made only of blanks under its default parse options, so this value needs
    // care when loading. Reading it and the empty string back with the default "x" tells a stored
    // value from a lost one.
    store().setStringForKey("blank", " ");
    store().setStringForKey("empty", "");
    ASSERT_TRUE(store().flush());

    eng::UserDefault::resetInstance();
    EXPECT_EQ(store().getIntegerForKey("CCUSERDEFAULT_LOCAL_VERSION"), 11);
    EXPECT_EQ(store().getIntegerForKey("negative"), -2147483647 - 1);
    EXPECT_TRUE(store().getBoolForKey("CCUSERDEFAULT_IS_TURN_OFF_MUSIC"));
    EXPECT_FALSE(store().getBoolForKey("off", true));
    EXPECT_EQ(store().getFloatForKey("ratio"), 0.1f);
    EXPECT_EQ(store().getDoubleForKey("precise"), 0.1);
    EXPECT_EQ(store().getStringForKey("CCUSERDEFAULT_TOKEN"), "tok<&>\"' 令牌");
    EXPECT_EQ(store().getStringForKey("blank", "x"), " ");
    EXPECT_EQ(store().getStringForKey("empty", "x"), "");

    // Parses the file without the store, because a store that wrote and read the same wrong format
    // would still pass the checks above. Numbers and booleans sit in a value attribute, strings in
    // the element's text.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(storePath().c_str()));
    const pugi::xml_node map = document.child("map");
    EXPECT_STREQ(map.find_child_by_attribute("int", "name", "CCUSERDEFAULT_LOCAL_VERSION").attribute("value").value(), "11");
    EXPECT_STREQ(map.find_child_by_attribute("boolean", "name", "CCUSERDEFAULT_IS_TURN_OFF_MUSIC").attribute("value").value(), "true");
    EXPECT_STREQ(map.find_child_by_attribute("string", "name", "CCUSERDEFAULT_TOKEN").child_value(), "tok<&>\"' 令牌");
    EXPECT_TRUE(map.find_child_by_attribute("float", "name", "ratio"));
    EXPECT_TRUE(map.find_child_by_attribute("double", "name", "precise"));

    // Masking with perms::all leaves the mode bits to compare: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(fs::status(storePath()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory_))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"UserDefault.xml"}) << "no temporary file is left behind";
}

TEST_F(UserDefaultTest, AFlushCutShortLeavesNothingOnceTheStoreOpensAgain)
{
    store().setStringForKey("CCUSERDEFAULT_TOKEN", "old-token");
    ASSERT_TRUE(store().flush());
    // What a crash between writing and renaming leaves: the new contents under a temporary name.
    const fs::path leftover = directory_ / ".UserDefault.xml.tmp-Q7x2Lm";
    std::ofstream(leftover, std::ios::binary) << "<map><string name=\"CCUSERDEFAULT_TOKEN\">new-token</string></map>";

    eng::UserDefault::resetInstance();
    // FileUtils is rebuilt too, so the whole start-up is repeated and not just the opening of the
    // store.
    eng::FileUtils::resetInstance();
    eng::FileUtils::getInstance().setWritablePath(directory_.string());
    // The rename never took place, so the last completed flush still counts: the leftover is
    // deleted, and its new-token is not adopted.
    EXPECT_EQ(store().getStringForKey("CCUSERDEFAULT_TOKEN"), "old-token");
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(log_.errors().empty()) << log_.all();
}

TEST_F(UserDefaultTest, SetsReachTheFileOnlyOnFlush)
{
    // Only the 1 reaches the file. The 2 is visible in memory until the reset drops it, after
    // which "kept" reads 1 again and "lost", never flushed, falls back to -1.
    store().setIntegerForKey("kept", 1);
    ASSERT_TRUE(store().flush());
    store().setIntegerForKey("kept", 2);
    store().setIntegerForKey("lost", 3);
    EXPECT_EQ(store().getIntegerForKey("kept"), 2);
    eng::UserDefault::resetInstance();
    EXPECT_EQ(store().getIntegerForKey("kept"), 1);
    EXPECT_EQ(store().getIntegerForKey("lost", -1), -1);
}

TEST_F(UserDefaultTest, ValuesAreReadAcrossKinds)
{
    // The stored kind does not restrict the getter. Text is read up to the first character that is
    // no digit, so "12abc" gives 12; 99999999999 is clamped to 2147483647 as an int but stays
    // exact as a double.
    writeAsOtherSide("<map><string name=\"num\">12abc</string><int name=\"v\" value=\"11\" />"
                     "<boolean name=\"no\" value=\"false\" /><long name=\"big\" value=\"99999999999\" />"
                     "<string name=\"zero\">0</string></map>");
    EXPECT_EQ(store().getIntegerForKey("num"), 12);
    EXPECT_EQ(store().getStringForKey("v"), "11");
    EXPECT_FALSE(store().getBoolForKey("no", true));
    EXPECT_FALSE(store().getBoolForKey("zero", true));
    EXPECT_EQ(store().getIntegerForKey("big"), 2147483647);
    EXPECT_EQ(store().getDoubleForKey("big"), 99999999999.0);
}

TEST_F(UserDefaultTest, ChangesByTheOtherWriterAreSeenAndMergedWithUnflushedSets)
{
    // Sets up both sides of the merge: "devicetoken" is flushed and has no pending change, while
    // the token and version 11 are set after the flush and stay pending.
    store().setIntegerForKey("CCUSERDEFAULT_LOCAL_VERSION", 10);
    store().setStringForKey("devicetoken", "old");
    ASSERT_TRUE(store().flush());
    store().setStringForKey("CCUSERDEFAULT_TOKEN", "unflushed");
    store().setIntegerForKey("CCUSERDEFAULT_LOCAL_VERSION", 11);

    // This file lacks CCUSERDEFAULT_TOKEN and still has version 10, so the merge must go key by
    // key: pending sets lie over the file's values, and keys without a pending set follow the
    // file.
    writeAsOtherSide("<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n"
                     "    <string name=\"auth_code\">serial-123</string>\n"
                     "    <string name=\"devicetoken\">new</string>\n"
                     "    <int name=\"CCUSERDEFAULT_LOCAL_VERSION\" value=\"10\" />\n</map>\n");

    EXPECT_EQ(store().getStringForKey("auth_code"), "serial-123");
    EXPECT_EQ(store().getStringForKey("devicetoken"), "new");
    EXPECT_EQ(store().getStringForKey("CCUSERDEFAULT_TOKEN"), "unflushed");
    EXPECT_EQ(store().getIntegerForKey("CCUSERDEFAULT_LOCAL_VERSION"), 11) << "this side's later set wins";
    ASSERT_TRUE(store().flush());

    // The other side, reading afresh, sees both sides' values.
    eng::UserDefault other(storePath().string());
    EXPECT_EQ(other.getStringForKey("auth_code"), "serial-123");
    EXPECT_EQ(other.getStringForKey("CCUSERDEFAULT_TOKEN"), "unflushed");
    EXPECT_EQ(other.getIntegerForKey("CCUSERDEFAULT_LOCAL_VERSION"), 11);

    // And a flush from there is seen here without reopening.
    other.setStringForKey("devicetoken", "newest");
    // Here the second object is the outside writer, so the next read through store() must notice
    // that the file changed again.
    ASSERT_TRUE(other.flush());
    EXPECT_EQ(store().getStringForKey("devicetoken"), "newest");
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(UserDefaultTest, TheRevisionMovesWithEveryChangeOfTheValuesOnly)
{
    // The first read makes sure the store is open before its revision is noted. Revisions are
    // compared only for being equal or not, so their size and step carry no meaning here.
    store().getBoolForKey("CCUSERDEFAULT_IS_TURN_OFF_MUSIC");
    const unsigned long opened = store().revision();
    store().getBoolForKey("CCUSERDEFAULT_IS_TURN_OFF_MUSIC");
    EXPECT_EQ(store().revision(), opened) << "a read of an unchanged file";

    store().setBoolForKey("CCUSERDEFAULT_IS_TURN_OFF_MUSIC", true);
    const unsigned long set = store().revision();
    EXPECT_NE(set, opened);
    // The flush replaces the file, yet the next read must not take the store's own write for an
    // outside change and move the revision.
    ASSERT_TRUE(store().flush());
    store().getBoolForKey("CCUSERDEFAULT_IS_TURN_OFF_MUSIC");
    EXPECT_EQ(store().revision(), set) << "a flush writes what was already read";

    writeAsOtherSide("<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n"
                     "    <string name=\"auth_code\">serial-123</string>\n</map>\n");
    store().getStringForKey("auth_code");
    const unsigned long reread = store().revision();
    EXPECT_NE(reread, set);

    eng::UserDefault::resetInstance();
    // Someone who remembers a revision across a reset must see a difference, so a counter that
    // starts over with each store would not do.
    for (const unsigned long earlier : {opened, set, reread})
        EXPECT_NE(store().revision(), earlier) << "a new store never repeats an old one's";
}

TEST_F(UserDefaultTest, ACorruptFileIsKeptAsideAndReplacedOnlyByTheNextFlush)
{
    // Four ways to be unusable: no XML at all, no content, XML that breaks off, and well-formed
    // XML under a root other than "map".
    const std::string cases[] = {
        "garbage",
        "",
        "<map><string name=\"auth_code\">trunc",
        "<other><string name=\"a\">b</string></other>",
    };
    for (const std::string& contents : cases) {
        log_.clear();
        // The old store goes before the new contents arrive, so each case is met by a store
        // opening for the first time. The file put in place also removes the x = 8 of the previous
        // round, which is why x reads 7 again.
        eng::UserDefault::resetInstance();
        writeAsOtherSide(contents);
        EXPECT_EQ(store().getStringForKey("auth_code", "none"), "none") << contents;
        EXPECT_EQ(store().getIntegerForKey("x", 7), 7) << contents;
        EXPECT_EQ(log_.errors().size(), 1u) << "logged once, not on every read: " << contents;
        EXPECT_EQ(readText(storePath()), contents) << "reads leave the corrupt file alone";
        // The copy beside the store file keeps the bytes that the flush below is going to replace.
        EXPECT_EQ(readText(storePath().string() + ".corrupt"), contents);

        store().setIntegerForKey("x", 8);
        ASSERT_TRUE(store().flush());
        eng::UserDefault::resetInstance();
        EXPECT_EQ(store().getIntegerForKey("x"), 8) << contents;
        // The count runs since the clear at the top of the round, so still 1 means that neither
        // the flush nor the reopening of the now valid file logged another error.
        EXPECT_EQ(log_.errors().size(), 1u) << contents;
    }
}

TEST_F(UserDefaultTest, ElementsOfUnknownKindsAreWrittenBackUntouched)
{
    // A flush writes the file anew, so elements that no typed setter produces have to be carried
    // along whole, nested children included, or setting one unrelated key would erase them.
    writeAsOtherSide("<map><set name=\"tags\"><string>a</string><string>b</string></set>"
                     "<null name=\"nothing\" /><string name=\"auth_code\">s</string></map>");
    store().setIntegerForKey("CCUSERDEFAULT_LOCAL_VERSION", 11);
    ASSERT_TRUE(store().flush());

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(storePath().c_str()));
    const pugi::xml_node map = document.child("map");
    const pugi::xml_node tags = map.find_child_by_attribute("set", "name", "tags");
    ASSERT_TRUE(tags);
    EXPECT_STREQ(tags.first_child().child_value(), "a");
    EXPECT_STREQ(tags.last_child().child_value(), "b");
    EXPECT_TRUE(map.find_child_by_attribute("null", "name", "nothing"));
    EXPECT_STREQ(map.find_child_by_attribute("string", "name", "auth_code").child_value(), "s");
}

TEST_F(UserDefaultTest, AFailedFlushKeepsTheValuesForTheNextOne)
{
    // Built directly on a path, this store bypasses the singleton. Its parent directory does not
    // exist yet, so the first flush must fail.
    eng::UserDefault unwritable((directory_ / "missing-dir" / "UserDefault.xml").string());
    unwritable.setStringForKey("CCUSERDEFAULT_TOKEN", "t");
    EXPECT_FALSE(unwritable.flush());
    EXPECT_EQ(log_.errors().size(), 1u);
    EXPECT_EQ(unwritable.getStringForKey("CCUSERDEFAULT_TOKEN"), "t");
    fs::create_directory(directory_ / "missing-dir");
    // No value is set again before this second flush, so it succeeds only if the failed one left
    // the change pending. The reopened store then proves that the value reached the disk.
    EXPECT_TRUE(unwritable.flush());
    eng::UserDefault reopened((directory_ / "missing-dir" / "UserDefault.xml").string());
    EXPECT_EQ(reopened.getStringForKey("CCUSERDEFAULT_TOKEN"), "t");
}

} // namespace
