#include "engine/label/FontCache.h"

#include "engine/base/Log.h"
#include "engine/label/FontFace.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

std::unique_ptr<FontCache>& instanceSlot()
{
    static std::unique_ptr<FontCache> instance;
    return instance;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

FontCache& FontCache::getInstance()
{
    std::unique_ptr<FontCache>& instance = instanceSlot();
    if (!instance)
        instance = std::make_unique<FontCache>();
    return *instance;
}

namespace {
unsigned resets = 0;
}

void FontCache::resetInstance()
{
    instanceSlot().reset();
    ++resets;
}

unsigned FontCache::generation()
{
    return resets;
}

FontCache::FontCache() = default;
FontCache::~FontCache() = default;

void FontCache::setDefaultFontPath(const std::string& path)
{
    defaultPath_ = path;
    resolvedNames_.clear();
}

std::string FontCache::resolve(const std::string& fontName)
{
    if (fontName.empty())
        return defaultPath_;
    const auto known = resolvedNames_.find(fontName);
    if (known != resolvedNames_.end())
        return known->second;

    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(fontName);
    if (path.empty() && !endsWith(fontName, ".ttf"))
        path = files.fullPathForFilename(fontName + ".ttf");
    if (path.empty() && !endsWith(fontName, ".ttf"))
        path = files.fullPathForFilename("fonts/" + fontName + ".ttf");
    if (path.empty())
        path = defaultPath_;
    resolvedNames_.emplace(fontName, path);
    return path;
}

FontFace* FontCache::faceForPath(const std::string& path)
{
    const auto found = faces_.find(path);
    if (found != faces_.end())
        return found->second.get();
    // Kept before its fallbacks load, so faces that fall back on each other stop here.
    FontFace* face = faces_.emplace(path, std::unique_ptr<FontFace>(FontFace::load(path))).first->second.get();
    if (!face)
        return nullptr;
    std::vector<const FontFace*> fallbacks;
    for (const std::string& fallbackPath : {defaultPath_, latinPath_}) {
        if (fallbackPath == path)
            continue;
        if (const FontFace* fallback = faceForPath(fallbackPath))
            fallbacks.push_back(fallback);
    }
    face->setFallbacks(std::move(fallbacks));
    return face;
}

FontFace* FontCache::faceForName(const std::string& fontName)
{
    const std::string path = resolve(fontName);
    if (FontFace* face = faceForPath(path))
        return face;
    if (path == defaultPath_)
        return nullptr;
    logWarning("FontCache: font \"%s\" is unreadable, using the default face", fontName.c_str());
    resolvedNames_[fontName] = defaultPath_;
    return faceForPath(defaultPath_);
}

} // namespace eng
