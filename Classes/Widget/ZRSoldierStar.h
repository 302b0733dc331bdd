#pragma once

#include "engine/scene/Node.h"

namespace eng {
class SpriteBatchNode;
}

// A troop's level as a row of "icon_lever.png" stars, drawn in one batch. Its content size
// is the row (count x star width, star height) and its anchor the row's left middle.
class ZRSoldierStar : public eng::Node {
public:
    // Null (logged) when the star frame is missing.
    static ZRSoldierStar* createWithCount(int count);

    virtual bool initWithCount(int count);
    // Rebuilds the row with count stars; 0 leaves an empty row of width 0.
    void setCount(int count);

    eng::SpriteBatchNode* getBatch() const { return batch_; }

private:
    ZRSoldierStar() = default;
    using eng::Node::init;

    eng::SpriteBatchNode* batch_ = nullptr;  // child
};
