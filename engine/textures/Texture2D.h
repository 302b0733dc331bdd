#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/textures/Image.h"

namespace eng {

// A picture as the renderer will upload it. Headless, a texture knows its key (the full
// path of its file, or a made-up key for textures drawn in memory), its pixel size and its
// filtering; pixels are decoded from the file only when asked for.
class Texture2D : public Object {
public:
    // Reads the header of the file at the full path; null with a logged error when the file
    // is missing or not a picture.
    static Texture2D* createWithFile(const std::string& fullPath);
    // A texture whose pixels are produced in memory (render targets); never read from a file.
    static Texture2D* createBlank(const std::string& key, int pixelsWide, int pixelsHigh);
    ~Texture2D() override;

    // Whether some texture of the key is still alive, in the cache or held by what draws it.
    static bool isKeyAlive(const std::string& key);
    // A live texture made from the file of the key, preferring one that still holds the
    // file's bytes; null when there is none. What draws by key finds the picture there once
    // the cache has let it go while sprites still show it.
    static Texture2D* aliveFileTexture(const std::string& key);
    // Counts the keys whose last texture has gone: a copy made elsewhere (on the GPU) needs
    // looking at again only when this has moved.
    static unsigned long keysReleased();

    const std::string& getKey() const { return key_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSize() const;

    // Linear filtering smooths scaled pictures; nearest keeps pixels sharp. Linear by default.
    void setAntiAliasTexParameters() { antiAliased_ = true; }
    void setAliasTexParameters() { antiAliased_ = false; }
    bool isAntiAliased() const { return antiAliased_; }

    // RGBA rows from the top; decoded from the file on the first call. False (logged) when the
    // picture cannot be decoded or the texture has no file.
    bool loadPixels(std::vector<unsigned char>& pixels) const;
    // As loadPixels, a band of rows at a time (Image::decodeRgbaBands).
    bool loadPixelBands(int bandRows, std::vector<unsigned char>& band, const Image::BandTaker& take) const;

    // While on, textures made from files keep the file's bytes until their pixels are first
    // decoded, so a picture that is drawn is read once; a renderer turns it on. Off by
    // default: headless, pixels are never asked for and the bytes would only be held.
    static void keepFileDataForDecoding(bool keep);

private:
    Texture2D(std::string key, bool fromFile, int pixelsWide, int pixelsHigh);
    // The picture to decode: the bytes held since the size was read, given up to `image`, or
    // the file read again. False (logged) when there is none.
    bool takePicture(Image& image) const;

    const std::string key_;
    const bool fromFile_;
    const int pixelsWide_;
    const int pixelsHigh_;
    bool antiAliased_ = true;
    // The file as read for its size, until the first decoding; empty otherwise.
    mutable Image heldFile_;
    mutable bool holdsFile_ = false;
};

} // namespace eng
