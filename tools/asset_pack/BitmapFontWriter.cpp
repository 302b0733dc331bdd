/*
 * Turns a list of characters into a bitmap font: one PNG page of outlined glyphs and a text .fnt
 * file saying where each one lies and how to place it on a line. Glyphs are rendered and outlined
 * first, then given positions in rows, and only then is the page created, since its height depends
 * on the last row. The last pass copies the pictures and writes their entries together, so both
 * use the same positions.
 */
#include "BitmapFontWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Once stored, the glyph's picture includes the outline, while its left, top and advance are still
// those of the bare glyph; the .fnt entry makes up the difference. x and y are the picture's top
// left corner on the page and stay 0 until the placing pass.
struct PlacedGlyph {
    char32_t character;
    Glyph glyph;
    int x = 0;
    int y = 0;
};

// The glyph's coverage painted as an outlined shape, grown by the outline on every side.
Canvas outlinedPicture(const Glyph& glyph, const BitmapFontStyle& style)
{
    const int grow = style.outline;
    Canvas picture(glyph.picture.width() + 2 * grow, glyph.picture.height() + 2 * grow);
    const Rgba edge{24, 16, 8, 255};
    // Stamps the whole shape in the edge colour at every offset of a square: an outline of 2 gives
    // 5 by 5, or 25 stamps. The fill has to come afterwards, or the stamps would cover it.
    for (int dy = -grow; dy <= grow; ++dy)
        for (int dx = -grow; dx <= grow; ++dx)
            for (int row = 0; row < glyph.picture.height(); ++row)
                for (int column = 0; column < glyph.picture.width(); ++column)
                    picture.blendPixel(column + grow + dx, row + grow + dy, edge, glyph.picture.pixel(column, row).a);
    for (int row = 0; row < glyph.picture.height(); ++row)
        for (int column = 0; column < glyph.picture.width(); ++column)
            picture.blendPixel(column + grow, row + grow, style.fill, glyph.picture.pixel(column, row).a);
    return picture;
}

} // namespace

bool writeBitmapFont(GlyphRasterizer& rasterizer, const std::vector<char32_t>& characters,
                     const BitmapFontStyle& style, const std::string& folder, const std::string& name)
{
    int ascender = 0;
    int lineHeight = 0;
    rasterizer.lineMetrics(style.pixelSize, &ascender, &lineHeight);

    std::vector<PlacedGlyph> placed;
    // Entries keep the order of the list, and a character listed twice gets two pictures and two
    // entries.
    for (char32_t character : characters) {
        Glyph glyph = rasterizer.render(character, style.pixelSize);
        glyph.picture = outlinedPicture(glyph, style);
        placed.push_back({character, std::move(glyph)});
    }
    const int pageWidth = characters.size() > 400 ? 1024 : 512;
    int x = 1;
    int y = 1;
    int shelf = 0;
    for (PlacedGlyph& entry : placed) {
        // The extra 1 keeps an empty column at the right edge. On a 512 page with x at 490, a
        // picture 21 wide still fits (490 + 21 + 1 = 512), while one 22 wide starts a new row
        // below the tallest picture of this one.
        if (x + entry.glyph.picture.width() + 1 > pageWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        entry.x = x;
        entry.y = y;
        x += entry.glyph.picture.width() + 1;
        shelf = std::max(shelf, entry.glyph.picture.height());
    }
    // As high as the glyphs need, not the next power of two: what lies below is never drawn and
    // would only take memory.
    const int pageHeight = y + shelf + 1;

    Canvas page(pageWidth, pageHeight);
    std::ostringstream text;
    text << "info face=\"" << name << "\" size=" << style.pixelSize << " bold=0 italic=0 charset=\"\" unicode=1"
         << " stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n";
    text << "common lineHeight=" << lineHeight << " base=" << ascender << " scaleW=" << pageWidth
         << " scaleH=" << pageHeight << " pages=1 packed=0\n";
    text << "page id=0 file=\"" << name << ".png\"\n";
    text << "chars count=" << placed.size() << "\n";
    for (const PlacedGlyph& entry : placed) {
        page.blit(entry.glyph.picture, entry.x, entry.y);
        // The offsets step back by the outline so the bare shape lands where it would without one:
        // ascender 20, top 15 and outline 2 give a yoffset of 3. The advance is left alone, so
        // outlines of neighbouring letters may overlap.
        text << "char id=" << static_cast<unsigned long>(entry.character) << " x=" << entry.x << " y=" << entry.y
             << " width=" << entry.glyph.picture.width() << " height=" << entry.glyph.picture.height()
             << " xoffset=" << entry.glyph.left - style.outline
             << " yoffset=" << ascender - entry.glyph.top - style.outline << " xadvance=" << entry.glyph.advance
             << " page=0 chnl=0\n";
    }
    std::ofstream out(folder + "/" + name + ".fnt", std::ios::binary);
    out << text.str();
    // A file that could not be opened also ends here, as writing to a failed stream does nothing.
    // The folder must already exist, and no page is written without its .fnt.
    if (!out) {
        std::fprintf(stderr, "asset_pack: cannot write %s.fnt\n", name.c_str());
        return false;
    }
    return page.writePng(folder + "/" + name + ".png");
}
