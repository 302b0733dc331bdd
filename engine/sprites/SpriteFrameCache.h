#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/RetainPtr.h"
#include "engine/sprites/SpriteFrame.h"

namespace eng {

class Dictionary;

// Named sprite frames, filled from sprite-sheet property lists: "frames" maps each frame
// name to "frame" (rect in the texture), "offset", "rotated" and "sourceSize"; "metadata"
// names the texture ("textureFileName"; otherwise the sheet's name with .png), relative to
// the sheet's folder. A frame may name a texture of its own ("textureFileName" in its entry,
// also relative to the folder): a sheet spread over pages, each uploaded only once one of its
// frames is drawn. Main thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    // Drops every frame and the singleton (tests, shutdown).
    static void resetInstance();

    // Loads every frame of the sheet and counts one more user of it; a sheet loaded before
    // is not read again. Bad sheets, textures that cannot be loaded and malformed frames are
    // logged and skipped (a sheet that gave nothing has no user). A frame name that is
    // already known is replaced. False when nothing could be loaded.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Same, with the texture given (the sheet's own texture name is ignored; frames that name
    // a page of their own keep it).
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when the name is unknown; no error is logged, callers decide.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    // For callers that need the frame to draw: null when unknown, and the name is logged the
    // first time it is missing, so a missing picture is reported once, not every frame.
    SpriteFrame* spriteFrameForDrawing(const std::string& name, const char* user);

    // Counts one user of the sheet less. When its last user goes, removes the frames the
    // sheet added, except names another sheet has taken over since; a name the sheet had
    // taken over from a sheet still loaded gets that sheet's frame back (the latest loaded of
    // them). So each load matched by one removal never takes frames from a screen that still
    // uses them.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    std::size_t frameCount() const { return frames_.size(); }

private:
    bool addFramesFromDictionary(const Dictionary& sheet, const std::string& plist, const std::string& folder,
                                 Texture2D& texture);
    std::string defaultTexturePath(const Dictionary& sheet, const std::string& fullPlist) const;
    // The texture of the frame's own page, or the sheet's when it names none; null when its
    // page cannot be loaded.
    static Texture2D* pageOf(const Dictionary& description, const std::string& folder, Texture2D& sheetTexture);

    std::unordered_map<std::string, RetainPtr<SpriteFrame>> frames_;
    struct LoadedSheet {
        // Held, so a name taken over by a later sheet can come back to this one.
        std::unordered_map<std::string, RetainPtr<SpriteFrame>> frames;
        int users = 0;
        unsigned long loadOrder = 0;
    };
    // The frame of that name of the latest loaded sheet that has one, or null.
    SpriteFrame* frameOfLoadedSheets(const std::string& name) const;

    // Sheet (as given) -> the frames it added and its users.
    std::unordered_map<std::string, LoadedSheet> sheets_;
    std::unordered_set<std::string> reportedMissing_;
    unsigned long sheetsLoaded_ = 0;
};

} // namespace eng
