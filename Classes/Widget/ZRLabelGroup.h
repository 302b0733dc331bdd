#pragma once

#include <string>

#include "engine/scene/LayerColor.h"

namespace eng {
class Node;
}

// Small captions in one line: an icon, a label, a bold value, each placed right after the
// previous one with the group's size growing to fit. Orientation 0 runs left to right, any
// other value bottom to top. The margin (design units) goes before every child; an icon
// keeps a further 6 units from what follows. Settings affect only children added later.
class ZRLabelGroup : public eng::LayerColor {
public:
    using Orientation = int;

    static ZRLabelGroup* create();

    bool init() override;

    virtual Orientation getOrientation() const { return orientation_; }
    virtual void setOrientation(Orientation orientation) { orientation_ = orientation; }
    // Stored and returned only: the labels use "Arial" or "Arial-BoldMT" whatever it says.
    virtual const char* getFontName() const { return fontName_.c_str(); }
    virtual void setFontName(const char* fontName) { fontName_ = fontName ? fontName : ""; }
    virtual int getFontSize() const { return fontSize_; }
    virtual void setFontSize(int fontSize) { fontSize_ = fontSize; }
    virtual int getMargin() const { return margin_; }
    virtual void setMargin(int margin) { margin_ = margin; }

    void addLabel(const eng::Color3B& color, const std::string& text);
    void addLabel(const eng::Color3B& color, const eng::Color3B& shadowColor, const std::string& text);
    void addBoldLabel(const eng::Color3B& color, const std::string& text);
    // A missing frame adds nothing (logged).
    void addIconWithFrameName(const std::string& frame);
    // Places any node after the last one.
    void _addChild(eng::Node* node);

private:
    ZRLabelGroup() = default;

    Orientation orientation_ = 0;
    // A copy, so that the caller's text need not outlive the group.
    std::string fontName_ = "Arial";
    int fontSize_ = 0;
    int margin_ = 0;
    int cursor_ = 0;
    float width_ = 0;
    float height_ = 0;
};
