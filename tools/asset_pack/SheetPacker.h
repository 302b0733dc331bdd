#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

// Packs named pictures into one texture in shelves and writes it with its frame list
// (the engine's sprite-sheet property list, format 2, no rotation or trimming).
class SheetPacker {
public:
    void add(const std::string& frameName, Canvas picture);
    // Writes <folder>/<sheetName>.png and .plist.
    bool write(const std::string& folder, const std::string& sheetName) const;

private:
    struct Frame {
        std::string name;
        Canvas picture;
    };
    std::vector<Frame> frames_;
};
