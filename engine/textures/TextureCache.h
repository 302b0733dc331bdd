#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RetainPtr.h"
#include "engine/textures/Texture2D.h"

namespace eng {

// The one place textures are loaded: a path is resolved through the search paths and each
// file is read once, keyed by its full path, so two names of one file share a texture.
// Main thread only.
class TextureCache {
public:
    static TextureCache& getInstance();
    // Drops every texture and the singleton (tests, shutdown).
    static void resetInstance();

    // The texture of the file, loading it on first use; null with a logged error when the
    // file is missing or unreadable (nothing is cached then).
    Texture2D* addImage(const std::string& path);
    // Null when nothing under that path has been loaded.
    Texture2D* textureForKey(const std::string& path) const;
    // Whether a texture is cached under exactly that key (a full path), without resolving it.
    bool holdsKey(const std::string& key) const { return textures_.count(key) != 0; }
    // Registers a texture made in memory under its key; a texture already under the key is replaced.
    void addTexture(Texture2D* texture);

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Drops the textures nothing but the cache holds.
    void removeUnusedTextures();
    std::size_t textureCount() const { return textures_.size(); }

private:
    std::string keyFor(const std::string& path) const;

    std::unordered_map<std::string, RetainPtr<Texture2D>> textures_;
};

} // namespace eng
