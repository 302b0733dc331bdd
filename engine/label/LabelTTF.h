#pragma once

#include <string>
#include <vector>

#include "engine/label/LabelProtocol.h"
#include "engine/label/TextAlignment.h"
#include "engine/label/TextLayout.h"
#include "engine/scene/ColorNode.h"

namespace eng {

class FontFace;

// Text drawn from a TrueType face. Without box dimensions the content size is the measured
// text (widest line by the number of lines times the line height, both rounded up to whole
// points); with dimensions it is the box, lines wrap inside its width and sit in it by the two
// alignments. A dimension of 0 takes the text's extent in that direction. Text that does not
// fit the box's height is cut by the box when drawn.
//
// The render walk gets the label itself: its lines (text and origin), face, size and displayed
// colour and opacity are what a renderer draws.
class LabelTTF : public ColorNode, public LabelProtocol {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment alignment);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment alignment,
                            VerticalTextAlignment verticalAlignment);

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextAlignment alignment,
                        VerticalTextAlignment verticalAlignment);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }

    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return alignment_; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return verticalAlignment_; }

    // The face file the name resolved to; empty when no face could be read.
    const std::string& getFontPath() const;
    float getLineHeight() const { return lineHeight_; }
    const std::vector<TextLine>& getLines() const { return lines_; }

    void draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld) override;

private:
    void relayout();
    // The face of the font name, looked up again when the cache was reset since.
    FontFace* face() const;

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Center;
    VerticalTextAlignment verticalAlignment_ = VerticalTextAlignment::Top;
    mutable FontFace* face_ = nullptr;  // owned by the font cache
    mutable unsigned faceGeneration_ = 0;
    float lineHeight_ = 0;
    std::vector<TextLine> lines_;
};

} // namespace eng
