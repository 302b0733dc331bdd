#include "SheetPacker.h"

#include <algorithm>
#include <cstdio>

#include "PlistValue.h"

namespace {

constexpr int Padding = 2;
// The largest texture side nearly every ES 2 phone loads; a larger sheet would not show.
constexpr int MaxSheetSide = 4096;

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

// Tallest first, left to right in shelves; the width grows until the sheet is near square.
std::vector<Placement> layOut(const std::vector<const Canvas*>& pictures, int& sheetWidth, int& sheetHeight)
{
    std::vector<std::size_t> order(pictures.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&pictures](std::size_t a, std::size_t b) { return pictures[a]->height() > pictures[b]->height(); });
    sheetWidth = 64;
    for (const Canvas* picture : pictures)
        sheetWidth = std::max(sheetWidth, picture->width() + 2 * Padding);
    std::vector<Placement> placements(pictures.size());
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
        if (sheetHeight <= sheetWidth * 5 / 4)
            return placements;
        sheetWidth += 64;
    }
}

} // namespace

void SheetPacker::add(const std::string& frameName, Canvas picture)
{
    frames_.push_back({frameName, std::move(picture)});
}

bool SheetPacker::write(const std::string& folder, const std::string& sheetName) const
{
    return writeShared(folder, sheetName, {{sheetName.c_str(), this}});
}

bool SheetPacker::writeShared(const std::string& folder, const std::string& textureName,
                              const std::vector<SharedList>& lists)
{
    std::vector<const Canvas*> pictures;
    for (const SharedList& list : lists)
        for (const Frame& frame : list.frames->frames_)
            pictures.push_back(&frame.picture);
    int sheetWidth = 0;
    int sheetHeight = 0;
    const std::vector<Placement> placements = layOut(pictures, sheetWidth, sheetHeight);
    if (sheetWidth > MaxSheetSide || sheetHeight > MaxSheetSide) {
        std::fprintf(stderr, "asset_pack: sheet %s would be %dx%d, more than %d a side\n", textureName.c_str(),
                     sheetWidth, sheetHeight, MaxSheetSide);
        return false;
    }

    Canvas sheet(sheetWidth, sheetHeight);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        sheet.blit(*pictures[i], placements[i].x, placements[i].y);
    bool written = sheet.writePng(folder + "/" + textureName + ".png");
    std::size_t placed = 0;
    for (const SharedList& list : lists) {
        PlistValue plist = PlistValue::dictionary();
        PlistValue& framesEntry = plist.child("frames");
        for (const Frame& frame : list.frames->frames_) {
            const Placement& at = placements[placed++];
            const int width = frame.picture.width();
            const int height = frame.picture.height();
            PlistValue& entry = framesEntry.child(frame.name);
            entry.set("frame", PlistValue::text(rectText(at.x, at.y, width, height)));
            entry.set("offset", PlistValue::text("{0,0}"));
            entry.set("rotated", PlistValue::text("false"));
            entry.set("sourceColorRect", PlistValue::text(rectText(0, 0, width, height)));
            entry.set("sourceSize", PlistValue::text(sizeText(width, height)));
        }
        PlistValue& metadata = plist.child("metadata");
        metadata.set("format", PlistValue::number(2));
        metadata.set("textureFileName", PlistValue::text(textureName + ".png"));
        metadata.set("size", PlistValue::text(sizeText(sheetWidth, sheetHeight)));
        written = plist.writeFile(folder + "/" + list.listName + ".plist") && written;
    }
    return written;
}
