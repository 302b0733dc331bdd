#include "engine/label/TextLayout.h"

#include <algorithm>

#include "engine/label/Utf8.h"

namespace eng {

namespace {

// Builds lines greedily from units: a Latin word, one wide character, or a run of spaces.
class LineBreaker {
public:
    LineBreaker(float maxWidth, const GlyphMetrics& metrics) : maxWidth_(maxWidth), metrics_(metrics) {}

    void addText(const std::u32string& text)
    {
        std::size_t index = 0;
        while (index < text.size()) {
            const char32_t character = text[index];
            if (character == U'\n') {
                endLine();
                ++index;
            } else if (character == U' ') {
                pendingSpaces_.push_back(character);
                ++index;
            } else if (isWideCharacter(character)) {
                addWord(text.substr(index, 1));
                ++index;
            } else {
                std::size_t end = index;
                while (end < text.size() && text[end] != U'\n' && text[end] != U' ' && !isWideCharacter(text[end]))
                    ++end;
                addWord(text.substr(index, end - index));
                index = end;
            }
        }
        if (!current_.text.empty() || !pendingSpaces_.empty() || lines_.empty() || endedWithBreak_)
            endLine();
    }

    std::vector<TextLine> takeLines() { return std::move(lines_); }

private:
    bool wrapping() const { return maxWidth_ > 0; }

    // The line's width with `piece` appended.
    float widthWith(const std::u32string& piece) const
    {
        if (piece.empty())
            return current_.width;
        float width = current_.width + measureLine(piece, metrics_);
        if (!current_.text.empty())
            width += metrics_.kerning(current_.text.back(), piece.front());
        return width;
    }

    void append(const std::u32string& piece)
    {
        current_.width = widthWith(piece);
        current_.text += piece;
    }

    void addWord(const std::u32string& word)
    {
        endedWithBreak_ = false;
        const std::u32string withSpaces = pendingSpaces_ + word;
        if (!wrapping() || widthWith(withSpaces) <= maxWidth_) {
            append(withSpaces);
            pendingSpaces_.clear();
            return;
        }
        if (!current_.text.empty())
            endLine();
        pendingSpaces_.clear();
        // Alone on its line the word may still be too long: cut it between characters.
        for (char32_t character : word) {
            const std::u32string piece(1, character);
            if (!current_.text.empty() && widthWith(piece) > maxWidth_)
                endLine();
            append(piece);
        }
    }

    void endLine()
    {
        // Spaces before a break are dropped, except on a line that holds nothing else.
        if (current_.text.empty() && !pendingSpaces_.empty())
            append(pendingSpaces_);
        pendingSpaces_.clear();
        lines_.push_back(std::move(current_));
        current_ = TextLine();
        endedWithBreak_ = true;
    }

    float maxWidth_;
    const GlyphMetrics& metrics_;
    std::vector<TextLine> lines_;
    TextLine current_;
    std::u32string pendingSpaces_;
    bool endedWithBreak_ = false;
};

// Whether the text is a single Latin word: no line break, space or wide character in it.
bool isOneWord(const std::u32string& text)
{
    return std::none_of(text.begin(), text.end(),
                        [](char32_t character) { return character == U'\n' || character == U' ' || isWideCharacter(character); });
}

} // namespace

float measureLine(const std::u32string& line, const GlyphMetrics& metrics)
{
    float width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        width += metrics.advance(line[i]);
        if (i > 0)
            width += metrics.kerning(line[i - 1], line[i]);
    }
    return width;
}

std::vector<TextLine> breakLines(const std::u32string& text, float maxWidth, const GlyphMetrics& metrics)
{
    if (text.empty())
        return {};
    // A single word that fits, as a number or a name usually is, is the one line the breaker
    // would make, at the same width, without the copies it makes on the way.
    if (isOneWord(text)) {
        const float width = measureLine(text, metrics);
        if (!(maxWidth > 0) || width <= maxWidth) {
            std::vector<TextLine> lines(1);
            lines.front().text = text;
            lines.front().width = width;
            return lines;
        }
    }
    LineBreaker breaker(maxWidth, metrics);
    breaker.addText(text);
    return breaker.takeLines();
}

Size measureBlock(const std::vector<TextLine>& lines, float lineHeight)
{
    float width = 0;
    for (const TextLine& line : lines)
        width = std::max(width, line.width);
    return Size(width, lineHeight * static_cast<float>(lines.size()));
}

void placeLines(std::vector<TextLine>& lines, float lineHeight, const Size& box,
                TextAlignment alignment, VerticalTextAlignment verticalAlignment)
{
    const float textHeight = lineHeight * static_cast<float>(lines.size());
    const float width = box.width;
    const float height = box.height;

    float top = height;
    if (verticalAlignment == VerticalTextAlignment::Center)
        top = (height + textHeight) / 2;
    else if (verticalAlignment == VerticalTextAlignment::Bottom)
        top = textHeight;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        TextLine& line = lines[i];
        float x = 0;
        if (alignment == TextAlignment::Center)
            x = (width - line.width) / 2;
        else if (alignment == TextAlignment::Right)
            x = width - line.width;
        line.origin = Point(x, top - lineHeight * static_cast<float>(i + 1));
    }
}

} // namespace eng
