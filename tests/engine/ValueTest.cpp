/*
 * Checks the conversions from text to int, bool, double and float, and the String object built on
 * such text, mostly by tables of input and expected result. Strings belong to the release pool,
 * which is drained after each test, so no pointer to one may be kept longer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"

namespace {

// Objects made by a test live in the release pool until the test ends.
class ValueTest : public ::testing::Test {
protected:
    void TearDown() override { eng::AutoreleasePool::current().drain(); }
};

// Leading blanks and one sign are taken, then digits up to the first other character: "
// \t\n-17abc" gives -17 and "0x1A" stops after the 0. Values out of range clamp to INT_MAX or
// INT_MIN.
TEST_F(ValueTest, TextToIntReadsLikeAtoi)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"", 0},
        {"42", 42},
        {" \t\n-17abc", -17},
        {"+8", 8},
        {"abc", 0},
        {"- 5", 0},
        {"3.9", 3},
        {"0x1A", 0},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::textToInt(c.text), c.expected) << '"' << c.text << '"';
}

// The match is exact, with no trimming, case folding or number parsing, so "False", " 0" and "00"
// are all true.
TEST_F(ValueTest, TextToBoolIsFalseOnlyForEmptyZeroAndFalse)
{
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"", false}, {"0", false}, {"false", false},
        {"1", true}, {"true", true}, {"False", true}, {"00", true}, {" 0", true}, {"no", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::textToBool(c.text), c.expected) << '"' << c.text << '"';
}

TEST_F(ValueTest, TextToDoubleReadsLikeAtof)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0}, {"abc", 0}, {"1.5", 1.5}, {"  -2.5e2x", -250}, {".5", 0.5}, {"7", 7}, {"1.25.3", 1.25},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(eng::textToDouble(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(eng::textToFloat("0.1"), 0.1f);
}

TEST_F(ValueTest, StringConvertsItsText)
{
    eng::String* text = eng::String::create(" 12.75 ");
    EXPECT_EQ(text->intValue(), 12);
    EXPECT_FLOAT_EQ(text->floatValue(), 12.75f);
    EXPECT_DOUBLE_EQ(text->doubleValue(), 12.75);
    EXPECT_TRUE(text->boolValue());
}

TEST_F(ValueTest, StringFormatsLikePrintfWithoutLengthLimit)
{
    EXPECT_EQ(eng::String::createWithFormat("%d_%d_%d", 3, 2, 0)->text(), "3_2_0");
    EXPECT_EQ(eng::String::createWithFormat("%s", "")->text(), "");
    // Far longer than a typical fixed formatting buffer, so the output must be sized to fit.
    const std::string longText(5000, 'x');
    EXPECT_EQ(eng::String::createWithFormat("<%s>", longText.c_str())->text(), "<" + longText + ">");
}

} // namespace
