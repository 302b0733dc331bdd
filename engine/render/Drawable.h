#pragma once

#include "engine/scene/AffineTransform.h"

namespace eng {

class RenderSink;

// A node with a picture of its own. Its draw() hands itself to the visitor; a visitor that
// records or renders asks it for its commands.
class Drawable {
public:
    virtual void appendRenderCommands(RenderSink& sink, const AffineTransform& nodeToWorld) const = 0;

protected:
    ~Drawable() = default;
};

} // namespace eng
