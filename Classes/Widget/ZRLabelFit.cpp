/*
 * Cuts a text to fit by setting candidates on the label itself and measuring the result, so its
 * font and box settings must be in place beforehand. The three entry points share one search and
 * differ only in the test they pass to it.
 */
#include "Widget/ZRLabelFit.h"

#include <vector>

#include "engine/label/LabelTTF.h"
#include "engine/label/Utf8.h"

namespace {

const char32_t Ellipsis = U'\u2026';

bool fitsWidth(const eng::LabelTTF& label, float width)
{
    return label.getContentSize().width <= width;
}

bool fitsHeight(const eng::LabelTTF& label, float height)
{
    // Counts lines instead of reading the content size: three lines of height 20 need 60.
    return static_cast<float>(label.getLines().size()) * label.getLineHeight() <= height;
}

bool isOneLineWithin(const eng::LabelTTF& label, float width)
{
    const std::vector<eng::TextLine>& lines = label.getLines();
    return lines.size() <= 1 && (lines.empty() || lines.front().width <= width);
}

// Sets the longest start of `text` that still fits, an ellipsis after it, or the whole text when
// that fits. Halving the span of kept characters finds it in a few measures.
void setLongestFitting(eng::LabelTTF& label, const std::string& text, float room,
                       bool (*fits)(const eng::LabelTTF&, float))
{
    label.setString(text);
    if (fits(label, room))
        return;
    std::u32string characters = eng::decodeUtf8(text);
    std::size_t fitting = 0;
    std::size_t tooLong = characters.size();
    // The first `fitting` characters are known to fit, except at the initial 0, and the first
    // `tooLong` are taken not to. If 5 of 8 characters fit, the search tries 4, 6 and 5.
    while (tooLong - fitting > 1) {
        const std::size_t middle = (fitting + tooLong) / 2;
        label.setString(eng::encodeUtf8(characters.substr(0, middle) + Ellipsis));
        if (fits(label, room))
            fitting = middle;
        else
            tooLong = middle;
    }
    // The last candidate measured may have been too long, so the result is set again. When not
    // even one character fits, the ellipsis stands alone.
    label.setString(eng::encodeUtf8(characters.substr(0, fitting) + Ellipsis));
}

} // namespace

void ZRLabelFit::setShortened(eng::LabelTTF& label, const std::string& text, float width)
{
    setLongestFitting(label, text, width, fitsWidth);
}

void ZRLabelFit::setShortenedToHeight(eng::LabelTTF& label, const std::string& text, float height)
{
    setLongestFitting(label, text, height, fitsHeight);
}

void ZRLabelFit::setShortenedToLine(eng::LabelTTF& label, const std::string& text, float width)
{
    setLongestFitting(label, text, width, isOneLineWithin);
}
