/*
 * Packs added pictures into textures and writes a frame list for each sheet. Adding stamps a frame
 * with the current group; writeSheets() queues the frames of every entry, fills each sheet but the
 * last from the front of the queue, and has pagesOf() split the rest into pages. Both ask
 * picturesOnOneSheet() what fits, which probes layOut(), which tries widths through shelfHeight().
 * The queue holds pointers into the packers, so these must stay unchanged during a write.
 */
#include "SheetPacker.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "PlistValue.h"

namespace {

constexpr int Padding = 2;

struct Placement {
    int x = 0;
    int y = 0;
};

// Four ints take at most 44 characters and the punctuation 9, so the buffer always suffices. For
// example 2, 24, 30, 10 gives {{2,24},{30,10}}.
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

// The shelves of pictures, tallest first, left to right, on a sheet of the width given; the
// sheet's height that takes.
int shelfHeight(const std::vector<const Canvas*>& pictures, const std::vector<std::size_t>& order, int sheetWidth,
                std::vector<Placement>& placements)
{
    int x = Padding;
    int y = Padding;
    int shelf = 0;
    // On a 64-wide sheet a 30 by 20 picture lands at 2,2 and moves x to 34. A 30 by 10 one would
    // then need 34 + 30 + 2 = 66, so it opens a shelf at y = 2 + 20 + 2 = 24, and the height
    // returned is 24 + 10 + 2 = 36.
    for (std::size_t index : order) {
        const Canvas& picture = *pictures[index];
        if (x + picture.width() + Padding > sheetWidth) {
            x = Padding;
            y += shelf + Padding;
            shelf = 0;
        }
        // Stored under the picture's own index, not its place in the sorted order, so callers can
        // read placements beside their unsorted list.
        placements[index] = {x, y};
        x += picture.width() + Padding;
        shelf = std::max(shelf, picture.height());
    }
    return y + shelf + Padding;
}

// Shelves on the width, from the widest picture's to the largest side, that gives the
// smallest sheet (the squarer of two alike). False when the pictures need a sheet above the
// largest side.
bool layOut(const std::vector<const Canvas*>& pictures, std::vector<Placement>& placements, int& sheetWidth,
            int& sheetHeight)
{
    constexpr int WidthStep = 8;
    std::vector<std::size_t> order(pictures.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&pictures](std::size_t a, std::size_t b) { return pictures[a]->height() > pictures[b]->height(); });
    // Room for the widest picture with padding on both sides, so a shelf's first picture never
    // wraps. The floor of 16 gives an empty list a 16 by 4 sheet.
    int narrowest = 16;
    for (const Canvas* picture : pictures)
        narrowest = std::max(narrowest, picture->width() + 2 * Padding);
    if (narrowest > SheetPacker::MaxSheetSide)
        return false;
    placements.assign(pictures.size(), Placement());
    long bestArea = 0;
    int bestWidth = 0;
    int bestHeight = 0;
    // The clamp makes the largest width the last one tried: after 2046 comes 2048, not 2054, and
    // the loop ends there.
    for (int width = narrowest;; width = std::min(width + WidthStep, SheetPacker::MaxSheetSide)) {
        const int height = shelfHeight(pictures, order, width, placements);
        const long area = static_cast<long>(width) * height;
        // Of equal areas the one with the closer sides wins, so 100 by 60 beats 120 by 50. A full
        // tie keeps the narrower sheet, found first.
        const bool better = bestWidth == 0 || area < bestArea
            || (area == bestArea && std::abs(width - height) < std::abs(bestWidth - bestHeight));
        if (height <= SheetPacker::MaxSheetSide && better) {
            bestArea = area;
            bestWidth = width;
            bestHeight = height;
        }
        if (width == SheetPacker::MaxSheetSide)
            break;
    }
    if (bestWidth == 0)
        return false;
    sheetWidth = bestWidth;
    // Every trial overwrote placements, which now belong to the last width tried, so the best
    // width is laid out once more.
    sheetHeight = shelfHeight(pictures, order, sheetWidth, placements);
    return true;
}

// How many of the pictures, from the first, one sheet holds: the most for which a layout fits.
std::size_t picturesOnOneSheet(const std::vector<const Canvas*>& pictures)
{
    std::vector<Placement> placements;
    int width = 0;
    int height = 0;
    std::size_t fitting = 0;
    // Starting one above the size lets the whole list be an answer: with 3 pictures that all fit,
    // the counts tried are 2 and 3, and 3 is returned. A result of 0 means that the first picture
    // alone is too large or the list is empty.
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
    frames_.push_back({frameName, std::move(picture), group_});
}

