/*
 * Reads property lists from fixture files and from text in memory, and checks the tree of
 * dictionaries, arrays and strings that comes out. Input that cannot be used must give null and at
 * least one logged error, whether the file is missing, broken, too deeply nested or has the wrong
 * kind of root. The tests never release what they read, but leave it to the drain after each test.
 * Pointers into a tree must therefore not be kept from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/data/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/LogCapture.h"

namespace {

class PropertyListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file lookup is one shared instance, so it is reset on both sides: here to drop what
        // earlier tests set, and in TearDown so that this root does not reach later ones.
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/plist");
    }
    void TearDown() override
    {
        eng::AutoreleasePool::current().drain();
        eng::FileUtils::resetInstance();
    }
};

eng::Object* parse(const std::string& text)
{
    // The caller's text is usually a temporary that is gone by the time the result is read, so the
    // reader must not keep pointers into it.
    return eng::PropertyList::readBuffer(text.data(), text.size(), "inline");
}

TEST_F(PropertyListTest, ReadsEveryKindInFileOrder)
{
    eng::Dictionary* config = eng::PropertyList::dictionaryFromFile("config.plist");
    ASSERT_NE(config, nullptr);

    // Joining the keys checks their order, their number and their names in one comparison.
    std::string order;
    for (const auto& entry : *config)
        order += entry.key + ",";
    // A repeated key takes its last value and moves to the end, as setting it again would.
    EXPECT_EQ(order, "zeta,ratio,enabled,hidden,built,blob,blank,empty,escaped,property,music,nothing,alpha,");

    // Scalars of every kind are held as text: booleans as 1 and 0, numbers and dates as strings.
    // Blank text is kept and not trimmed.
    const struct {
        const char* key;
        const char* text;
    } scalars[] = {
        {"zeta", "金矿"}, {"alpha", "43"}, {"ratio", "0.75"}, {"enabled", "1"}, {"hidden", "0"},
        {"built", "2013-05-01T08:00:00Z"}, {"blob", "AAEC"}, {"blank", " "}, {"empty", ""},
        {"escaped", "a <b> & \"c\""},
    };
    for (const auto& scalar : scalars) {
        // Looks at the stored object first, so a missing key or a value of another kind fails
        // here, whatever valueForKey would make of it.
        ASSERT_NE(dynamic_cast<eng::String*>(config->objectForKey(scalar.key)), nullptr) << scalar.key;
        EXPECT_EQ(config->valueForKey(scalar.key), scalar.text) << scalar.key;
    }
    EXPECT_TRUE(config->boolForKey("enabled"));
    EXPECT_FALSE(config->boolForKey("hidden"));
    EXPECT_FLOAT_EQ(config->floatForKey("ratio"), 0.75f);

    // Keys are text even where they look like numbers, hence "1" and not an index.
    eng::Dictionary* level = config->dictionaryForKey("property")->dictionaryForKey("1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->intForKey("generation_per_hour"), 200);
    eng::Array* music = config->arrayForKey("music");
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->count(), 2u);
    EXPECT_EQ(music->valueAtIndex(1), "sound/b.mp3");
    // An empty array is still an array, and must not turn into null.
    ASSERT_NE(config->arrayForKey("nothing"), nullptr);
    EXPECT_EQ(config->arrayForKey("nothing")->count(), 0u);
}

TEST_F(PropertyListTest, ReadsAnArrayRoot)
{
    eng::Array* levels = eng::PropertyList::arrayFromFile("levels.plist");
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->count(), 3u);
    EXPECT_EQ(levels->dictionaryAtIndex(0)->valueForKey("id"), "101");
    EXPECT_EQ(levels->dictionaryAtIndex(1)->valueForKey("id"), "102");
    EXPECT_EQ(levels->valueAtIndex(2), "tail");
}

TEST_F(PropertyListTest, FilesThatCannotServeGiveNullAndAnError)
{
    // The last two files are sound but have the other kind of root: levels.plist holds an array
    // and config.plist a dictionary.
    const struct {
        const char* name;
        bool wantDictionary;
    } cases[] = {
        {"truncated.plist", true},
        {"missing.plist", true},
        {"levels.plist", true},
        {"config.plist", false},
    };
    for (const auto& c : cases) {
        // A new capture per case, so that an error from one file cannot satisfy the check for the
        // next.
        LogCapture log;
        // The two calls return different types, and the conditional needs both sides to have the
        // common base.
        eng::Object* result = c.wantDictionary
            ? static_cast<eng::Object*>(eng::PropertyList::dictionaryFromFile(c.name))
            : static_cast<eng::Object*>(eng::PropertyList::arrayFromFile(c.name));
        EXPECT_EQ(result, nullptr) << c.name;
        EXPECT_GE(log.errors().size(), 1u) << c.name;
    }
}

TEST_F(PropertyListTest, MalformedBuffersGiveNullAndAnError)
{
    // Besides text that is not XML and elements left open, these break the rules of the format: a
    // key without a value, a value without a key, a key in an array, an unknown element, a scalar
    // or nothing at the root, and an element inside a string.
    const char* cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>b</string>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>b</string></dict></plist>",
        "<plist><dict><key>a</key><widget/></dict></plist>",
        "<plist><array><key>a</key></array></plist>",
        "<plist><string>root scalar</string></plist>",
        "<plist></plist>",
        "<plist><array><string>a<b/></string></array></plist>",
        "<other/>",
    };
    for (const char* text : cases) {
        LogCapture log;
        EXPECT_EQ(parse(text), nullptr) << text;
        EXPECT_GE(log.errors().size(), 1u) << text;
    }
}

std::string nestedArrays(int depth, bool closed)
{
    std::string text = "<plist>";
    for (int i = 0; i < depth; ++i)
        text += "<array>";
    // With closed false the loop ends at once, leaving the elements open and the text without its
    // end tag.
    for (int i = 0; closed && i < depth; ++i)
        text += "</array>";
    return closed ? text + "</plist>" : text;
}

TEST_F(PropertyListTest, HostileNestingIsRefusedWithoutExhaustingTheStack)
{
    // A reader that recursed once per level without a bound could run out of stack at 100000, in
    // the open text as in the closed one. Well-formed nesting of 300 is refused too while 100
    // below is accepted, so the limit has to lie between them.
    for (const auto& [depth, closed] : {std::pair{100000, false}, std::pair{100000, true}, std::pair{300, true}}) {
        LogCapture log;
        EXPECT_EQ(parse(nestedArrays(depth, closed)), nullptr) << depth;
        EXPECT_GE(log.errors().size(), 1u) << depth;
    }
    EXPECT_NE(parse(nestedArrays(100, true)), nullptr) << "ordinary nesting still reads";
}

TEST_F(PropertyListTest, ABareRootWithoutThePlistWrapperReads)
{
    auto* dictionary = dynamic_cast<eng::Dictionary*>(parse("<dict><key>k</key><integer> 7 </integer></dict>"));
    ASSERT_NE(dictionary, nullptr);
    // The text keeps its spaces; only the conversion to a number passes over them.
    EXPECT_EQ(dictionary->valueForKey("k"), " 7 ");
    EXPECT_EQ(dictionary->intForKey("k"), 7);
}

} // namespace
