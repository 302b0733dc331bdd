/*
 * Makes textures that know their size without holding pixels, and keeps a table of the live ones
 * by key. The constructor and destructor maintain that table, which owns nothing, so it lists a
 * texture for as long as anything holds it. loadPixels and loadPixelBands both get their picture
 * from takePicture: the bytes held since creation if there are any, otherwise the file read again.
 */
#include "engine/textures/Texture2D.h"

#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/Image.h"

namespace eng {

namespace {

// Textures alive by key. Made once and never freed: textures may be released while
// singletons are destroyed at exit.
std::unordered_map<std::string, std::vector<Texture2D*>>& aliveByKey()
{
    static auto* alive = new std::unordered_map<std::string, std::vector<Texture2D*>>();
    return *alive;
}

unsigned long releasedKeys = 0;

// Consulted when a texture is made from a file; changing it neither drops bytes already held nor
// affects existing textures.
bool keepFileData = false;

} // namespace

void Texture2D::keepFileDataForDecoding(bool keep)
{
    keepFileData = keep;
}

Texture2D::Texture2D(std::string key, bool fromFile, int pixelsWide, int pixelsHigh)
    : key_(std::move(key)), fromFile_(fromFile), pixelsWide_(pixelsWide), pixelsHigh_(pixelsHigh)
{
    // Uses key_ because the parameter has been moved from.
    aliveByKey()[key_].push_back(this);
}

Texture2D::~Texture2D()
{
    auto& alive = aliveByKey();
    const auto found = alive.find(key_);
    if (found == alive.end())
        return;
    std::erase(found->second, this);
    // With two textures of one key, the first to go just leaves the list; the second removes the
    // key and moves the counter.
    if (found->second.empty()) {
        alive.erase(found);
        ++releasedKeys;
    }
}

bool Texture2D::isKeyAlive(const std::string& key)
{
    return aliveByKey().count(key) != 0;
}

Texture2D* Texture2D::aliveFileTexture(const std::string& key)
{
    const auto& alive = aliveByKey();
    const auto found = alive.find(key);
    if (found == alive.end())
        return nullptr;
    Texture2D* fromFile = nullptr;
    // Several textures may share a key; those drawn in memory are passed over, so a key with only
    // such textures gives null.
    for (Texture2D* texture : found->second) {
        if (texture->holdsFile_)
            return texture;
        if (texture->fromFile_ && !fromFile)
            fromFile = texture;
    }
    return fromFile;
}

unsigned long Texture2D::keysReleased()
{
    return releasedKeys;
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
    if (keepFileData) {
        texture->heldFile_ = std::move(image);
        texture->holdsFile_ = true;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createBlank(const std::string& key, int pixelsWide, int pixelsHigh)
{
    // One negative side empties both: -5 by 64 becomes 0 by 0.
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

bool Texture2D::takePicture(Image& image) const
{
    if (!fromFile_) {
        logError("texture %s: drawn in memory, it has no file to decode", key_.c_str());
        return false;
    }
    if (holdsFile_) {
        // Decoded once from the bytes read with the size; a later upload reads the file again.
        image = std::move(heldFile_);
        // The move leaves the old format and size behind in heldFile_, so it is reset to an empty
        // Image.
        heldFile_ = Image();
        holdsFile_ = false;
        return true;
    }
    // Only textures made from files get this far, so key_ is a full path. Empty data is refused by
    // initWithData.
    return image.initWithData(FileUtils::getInstance().getFileData(key_), key_);
}

bool Texture2D::loadPixels(std::vector<unsigned char>& pixels) const
{
    Image image;
    return takePicture(image) && image.decodeRgba(pixels);
}

bool Texture2D::loadPixelBands(int bandRows, std::vector<unsigned char>& band, const Image::BandTaker& take) const
{
    // Held bytes move into this local and are freed with it once decoding ends, whether it
    // succeeded or not.
    Image image;
    return takePicture(image) && image.decodeRgbaBands(bandRows, band, take);
}

} // namespace eng
