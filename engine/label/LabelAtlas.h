#pragma once

#include <string>
#include <vector>

#include "engine/label/LabelProtocol.h"
#include "engine/scene/ColorNode.h"

namespace eng {

// Text drawn from one picture cut into fixed cells: the cell of a character is its code minus
// the start character, counted along the rows of the picture from its top-left corner. The
// content size is (characters x cell width, cell height). A character below the start
// character keeps its place on the line and draws nothing.
class LabelAtlas : public ColorNode, public LabelProtocol {
public:
    static constexpr int NoCell = -1;

    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                              unsigned itemHeight, unsigned startCharacter);

    bool initWithString(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                        unsigned itemHeight, unsigned startCharacter);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }

    const std::string& getCharMapFile() const { return charMapFile_; }
    Size getItemSize() const;
    unsigned getStartCharacter() const { return startCharacter_; }
    // One entry per character of the text: its cell number, or NoCell.
    const std::vector<int>& getCells() const { return cells_; }
    // The picture rectangle (from its top-left corner) of a cell in a picture that is
    // `textureWidth` pixels wide.
    Rect cellRect(int cell, float textureWidth) const;

    void draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld) override;

private:
    void relayout();

    std::string text_;
    std::string charMapFile_;
    unsigned itemWidth_ = 0;
    unsigned itemHeight_ = 0;
    unsigned startCharacter_ = 0;
    std::vector<int> cells_;
};

} // namespace eng
