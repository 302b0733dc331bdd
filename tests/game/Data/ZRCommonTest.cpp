/*
 * Pins down three small helpers on their edge inputs: reading a number from the start of a text,
 * searching an array for an integer, and trimming spaces. Null, empty or unreadable input gives 0,
 * false or an empty string and never an error.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Data/ZRCommon.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"

namespace {

eng::Array* integers(std::initializer_list<int> values)
{
    eng::Array* array = eng::Array::create();
    for (int value : values)
        array->addObject(eng::Integer::create(value));
    return array;
}

class ZRCommonTest : public ::testing::Test {
protected:
    // The arrays and values made by create are autoreleased, so they last through one test and go
    // here.
    void TearDown() override { eng::AutoreleasePool::current().drain(); }
};

} // namespace

TEST_F(ZRCommonTest, CharToIntReadsTheNumberAtTheStartOfTheText)
{
    struct Case {
        const char* text;
        int value;
    };
    // Reading stops at the first character that is no digit, so "3.9" gives 3. One above INT_MAX
    // gives 0; it is neither clamped nor wrapped.
    const Case cases[] = {
        {"42", 42},     {"  42", 42},  {"-7", -7},    {"+5", 5},  {"12ab", 12}, {"3.9", 3},
        {"007", 7},     {"", 0},       {"   ", 0},    {"a1", 0},  {"-", 0},     {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},      {"2147483648", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(charToInt(c.text), c.value);
    }
    EXPECT_EQ(charToInt(nullptr), 0);
}

TEST_F(ZRCommonTest, IsIntValueInArrayLooksAtEveryElement)
{
    EXPECT_FALSE(isIntValueInArray(integers({}), 0));
    eng::Array* values = integers({3, 7, 7});
    EXPECT_TRUE(isIntValueInArray(values, 7));
    EXPECT_TRUE(isIntValueInArray(values, 3));
    EXPECT_FALSE(isIntValueInArray(values, 8));
    // Zero is searched for before and after it is added, so a miss cannot pass for a stored 0.
    EXPECT_FALSE(isIntValueInArray(values, 0));
    values->addObject(eng::Integer::create(0));
    EXPECT_TRUE(isIntValueInArray(values, 0));
    // Another kind of element never matches, and does not stop the search.
    eng::Array* mixed = eng::Array::create();
    mixed->addObject(eng::String::create("5"));
    mixed->addObject(eng::Integer::create(5));
    EXPECT_TRUE(isIntValueInArray(mixed, 5));
    EXPECT_FALSE(isIntValueInArray(nullptr, 5));
}

TEST_F(ZRCommonTest, TrimDropsOnlyTheOuterAsciiSpaces)
{
    struct Case {
        std::string text;
        std::string trimmed;
    };
    // The literals after the \x80 escapes are split because a and b are hex digits and would be
    // read as part of the escape.
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {" ab ", "ab"},
        {"a b", "a b"},
        {"\tab", "\tab"},
        {"\xE3\x80\x80" "ab ", "\xE3\x80\x80" "ab"},
        // Far longer than any buffer a caller kept: the result is its own string.
        {"  " + std::string(5000, 'x') + "  ", std::string(5000, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 16));
        EXPECT_EQ(trim(c.text), c.trimmed);
    }
}
