/*
 * Reads the framebuffer of the current GL context into a top-down RGBA picture and writes such
 * pictures as PNG through libpng's simplified API. Capturing chains the two, and a failure in
 * either is logged where it happens.
 */
#include "engine/render/gl/Screenshot.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"

namespace eng {

// Needs a current GL context. In a double-buffered window the read belongs before the buffer swap,
// which leaves the back buffer undefined. The image is untouched on failure.
bool Screenshot::readFramebuffer(int width, int height, PixelImage& image)
{
    if (width <= 0 || height <= 0) {
        logError("screenshot: size %dx%d cannot be read", width, height);
        return false;
    }
    std::vector<unsigned char> bottomUp(static_cast<std::size_t>(width) * height * 4);
    // Rows must be tightly packed to fit the buffer; an alignment of 8 would pad rows of odd
    // width. The setting stays in the context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        logError("screenshot: reading pixels failed (GL error 0x%04X)", error);
        return false;
    }
    // GL hands rows from the bottom; pictures keep them from the top.
    image.width = width;
    image.height = height;
    image.rgba.resize(bottomUp.size());
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // With a height of 3, picture row 0 comes from GL row 2, row 1 from 1 and row 2 from 0.
    for (int row = 0; row < height; ++row)
        std::copy_n(&bottomUp[(height - 1 - row) * rowBytes], rowBytes, &image.rgba[row * rowBytes]);
    return true;
}

bool Screenshot::writePng(const PixelImage& image, const std::string& path)
{
    // libpng is given no buffer length, so the size must match exactly before it reads.
    if (image.width <= 0 || image.height <= 0
        || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        logError("screenshot %s: the picture is empty or inconsistent", path.c_str());
        return false;
    }
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The first 0 turns off conversion to 8 bits; the second, the row stride, means tightly packed
    // rows from the top.
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        logError("screenshot %s: cannot be written: %s", path.c_str(), png.message);
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool Screenshot::capture(int width, int height, const std::string& path)
{
    PixelImage image;
    // A failed read stops here, so no file is created.
    return readFramebuffer(width, height, image) && writePng(image, path);
}

} // namespace eng
