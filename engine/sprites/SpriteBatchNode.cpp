/*
 * Groups sprites that share one texture by checking each child as it is added. A refused child is
 * logged and left out of the tree, and an accepted one goes through the usual Node::addChild.
 */
#include "engine/sprites/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/TextureCache.h"

namespace eng {

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity)
{
    auto* batch = new SpriteBatchNode();
    return autoreleasedOrNull(batch, batch->initWithTexture(texture, capacity));
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity)
{
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture)
        return nullptr;  // the cache has logged why
    return createWithTexture(texture, capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity)
{
    // addChild relies on this check, as it reads the batch texture's key for its error message
    // without testing for null.
    if (!texture) {
        logError("sprite batch: null texture");
        return false;
    }
    if (!init())
        return false;
    texture_.reset(texture);
    capacity_ = capacity;
    return true;
}

void SpriteBatchNode::addChild(Node* child, int z, int tag)
{
    // The cast also gives null for a null child, which is therefore refused here.
    const auto* sprite = dynamic_cast<const Sprite*>(child);
    if (!sprite) {
        logError("sprite batch: only sprites can be added");
        return;
    }
    // Textures are compared as objects, not by key, so two separate textures with equal keys do
    // not match.
    if (sprite->getTexture() != texture_.get()) {
        logError("sprite batch: a sprite of texture %s cannot join a batch of %s",
                 sprite->getTexture() ? sprite->getTexture()->getKey().c_str() : "(none)",
                 texture_->getKey().c_str());
        return;
    }
    Node::addChild(child, z, tag);
}

} // namespace eng
