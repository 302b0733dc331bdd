/*
 * Turns UTF-8 text into blended pixels on a Canvas through FreeType. Strings are decoded to code
 * points, each is rendered from whichever face has it, and a pen moves along by the glyph
 * advances. Measuring and drawing share that same path, so centring agrees with what is drawn. The
 * faces are shared state whose pixel size changes with each call, and the drawing calls need
 * ready() to be true first.
 */
#include "GlyphRasterizer.h"

#include <cstdio>

GlyphRasterizer::GlyphRasterizer(const std::string& latinFont, const std::string& fallbackFont)
{
    if (FT_Init_FreeType(&library_) != 0) {
        // With a null library the faces stay null too, so ready() is false and the destructor
        // frees nothing.
        library_ = nullptr;
        std::fprintf(stderr, "asset_pack: FreeType did not start\n");
        return;
    }
    if (FT_New_Face(library_, latinFont.c_str(), 0, &latin_) != 0) {
        latin_ = nullptr;
        std::fprintf(stderr, "asset_pack: cannot open font %s\n", latinFont.c_str());
    }
    if (FT_New_Face(library_, fallbackFont.c_str(), 0, &fallback_) != 0) {
        fallback_ = nullptr;
        std::fprintf(stderr, "asset_pack: cannot open font %s\n", fallbackFont.c_str());
    }
}

GlyphRasterizer::~GlyphRasterizer()
{
    // Faces go before the library, because FT_Done_FreeType also destroys faces still open.
    if (latin_)
        FT_Done_Face(latin_);
    if (fallback_)
        FT_Done_Face(fallback_);
    if (library_)
        FT_Done_FreeType(library_);
}

FT_Face GlyphRasterizer::faceFor(char32_t character) const
{
    // Index 0 means the face lacks the character.
    return FT_Get_Char_Index(latin_, character) != 0 ? latin_ : fallback_;
}

Glyph GlyphRasterizer::render(char32_t character, int pixelSize)
{
    Glyph glyph;
    FT_Face face = faceFor(character);
    // The size is kept in the face, so it is set before each load; width 0 means the same as the
    // height.
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    if (FT_Load_Char(face, character, FT_LOAD_RENDER) != 0)
        return glyph;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.picture = Canvas(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    // Rows lie pitch bytes apart, which can exceed the width.
    for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned column = 0; column < bitmap.width; ++column)
            glyph.picture.blendPixel(static_cast<int>(column), static_cast<int>(row), Rgba{255, 255, 255, 255},
                                     bitmap.buffer[row * bitmap.pitch + column]);
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    // Advances are in 1/64 pixel: 832 becomes 13.
    glyph.advance = static_cast<int>(face->glyph->advance.x >> 6);
    return glyph;
}

void GlyphRasterizer::lineMetrics(int pixelSize, int* ascender, int* lineHeight)
{
    FT_Set_Pixel_Sizes(fallback_, 0, pixelSize);
    *ascender = static_cast<int>(fallback_->size->metrics.ascender >> 6);
    *lineHeight = static_cast<int>(fallback_->size->metrics.height >> 6);
}

int GlyphRasterizer::textWidth(const std::string& utf8, int pixelSize)
{
    int width = 0;
    for (char32_t character : decodeUtf8(utf8))
        width += render(character, pixelSize).advance;
    return width;
}

void GlyphRasterizer::drawCentred(Canvas& canvas, const std::string& utf8, int centreX, int centreY, int pixelSize,
                                  Rgba colour)
{
    int ascender = 0;
    int lineHeight = 0;
    lineMetrics(pixelSize, &ascender, &lineHeight);
    int pen = centreX - textWidth(utf8, pixelSize) / 2;
    // The baseline sits below the centre: 7 pixels at size 20.
    const int baseline = centreY + pixelSize * 7 / 20;
    const Rgba shadow{0, 0, 0, 160};
    for (char32_t character : decodeUtf8(utf8)) {
        const Glyph glyph = render(character, pixelSize);
        for (int row = 0; row < glyph.picture.height(); ++row) {
            for (int column = 0; column < glyph.picture.width(); ++column) {
                const int coverage = glyph.picture.pixel(column, row).a;
                const int x = pen + glyph.left + column;
                const int y = baseline - glyph.top + row;
                // The shadow falls on a pixel this glyph visits later, so its own colour ends up
                // on top.
                canvas.blendPixel(x + 1, y + 1, shadow, coverage);
                canvas.blendPixel(x, y, colour, coverage);
            }
        }
        pen += glyph.advance;
    }
}

std::vector<char32_t> GlyphRasterizer::decodeUtf8(const std::string& text)
{
    std::vector<char32_t> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload: E4 BC 9A gives 4, then 0x13C, then 0x4F1A.
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        // The bound stops a sequence cut off by the end of the text.
        for (int k = 1; k < length && i + k < text.size(); ++k)
            value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        characters.push_back(value);
        i += length;
    }
    return characters;
}
