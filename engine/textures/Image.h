#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// A picture file in memory. Loading only reads the header, so the size is known without
// decoding; pixels are decoded when a renderer asks for them.
class Image {
public:
    enum class Format { Unknown, Png, Jpeg };

    // Reads the format and the pixel size; false, with a logged error naming the file, when
    // the data is neither a readable PNG nor a JPEG with a frame header.
    bool initWithData(std::vector<unsigned char> data, const std::string& name);

    Format format() const { return format_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // RGBA, 8 bits a channel, rows from the top (JPEG pictures are opaque); false and a
    // logged error when the data does not decode.
    bool decodeRgba(std::vector<unsigned char>& pixels) const;
    // As decodeRgba, at most `bandRows` rows at a time: `band` holds each band's rows in turn,
    // and take(firstRow, rowCount) is called after each, so no buffer of the whole picture is
    // needed. Interlaced PNGs and JPEGs decode whole and come as one band. False when the data
    // does not decode or take returned false.
    using BandTaker = std::function<bool(int firstRow, int rowCount)>;
    bool decodeRgbaBands(int bandRows, std::vector<unsigned char>& band, const BandTaker& take) const;

private:
    bool probePng();
    bool probeJpeg();
    bool decodePng(std::vector<unsigned char>& pixels) const;
    bool decodePngBands(int bandRows, std::vector<unsigned char>& band, const BandTaker& take) const;
    bool decodeJpeg(std::vector<unsigned char>& pixels) const;

    std::vector<unsigned char> data_;
    std::string name_;
    Format format_ = Format::Unknown;
    int width_ = 0;
    int height_ = 0;
    bool interlaced_ = false;
};

} // namespace eng
