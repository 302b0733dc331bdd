/*
 * Checks line breaking, line placement and UTF-8 conversion without loading a font. Made-up
 * metrics stand in for one, so expected widths can be added up by hand. Text is decoded to code
 * points, broken into lines that carry their own text and width, and then placed in a box by
 * alignment; the placement test fills in widths itself and needs no text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label/TextLayout.h"
#include "engine/label/Utf8.h"

namespace {

// Every character 10 wide, a space 5, and "AV" pulled 3 closer: easy sums for line breaking.
class FixedMetrics : public eng::GlyphMetrics {
public:
    float advance(char32_t character) const override { return character == U' ' ? 5.0f : 10.0f; }
    float kerning(char32_t left, char32_t right) const override
    {
        return (left == U'A' && right == U'V') ? -3.0f : 0.0f;
    }
};

// Turns the code points of each line back into UTF-8, so results compare with plain literals.
std::vector<std::string> lineTexts(const std::vector<eng::TextLine>& lines)
{
    std::vector<std::string> texts;
    for (const eng::TextLine& line : lines)
        texts.push_back(eng::encodeUtf8(line.text));
    return texts;
}

TEST(LabelLayoutTest, BreaksLinesAtNewlinesSpacesAndWideCharacters)
{
    struct Case {
        std::string text;
        float maxWidth;
        std::vector<std::string> lines;
    };
    // "ab cd" measures 10 + 10 + 5 + 10 + 10 = 45, so it fits a limit of exactly 45 and breaks at
    // 44, where the spaces at the break vanish. A limit of 0 turns wrapping off, and a newline at
    // the end still opens an empty line. In "ab中文" the break may fall between ideographs: 30 fits
    // in 35, 40 does not.
    const Case cases[] = {
        {"", 0, {}},
        {"abc", 0, {"abc"}},
        {"a\nb", 0, {"a", "b"}},
        {"a\n", 0, {"a", ""}},
        {"\n\n", 0, {"", "", ""}},
        {"ab cd", 0, {"ab cd"}},
        {"ab cd", 45, {"ab cd"}},
        {"ab cd", 44, {"ab", "cd"}},
        {"ab  cd ef", 45, {"ab", "cd ef"}},
        {"abcdef", 25, {"ab", "cd", "ef"}},
        {"abc", 5, {"a", "b", "c"}},
        {"abc", 30, {"abc"}},
        {"abc", 29.5f, {"ab", "c"}},
        {"中文字", 25, {"中文", "字"}},
        {"ab中文", 35, {"ab中", "文"}},
        {"中文 ab", 35, {"中文", "ab"}},
        {"ab\ncd ef", 25, {"ab", "cd", "ef"}},
        {"   ", 0, {"   "}},
    };
    const FixedMetrics metrics;
    for (const Case& c : cases) {
        const auto lines = eng::breakLines(eng::decodeUtf8(c.text), c.maxWidth, metrics);
        EXPECT_EQ(lineTexts(lines), c.lines) << '"' << c.text << "\" in " << c.maxWidth;
        for (const eng::TextLine& line : lines) {
            EXPECT_FLOAT_EQ(line.width, eng::measureLine(line.text, metrics)) << c.text;
            // A line of one character may exceed the limit, as "abc" in 5 shows: each line takes
            // at least one character, or breaking could not advance.
            if (c.maxWidth > 0 && line.text.size() > 1) {
                EXPECT_LE(line.width, c.maxWidth) << c.text;
            }
        }
    }
}

TEST(LabelLayoutTest, KerningCountsBetweenNeighboursOnly)
{
    const FixedMetrics metrics;
    EXPECT_FLOAT_EQ(eng::measureLine(U"AV", metrics), 17);
    EXPECT_FLOAT_EQ(eng::measureLine(U"VA", metrics), 20);
    // Two pairs count here, 40 - 3 - 3 = 34; the "VA" in the middle adds nothing.
    EXPECT_FLOAT_EQ(eng::measureLine(U"AVAV", metrics), 34);
    // A break between A and V drops the pair.
    EXPECT_EQ(lineTexts(eng::breakLines(U"AAV", 20, metrics)), (std::vector<std::string>{"AA", "V"}));
}

TEST(LabelLayoutTest, PlacesLinesByAlignmentInTheBox)
{
    struct Case {
        eng::TextAlignment alignment;
        eng::VerticalTextAlignment vertical;
        eng::Point first;
        eng::Point second;
    };
    // Lines 40 and 20 wide, 10 high, in a 100 x 100 box.
    const Case cases[] = {
        {eng::TextAlignment::Left, eng::VerticalTextAlignment::Top, {0, 90}, {0, 80}},
        {eng::TextAlignment::Center, eng::VerticalTextAlignment::Top, {30, 90}, {40, 80}},
        {eng::TextAlignment::Right, eng::VerticalTextAlignment::Top, {60, 90}, {80, 80}},
        {eng::TextAlignment::Left, eng::VerticalTextAlignment::Center, {0, 50}, {0, 40}},
        {eng::TextAlignment::Right, eng::VerticalTextAlignment::Bottom, {60, 10}, {80, 0}},
    };
    for (const Case& c : cases) {
        std::vector<eng::TextLine> lines(2);
        lines[0].width = 40;
        lines[1].width = 20;
        // Origins are lower left corners with y pointing up. The first line at the top starts at
        // 100 - 10 = 90; centred, the block of 20 leaves 40 below it, so the lines sit at 50 and
        // 40.
        eng::placeLines(lines, 10, eng::Size(100, 100), c.alignment, c.vertical);
        EXPECT_EQ(lines[0].origin, c.first);
        EXPECT_EQ(lines[1].origin, c.second);
    }
    std::vector<eng::TextLine> lines(2);
    lines[0].width = 40;
    lines[1].width = 20;
    // The block is as wide as its widest line and as high as two line heights.
    EXPECT_EQ(eng::measureBlock(lines, 10), eng::Size(40, 20));
}

TEST(LabelLayoutTest, DecodesUtf8AndReplacesMalformedBytes)
{
    EXPECT_EQ(eng::decodeUtf8("a中"), U"a中");
    EXPECT_EQ(eng::decodeUtf8("\xE4\xB8"), U"\uFFFD\uFFFD");      // cut short
    EXPECT_EQ(eng::decodeUtf8("\xC0\xAF"), U"\uFFFD");             // overlong form
    EXPECT_EQ(eng::decodeUtf8("\xED\xA0\x80"), U"\uFFFD");         // surrogate
    // 0xFF cannot occur in UTF-8, so it is replaced alone and the 'x' after it survives. The
    // escape ends there because x is not a hexadecimal digit.
    EXPECT_EQ(eng::decodeUtf8("\xFFx"), U"\uFFFDx");
    EXPECT_EQ(eng::encodeUtf8(U"a中\U0001F600"), "a中\xF0\x9F\x98\x80");
}

} // namespace
