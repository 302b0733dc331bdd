/*
 * Turns text into cell numbers for a picture made of equal cells, and cell numbers into picture
 * rectangles. Setting the text decodes it from UTF-8 and rebuilds the cells and content size
 * together, so the two agree. Drawing only hands the label to the visitor, and cellRect() maps a
 * cell once the picture's width is known.
 */
#include "engine/label/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/label/Utf8.h"

namespace eng {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                               unsigned itemHeight, unsigned startCharacter)
{
    LabelAtlas* label = new LabelAtlas();
    return autoreleasedOrNull(label, label->initWithString(text, charMapFile, itemWidth, itemHeight,
                                                           startCharacter));
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                                unsigned itemHeight, unsigned startCharacter)
{
    if (!ColorNode::init())
        return false;
    // cellRect() divides by the cell width, so a zero must be refused before it is stored.
    if (itemWidth == 0 || itemHeight == 0) {
        logError("LabelAtlas: cells of \"%s\" must not be empty (%ux%u)", charMapFile.c_str(), itemWidth,
                 itemHeight);
        return false;
    }
    setAnchorPoint(Point(0, 0));
    charMapFile_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startCharacter_ = startCharacter;
    text_ = text;
    relayout();
    return true;
}

void LabelAtlas::setString(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    relayout();
}

Size LabelAtlas::getItemSize() const
{
    return Size(static_cast<float>(itemWidth_), static_cast<float>(itemHeight_));
}

Rect LabelAtlas::cellRect(int cell, float textureWidth) const
{
    // Only whole columns count: a picture 100 wide with 32x32 cells has 3 columns, so cell 7 is
    // column 1 of row 2, at (32, 64). A picture narrower than one cell gives an empty rectangle.
    const int columns = static_cast<int>(textureWidth) / static_cast<int>(itemWidth_);
    if (cell < 0 || columns <= 0)
        return Rect();
    const float x = static_cast<float>((cell % columns) * static_cast<int>(itemWidth_));
    const float y = static_cast<float>((cell / columns) * static_cast<int>(itemHeight_));
    return Rect(x, y, static_cast<float>(itemWidth_), static_cast<float>(itemHeight_));
}

void LabelAtlas::relayout()
{
    cells_.clear();
    // With start character 48, '5' (53) becomes cell 5. The comparison comes first because the
    // unsigned subtraction would wrap for lower codes.
    for (char32_t character : decodeUtf8(text_))
        cells_.push_back(character < startCharacter_ ? NoCell : static_cast<int>(character - startCharacter_));
    setContentSize(Size(static_cast<float>(cells_.size() * itemWidth_), static_cast<float>(itemHeight_)));
}

void LabelAtlas::draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld)
{
    if (!cells_.empty())
        visitor.drawNode(*this, nodeToWorld);
}

} // namespace eng
