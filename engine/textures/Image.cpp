/*
 * Recognises PNG and JPEG data by its first bytes, reads the pixel size from the header and
 * decodes to RGBA on request. initWithData has to succeed first: it keeps the data and records
 * format, size and interlacing, which the decoders use to choose the library, size their buffers
 * and count rows. PNG decoding runs through one band loop, a whole picture being a single band,
 * while JPEG goes whole through TurboJPEG. Each probe or decode sets up its own library state and
 * starts at the first byte, so a picture can be decoded more than once.
 */
#include "engine/textures/Image.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr std::size_t PngSignatureSize = 8;
// Larger pictures than this are refused: no texture of the game comes near it, and a
// corrupt header must not make us allocate gigabytes.
constexpr int MaxDimension = 16384;

struct PngReadCursor {
    const unsigned char* data;
    std::size_t size;
    std::size_t offset;
};

void readFromCursor(png_structp png, png_bytep out, png_size_t length)
{
    auto* cursor = static_cast<PngReadCursor*>(png_get_io_ptr(png));
    // Subtracting keeps a huge length from wrapping round, as offset never passes size. With 100
    // bytes, offset 90 and length 20, only 10 are left and the read ends in an error.
    if (cursor->size - cursor->offset < length) {
        png_error(png, "truncated data");
        return;
    }
    std::memcpy(out, cursor->data + cursor->offset, length);
    cursor->offset += length;
}

