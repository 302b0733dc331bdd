#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace eng {
class SpriteBatchNode;
}

enum ZRCarving_Orientation {
    ZRCarving_Horizontal = 0,
    ZRCarving_Vertical = 1,
};

// A decorative line of copies of one picture laid edge to edge, drawn in one batch. The
// copies keep their centre anchor: the first stands centred on the origin, each next one at
// the previous offset plus the copy's length, cut to a whole number. The line's length is not
// part of the content size: a row reports (0, tallest copy), a column (widest copy, 0);
// screens place carvings by their first copy.
class ZRCarving : public eng::Node {
public:
    // A row of "line_shape.png"; null (logged) when the frame is missing.
    static ZRCarving* createWithCount(int count);
    static ZRCarving* createWithCountAndSpriteFrameName(int count, const std::string& frameName);

    virtual bool initWithCount(int count);
    virtual bool initWithCount(int count, const std::string& frameName);
    // Read by initWithCount, so the create functions always make rows.
    virtual ZRCarving_Orientation getOrientation() const { return orientation_; }
    virtual void setOrientation(ZRCarving_Orientation orientation) { orientation_ = orientation; }

    // The copies, in order.
    eng::SpriteBatchNode* getBatch() const { return batch_; }

private:
    ZRCarving() = default;
    bool initBatch(int count, const std::string& frameName);
    using eng::Node::init;

    ZRCarving_Orientation orientation_ = ZRCarving_Horizontal;
    int offset_ = 0;
    float contentWidth_ = 0;
    float contentHeight_ = 0;
    eng::SpriteBatchNode* batch_ = nullptr;  // child
};
