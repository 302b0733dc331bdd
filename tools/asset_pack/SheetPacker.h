#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

// Packs named pictures into textures of at most 2048 pixels a side, in shelves, and writes
// each with its frame list (the engine's sprite-sheet property list, format 2, no rotation or
// trimming). Phones' GPUs take nothing larger. A sheet may spread over pages, pictures of
// their own that one frame list names frame by frame: a page is uploaded only once one of its
// frames is drawn, so frames a screen shows together share a page and the rest cost nothing.
class SheetPacker {
public:
    static constexpr int MaxSheetSide = 2048;

    // The frames one sheet of a set starts from; frames it has no room for go on to the next.
    struct Sheet {
        const char* sheetName;
        const SheetPacker* frames;
    };

    void add(const std::string& frameName, Canvas picture);
    // The frames added from here on go on a page of their own (and on further pages when they
    // need more room than one has), rather than beside those added before.
    void beginPage();
    // Writes <folder>/<sheetName>.png and .plist, with the later pages' pictures beside them
    // as <sheetName>_2.png, <sheetName>_3.png and so on.
    bool write(const std::string& folder, const std::string& sheetName) const;
    // Writes the frames of every entry, in order, on one sheet per entry, each filled before
    // the next: frames a sheet's one page has no room for move on to the next sheet, so
    // sprites drawn together batch from one texture as far as the first sheets hold them. The
    // last sheet holds all that is left, over the pages it needs. An entry's sheet is
    // <folder>/<sheetName>.png with <sheetName>.plist.
    static bool writeSheets(const std::string& folder, const std::vector<Sheet>& sheets);

private:
    struct Frame {
        std::string name;
        Canvas picture;
        int group = 0;  // frames of one group share pages, from the first of them on
    };
    using FrameList = std::vector<const Frame*>;

    // The frames split over pages: a new page at each group's first frame, and wherever a
    // page is full.
    static std::vector<FrameList> pagesOf(const FrameList& frames);
    static bool writeSheet(const std::string& folder, const std::string& sheetName,
                           const std::vector<FrameList>& pages);

    std::vector<Frame> frames_;
    int group_ = 0;
};
