/*
 * Loads sprite sheets into one table of frames by name and takes them out again. A load reads the
 * property list, picks the texture, then turns each usable entry into a frame that goes both into
 * the shared table and into the record of its sheet. The shared table answers lookups; the sheet
 * records count users and hold on to frames whose name a later sheet replaced. Removing a sheet
 * compares the two by pointer, so it touches a name only where the sheet's own frame is still the
 * current one.
 */
#include "engine/sprites/SpriteFrameCache.h"

#include <memory>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/TextureCache.h"

namespace eng {

namespace {

std::unique_ptr<SpriteFrameCache>& instanceSlot()
{
    static std::unique_ptr<SpriteFrameCache> instance;
    return instance;
}

// Keeps the trailing slash so that a file name can be appended directly: "ui/menu.plist" gives
// "ui/", and "menu.plist" gives an empty string.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool rectIsUsable(const Rect& rect)
{
    return rect.origin.x >= 0 && rect.origin.y >= 0 && rect.size.width > 0 && rect.size.height > 0;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance()
{
    std::unique_ptr<SpriteFrameCache>& instance = instanceSlot();
    if (!instance)
        instance = std::make_unique<SpriteFrameCache>();
    return *instance;
}

void SpriteFrameCache::resetInstance()
{
    instanceSlot().reset();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    return addSpriteFramesWithFile(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    // Keyed by the path exactly as given: another spelling of the same file counts as a separate
    // sheet, and removal has to use the same spelling. For a sheet already loaded, textureFile has
    // no effect.
    auto loaded = sheets_.find(plist);
    if (loaded != sheets_.end()) {
        ++loaded->second.users;
        return true;
    }
    Dictionary* sheet = PropertyList::dictionaryFromFile(plist);
    if (!sheet) {
        logError("sprite frames: sheet %s could not be read", plist.c_str());
        return false;
    }
    std::string fullPlist = FileUtils::getInstance().fullPathForFilename(plist);
    if (fullPlist.empty())
        fullPlist = plist;
    const std::string texturePath = textureFile.empty() ? defaultTexturePath(*sheet, fullPlist) : textureFile;
    Texture2D* texture = TextureCache::getInstance().addImage(texturePath);
    if (!texture) {
        logError("sprite frames: sheet %s has no usable texture %s", plist.c_str(), texturePath.c_str());
        return false;
    }
    return addFramesFromDictionary(*sheet, plist, folderOf(fullPlist), *texture);
}

std::string SpriteFrameCache::defaultTexturePath(const Dictionary& sheet, const std::string& fullPlist) const
{
    const Dictionary* metadata = sheet.dictionaryForKey("metadata");
    const std::string& named = metadata ? metadata->valueForKey("textureFileName") : std::string();
    if (!named.empty())
        return folderOf(fullPlist) + named;
    const std::size_t dot = fullPlist.find_last_of('.');
    const std::size_t slash = fullPlist.find_last_of('/');
    // A dot counts as an extension only after the last slash: "a.b/menu" and "a.b/menu.plist" both
    // become "a.b/menu.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? fullPlist.substr(0, dot) : fullPlist) + ".png";
}

bool SpriteFrameCache::addFramesFromDictionary(const Dictionary& sheet, const std::string& plist,
                                               const std::string& folder, Texture2D& texture)
{
    const Dictionary* metadata = sheet.dictionaryForKey("metadata");
    // A sheet without metadata, or without a format entry in it, is read as format 2.
    const int format = metadata && !metadata->valueForKey("format").empty() ? metadata->intForKey("format") : 2;
    if (format != 1 && format != 2) {
        logError("sprite frames: sheet %s has format %d; only formats 1 and 2 are read", plist.c_str(), format);
        return false;
    }
    const Dictionary* frames = sheet.dictionaryForKey("frames");
    if (!frames) {
        logError("sprite frames: sheet %s has no \"frames\" dictionary", plist.c_str());
        return false;
    }
    // The record is made before any frame is known to be good and erased below if none is; an
    // empty one left behind would make the next load of this sheet report success.
    LoadedSheet& loaded = sheets_[plist];
    auto& added = loaded.frames;
    for (const Dictionary::Entry& entry : *frames) {
        const auto* description = dynamic_cast<const Dictionary*>(entry.object);
        const Rect rect = description ? Rect::fromString(description->valueForKey("frame")) : Rect();
        if (!description || !rectIsUsable(rect)) {
            logError("sprite frames: sheet %s, frame %s is malformed and skipped", plist.c_str(), entry.key.c_str());
            continue;
        }
        Size originalSize = Size::fromString(description->valueForKey("sourceSize"));
        if (originalSize.width <= 0 || originalSize.height <= 0)
            originalSize = rect.size;
        Texture2D* page = pageOf(*description, folder, texture);
        if (!page) {
            logError("sprite frames: sheet %s, frame %s has no usable texture %s and is skipped", plist.c_str(),
                     entry.key.c_str(), description->valueForKey("textureFileName").c_str());
            continue;
        }
        // In format 1 a "rotated" entry has no effect.
        const bool rotated = format == 2 && description->boolForKey("rotated");
        const Point offset = Point::fromString(description->valueForKey("offset"));
        SpriteFrame* frame = SpriteFrame::createWithTexture(page, rect, rotated, offset, originalSize);
        // The same object goes into both tables; the pointer comparison at removal relies on it.
        addSpriteFrame(frame, entry.key);
        added[entry.key].reset(frame);
    }
    if (added.empty()) {
        sheets_.erase(plist);
        logError("sprite frames: sheet %s gave no frames", plist.c_str());
        return false;
    }
    loaded.users = 1;
    // Counts from 1, since frameOfLoadedSheets starts at 0 and takes only higher orders.
    loaded.loadOrder = ++sheetsLoaded_;
    return true;
}

Texture2D* SpriteFrameCache::pageOf(const Dictionary& description, const std::string& folder, Texture2D& sheetTexture)
{
    const std::string& named = description.valueForKey("textureFileName");
    if (named.empty())
        return &sheetTexture;
    return TextureCache::getInstance().addImage(folder + named);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) {
        logError("sprite frames: null frame for %s ignored", name.c_str());
        return;
    }
    frame->setName(name);
    frames_[name].reset(frame);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

SpriteFrame* SpriteFrameCache::spriteFrameForDrawing(const std::string& name, const char* user)
{
    SpriteFrame* frame = spriteFrameByName(name);
    // The insertion succeeds only for a name not yet in the set, so a name is logged once in the
    // life of the cache, whichever user asks first.
    if (!frame && reportedMissing_.insert(name).second)
        logError("%s: no sprite frame %s", user, name.c_str());
    return frame;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto sheet = sheets_.find(plist);
    if (sheet == sheets_.end())
        return;
    if (--sheet->second.users > 0)
        return;
    // The record is erased before the loop so that frameOfLoadedSheets cannot find this sheet
    // again, while the local map keeps its frames alive for the comparisons.
    const auto added = std::move(sheet->second.frames);
    sheets_.erase(sheet);
    for (const auto& [name, frame] : added) {
        auto found = frames_.find(name);
        // Say sheets A and B both hold "x" and B was loaded last. Removing A leaves "x" alone, as
        // the pointers differ; removing B finds its own frame there and puts A's back.
        if (found == frames_.end() || found->second.get() != frame.get())
            continue;
        if (SpriteFrame* former = frameOfLoadedSheets(name))
            found->second.reset(former);
        else
            frames_.erase(found);
    }
}

SpriteFrame* SpriteFrameCache::frameOfLoadedSheets(const std::string& name) const
{
    SpriteFrame* latest = nullptr;
    unsigned long latestOrder = 0;
    for (const auto& [plist, sheet] : sheets_) {
        const auto found = sheet.frames.find(name);
        if (found != sheet.frames.end() && sheet.loadOrder > latestOrder) {
            latest = found->second.get();
            latestOrder = sheet.loadOrder;
        }
    }
    return latest;
}

// Takes the name out of lookup only. A sheet that added it keeps its frame and still counts as
// loaded, so adding that sheet again does not bring the name back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames()
{
    // The local map keeps these frames alive until both tables are empty. User counts go too, so
    // the next load of a sheet reads it afresh.
    auto released = std::move(frames_);
    frames_.clear();
    sheets_.clear();
}

} // namespace eng
