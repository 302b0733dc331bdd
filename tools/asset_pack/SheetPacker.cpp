#include "SheetPacker.h"

#include <algorithm>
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

} // namespace

void SheetPacker::add(const std::string& frameName, Canvas picture)
{
    frames_.push_back({frameName, std::move(picture)});
}

bool SheetPacker::write(const std::string& folder, const std::string& sheetName) const
{
    // Tallest first, left to right in shelves; the width grows until the sheet is near square.
    std::vector<std::size_t> order(frames_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return frames_[a].picture.height() > frames_[b].picture.height();
    });
    int sheetWidth = 64;
    for (const Frame& frame : frames_)
        sheetWidth = std::max(sheetWidth, frame.picture.width() + 2 * Padding);
    std::vector<Placement> placements(frames_.size());
    int sheetHeight = 0;
    for (;;) {
        int x = Padding;
        int y = Padding;
        int shelfHeight = 0;
        for (std::size_t index : order) {
            const Canvas& picture = frames_[index].picture;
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
            break;
        sheetWidth += 64;
    }

    Canvas sheet(sheetWidth, sheetHeight);
    PlistValue plist = PlistValue::dictionary();
    PlistValue& framesEntry = plist.child("frames");
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const Canvas& picture = frames_[i].picture;
        sheet.blit(picture, placements[i].x, placements[i].y);
        PlistValue& entry = framesEntry.child(frames_[i].name);
        entry.set("frame", PlistValue::text(rectText(placements[i].x, placements[i].y, picture.width(), picture.height())));
        entry.set("offset", PlistValue::text("{0,0}"));
        entry.set("rotated", PlistValue::text("false"));
        entry.set("sourceColorRect", PlistValue::text(rectText(0, 0, picture.width(), picture.height())));
        entry.set("sourceSize", PlistValue::text(sizeText(picture.width(), picture.height())));
    }
    PlistValue& metadata = plist.child("metadata");
    metadata.set("format", PlistValue::number(2));
    metadata.set("textureFileName", PlistValue::text(sheetName + ".png"));
    metadata.set("size", PlistValue::text(sizeText(sheetWidth, sheetHeight)));
    return sheet.writePng(folder + "/" + sheetName + ".png") && plist.writeFile(folder + "/" + sheetName + ".plist");
}
