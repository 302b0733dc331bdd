#pragma once

#include <string>

namespace eng {
class LabelTTF;
}

// Fits a text into the room a layout gives it, as players expect of a long name or message: the
// text is cut at the end and an ellipsis "…" stands for what is left out.
class ZRLabelFit {
public:
    // Sets `text` on the label, shortened until the label is at most `width` wide; a text that
    // fits is set whole. Characters are never cut in half (the text is UTF-8).
    static void setShortened(eng::LabelTTF& label, const std::string& text, float width);
    // The same for a label that wraps its text in a box: shortened until its lines are at most
    // `height` high together.
    static void setShortenedToHeight(eng::LabelTTF& label, const std::string& text, float height);
    // The same for a label with a one-line box whose text must end short of the box's right
    // edge: shortened until it is one line at most `width` wide.
    static void setShortenedToLine(eng::LabelTTF& label, const std::string& text, float width);
};
