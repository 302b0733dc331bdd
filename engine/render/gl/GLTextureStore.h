#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

// How a texture's texels are kept on the GPU.
enum class GLTextureFormat {
    Rgba8888,  // premultiplied colour and alpha
    Rgb565,    // opaque pictures whose colours lose nothing visible in 16 bits
    Coverage,  // one alpha byte a texel: glyphs, drawn as white coverage
};

// A texture on the GPU. Pictures from files keep their rows from the top (v grows down);
// render targets are drawn by GL with rows from the bottom, so their v runs the other way.
struct GLTexture {
    unsigned id = 0;
    int width = 0;
    int height = 0;
    bool rowsFromBottom = false;
    unsigned framebuffer = 0;  // render targets only
    GLTextureFormat format = GLTextureFormat::Rgba8888;
    std::size_t bytes = 0;
    // Files and render targets go once no engine texture of their key is alive; uploads stay
    // until removed.
    bool followsEngineTexture = false;
    unsigned long lastDrawnFrame = 0;
};

// The GL textures of the frame, by the key render commands carry: files are decoded and
// uploaded on first use, render targets are made on request. A picture larger than the GPU
// takes, or one GL refuses, is logged once and then skipped. Needs a current context.
class GLTextureStore {
public:
    GLTextureStore() = default;
    ~GLTextureStore();
    GLTextureStore(const GLTextureStore&) = delete;
    GLTextureStore& operator=(const GLTextureStore&) = delete;

    // The largest side uploaded: the GPU's GL_MAX_TEXTURE_SIZE, or the lower limit set.
    int maxTextureSize();
    // Uploads as a GPU allowing at most `side` pixels a side would (a smaller phone's); 0
    // goes back to the GPU's own limit.
    void limitTextureSize(int side);

    // Null when the texture of the key cannot be loaded.
    const GLTexture* textureFor(const std::string& key);
    // A render target of that size under the key, made (or remade at a new size) cleared to
    // transparent; `created` tells whether it is new. Null (logged) when GL refuses it.
    const GLTexture* renderTarget(const std::string& key, int width, int height, bool& created);
    // A texture from pixels (rows from the top; RGBA premultiplied, or one byte a texel for
    // coverage) replacing one under the key, kept until removed. Null (logged) when refused.
    const GLTexture* upload(const std::string& key, int width, int height, GLTextureFormat format,
                            const unsigned char* pixels, bool smooth);
    // Replaces whole rows of an uploaded texture, from `pixels` laid out as in upload(); false
    // (logged) when there is no such texture or the rows are outside it.
    bool updateRows(const std::string& key, int firstRow, int rowCount, const unsigned char* pixels);
    // One white texel: what untextured drawing samples.
    const GLTexture& white();
    void remove(const std::string& key);

    // Ends a frame: deletes the textures of files and render targets whose engine textures have
    // all gone, and those of files the texture cache no longer holds that nothing has drawn for
    // a second (sprite sheets whose frames stay cached after the scene that drew them). A file
    // deleted while still held is read again when next drawn. False when nothing was deleted.
    bool endFrame();
    // Decoded picture bytes since the last call: what the decoding left for the allocator.
    std::size_t takeDecodedBytes();

    // GPU bytes of every texture held.
    std::size_t bytes() const;
    std::vector<std::string> keys() const;

private:
    const GLTexture* loadFile(const std::string& key);
    const GLTexture* create(const std::string& key, int width, int height, GLTextureFormat format,
                            const unsigned char* pixels, bool smooth, bool followsEngineTexture);
    const GLTexture* store(const std::string& key, GLTexture texture);
    bool fits(const std::string& key, int width, int height);

    std::unordered_map<std::string, GLTexture> textures_;
    std::unordered_set<std::string> failed_;
    GLTexture white_;
    int gpuMaxSize_ = 0;  // read on first use
    int sizeLimit_ = 0;
    unsigned long keysReleasedSeen_ = 0;
    unsigned long frame_ = 1;
    std::size_t decodedBytes_ = 0;
};

} // namespace eng
