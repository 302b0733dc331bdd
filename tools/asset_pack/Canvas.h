#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    Rgba darker(int percent) const;
};

// An RGBA picture that flat shapes are painted on; painting blends over what is there and
// clips to the picture.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba pixel(int x, int y) const;

    // Coverage 0..255 scales the colour's own alpha.
    void blendPixel(int x, int y, Rgba colour, int coverage = 255);
    void fillRect(int x, int y, int width, int height, Rgba colour);
    // A rectangle with rounded corners and a border of the darker shade.
    void fillPanel(int x, int y, int width, int height, int radius, Rgba colour, int border);
    // The diamond inscribed in the rectangle, as an isometric tile or footprint.
    void fillDiamond(int x, int y, int width, int height, Rgba colour);
    void fillEllipse(int x, int y, int width, int height, Rgba colour);
    // A triangle pointing down, inscribed in the rectangle.
    void fillArrowDown(int x, int y, int width, int height, Rgba colour);
    void blit(const Canvas& source, int x, int y);

    bool writePng(const std::string& path) const;
    // JPEG data for a name ending in ".jpg" (the picture's alpha is dropped), PNG otherwise.
    bool writePicture(const std::string& path) const;

private:
    bool writeJpeg(const std::string& path) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};
