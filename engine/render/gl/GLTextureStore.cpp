#include "engine/render/gl/GLTextureStore.h"

#include <GLES2/gl2.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RetainPtr.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace eng {

namespace {

void premultiply(std::vector<unsigned char>& rgba)
{
    for (std::size_t index = 0; index + 3 < rgba.size(); index += 4) {
        const unsigned alpha = rgba[index + 3];
        for (std::size_t channel = 0; channel < 3; ++channel)
            rgba[index + channel] = static_cast<unsigned char>((rgba[index + channel] * alpha + 127) / 255);
    }
}

GLuint makeTexture(int width, int height, const unsigned char* rgba, bool smooth)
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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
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

const GLTexture* GLTextureStore::textureFor(const std::string& key)
{
    if (auto found = textures_.find(key); found != textures_.end())
        return &found->second;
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
    // Keys are full paths of files the texture cache loaded; a texture made outside the
    // cache is read again from its file.
    RetainPtr<Texture2D> texture(TextureCache::getInstance().textureForKey(key));
    if (!texture)
        texture.reset(Texture2D::createWithFile(key));
    std::vector<unsigned char> pixels;
    if (!texture || !texture->loadPixels(pixels))
        return nullptr;
    const int width = texture->getPixelsWide();
    const int height = texture->getPixelsHigh();
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height * 4)
        return nullptr;
    premultiply(pixels);
    return upload(key, width, height, pixels.data(), texture->isAntiAliased());
}

const GLTexture* GLTextureStore::upload(const std::string& key, int width, int height, const unsigned char* rgba,
                                        bool smooth)
{
    remove(key);
    GLTexture texture;
    texture.id = makeTexture(width, height, rgba, smooth);
    texture.width = width;
    texture.height = height;
    return &textures_.emplace(key, texture).first->second;
}

const GLTexture* GLTextureStore::renderTarget(const std::string& key, int width, int height, bool& created)
{
    created = false;
    if (auto found = textures_.find(key); found != textures_.end()) {
        if (found->second.framebuffer && found->second.width == width && found->second.height == height)
            return &found->second;
    }
    remove(key);
    GLTexture target;
    target.width = width;
    target.height = height;
    target.rowsFromBottom = true;
    const std::vector<unsigned char> transparent(static_cast<std::size_t>(width) * height * 4, 0);
    target.id = makeTexture(width, height, transparent.data(), true);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.id, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logError("GL: render target %s of %dx%d is incomplete (0x%04X)", key.c_str(), width, height, status);
        release(target);
        return nullptr;
    }
    created = true;
    failed_.erase(key);
    return &textures_.emplace(key, target).first->second;
}

const GLTexture& GLTextureStore::white()
{
    if (!white_.id) {
        const unsigned char texel[4] = {255, 255, 255, 255};
        white_.id = makeTexture(1, 1, texel, false);
        white_.width = white_.height = 1;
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

} // namespace eng
