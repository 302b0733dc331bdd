/*
 * Checks how picture files become textures: sizes taken from the header, failures answered with
 * null and a logged error, sharing and removal in the cache, pixels decoded whole or in bands, and
 * the filtering switch. Loading and decoding are separate steps: addImage gives a texture with its
 * size, and loadPixels or loadPixelBands later fills a buffer that the caller owns. All tests
 * reach the same TextureCache through cache(), so those that check textureCount need it to be
 * empty when they start. Logged errors are read from log_, which the fixture supplies.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/DisplayFixture.h"

namespace {

class TextureTest : public DisplayFixture {
protected:
    static eng::TextureCache& cache() { return eng::TextureCache::getInstance(); }
};

TEST_F(TextureTest, SizesComeFromTheHeaderOnly)
{
    struct Case {
        const char* file;
        eng::Image::Format format;
        int width;
        int height;
    };
    const Case cases[] = {
        {"sheet.png", eng::Image::Format::Png, 64, 32},
        {"tiles.png", eng::Image::Format::Png, 64, 32},
        {"gray.png", eng::Image::Format::Png, 3, 2},
        // Only markers up to the frame header exist in this file: no pixel data is needed.
        {"photo.jpg", eng::Image::Format::Jpeg, 48, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        eng::Image image;
        ASSERT_TRUE(image.initWithData(eng::FileUtils::getInstance().getFileData(c.file), c.file));
        EXPECT_EQ(image.format(), c.format);
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        // The same file goes through both routes, Image parsing the bytes directly and the cache
        // loading by name, and the two must agree on the size.
        eng::Texture2D* texture = cache().addImage(c.file);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getContentSize(), eng::Size(c.width, c.height));
    }
    // photo.jpg is in the table as well, so absent picture data must not be reported as long as
    // only the size is wanted.
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(TextureTest, UnreadablePicturesGiveNullAndAnError)
{
    // The empty name is a case too: it must give null and an error like a file that cannot be
    // read.
    const char* files[] = {"missing.png", "not-an-image.png", "truncated.png", ""};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        // Cleared for each file, so that the check below proves an error from this file and not
        // one left by an earlier turn.
        log_.clear();
        EXPECT_EQ(cache().addImage(file), nullptr);
        EXPECT_FALSE(log_.errors().empty());
    }
    // A failed load must leave no entry behind, otherwise a later lookup of that name would find
    // something unusable.
    EXPECT_EQ(cache().textureCount(), 0u);
}

TEST_F(TextureTest, CorruptJpegHeadersAreRefused)
{
    const std::vector<std::vector<unsigned char>> inputs = {
        {0xFF, 0xD8},                                      // nothing after the start marker
        {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08},        // frame header cut short
        {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF},              // segment longer than the file
        {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x00, 0x00, 0x10, 0x01, 0x01, 0x11, 0x00},  // zero height
    };
    for (const auto& input : inputs) {
        eng::Image image;
        EXPECT_FALSE(image.initWithData(input, "bad.jpg"));
    }
    // The log is not cleared between inputs, so this asks for one error per refused header: four
    // inputs, four errors, with none silent and none reported twice.
    EXPECT_EQ(log_.errors().size(), inputs.size());
}

TEST_F(TextureTest, TwoNamesOfOneFileShareATexture)
{
    eng::Texture2D* byName = cache().addImage("sheet.png");
    eng::Texture2D* byPath = cache().addImage(ZR_TEST_FIXTURES "/display/sheet.png");
    EXPECT_EQ(byName, byPath);
    // Lookups do not load. button.png was not added in this test, so two lines further down its
    // key has to give null.
    EXPECT_EQ(cache().textureForKey("sheet.png"), byName);
    EXPECT_EQ(cache().textureCount(), 1u);
    EXPECT_EQ(cache().textureForKey("button.png"), nullptr);
}

TEST_F(TextureTest, RemoveUnusedKeepsTexturesHeldElsewhere)
{
    eng::Texture2D* kept = cache().addImage("sheet.png");
    cache().addImage("button.png");
    // Releases still pending in the pool are carried out first, so that a reference waiting there
    // cannot make a texture look used.
    eng::AutoreleasePool::current().drain();
    // This reference plays the outside owner: sheet.png is now held by the cache and by the test,
    // button.png by the cache alone, and only the second may go.
    kept->retain();
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().textureForKey("sheet.png"), kept);
    EXPECT_EQ(cache().textureForKey("button.png"), nullptr);
    cache().removeAllTextures();
    EXPECT_EQ(cache().textureCount(), 0u);
    // The cache has given up its share, so the test's own reference is the last one. The release
    // below balances the retain, and the pointer must not be used after it.
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
}

TEST_F(TextureTest, PixelsAreDecodedOnRequestAsRgba)
{
    eng::Texture2D* texture = cache().addImage("gray.png");
    ASSERT_NE(texture, nullptr);
    std::vector<unsigned char> pixels;
    ASSERT_TRUE(texture->loadPixels(pixels));
    // Three by two pixels of four bytes make 24. The check is fatal because the loops below index
    // the buffer up to its last byte.
    ASSERT_EQ(pixels.size(), 3u * 2u * 4u);
    // Grey rows of the fixture hold (x * 7 + y * 3) % 256; grey expands to equal RGB and opaque alpha.
    const unsigned char expected[2][3] = {{0, 7, 14}, {3, 10, 17}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Rows follow each other without padding: pixel (2, 1) starts at (1 * 3 + 2) * 4 = 20
            // and must hold 17, 17, 17, 255.
            const unsigned char* pixel = &pixels[(y * 3 + x) * 4];
            EXPECT_EQ(pixel[0], expected[y][x]);
            EXPECT_EQ(pixel[1], expected[y][x]);
            EXPECT_EQ(pixel[2], expected[y][x]);
            EXPECT_EQ(pixel[3], 255);
        }
    }
}

// While textures keep their file for decoding, the pixels come from the bytes read for the
// size, once: the second decoding reads the file again, which is gone by then.
// Bands of rows decoded one after another make the whole picture; a taker that stops ends the
// decoding there.
TEST_F(TextureTest, PixelsDecodedInBandsMakeTheWholePicture)
{
    eng::Texture2D* texture = cache().addImage("sheet.png");
    ASSERT_NE(texture, nullptr);
    std::vector<unsigned char> whole;
    ASSERT_TRUE(texture->loadPixels(whole));
    const std::size_t stride = 64 * 4;

    std::vector<unsigned char> joined;
    std::vector<int> firstRows;
    std::vector<unsigned char> band;
    // Every call finds its rows at the start of `band`, which is filled anew each time, so they
    // have to be copied out before the callback returns. Returning true asks for the next band.
    ASSERT_TRUE(texture->loadPixelBands(5, band, [&](int firstRow, int rowCount) {
        firstRows.push_back(firstRow);
        EXPECT_EQ(band.size(), stride * rowCount);
        joined.insert(joined.end(), band.begin(), band.end());
        return true;
    }));
    // The picture has 32 rows, so bands of five give six full ones and a last one with rows 30 and
    // 31, for which the size check above expects 2 * 256 = 512 bytes.
    EXPECT_EQ(firstRows, (std::vector<int>{0, 5, 10, 15, 20, 25, 30}));
    EXPECT_EQ(joined, whole);

    int bands = 0;
    // After the first band the counter is 1 and 1 < 2 lets the decoding go on; the second makes it
    // 2 and stops it. A stopped decoding answers false, and no third band is offered.
    EXPECT_FALSE(texture->loadPixelBands(5, band, [&](int, int) { return ++bands < 2; }));
    EXPECT_EQ(bands, 2);
}

TEST_F(TextureTest, AKeptFileIsDecodedWithoutReadingItAgain)
{
    // The process id in the name keeps two runs at the same time from deleting each other's copy.
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("zr-texture-" + std::to_string(getpid()) + ".png");
    std::filesystem::copy_file(ZR_TEST_FIXTURES "/display/gray.png", copy,
                               std::filesystem::copy_options::overwrite_existing);
    // The switch is static and so not tied to one texture. It is turned off right after the load,
    // before the fatal check can leave the test with it still on.
    eng::Texture2D::keepFileDataForDecoding(true);
    eng::Texture2D* texture = cache().addImage(copy.string());
    eng::Texture2D::keepFileDataForDecoding(false);
    ASSERT_NE(texture, nullptr);
    // From here on the pixels can only come from bytes held in memory.
    std::filesystem::remove(copy);
    std::vector<unsigned char> pixels;
    EXPECT_TRUE(texture->loadPixels(pixels));
    EXPECT_EQ(pixels.size(), 3u * 2u * 4u);
    EXPECT_FALSE(texture->loadPixels(pixels));
}

// The fixture's quarters: warm red and sky blue above, yellow and cyan below; JPEG keeps
// each within a few steps, and the pixels come out opaque.
TEST_F(TextureTest, JpegPixelsAreDecodedAsOpaqueRgba)
{
    eng::Texture2D* texture = cache().addImage("quadrants.jpg");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), eng::Size(32, 16));
    std::vector<unsigned char> pixels;
    ASSERT_TRUE(texture->loadPixels(pixels));
    ASSERT_EQ(pixels.size(), 32u * 16u * 4u);
    struct Case {
        int x, y;
        unsigned char rgb[3];
    };
    // One point well inside each quarter of the 32 by 16 picture, away from the edges where
    // colours meet, so that a small tolerance is enough.
    const Case cases[] = {{4, 3, {230, 40, 30}}, {27, 3, {20, 40, 220}}, {4, 12, {230, 200, 30}}, {27, 12, {20, 200, 220}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // For the point (27, 12) the offset is (12 * 32 + 27) * 4 = 1644.
        const unsigned char* pixel = &pixels[(c.y * 32 + c.x) * 4];
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(pixel[channel], c.rgb[channel], 6) << "channel " << channel;
        // JPEG carries no alpha, so this value does not suffer from compression and is compared
        // exactly.
        EXPECT_EQ(pixel[3], 255);
    }
    EXPECT_TRUE(log_.errors().empty());
}

// photo.jpg has a frame header and no picture data: its size is read, its pixels refused.
TEST_F(TextureTest, JpegWithoutPictureDataAndBlankTexturesCannotBeDecoded)
{
    std::vector<unsigned char> pixels;
    EXPECT_FALSE(cache().addImage("photo.jpg")->loadPixels(pixels));
    EXPECT_TRUE(pixels.empty());
    eng::Texture2D* blank = eng::Texture2D::createBlank("target", 8, 4);
    EXPECT_EQ(blank->getContentSize(), eng::Size(8, 4));
    EXPECT_FALSE(blank->loadPixels(pixels));
    // One error for each refused decoding, the file without picture data and the blank texture;
    // loading photo.jpg adds none.
    EXPECT_EQ(log_.errors().size(), 2u);
}

TEST_F(TextureTest, FilteringSwitchesBetweenLinearAndNearest)
{
    eng::Texture2D* texture = cache().addImage("tiles.png");
    // Smoothing is the state a texture is expected to start in, and the last switch of the test
    // leaves it that way again.
    EXPECT_TRUE(texture->isAntiAliased());
    texture->setAliasTexParameters();
    EXPECT_FALSE(texture->isAntiAliased());
    texture->setAntiAliasTexParameters();
    EXPECT_TRUE(texture->isAntiAliased());
}

} // namespace
