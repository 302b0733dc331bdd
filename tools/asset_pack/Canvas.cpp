/*
 * Paints flat shapes into a row-by-row array of RGBA pixels and encodes the result as PNG or JPEG.
 * The fill methods decide which pixels a shape covers and pass them to blendPixel, which does the
 * clipping and the alpha blending, while blit copies pixels straight into the array. Both encoders
 * read that array in place, so they rely on Rgba being four bytes in the order r, g, b, a.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <png.h>
#include <turbojpeg.h>

// Scales the channels down, rounding towards zero, and keeps alpha: 45 percent turns 200 into 110.
// The percentage must lie in 0 to 100.
Rgba Rgba::darker(int percent) const
{
    auto scale = [percent](std::uint8_t channel) {
        return static_cast<std::uint8_t>(channel * (100 - percent) / 100);
    };
    return {scale(r), scale(g), scale(b), a};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, Rgba{0, 0, 0, 0})
{
}

// Unlike blendPixel this does not check the coordinates; the caller must keep them inside the
// picture.
Rgba Canvas::pixel(int x, int y) const
{
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

// Source-over blending with colours not premultiplied by alpha. Red 200 at alpha 128 over an
// opaque red 100 gives alpha 128, keep 127 and outAlpha 255, so red becomes (200 * 128 + 100 *
// 127) / 255 = 150.
void Canvas::blendPixel(int x, int y, Rgba colour, int coverage)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    Rgba& target = pixels_[static_cast<std::size_t>(y) * width_ + x];
    const int alpha = colour.a * coverage / 255;
    const int keep = target.a * (255 - alpha) / 255;
    const int outAlpha = alpha + keep;
    // Both layers are fully transparent here, and mix would divide by zero.
    if (outAlpha == 0)
        return;
    auto mix = [&](std::uint8_t over, std::uint8_t under) {
        return static_cast<std::uint8_t>((over * alpha + under * keep) / outAlpha);
    };
    target = {mix(colour.r, target.r), mix(colour.g, target.g), mix(colour.b, target.b),
              static_cast<std::uint8_t>(outAlpha)};
}

void Canvas::fillRect(int x, int y, int width, int height, Rgba colour)
{
    for (int row = std::max(0, y); row < std::min(height_, y + height); ++row)
        for (int column = std::max(0, x); column < std::min(width_, x + width); ++column)
            blendPixel(column, row, colour);
}

void Canvas::fillPanel(int x, int y, int width, int height, int radius, Rgba colour, int border)
{
    const Rgba edge = colour.darker(45);
    radius = std::min({radius, width / 2, height / 2});
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Distance into the rounded rectangle, measured from its nearest corner circle.
            const int cx = std::clamp(column, radius, width - 1 - radius);
            const int cy = std::clamp(row, radius, height - 1 - radius);
            // Zero on the corner arc, negative inside. With radius 16, pixel (0, 0) lies 22.6 from
            // the circle's centre (16, 16), so outside is 6.6 and it is left out, while (16, 0)
            // gives 0 and is drawn.
            const double outside = std::hypot(column - cx, row - cy) - radius;
            if (outside > 0.5)
                continue;
            const int inset = std::min({column, row, width - 1 - column, height - 1 - row});
            // inset finds the border along the straight sides, outside along the arcs. Choosing
            // one colour per pixel blends it once, so a translucent border does not show the fill
            // beneath it.
            const bool onBorder = inset < border || outside > 0.5 - border;
            blendPixel(x + column, y + row, onBorder ? edge : colour);
        }
    }
}

void Canvas::fillDiamond(int x, int y, int width, int height, Rgba colour)
{
    const double halfWidth = width / 2.0;
    const double halfHeight = height / 2.0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Distances are taken from pixel centres, hence the 0.5, which keeps the shape
            // symmetric. In a 4 by 4 diamond the top row has dy 0.75, so just its two middle
            // pixels, with dx 0.25, are painted.
            const double dx = std::fabs(column + 0.5 - halfWidth) / halfWidth;
            const double dy = std::fabs(row + 0.5 - halfHeight) / halfHeight;
            if (dx + dy <= 1.0)
                blendPixel(x + column, y + row, colour);
        }
    }
}

void Canvas::fillEllipse(int x, int y, int width, int height, Rgba colour)
{
    const double rx = width / 2.0;
    const double ry = height / 2.0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const double dx = (column + 0.5 - rx) / rx;
            const double dy = (row + 0.5 - ry) / ry;
            if (dx * dx + dy * dy <= 1.0)
                blendPixel(x + column, y + row, colour);
        }
    }
}

void Canvas::fillArrowDown(int x, int y, int width, int height, Rgba colour)
{
    for (int row = 0; row < height; ++row) {
        // Narrows from the full width at the top: 10 by 5 gives rows of 10, 8, 6, 4 and 2 pixels.
        // In a tall, thin arrow half can reach 0 and the lowest rows stay empty.
        const int half = (width * (height - row)) / (2 * height);
        fillRect(x + width / 2 - half, y + row, 2 * half, 1, colour);
    }
}

// Replaces the target's pixels, alpha included, instead of blending: transparent source pixels
// erase what was there. Parts outside the target are dropped.
void Canvas::blit(const Canvas& source, int x, int y)
{
    for (int row = 0; row < source.height(); ++row)
        for (int column = 0; column < source.width(); ++column) {
            const Rgba colour = source.pixel(column, row);
            const int inside = x + column >= 0 && y + row >= 0 && x + column < width_ && y + row < height_;
            if (inside)
                pixels_[static_cast<std::size_t>(y + row) * width_ + x + column] = colour;
        }
}

bool Canvas::writePicture(const std::string& path) const
{
    const std::string jpegSuffix = ".jpg";
    // The match is case-sensitive and needs a name before the suffix; the size test also keeps the
    // subtraction from going below zero.
    const bool jpeg = path.size() > jpegSuffix.size() && path.compare(path.size() - jpegSuffix.size(), jpegSuffix.size(), jpegSuffix) == 0;
    return jpeg ? writeJpeg(path) : writePng(path);
}

bool Canvas::writeJpeg(const std::string& path) const
{
    tjhandle encoder = tjInitCompress();
    unsigned char* encoded = nullptr;
    unsigned long size = 0;
    // Full colour resolution (4:4:4) keeps the captions drawn on the pictures sharp.
    const bool compressed = encoder
        && tjCompress2(encoder, reinterpret_cast<const unsigned char*>(pixels_.data()), width_, 0, height_, TJPF_RGBA,
                       &encoded, &size, TJSAMP_444, 90, 0)
            == 0;
    bool written = false;
    if (compressed) {
        // The file is opened after compression succeeded, so a failed encoding leaves an existing
        // file untouched.
        FILE* file = std::fopen(path.c_str(), "wb");
        written = file && std::fwrite(encoded, 1, size, file) == size;
        if (file)
            written = std::fclose(file) == 0 && written;
    }
    if (!written)
        std::fprintf(stderr, "asset_pack: cannot write the JPEG %s\n", path.c_str());
    tjFree(encoded);
    if (encoder)
        tjDestroy(encoder);
    return written;
}

bool Canvas::writePng(const std::string& path) const
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "asset_pack: cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failure in the calls below also
    // ends in this branch. png, info and file are set before it and not changed until the cleanup,
    // so they still hold valid values after the jump.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::fprintf(stderr, "asset_pack: PNG encoding of %s failed\n", path.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int row = 0; row < height_; ++row) {
        const Rgba* line = pixels_.data() + static_cast<std::size_t>(row) * width_;
        png_write_row(png, reinterpret_cast<png_const_bytep>(line));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a full disk may show up first here.
    return std::fclose(file) == 0;
}