// libpng requires that its error handler does not return. The jump lands at the setjmp in the
// function that is running libpng, which then returns false.
void reportPngError(png_structp png, png_const_charp message)
{
    logError("PNG %s: %s", static_cast<const char*>(png_get_error_ptr(png)), message);
    std::longjmp(png_jmpbuf(png), 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

bool isStartOfFrame(unsigned char marker)
{
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Both limits are inclusive: 16384x16384 passes, and as RGBA takes 16384 * 16384 * 4 bytes, which
// is 1 GiB.
bool sizeIsSane(int width, int height)
{
    return width > 0 && height > 0 && width <= MaxDimension && height <= MaxDimension;
}

// The libpng read state for one pass over the data; the longjmp target must live in the
// function that calls libpng, so this only owns the structures.
class PngReader {
public:
    // libpng keeps just the pointer to the name for its error handler, so the reader holds a copy
    // of the string that lives as long as the read structure.
    explicit PngReader(const std::string& name) : name_(name)
    {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, const_cast<char*>(name_.c_str()),
                                      reportPngError, ignorePngWarning);
        if (png_)
            info_ = png_create_info_struct(png_);
    }
    ~PngReader() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool ready() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    std::string name_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

} // namespace

// What an earlier picture left is cleared before probing, so after a failure the format is
// Unknown, the size is 0x0 and decodeRgba refuses.
bool Image::initWithData(std::vector<unsigned char> data, const std::string& name)
{
    data_ = std::move(data);
    name_ = name;
    format_ = Format::Unknown;
    width_ = height_ = 0;
    interlaced_ = false;
    if (data_.size() >= PngSignatureSize && png_sig_cmp(data_.data(), 0, PngSignatureSize) == 0)
        return probePng();
    if (data_.size() >= 2 && data_[0] == 0xFF && data_[1] == 0xD8)
        return probeJpeg();
    logError("image %s: not a PNG or JPEG file", name_.c_str());
    return false;
}

bool Image::probePng()
{
    PngReader reader(name_);
    if (!reader.ready())
        return false;
    PngReadCursor cursor{data_.data(), data_.size(), 0};
    // An error in the libpng calls below comes back here with a non-zero value. The reader is made
    // before this point, so its destructor still frees the libpng structures on that way out.
    if (setjmp(png_jmpbuf(reader.png())))
        return false;
    png_set_read_fn(reader.png(), &cursor, readFromCursor);
    png_read_info(reader.png(), reader.info());
    const int width = static_cast<int>(png_get_image_width(reader.png(), reader.info()));
    const int height = static_cast<int>(png_get_image_height(reader.png(), reader.info()));
    if (!sizeIsSane(width, height)) {
        logError("image %s: unusable size %dx%d", name_.c_str(), width, height);
        return false;
    }
    format_ = Format::Png;
    width_ = width;
    height_ = height;
    interlaced_ = png_get_interlace_type(reader.png(), reader.info()) != PNG_INTERLACE_NONE;
    return true;
}

bool Image::probeJpeg()
{
    // Walk the marker segments after SOI until a start-of-frame, which holds the size.
    std::size_t offset = 2;
    while (offset + 4 <= data_.size()) {
        if (data_[offset] != 0xFF) {
            break;
        }
        const unsigned char marker = data_[offset + 1];
        if (marker == 0xFF) {
            ++offset;  // fill byte
            continue;
        }
        // Big-endian, counting its own two bytes but not the marker: at offset 2, the bytes FF E0
        // 00 10 give 16, so the next marker is looked for at 2 + 2 + 16 = 20.
        const std::size_t length = (data_[offset + 2] << 8) | data_[offset + 3];
        if (length < 2)
            break;
        if (isStartOfFrame(marker)) {
            // Marker 2, length 2, precision 1, height 2 and width 2 make 9 bytes, of which the
            // length covers 7. The second test makes sure they are present before they are read.
            // Height comes first: 04 38 07 80 is 1080 high and 1920 wide.
            if (length < 7 || offset + 2 + length > data_.size())
                break;
            const int height = (data_[offset + 5] << 8) | data_[offset + 6];
            const int width = (data_[offset + 7] << 8) | data_[offset + 8];
            if (!sizeIsSane(width, height)) {
                logError("image %s: unusable size %dx%d", name_.c_str(), width, height);
                return false;
            }
            format_ = Format::Jpeg;
            width_ = width;
            height_ = height;
            return true;
        }
        offset += 2 + length;
    }
    logError("image %s: JPEG without a readable frame header", name_.c_str());
    return false;
}

bool Image::decodeRgba(std::vector<unsigned char>& pixels) const
{
    switch (format_) {
    case Format::Png:
        return decodePng(pixels);
    case Format::Jpeg:
        return decodeJpeg(pixels);
    case Format::Unknown:
        break;
    }
    logError("image %s: no picture to decode", name_.c_str());
    return false;
}

bool Image::decodeJpeg(std::vector<unsigned char>& pixels) const
{
    tjhandle decoder = tjInitDecompress();
    if (!decoder) {
        logError("image %s: the JPEG decoder cannot start", name_.c_str());
        return false;
    }
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    bool decoded = tjDecompressHeader3(decoder, data_.data(), static_cast<unsigned long>(data_.size()), &width,
                                       &height, &subsampling, &colorspace) == 0;
    // The buffer is sized from these numbers, so they have to be the ones probeJpeg accepted; that
    // keeps the size limit in force and the result in step with width() and height().
    if (decoded && (width != width_ || height != height_)) {
        logError("image %s: JPEG frame of %dx%d where its header said %dx%d", name_.c_str(), width, height, width_,
                 height_);
        decoded = false;
    } else if (decoded) {
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
        // Corrupt scan data decodes as far as it goes with a warning; only errors refuse it.
        decoded = tjDecompress2(decoder, data_.data(), static_cast<unsigned long>(data_.size()), pixels.data(), width,
                                0, height, TJPF_RGBA, 0) == 0
            || tjGetErrorCode(decoder) == TJERR_WARNING;
    }
    if (!decoded) {
        logError("image %s: JPEG does not decode: %s", name_.c_str(), tjGetErrorStr2(decoder));
        pixels.clear();
    }
    tjDestroy(decoder);
    return decoded;
}

bool Image::decodePng(std::vector<unsigned char>& pixels) const
{
    // One band of every row.
    return decodePngBands(height_, pixels, [](int, int) { return true; });
}

bool Image::decodeRgbaBands(int bandRows, std::vector<unsigned char>& band, const BandTaker& take) const
{
    if (format_ == Format::Png)
        return decodePngBands(bandRows, band, take);
    // A JPEG reaches take as one band covering all rows; if decoding fails, take is not called.
    return decodeRgba(band) && take(0, height_);
}

bool Image::decodePngBands(int bandRows, std::vector<unsigned char>& band, const BandTaker& take) const
{
    // The passes of an interlaced picture each cover every row: it is read whole.
    const int rowsPerBand = interlaced_ ? height_ : std::max(1, std::min(bandRows, height_));
    PngReader reader(name_);
    if (!reader.ready())
        return false;
    PngReadCursor cursor{data_.data(), data_.size(), 0};
    std::vector<png_bytep> rows;
    // Reached on any libpng error below. Bands already handed to take are not undone: a file
    // damaged near its end can fail after earlier rows were accepted, so a caller may keep them
    // only once this returns true.
    if (setjmp(png_jmpbuf(reader.png()))) {
        band.clear();
        return false;
    }
    png_set_read_fn(reader.png(), &cursor, readFromCursor);
    png_read_info(reader.png(), reader.info());
    // Whatever the stored layout, ask libpng for 8-bit RGBA.
    png_set_expand(reader.png());
    png_set_strip_16(reader.png());
    png_set_gray_to_rgb(reader.png());
    // Adds opaque alpha where the picture has none; transparency it already carries stays.
    png_set_add_alpha(reader.png(), 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(reader.png());
    png_read_update_info(reader.png(), reader.info());
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    // The row pointers below step by width * 4, so a longer libpng row would run into the next one
    // and past the end of the band.
    if (png_get_rowbytes(reader.png(), reader.info()) != stride) {
        logError("image %s: unexpected row layout", name_.c_str());
        return false;
    }
    // A height of 1000 in bands of 300 starts at rows 0, 300, 600 and 900, the last band having
    // 100 rows. The buffer is reused, so take has to finish with the rows before it returns.
    for (int firstRow = 0; firstRow < height_; firstRow += rowsPerBand) {
        const int rowCount = std::min(rowsPerBand, height_ - firstRow);
        band.assign(stride * static_cast<std::size_t>(rowCount), 0);
        rows.resize(static_cast<std::size_t>(rowCount));
        for (std::size_t row = 0; row < rows.size(); ++row)
            rows[row] = band.data() + row * stride;
        // png_read_image runs all passes of an interlaced picture; png_read_rows makes a single
        // one, which is enough because partial bands occur only without interlacing.
        if (rowCount == height_)
            png_read_image(reader.png(), rows.data());
        else
            png_read_rows(reader.png(), rows.data(), nullptr, static_cast<png_uint_32>(rowCount));
        if (!take(firstRow, rowCount))
            return false;
    }
    png_read_end(reader.png(), nullptr);
    return true;
}

} // namespace eng
