#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace eng {

class FontFace;

// Finds the face for a font name the game gives ("Arial", "fonts/x.ttf", "" for the platform
// default). A name is looked up along the file search paths as it is, then with ".ttf", then
// under "fonts/"; a name that matches no file, or a file that is not a face, falls back to the
// default face, which covers the game's Chinese texts. Faces are loaded once and kept.
// Characters a face lacks are measured with the default face and then the Latin face.
class FontCache {
public:
    static constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
    static constexpr const char* LatinFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static FontCache& getInstance();
    // Drops every face and the settings (tests).
    static void resetInstance();
    // Counts the resets, so a holder of a face can tell that its face has gone.
    static unsigned generation();

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Both apply to faces loaded after the change.
    void setDefaultFontPath(const std::string& path);
    const std::string& getDefaultFontPath() const { return defaultPath_; }
    void setLatinFontPath(const std::string& path) { latinPath_ = path; }

    // Null only when neither the named font nor the default face can be read (logged).
    FontFace* faceForName(const std::string& fontName);

private:
    std::string resolve(const std::string& fontName);
    FontFace* faceForPath(const std::string& path);

    std::string defaultPath_ = DefaultFontPath;
    std::string latinPath_ = LatinFontPath;
    std::unordered_map<std::string, std::string> resolvedNames_;
    std::unordered_map<std::string, std::unique_ptr<FontFace>> faces_;  // null entries: unreadable
};

} // namespace eng