// Only the number stamped on later frames changes, so two calls in a row leave no empty page.
void SheetPacker::beginPage()
{
    ++group_;
}

bool SheetPacker::write(const std::string& folder, const std::string& sheetName) const
{
    return writeSheets(folder, {{sheetName.c_str(), this}});
}

bool SheetPacker::writeSheets(const std::string& folder, const std::vector<Sheet>& sheets)
{
    FrameList waiting;
    bool written = true;
    for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
        for (const Frame& frame : sheets[sheet].frames->frames_)
            waiting.push_back(&frame);
        if (sheet + 1 == sheets.size()) {
            // Groups count only on this last sheet, and only between neighbours in the queue:
            // frames carried over from an earlier entry's group 0 share pages with this entry's
            // group 0.
            const std::vector<FrameList> pages = pagesOf(waiting);
            if (pages.empty())
                return false;
            written = writeSheet(folder, sheets[sheet].sheetName, pages) && written;
            break;
        }
        std::vector<const Canvas*> pictures;
        for (const Frame* frame : waiting)
            pictures.push_back(&frame->picture);
        const std::size_t count = picturesOnOneSheet(pictures);
        const FrameList onSheet(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count));
        waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count));
        // The write stands left of the && so that it runs even after an earlier sheet has failed.
        written = writeSheet(folder, sheets[sheet].sheetName, {onSheet}) && written;
    }
    return written;
}

std::vector<SheetPacker::FrameList> SheetPacker::pagesOf(const FrameList& frames)
{
    std::vector<FrameList> pages;
    std::size_t first = 0;
    while (first < frames.size()) {
        std::size_t end = first + 1;
        // Takes the run of frames of one group. With groups 0, 0, 0, 1, 1 and room for two of the
        // first three, the pages hold frames 0 and 1, then 2 alone, then 3 and 4: a group's
        // remainder does not take in the next group.
        while (end < frames.size() && frames[end]->group == frames[first]->group)
            ++end;
        std::vector<const Canvas*> pictures;
        for (std::size_t index = first; index < end; ++index)
            pictures.push_back(&frames[index]->picture);
        const std::size_t count = picturesOnOneSheet(pictures);
        if (count == 0) {
            std::fprintf(stderr, "asset_pack: frame %s needs more than %d pixels a side\n",
                         frames[first]->name.c_str(), MaxSheetSide);
            return {};
        }
        pages.emplace_back(frames.begin() + static_cast<std::ptrdiff_t>(first),
                           frames.begin() + static_cast<std::ptrdiff_t>(first + count));
        first += count;
    }
    return pages;
}

bool SheetPacker::writeSheet(const std::string& folder, const std::string& sheetName,
                             const std::vector<FrameList>& pages)
{
    bool written = true;
    PlistValue plist = PlistValue::dictionary();
    PlistValue& framesEntry = plist.child("frames");
    std::string firstPicture;
    std::string firstSize;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const FrameList& frames = pages[page];
        std::vector<const Canvas*> pictures;
        for (const Frame* frame : frames)
            pictures.push_back(&frame->picture);
        std::vector<Placement> placements;
        int sheetWidth = 0;
        int sheetHeight = 0;
        // The result needs no check: picturesOnOneSheet() found a layout for these same frames in
        // this order, and an empty list fits too.
        layOut(pictures, placements, sheetWidth, sheetHeight);

        Canvas sheet(sheetWidth, sheetHeight);
        for (std::size_t i = 0; i < pictures.size(); ++i)
            sheet.blit(*pictures[i], placements[i].x, placements[i].y);
        const std::string pictureName =
            page == 0 ? sheetName + ".png" : sheetName + "_" + std::to_string(page + 1) + ".png";
        written = sheet.writePng(folder + "/" + pictureName) && written;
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
            if (page > 0)
                entry.set("textureFileName", PlistValue::text(pictureName));
        }
        if (page == 0) {
            firstPicture = pictureName;
            firstSize = sizeText(sheetWidth, sheetHeight);
        }
    }
    PlistValue& metadata = plist.child("metadata");
    metadata.set("format", PlistValue::number(2));
    metadata.set("textureFileName", PlistValue::text(firstPicture));
    metadata.set("size", PlistValue::text(firstSize));
    return plist.writeFile(folder + "/" + sheetName + ".plist") && written;
}
