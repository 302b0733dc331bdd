#pragma once

#include <string>

#include "engine/base/RetainPtr.h"
#include "engine/scene/Node.h"
#include "engine/textures/Texture2D.h"

namespace eng {

// A parent for sprites that all show one texture, so a renderer can draw them in one call.
// Only sprites of that texture are taken as children; anything else is refused with an error.
// The children draw in the usual order; the batch itself adds nothing to draw.
class SpriteBatchNode : public Node {
public:
    static constexpr unsigned DefaultCapacity = 29;

    // Null (logged) when the texture is null or the file cannot be loaded.
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = DefaultCapacity);
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = DefaultCapacity);

    Texture2D* getTexture() const { return texture_.get(); }
    // How many sprites the renderer's buffer is first sized for; more may be added.
    unsigned getCapacity() const { return capacity_; }

    void addChild(Node* child, int z, int tag) override;
    using Node::addChild;

private:
    SpriteBatchNode() = default;
    bool initWithTexture(Texture2D* texture, unsigned capacity);

    RetainPtr<Texture2D> texture_;
    unsigned capacity_ = DefaultCapacity;
};

} // namespace eng
