#pragma once

#include <string>
#include <vector>

#include "engine/label/LabelProtocol.h"
#include "engine/label/TextAlignment.h"
#include "engine/label/TextLayout.h"
#include "engine/scene/ColorNode.h"

namespace eng {

class BitmapFontConfig;

// One character to draw: its cell in the font's page picture and where it goes in the label.
struct BitmapGlyphQuad {
    Rect textureRect;  // pixels from the page's top-left corner
    Rect rect;         // in the label's space, bottom-left origin
};

// Text drawn from a bitmap font (.fnt). The content size is the widest line (advances plus
// kerning) by the number of lines times the font's line height. A width above 0 wraps lines
// inside it; 0 is automatic (lines break only at '\n'). Lines are aligned across the widest
// line. Characters the font lacks are skipped with a warning.
class LabelBMFont : public ColorNode, public LabelProtocol {
public:
    static LabelBMFont* create();
    // Null when the font file is missing or unreadable (logged).
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width,
                               TextAlignment alignment);

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fntFile, float width,
                        TextAlignment alignment);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }

    // A font file that cannot be read keeps the current font (logged).
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    void setWidth(float width);
    float getWidth() const { return width_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }

    // The page picture to draw from; empty without a font.
    const std::string& getTextureFile() const;
    const std::vector<TextLine>& getLines() const { return lines_; }
    const std::vector<BitmapGlyphQuad>& getGlyphQuads() const { return quads_; }

    void draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld) override;

private:
    void relayout();
    void buildQuads();

    std::string text_;
    std::string fntFile_;
    const BitmapFontConfig* config_ = nullptr;  // owned by the font cache
    float width_ = 0;
    TextAlignment alignment_ = TextAlignment::Left;
    std::vector<TextLine> lines_;
    std::vector<BitmapGlyphQuad> quads_;
};

} // namespace eng
