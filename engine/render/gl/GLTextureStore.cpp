#include "engine/render/gl/GLTextureStore.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RetainPtr.h"
#include "engine/render/gl/Rgb565Picture.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace eng {

namespace {

// No shipped picture is larger; GPUs that take more still get no more than phones take.
constexpr int LargestSide = 2048;
// A second at 60 frames a second: longer than any blink, so a picture shown on and off stays.
constexpr unsigned long IdleFramesBeforeRelease = 60;
// Rows decoded and uploaded at a time: a band of the widest picture is 512 KiB.
constexpr int BandRows = 64;

bool allOpaque(const std::vector<unsigned char>& rgba)
{
    for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4) {
        if (rgba[alpha] != 255)
            return false;
    }
    return true;
}

void premultiply(std::vector<unsigned char>& rgba)
{
    for (std::size_t index = 0; index + 3 < rgba.size(); index += 4) {
        const unsigned alpha = rgba[index + 3];
        for (std::size_t channel = 0; channel < 3; ++channel)
            rgba[index + channel] = static_cast<unsigned char>((rgba[index + channel] * alpha + 127) / 255);
    }
}

GLenum pixelFormat(GLTextureFormat format)
{
    switch (format) {
    case GLTextureFormat::Rgb565:
        return GL_RGB;
    case GLTextureFormat::Coverage:
        return GL_ALPHA;
    case GLTextureFormat::Rgba8888:
        break;
    }
    return GL_RGBA;
}

GLenum texelType(GLTextureFormat format)
{
    return format == GLTextureFormat::Rgb565 ? GL_UNSIGNED_SHORT_5_6_5 : GL_UNSIGNED_BYTE;
}

std::size_t bytesPerTexel(GLTextureFormat format)
{
    switch (format) {
    case GLTextureFormat::Rgb565:
        return 2;
    case GLTextureFormat::Coverage:
        return 1;
    case GLTextureFormat::Rgba8888:
        break;
    }
    return 4;
}

// The GL errors raised since the last look, logged against the texture; false when there were any.
bool noGLErrors(const char* what, const std::string& key)
{
    bool clean = true;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        logError("GL: %s of texture %s failed (error 0x%04X)", what, key.c_str(), error);
        clean = false;
    }
    return clean;
}

GLuint makeTexture(int width, int height, GLTextureFormat format, const void* pixels, bool smooth)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Pictures of any size: no mipmaps and clamped edges are what ES 2 allows for those.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum layout = pixelFormat(format);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout), width, height, 0, layout, texelType(format), pixels);
    return id;
}

void release(GLTexture& texture)
{
    if (texture.framebuffer)
        glDeleteFramebuffers(1, &texture.framebuffer);
    if (texture.id)
        glDeleteTextures(1, &texture.id);
    texture = GLTexture();
}

} // namespace

GLTextureStore::~GLTextureStore()
{
    for (auto& [key, texture] : textures_)
        release(texture);
    release(white_);
}

int GLTextureStore::maxTextureSize()
{
    if (gpuMaxSize_ == 0) {
        GLint side = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
        // ES 2 promises at least 64.
        gpuMaxSize_ = std::max(64, static_cast<int>(side));
    }
    const int gpu = std::min(gpuMaxSize_, LargestSide);
    return sizeLimit_ > 0 ? std::min(gpu, sizeLimit_) : gpu;
}

void GLTextureStore::limitTextureSize(int side)
{
    sizeLimit_ = std::max(0, side);
}

bool GLTextureStore::fits(const std::string& key, int width, int height)
{
    const int largest = maxTextureSize();
    if (width <= largest && height <= largest)
        return true;
    logError("GL: texture %s is %dx%d, more than the %d pixels a side this GPU takes", key.c_str(), width, height,
             largest);
    return false;
}

