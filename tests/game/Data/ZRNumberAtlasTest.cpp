/*
 * Checks two text helpers by comparing their output with fixed strings. converToZRNumberAtlas
 * swaps '+', '-' and '%' for '-', '.' and ',', and m_replace swaps one substring for another from
 * left to right.
 */
#include <gtest/gtest.h>

#include <string>

#include "Data/ZRNumberAtlas.h"

namespace {

TEST(ZRNumberAtlasTest, WritesSignsAndPercentAsTheCellsThatDrawThem)
{
    struct Case {
        std::string text;
        std::string atlas;
    };
    // Digits and a '.' already in the text pass through unchanged, so different texts can share
    // one result: "-3" gives ".3", just as ".3" itself would.
    const Case cases[] = {
        {"+25", "-25"},
        {"-3", ".3"},
        {"57%", "57,"},
        {"0123456789", "0123456789"},
        {"", ""},
        {"1.5", "1.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(converToZRNumberAtlas(c.text), c.atlas) << c.text;
}

TEST(ZRNumberAtlasTest, RewritesEachCharacterOnce)
{
    // A '+' written as '-' must not go on to '.', nor a '-' written as '.' anywhere else.
    EXPECT_EQ(converToZRNumberAtlas("+-%"), "-.,");
    EXPECT_EQ(converToZRNumberAtlas("++--%%"), "--..,,");
}

TEST(ZRNumberAtlasTest, ReplacesLeftmostOccurrencesWithoutOverlap)
{
    struct Case {
        std::string text;
        std::string from;
        std::string to;
        std::string result;
    };
    // An empty search text returns the input unchanged. In "aaa" the first two letters are used up
    // by the match, so the last one stays: "ba".
    const Case cases[] = {
        {"aaaa", "aa", "b", "bb"},
        {"aaa", "aa", "b", "ba"},
        {"abc", "x", "y", "abc"},
        {"abab", "a", "aa", "aabaab"},  // the written text is not searched again
        {"xax", "x", "", "a"},
        {"", "a", "b", ""},
        {"abc", "", "z", "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_replace(c.text, c.from, c.to), c.result) << c.text << " " << c.from << " " << c.to;
}

} // namespace
