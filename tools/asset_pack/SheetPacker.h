#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

// Packs named pictures into one texture in shelves and writes it with its frame list
// (the engine's sprite-sheet property list, format 2, no rotation or trimming).
class SheetPacker {
public:
    // A frame list that shares the texture of other lists: its sprites and theirs draw from
    // one texture, so the renderer can batch them whatever order they come in.
    struct SharedList {
        const char* listName;
        const SheetPacker* frames;
    };

    void add(const std::string& frameName, Canvas picture);
    // Writes <folder>/<sheetName>.png and .plist.
    bool write(const std::string& folder, const std::string& sheetName) const;
    // Writes the frames of every list into <folder>/<textureName>.png and each list's
    // frames into <folder>/<listName>.plist, which names that texture.
    static bool writeShared(const std::string& folder, const std::string& textureName,
                            const std::vector<SharedList>& lists);

private:
    struct Frame {
        std::string name;
        Canvas picture;
    };
    std::vector<Frame> frames_;
};
