#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

// Packs named pictures into textures of at most 2048 pixels a side, in shelves, and writes
// each with its frame list (the engine's sprite-sheet property list, format 2, no rotation or
// trimming). Phones' GPUs take nothing larger.
class SheetPacker {
public:
    static constexpr int MaxSheetSide = 2048;

    // The frames one sheet of a set starts from; frames it has no room for go on to the next.
    struct Page {
        const char* sheetName;
        const SheetPacker* frames;
    };

    void add(const std::string& frameName, Canvas picture);
    // Writes <folder>/<sheetName>.png and .plist; false when the frames need a larger sheet.
    bool write(const std::string& folder, const std::string& sheetName) const;
    // Writes the frames of every page, in order, on one sheet per page, each filled before
    // the next: frames the sheet has no room for move on to the next sheet, so sprites drawn
    // together batch from one texture as far as the first sheets hold them. A page's sheet
    // is <folder>/<sheetName>.png with <sheetName>.plist; false when the last sheet overflows.
    static bool writePages(const std::string& folder, const std::vector<Page>& pages);

private:
    struct Frame {
        std::string name;
        Canvas picture;
    };

    static bool writeSheet(const std::string& folder, const std::string& sheetName, const std::vector<const Frame*>& frames);

    std::vector<Frame> frames_;
};
