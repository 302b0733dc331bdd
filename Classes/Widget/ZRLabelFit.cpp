#include "Widget/ZRLabelFit.h"

#include "engine/label/LabelTTF.h"
#include "engine/label/Utf8.h"

namespace {

const char32_t Ellipsis = U'\u2026';

} // namespace

void ZRLabelFit::setShortened(eng::LabelTTF& label, const std::string& text, float width)
{
    label.setString(text);
    if (label.getContentSize().width <= width)
        return;
    std::u32string characters = eng::decodeUtf8(text);
    // Halving the span of kept characters finds the longest that fits in a few measures.
    std::size_t fits = 0;
    std::size_t tooLong = characters.size();
    while (tooLong - fits > 1) {
        const std::size_t middle = (fits + tooLong) / 2;
        label.setString(eng::encodeUtf8(characters.substr(0, middle) + Ellipsis));
        if (label.getContentSize().width <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    label.setString(eng::encodeUtf8(characters.substr(0, fits) + Ellipsis));
}
