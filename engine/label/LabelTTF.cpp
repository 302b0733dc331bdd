/*
 * Measures and places text set in a TrueType face from the shared font cache. The setters ignore
 * an unchanged value and otherwise run relayout(), which fetches the face, breaks the text at the
 * current size, settles the box and positions the lines in it. The face pointer is borrowed, so it
 * is fetched through face(), which notices when the cache has been reset. A reset alone does not
 * redo the layout; existing lines stay until the next change.
 */
#include "engine/label/LabelTTF.h"

#include <cmath>

#include "engine/label/FontCache.h"
#include "engine/label/FontFace.h"
#include "engine/label/Utf8.h"

namespace eng {

namespace {

// getFontPath() returns a reference, so the empty path must outlive the call.
const std::string noPath;

} // namespace

LabelTTF* LabelTTF::create()
{
    LabelTTF* label = new LabelTTF();
    return autoreleasedOrNull(label, label->init());
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, Size(), TextAlignment::Center, VerticalTextAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment alignment)
{
    return create(text, fontName, fontSize, dimensions, alignment, VerticalTextAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment alignment,
                           VerticalTextAlignment verticalAlignment)
{
    LabelTTF* label = new LabelTTF();
    return autoreleasedOrNull(label, label->initWithString(text, fontName, fontSize, dimensions, alignment,
                                                           verticalAlignment));
}

// Empty text yields no lines, so a default label starts with a content size of zero both ways.
bool LabelTTF::init()
{
    return initWithString("", "", 12, Size(), TextAlignment::Center, VerticalTextAlignment::Top);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment alignment,
                              VerticalTextAlignment verticalAlignment)
{
    if (!ColorNode::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    alignment_ = alignment;
    verticalAlignment_ = verticalAlignment;
    // Forgets a face from an earlier initialisation, since face() does not compare font names.
    face_ = nullptr;
    relayout();
    return true;
}

void LabelTTF::setString(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    relayout();
}

void LabelTTF::setFontName(const std::string& fontName)
{
    if (fontName == fontName_)
        return;
    fontName_ = fontName;
    // Without this, face() would go on returning the face of the previous name, as it checks only
    // the pointer and the cache generation.
    face_ = nullptr;
    relayout();
}

void LabelTTF::setFontSize(float size)
{
    if (size == fontSize_)
        return;
    fontSize_ = size;
    relayout();
}

void LabelTTF::setDimensions(const Size& dimensions)
{
    if (dimensions == dimensions_)
        return;
    dimensions_ = dimensions;
    relayout();
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    relayout();
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment alignment)
{
    if (alignment == verticalAlignment_)
        return;
    verticalAlignment_ = alignment;
    relayout();
}

FontFace* LabelTTF::face() const
{
    // A reset destroys the faces, so the generation must match before the stored pointer is used.
    // A null result is not remembered as final: the next call asks the cache again.
    if (!face_ || faceGeneration_ != FontCache::generation()) {
        face_ = FontCache::getInstance().faceForName(fontName_);
        faceGeneration_ = FontCache::generation();
    }
    return face_;
}

const std::string& LabelTTF::getFontPath() const
{
    const FontFace* current = face();
    return current ? current->path() : noPath;
}

void LabelTTF::relayout()
{
    // Cleared first so that a missing face or a size of 0 or less leaves no old lines behind. The
    // content size then comes from the given dimensions alone.
    lines_.clear();
    lineHeight_ = 0;
    const FontFace* current = face();
    if (current && fontSize_ > 0) {
        lineHeight_ = current->lineHeight(fontSize_);
        const SizedFontMetrics metrics(*current, fontSize_);
        lines_ = breakLines(decodeUtf8(text_), dimensions_.width, metrics);
    }
    const Size textSize = measureBlock(lines_, lineHeight_);
    // Each direction is decided separately. With dimensions (200, 0) and three lines of height
    // 24.5, the text is 73.5 high and the box becomes 200 x 74. Given dimensions are used as they
    // are, without rounding.
    const float width = dimensions_.width > 0 ? dimensions_.width : std::ceil(textSize.width);
    const float height = dimensions_.height > 0 ? dimensions_.height : std::ceil(textSize.height);
    const Size box(width, height);
    // The origins depend on the final box: aligned to the top of a box 74 high, a first line of
    // height 24.5 has its origin at y = 49.5.
    placeLines(lines_, lineHeight_, box, alignment_, verticalAlignment_);
    setContentSize(box);
}

void LabelTTF::draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld)
{
    // Empty text, an unreadable face or a size of 0 or less leaves no lines, and the visitor is
    // then not called.
    if (!lines_.empty())
        visitor.drawNode(*this, nodeToWorld);
}

} // namespace eng