const GLTexture* GLTextureStore::textureFor(const std::string& key)
{
    if (auto found = textures_.find(key); found != textures_.end()) {
        found->second.lastDrawnFrame = frame_;
        return &found->second;
    }
    if (failed_.count(key))
        return nullptr;
    const GLTexture* loaded = loadFile(key);
    if (!loaded) {
        logError("GL: texture %s cannot be drawn; its pictures are skipped", key.c_str());
        failed_.insert(key);
    }
    return loaded;
}

const GLTexture* GLTextureStore::loadFile(const std::string& key)
{
    // Keys are full paths of files the texture cache loaded. A texture the cache has let go
    // may still be held by what draws it, with the bytes read for its size: those are
    // decoded rather than the file read again. Only a key no texture is alive for is read anew.
    RetainPtr<Texture2D> texture(TextureCache::getInstance().textureForKey(key));
    if (!texture)
        texture.reset(Texture2D::aliveFileTexture(key));
    if (!texture)
        texture.reset(Texture2D::createWithFile(key));
    if (!texture)
        return nullptr;
    const int width = texture->getPixelsWide();
    const int height = texture->getPixelsHigh();
    // The header says the size: a picture too large is refused before it is decoded.
    if (width <= 0 || height <= 0 || !fits(key, width, height))
        return nullptr;
    const bool smooth = texture->isAntiAliased();
    // Rows are decoded a band at a time. Until a band shows transparency they are gathered, as
    // an opaque picture's format is chosen from all of it; from then on each band goes up as it
    // is decoded, so a sheet never needs a copy of its whole picture beside the GPU's.
    std::vector<unsigned char> opaque;
    std::vector<unsigned char> band;
    bool uploading = false;
    int rowsTaken = 0;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const bool decoded = texture->loadPixelBands(BandRows, band, [&](int firstRow, int rowCount) {
        // A file written over since its size was read may decode to another size.
        if (firstRow != rowsTaken || band.size() != rowBytes * static_cast<std::size_t>(rowCount))
            return false;
        rowsTaken += rowCount;
        if (!uploading && allOpaque(band)) {
            opaque.insert(opaque.end(), band.begin(), band.end());
            return true;
        }
        if (!uploading) {
            uploading = true;
            // Opaque rows are their own premultiplied colours.
            if (!create(key, width, height, GLTextureFormat::Rgba8888, nullptr, smooth, true)
                || (firstRow > 0 && !updateRows(key, 0, firstRow, opaque.data())))
                return false;
            std::vector<unsigned char>().swap(opaque);
        }
        premultiply(band);
        return updateRows(key, firstRow, rowCount, band.data());
    });
    decodedBytes_ += rowBytes * static_cast<std::size_t>(height);
    if (!decoded || rowsTaken != height) {
        remove(key);
        return nullptr;
    }
    if (uploading)
        return &textures_.at(key);
    std::vector<unsigned char>().swap(band);
    if (Rgb565Picture::suits(opaque, width, height)) {
        Rgb565Picture::packInPlace(opaque);
        return create(key, width, height, GLTextureFormat::Rgb565, opaque.data(), smooth, true);
    }
    return create(key, width, height, GLTextureFormat::Rgba8888, opaque.data(), smooth, true);
}

const GLTexture* GLTextureStore::upload(const std::string& key, int width, int height, GLTextureFormat format,
                                        const unsigned char* pixels, bool smooth)
{
    return create(key, width, height, format, pixels, smooth, false);
}

const GLTexture* GLTextureStore::create(const std::string& key, int width, int height, GLTextureFormat format,
                                        const unsigned char* pixels, bool smooth, bool followsEngineTexture)
{
    remove(key);
    if (!fits(key, width, height))
        return nullptr;
    GLTexture texture;
    texture.id = makeTexture(width, height, format, pixels, smooth);
    texture.width = width;
    texture.height = height;
    texture.format = format;
    texture.bytes = static_cast<std::size_t>(width) * height * bytesPerTexel(format);
    texture.followsEngineTexture = followsEngineTexture;
    texture.lastDrawnFrame = frame_;
    if (!noGLErrors("upload", key)) {
        release(texture);
        return nullptr;
    }
    return store(key, texture);
}

