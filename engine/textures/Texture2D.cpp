#include "engine/textures/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/Image.h"

namespace eng {

Texture2D::Texture2D(std::string key, bool fromFile, int pixelsWide, int pixelsHigh)
    : key_(std::move(key)), fromFile_(fromFile), pixelsWide_(pixelsWide), pixelsHigh_(pixelsHigh)
{
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath)
{
    std::vector<unsigned char> data = FileUtils::getInstance().getFileData(fullPath);
    if (data.empty()) {
        logError("texture %s: no data", fullPath.c_str());
        return nullptr;
    }
    Image image;
    if (!image.initWithData(std::move(data), fullPath))
        return nullptr;
    auto* texture = new Texture2D(fullPath, true, image.width(), image.height());
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createBlank(const std::string& key, int pixelsWide, int pixelsHigh)
{
    if (pixelsWide < 0 || pixelsHigh < 0) {
        logError("texture %s: negative size %dx%d taken as empty", key.c_str(), pixelsWide, pixelsHigh);
        pixelsWide = pixelsHigh = 0;
    }
    auto* texture = new Texture2D(key, false, pixelsWide, pixelsHigh);
    texture->autorelease();
    return texture;
}

Size Texture2D::getContentSize() const
{
    return {static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_)};
}

bool Texture2D::loadPixels(std::vector<unsigned char>& pixels) const
{
    if (!fromFile_) {
        logError("texture %s: drawn in memory, it has no file to decode", key_.c_str());
        return false;
    }
    Image image;
    if (!image.initWithData(FileUtils::getInstance().getFileData(key_), key_))
        return false;
    return image.decodeRgba(pixels);
}

} // namespace eng
