#pragma once

#include <string>
#include <vector>

#include "engine/base/RetainPtr.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"

namespace eng {

// An offscreen picture that nodes are drawn into and that shows through its sprite. Between
// begin() and end(), render() draws a node with the texture's bottom-left corner as the world
// origin. Headless every pass is kept: its clear colour, if any, and the commands drawn, so
// the picture can be rebuilt by a renderer or checked by tests.
class RenderTexture : public Node {
public:
    struct Pass {
        bool cleared = false;
        Color4F clearColor;
        std::vector<RenderCommand> commands;
    };

    // Null (logged) for a size that is not positive.
    static RenderTexture* create(int width, int height);

    Sprite* getSprite() const { return sprite_.get(); }

    // Clears the picture to the colour in a pass of its own.
    void clear(float r, float g, float b, float a);
    void begin();
    // Draws a node (and its children) into the texture; only between begin() and end().
    void render(Node& node);
    void end();
    const std::vector<Pass>& passes() const { return passes_; }

    void draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld) override;

private:
    RenderTexture() = default;
    bool initWithSize(int width, int height);

    RetainPtr<Sprite> sprite_;
    std::vector<Pass> passes_;
    bool drawing_ = false;
    DrawList pass_;
};

} // namespace eng
