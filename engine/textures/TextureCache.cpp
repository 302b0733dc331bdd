/*
 * Keeps loaded textures in a map from full path to texture, so a second request for a file returns
 * the one already held. Lookups and removals accept either the stored key or a name that the
 * search paths resolve to it. Textures made in memory share the map and are stored under their own
 * key.
 */
#include "engine/textures/TextureCache.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

std::unique_ptr<TextureCache>& instanceSlot()
{
    // Empty until the first getInstance and again after resetInstance, so the next call builds a
    // new cache; references taken before a reset dangle.
    static std::unique_ptr<TextureCache> instance;
    return instance;
}

} // namespace

TextureCache& TextureCache::getInstance()
{
    std::unique_ptr<TextureCache>& instance = instanceSlot();
    if (!instance)
        instance = std::make_unique<TextureCache>();
    return *instance;
}

void TextureCache::resetInstance()
{
    instanceSlot().reset();
}

std::string TextureCache::keyFor(const std::string& path) const
{
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    return fullPath.empty() ? path : fullPath;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (path.empty()) {
        logError("texture cache: empty image path");
        return nullptr;
    }
    // A name that does not resolve is its own key, so a texture registered in memory under that
    // name is found before the file check below can refuse it.
    const std::string key = keyFor(path);
    if (auto found = textures_.find(key); found != textures_.end())
        return found->second.get();
    if (FileUtils::getInstance().fullPathForFilename(path).empty()) {
        logError("texture cache: image %s not found", path.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithFile(key);
    if (texture)
        textures_.emplace(key, texture);
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const
{
    if (auto found = textures_.find(path); found != textures_.end())
        return found->second.get();
    if (auto found = textures_.find(keyFor(path)); found != textures_.end())
        return found->second.get();
    return nullptr;
}

void TextureCache::addTexture(Texture2D* texture)
{
    if (!texture) {
        logError("texture cache: null texture ignored");
        return;
    }
    textures_[texture->getKey()].reset(texture);
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (texture)
        textures_.erase(texture->getKey());
}

void TextureCache::removeTextureForKey(const std::string& path)
{
    // The name is resolved only when no entry has it as its exact key.
    if (textures_.erase(path) == 0)
        textures_.erase(keyFor(path));
}

void TextureCache::removeAllTextures()
{
    // Releasing may free sprites' last holders; move the map out first so the cache is
    // consistent while that happens.
    auto released = std::move(textures_);
    textures_.clear();
}

void TextureCache::removeUnusedTextures()
{
    for (auto entry = textures_.begin(); entry != textures_.end();) {
        // A count of one is the cache's own hold. erase returns the following entry, which keeps
        // the iteration valid.
        if (entry->second->referenceCount() == 1)
            entry = textures_.erase(entry);
        else
            ++entry;
    }
}

} // namespace eng