bool GLTextureStore::updateRows(const std::string& key, int firstRow, int rowCount, const unsigned char* pixels)
{
    const auto found = textures_.find(key);
    if (found == textures_.end() || found->second.framebuffer || firstRow < 0 || rowCount < 0
        || firstRow + rowCount > found->second.height) {
        logError("GL: rows %d to %d of texture %s cannot be updated", firstRow, firstRow + rowCount, key.c_str());
        return false;
    }
    const GLTexture& texture = found->second;
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum layout = pixelFormat(texture.format);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, texture.width, rowCount, layout, texelType(texture.format), pixels);
    return noGLErrors("row update", key);
}

const GLTexture* GLTextureStore::store(const std::string& key, GLTexture texture)
{
    failed_.erase(key);
    return &textures_.insert_or_assign(key, texture).first->second;
}

const GLTexture* GLTextureStore::renderTarget(const std::string& key, int width, int height, bool& created)
{
    created = false;
    if (auto found = textures_.find(key); found != textures_.end()) {
        if (found->second.framebuffer && found->second.width == width && found->second.height == height)
            return &found->second;
    }
    remove(key);
    if (!fits(key, width, height))
        return nullptr;
    GLTexture target;
    target.width = width;
    target.height = height;
    target.rowsFromBottom = true;
    target.bytes = static_cast<std::size_t>(width) * height * 4;
    target.followsEngineTexture = true;
    const std::vector<unsigned char> transparent(target.bytes, 0);
    target.id = makeTexture(width, height, GLTextureFormat::Rgba8888, transparent.data(), true);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.id, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!noGLErrors("render target", key) || status != GL_FRAMEBUFFER_COMPLETE) {
        logError("GL: render target %s of %dx%d is incomplete (0x%04X)", key.c_str(), width, height, status);
        release(target);
        return nullptr;
    }
    created = true;
    return store(key, target);
}

const GLTexture& GLTextureStore::white()
{
    if (!white_.id) {
        const unsigned char texel[4] = {255, 255, 255, 255};
        white_.id = makeTexture(1, 1, GLTextureFormat::Rgba8888, texel, false);
        white_.width = white_.height = 1;
        white_.bytes = 4;
    }
    return white_;
}

void GLTextureStore::remove(const std::string& key)
{
    if (auto found = textures_.find(key); found != textures_.end()) {
        release(found->second);
        textures_.erase(found);
    }
}

bool GLTextureStore::endFrame()
{
    // Keys are looked up only when one has lost its last engine texture since the last look.
    const unsigned long released = Texture2D::keysReleased();
    const bool keysGone = released != keysReleasedSeen_;
    keysReleasedSeen_ = released;
    const TextureCache& cache = TextureCache::getInstance();
    bool deleted = false;
    for (auto entry = textures_.begin(); entry != textures_.end();) {
        const GLTexture& texture = entry->second;
        const bool idleFile = !texture.framebuffer && frame_ - texture.lastDrawnFrame > IdleFramesBeforeRelease;
        const bool dropped = texture.followsEngineTexture
            && ((keysGone && !Texture2D::isKeyAlive(entry->first)) || (idleFile && !cache.holdsKey(entry->first)));
        if (dropped) {
            release(entry->second);
            entry = textures_.erase(entry);
            deleted = true;
        } else {
            ++entry;
        }
    }
    ++frame_;
    return deleted;
}

std::size_t GLTextureStore::takeDecodedBytes()
{
    return std::exchange(decodedBytes_, 0);
}

std::size_t GLTextureStore::bytes() const
{
    std::size_t total = white_.bytes;
    for (const auto& [key, texture] : textures_)
        total += texture.bytes;
    return total;
}

std::vector<std::string> GLTextureStore::keys() const
{
    std::vector<std::string> held;
    held.reserve(textures_.size());
    for (const auto& [key, texture] : textures_)
        held.push_back(key);
    return held;
}

} // namespace eng
