#include "SheetPacker.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "PlistValue.h"

namespace {

constexpr int Padding = 2;

struct Placement {
    int x = 0;
    int y = 0;
};

std::string rectText(int x, int y, int width, int height)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "{{%d,%d},{%d,%d}}", x, y, width, height);
    return buffer;
}

std::string sizeText(int width, int height)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "{%d,%d}", width, height);
    return buffer;
}

// Tallest first, left to right in shelves; the width grows until the sheet is near square,
// or to the largest side. False when the pictures need a sheet above the largest side.
bool layOut(const std::vector<const Canvas*>& pictures, std::vector<Placement>& placements, int& sheetWidth,
            int& sheetHeight)
{
    std::vector<std::size_t> order(pictures.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&pictures](std::size_t a, std::size_t b) { return pictures[a]->height() > pictures[b]->height(); });
    sheetWidth = 64;
    for (const Canvas* picture : pictures)
        sheetWidth = std::max(sheetWidth, picture->width() + 2 * Padding);
    if (sheetWidth > SheetPacker::MaxSheetSide)
        return false;
    placements.assign(pictures.size(), Placement());
    for (;;) {
        int x = Padding;
        int y = Padding;
        int shelfHeight = 0;
        for (std::size_t index : order) {
            const Canvas& picture = *pictures[index];
            if (x + picture.width() + Padding > sheetWidth) {
                x = Padding;
                y += shelfHeight + Padding;
                shelfHeight = 0;
            }
            placements[index] = {x, y};
            x += picture.width() + Padding;
            shelfHeight = std::max(shelfHeight, picture.height());
        }
        sheetHeight = y + shelfHeight + Padding;
        if (sheetHeight <= sheetWidth * 5 / 4 && sheetHeight <= SheetPacker::MaxSheetSide)
            return true;
        if (sheetWidth == SheetPacker::MaxSheetSide)
            return sheetHeight <= SheetPacker::MaxSheetSide;
        sheetWidth = std::min(sheetWidth + 64, SheetPacker::MaxSheetSide);
    }
}

// How many of the pictures, from the first, one sheet holds: the most for which a layout fits.
std::size_t picturesOnOneSheet(const std::vector<const Canvas*>& pictures)
{
    std::vector<Placement> placements;
    int width = 0;
    int height = 0;
    std::size_t fitting = 0;
    std::size_t tooMany = pictures.size() + 1;
    // Shelves grow with every picture added, so the count that fits is found by halving.
    while (fitting + 1 < tooMany) {
        const std::size_t count = (fitting + tooMany) / 2;
        const std::vector<const Canvas*> first(pictures.begin(), pictures.begin() + static_cast<std::ptrdiff_t>(count));
        if (layOut(first, placements, width, height))
            fitting = count;
        else
            tooMany = count;
    }
    return fitting;
}

} // namespace

void SheetPacker::add(const std::string& frameName, Canvas picture)
{
    frames_.push_back({frameName, std::move(picture)});
}

bool SheetPacker::write(const std::string& folder, const std::string& sheetName) const
{
    return writePages(folder, {{sheetName.c_str(), this}});
}

bool SheetPacker::writePages(const std::string& folder, const std::vector<Page>& pages)
{
    std::vector<const Frame*> waiting;
    bool written = true;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        for (const Frame& frame : pages[page].frames->frames_)
            waiting.push_back(&frame);
        std::vector<const Canvas*> pictures;
        for (const Frame* frame : waiting)
            pictures.push_back(&frame->picture);
        std::size_t count = picturesOnOneSheet(pictures);
        if (page + 1 == pages.size() && count < waiting.size()) {
            std::fprintf(stderr, "asset_pack: the frames of sheet %s need more than %d pixels a side\n",
                         pages[page].sheetName, MaxSheetSide);
            return false;
        }
        const std::vector<const Frame*> onSheet(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count));
        waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count));
        written = writeSheet(folder, pages[page].sheetName, onSheet) && written;
    }
    return written;
}

bool SheetPacker::writeSheet(const std::string& folder, const std::string& sheetName, const std::vector<const Frame*>& frames)
{
    std::vector<const Canvas*> pictures;
    for (const Frame* frame : frames)
        pictures.push_back(&frame->picture);
    std::vector<Placement> placements;
    int sheetWidth = 0;
    int sheetHeight = 0;
    layOut(pictures, placements, sheetWidth, sheetHeight);

    Canvas sheet(sheetWidth, sheetHeight);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        sheet.blit(*pictures[i], placements[i].x, placements[i].y);
    bool written = sheet.writePng(folder + "/" + sheetName + ".png");
    PlistValue plist = PlistValue::dictionary();
    PlistValue& framesEntry = plist.child("frames");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Placement& at = placements[i];
        const int width = frames[i]->picture.width();
        const int height = frames[i]->picture.height();
        PlistValue& entry = framesEntry.child(frames[i]->name);
        entry.set("frame", PlistValue::text(rectText(at.x, at.y, width, height)));
        entry.set("offset", PlistValue::text("{0,0}"));
        entry.set("rotated", PlistValue::text("false"));
        entry.set("sourceColorRect", PlistValue::text(rectText(0, 0, width, height)));
        entry.set("sourceSize", PlistValue::text(sizeText(width, height)));
    }
    PlistValue& metadata = plist.child("metadata");
    metadata.set("format", PlistValue::number(2));
    metadata.set("textureFileName", PlistValue::text(sheetName + ".png"));
    metadata.set("size", PlistValue::text(sizeText(sheetWidth, sheetHeight)));
    return plist.writeFile(folder + "/" + sheetName + ".plist") && written;
}
