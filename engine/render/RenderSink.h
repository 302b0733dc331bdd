#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/RenderCommand.h"

namespace eng {

// Where drawing nodes put their commands during a render walk. The walk's visitor implements
// it; a node reaches it by asking its visitor (see Drawable and DrawPrimitives).
class RenderSink {
public:
    virtual ~RenderSink() = default;
    virtual void addCommand(RenderCommand command) = 0;
    // Clipping nests: commands added while a clip is pushed are cut to the intersection of
    // every pushed rectangle (world space). Nodes that clip their children push before
    // visiting them and pop after.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
};

} // namespace eng
