// contact_sheet: puts screenshots side by side on one picture, each shrunk to a thumbnail with
// its caption beneath, so every screen of the shell's scripts can be looked at at once.
//
//   contact_sheet OUT.png CAPTION=PICTURE.png...

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Canvas.h"
#include "GlyphRasterizer.h"
#include "engine/textures/Image.h"

namespace {

// Pictures are stretched to this 4:3 box whatever their own shape.
constexpr int ThumbnailWidth = 224;
constexpr int ThumbnailHeight = 168;
constexpr int CaptionHeight = 20;
constexpr int CaptionPixels = 13;
constexpr int Gap = 6;
constexpr int Columns = 10;
const Rgba Background{40, 40, 46, 255};
const Rgba CaptionColour{235, 235, 235, 255};

struct Entry {
    std::string caption;
    std::string path;
};

// The picture shrunk into the thumbnail's box, each thumbnail pixel the mean of the pixels it
// covers; false when the file is not a picture.
bool thumbnail(const std::string& path, Canvas& result)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    eng::Image image;
    std::vector<unsigned char> pixels;
    // The order counts: an unreadable file shows up as empty data, and the size and pixels are
    // used only once decoding has succeeded.
    if (data.empty() || !image.initWithData(data, path) || !image.decodeRgba(pixels))
        return false;
    const int width = image.width();
    const int height = image.height();
    result = Canvas(ThumbnailWidth, ThumbnailHeight);
    for (int y = 0; y < ThumbnailHeight; ++y) {
        for (int x = 0; x < ThumbnailWidth; ++x) {
            // The box of source pixels under this thumbnail pixel. At a width of 960, x = 1 covers
            // columns 4 to 7. For a picture smaller than the thumbnail the box could be empty, so
            // at least one column and one row are taken; otherwise the mean would divide by zero.
            const int left = x * width / ThumbnailWidth;
            const int right = std::max(left + 1, (x + 1) * width / ThumbnailWidth);
            const int top = y * height / ThumbnailHeight;
            const int bottom = std::max(top + 1, (y + 1) * height / ThumbnailHeight);
            unsigned long sum[3] = {0, 0, 0};
            for (int sy = top; sy < bottom; ++sy) {
                for (int sx = left; sx < right; ++sx) {
                    // Four bytes a pixel, row after row. The fourth, alpha, is left out of the
                    // mean, and the thumbnail comes out opaque.
                    const unsigned char* pixel = &pixels[(static_cast<std::size_t>(sy) * width + sx) * 4];
                    sum[0] += pixel[0];
                    sum[1] += pixel[1];
                    sum[2] += pixel[2];
                }
            }
            const unsigned long count = static_cast<unsigned long>((right - left) * (bottom - top));
            result.fillRect(x, y, 1, 1,
                            Rgba{static_cast<std::uint8_t>(sum[0] / count), static_cast<std::uint8_t>(sum[1] / count),
                                 static_cast<std::uint8_t>(sum[2] / count), 255});
        }
    }
    return true;
}

// A caption too wide for its thumbnail keeps its end, which names the screen (captions are
// file names, plain ASCII).
std::string fitted(GlyphRasterizer& glyphs, const std::string& caption)
{
    std::string text = caption;
    // The first pass swaps four characters for three dots; each later pass drops the dots and one
    // more character, so the text shrinks by one every time: "home_battle", "..._battle",
    // "...battle". The length test ends the loop even if nothing fits.
    while (text.size() > 4 && glyphs.textWidth(text, CaptionPixels) > ThumbnailWidth - 4)
        text = "..." + text.substr(4);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    // At least one picture is required, which also keeps the column count below from being 0.
    if (argc < 3) {
        std::fprintf(stderr, "usage: contact_sheet OUT.png CAPTION=PICTURE.png...\n");
        return 2;
    }
    std::vector<Entry> entries;
    for (int index = 2; index < argc; ++index) {
        const std::string argument = argv[index];
        // The first equals sign splits the argument, so a path may contain one but a caption may
        // not: "a=b=c.png" is caption "a" and path "b=c.png". Without a sign the whole argument
        // serves as both.
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos)
            entries.push_back({argument, argument});
        else
            entries.push_back({argument.substr(0, equals), argument.substr(equals + 1)});
    }
    GlyphRasterizer glyphs("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
    if (!glyphs.ready()) {
        std::fprintf(stderr, "contact_sheet: the caption fonts cannot be read\n");
        return 1;
    }
    const int columns = std::min<int>(Columns, static_cast<int>(entries.size()));
    // Rounded up so that a part-filled last row counts: 23 pictures in 10 columns need 3 rows.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    const int cellWidth = ThumbnailWidth + Gap;
    const int cellHeight = ThumbnailHeight + CaptionHeight + Gap;
    // Each cell includes the gap to its right and below; the extra gap is the margin at the left
    // and top.
    Canvas sheet(columns * cellWidth + Gap, rows * cellHeight + Gap);
    sheet.fillRect(0, 0, sheet.width(), sheet.height(), Background);
    int failed = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // Cells fill row by row: in a sheet of ten columns, index 12 lands in column 2 of row 1,
        // at x = 466 and y = 200.
        const int x = Gap + static_cast<int>(index % columns) * cellWidth;
        const int y = Gap + static_cast<int>(index / columns) * cellHeight;
        Canvas picture;
        if (thumbnail(entries[index].path, picture)) {
            sheet.blit(picture, x, y);
        } else {
            // A bad picture does not stop the run: its cell stays blank above its caption, so the
            // others keep their places.
            std::fprintf(stderr, "contact_sheet: %s is not a picture\n", entries[index].path.c_str());
            ++failed;
        }
        glyphs.drawCentred(sheet, fitted(glyphs, entries[index].caption), x + ThumbnailWidth / 2,
                           y + ThumbnailHeight + CaptionHeight / 2, CaptionPixels, CaptionColour);
    }
    if (!sheet.writePng(argv[1])) {
        std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("contact_sheet: %zu screens in %s\n", entries.size(), argv[1]);
    // The sheet is written even when pictures failed, but the exit code still tells a calling
    // script.
    return failed ? 1 : 0;
}
