/*
 * Lays out text in a bitmap font and keeps one textured rectangle per visible glyph. Changes to
 * text, font, width or alignment end in relayout(), which breaks lines, sizes the label, places
 * the lines and then builds the rectangles from their origins. The font configuration supplies
 * both the metrics for breaking and the glyph cells, so without one there are no lines and the
 * size is zero.
 */
#include "engine/label/LabelBMFont.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/label/Utf8.h"

namespace eng {

namespace {

// getTextureFile() returns a reference, so the empty answer needs a string that outlives the call.
const std::string noTexture;

} // namespace

LabelBMFont* LabelBMFont::create()
{
    LabelBMFont* label = new LabelBMFont();
    return autoreleasedOrNull(label, label->init());
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile)
{
    return create(text, fntFile, 0, TextAlignment::Left);
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment)
{
    LabelBMFont* label = new LabelBMFont();
    return autoreleasedOrNull(label, label->initWithString(text, fntFile, width, alignment));
}

bool LabelBMFont::init()
{
    if (!ColorNode::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment)
{
    if (!init())
        return false;
    // The font is looked up before the text and settings are stored, because relayout() can
    // produce lines only with a configuration.
    config_ = BitmapFontConfig::forFile(fntFile);
    if (!config_)
        return false;
    fntFile_ = fntFile;
    text_ = text;
    width_ = width;
    alignment_ = alignment;
    relayout();
    return true;
}

void LabelBMFont::setString(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    relayout();
}

void LabelBMFont::setFntFile(const std::string& fntFile)
{
    // Held in a local first, so a failed lookup leaves the current configuration, file name and
    // layout untouched.
    const BitmapFontConfig* config = BitmapFontConfig::forFile(fntFile);
    if (!config)
        return;
    config_ = config;
    fntFile_ = fntFile;
    relayout();
}

void LabelBMFont::setWidth(float width)
{
    if (width == width_)
        return;
    width_ = width;
    relayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    relayout();
}

const std::string& LabelBMFont::getTextureFile() const
{
    return config_ ? config_->pageFile() : noTexture;
}

void LabelBMFont::relayout()
{
    lines_.clear();
    quads_.clear();
    if (!config_) {
        setContentSize(Size());
        return;
    }
    lines_ = breakLines(decodeUtf8(text_), width_, *config_);
    const Size block = measureBlock(lines_, config_->lineHeight());
    const Size size(std::ceil(block.width), std::ceil(block.height));
    // Lines are aligned in the rounded size: if the widest is 40.25, the box is 41 wide and a
    // centred line of 20 starts at 10.5. This must come before buildQuads(), which reads the
    // origins set here.
    placeLines(lines_, config_->lineHeight(), size, alignment_, VerticalTextAlignment::Top);
    setContentSize(size);
    buildQuads();
}

void LabelBMFont::buildQuads()
{
    const float lineHeight = config_->lineHeight();
    unsigned missing = 0;
    for (const TextLine& line : lines_) {
        float pen = line.origin.x;
        // A line's origin is its bottom edge, while glyph offsets count down from its top. With
        // line height 30 at origin 0, a glyph of offset 4 and height 20 has its lower edge at 30 -
        // 4 - 20 = 6.
        const float top = line.origin.y + lineHeight;
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const char32_t character = line.text[i];
            if (i > 0)
                pen += config_->kerning(line.text[i - 1], character);
            const BitmapGlyph* glyph = config_->glyph(character);
            // A character without a glyph adds no rectangle and no advance here. Spaces are left
            // out of the count, so a font without a space glyph causes no warning by itself.
            if (!glyph) {
                if (character != U' ')
                    ++missing;
                continue;
            }
            BitmapGlyphQuad quad;
            quad.textureRect = glyph->rect;
            quad.rect = Rect(pen + glyph->xOffset, top - glyph->yOffset - glyph->rect.size.height,
                             glyph->rect.size.width, glyph->rect.size.height);
            // A glyph with an empty cell gets no rectangle, but its advance below still moves the
            // pen.
            if (quad.rect.size.width > 0 && quad.rect.size.height > 0)
                quads_.push_back(quad);
            pen += glyph->xAdvance;
        }
    }
    // Reported once per layout with a total, rather than once per character.
    if (missing > 0)
        logWarning("LabelBMFont: %u character(s) of \"%s\" are not in \"%s\"", missing, text_.c_str(),
                   fntFile_.c_str());
}

void LabelBMFont::draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld)
{
    if (!quads_.empty())
        visitor.drawNode(*this, nodeToWorld);
}

} // namespace eng
