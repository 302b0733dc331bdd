#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace eng {

// A texture on the GPU. Pictures from files keep their rows from the top (v grows down);
// render targets are drawn by GL with rows from the bottom, so their v runs the other way.
struct GLTexture {
    unsigned id = 0;
    int width = 0;
    int height = 0;
    bool rowsFromBottom = false;
    unsigned framebuffer = 0;  // render targets only
};

// The GL textures of the frame, by the key render commands carry: files are decoded and
// uploaded with premultiplied alpha on first use, render targets are made on request. A key
// that cannot be had is logged once and then skipped. Needs a current context.
class GLTextureStore {
public:
    GLTextureStore() = default;
    ~GLTextureStore();
    GLTextureStore(const GLTextureStore&) = delete;
    GLTextureStore& operator=(const GLTextureStore&) = delete;

    // Null when the texture of the key cannot be loaded.
    const GLTexture* textureFor(const std::string& key);
    // A render target of that size under the key, made (or remade at a new size) cleared to
    // transparent; `created` tells whether it is new. Null (logged) when GL refuses it.
    const GLTexture* renderTarget(const std::string& key, int width, int height, bool& created);
    // A texture from RGBA pixels (rows from the top, premultiplied) replacing one under the key.
    const GLTexture* upload(const std::string& key, int width, int height, const unsigned char* rgba, bool smooth);
    // One white texel: what untextured drawing samples.
    const GLTexture& white();
    void remove(const std::string& key);

private:
    const GLTexture* loadFile(const std::string& key);

    std::unordered_map<std::string, GLTexture> textures_;
    std::unordered_set<std::string> failed_;
    GLTexture white_;
};

} // namespace eng
