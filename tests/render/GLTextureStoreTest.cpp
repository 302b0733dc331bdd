#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/render/gl/OffscreenGLContext.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/LogCapture.h"

namespace {

// RGBA of a pixel by its place, y down.
using Paint = std::function<std::array<unsigned char, 4>(int, int)>;

// The GPU's textures as the renderer keeps them through frames of a small scene.
class GLTextureStoreTest : public ::testing::Test {
protected:
    static constexpr int Frame = 64;

    void SetUp() override
    {
        directory_ = std::filesystem::temp_directory_path() / ("zr-store-" + std::to_string(getpid()));
        std::filesystem::create_directories(directory_);
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(directory_.string());
        context_ = eng::OffscreenGLContext::create(Frame, Frame);
        ASSERT_NE(context_, nullptr);
        renderer_ = std::make_unique<eng::GLRenderer>();
        ASSERT_TRUE(renderer_->init());
        renderer_->setFrame(Frame, Frame, eng::Size(Frame, Frame));
        scene_.reset(eng::Scene::create());
    }

    void TearDown() override
    {
        scene_.reset();
        renderer_.reset();
        context_.reset();
        eng::TextureCache::resetInstance();
        eng::AutoreleasePool::current().drain();
        eng::FileUtils::resetInstance();
        std::filesystem::remove_all(directory_);
    }

    std::string write(const std::string& name, int width, int height, const Paint& paint)
    {
        eng::PixelImage image;
        image.width = width;
        image.height = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto rgba = paint(x, y);
                image.rgba.insert(image.rgba.end(), rgba.begin(), rgba.end());
            }
        const std::string path = (directory_ / name).string();
        EXPECT_TRUE(eng::Screenshot::writePng(image, path));
        return path;
    }

    // A frame drawn, with what the frame let go of dropped as the game loop drops it.
    void draw()
    {
        eng::AutoreleasePool::current().drain();
        renderer_->renderScene(*scene_, 0);
    }

    eng::GLTextureStore& store() { return renderer_->textureStore(); }

    bool holds(const std::string& key)
    {
        const std::vector<std::string> keys = store().keys();
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }

    std::filesystem::path directory_;
    std::unique_ptr<eng::OffscreenGLContext> context_;
    std::unique_ptr<eng::GLRenderer> renderer_;
    eng::RetainPtr<eng::Scene> scene_;
};

std::array<unsigned char, 4> flatRed(int, int)
{
    return {255, 0, 0, 255};
}

// A texture leaves the GPU when its last holder does: the cache's purge alone leaves the
// pictures still on show, and a sheet's frames keep their texture as sprites do.
TEST_F(GLTextureStoreTest, ATextureLeavesTheGpuOnceNothingHoldsIt)
{
    const std::string red = write("red.png", 8, 8, flatRed);
    const std::size_t empty = [this] {
        draw();
        return store().bytes();
    }();
    eng::RetainPtr<eng::SpriteFrame> frame(
        eng::SpriteFrame::createWithTexture(eng::TextureCache::getInstance().addImage("red.png"), eng::Rect(0, 0, 8, 8)));
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frame.get());
    sprite->setPosition(eng::Point(32, 32));
    scene_->addChild(sprite);
    draw();
    ASSERT_TRUE(holds(red));
    const std::size_t withRed = store().bytes();
    EXPECT_GT(withRed, empty);

    eng::TextureCache& cache = eng::TextureCache::getInstance();
    cache.removeAllTextures();
    cache.removeUnusedTextures();
    draw();
    EXPECT_TRUE(holds(red)) << "the sprite still shows it";
    scene_->removeAllChildren();
    draw();
    EXPECT_TRUE(holds(red)) << "the frame still holds it";
    frame.reset();
    draw();
    EXPECT_FALSE(holds(red));
    EXPECT_EQ(store().bytes(), empty);

    // Shown again, it is read from its file again.
    scene_->addChild(eng::Sprite::create("red.png"));
    draw();
    EXPECT_TRUE(holds(red));
    EXPECT_EQ(store().bytes(), withRed);
}

// The frames of a sheet stay cached after the scene that drew them: once the texture cache has
// let the sheet go, a second without drawing it takes it off the GPU; drawn again, it is read
// again. While the cache holds a picture it stays, drawn or not.
TEST_F(GLTextureStoreTest, APictureTheCacheLetGoLeavesTheGpuAfterASecondUndrawn)
{
    const std::string sheet = write("sheet.png", 8, 8, flatRed);
    const std::string kept = write("kept.png", 8, 8, flatRed);
    eng::TextureCache& cache = eng::TextureCache::getInstance();
    eng::RetainPtr<eng::SpriteFrame> frame(eng::SpriteFrame::createWithTexture(cache.addImage("sheet.png"), eng::Rect(0, 0, 8, 8)));
    scene_->addChild(eng::Sprite::createWithSpriteFrame(frame.get()));
    draw();
    cache.removeAllTextures();
    scene_->removeAllChildren();
    scene_->addChild(eng::Sprite::create("kept.png"));
    draw();
    scene_->removeAllChildren();
    for (int frames = 0; frames < 59; ++frames)
        draw();
    EXPECT_TRUE(holds(sheet));
    for (int frames = 0; frames < 2; ++frames)
        draw();
    EXPECT_FALSE(holds(sheet));
    EXPECT_TRUE(holds(kept)) << "the cache still holds it";

    eng::Sprite* again = eng::Sprite::createWithSpriteFrame(frame.get());
    again->setPosition(eng::Point(32, 32));
    scene_->addChild(again);
    draw();
    EXPECT_TRUE(holds(sheet));
    eng::PixelImage image;
    ASSERT_TRUE(eng::Screenshot::readFramebuffer(Frame, Frame, image));
    EXPECT_EQ(image.rgba[(32 * Frame + 32) * 4], 255) << "drawn from the texture read again";
}

// The home scene empties the texture cache as it starts, before its sprites are first drawn:
// the picture is decoded from the bytes read for its size, not read from its file again.
TEST_F(GLTextureStoreTest, APictureTheCacheLetGoBeforeItsFirstDrawIsReadOnce)
{
    const std::size_t before = eng::FileUtils::filesRead();
    const std::string red = write("red.png", 8, 8, flatRed);
    eng::Sprite* sprite = eng::Sprite::create("red.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(eng::Point(32, 32));
    scene_->addChild(sprite);
    eng::TextureCache::getInstance().removeAllTextures();
    draw();
    EXPECT_TRUE(holds(red));
    EXPECT_EQ(eng::FileUtils::filesRead() - before, 1u);
    eng::PixelImage image;
    ASSERT_TRUE(eng::Screenshot::readFramebuffer(Frame, Frame, image));
    EXPECT_EQ(image.rgba[(32 * Frame + 32) * 4], 255) << "drawn from the bytes read with its size";
}

TEST_F(GLTextureStoreTest, ARenderTargetLeavesTheGpuWithItsRenderTexture)
{
    eng::RenderTexture* target = eng::RenderTexture::create(32, 16);
    ASSERT_NE(target, nullptr);
    target->clear(0, 0, 1, 1);
    scene_->addChild(target);
    const std::string key = target->getSprite()->getTexture()->getKey();
    draw();
    ASSERT_TRUE(holds(key));
    const std::size_t withTarget = store().bytes();
    scene_->removeAllChildren();
    draw();
    EXPECT_FALSE(holds(key));
    EXPECT_EQ(withTarget - store().bytes(), 32u * 16 * 4);
}

struct FormatCase {
    const char* name;
    Paint paint;
    std::size_t bytesPerTexel;
};

// Opaque pictures without smooth gradients take 16 bits a texel; gradients, which 16 bits
// would band, and translucent pictures keep 32.
TEST_F(GLTextureStoreTest, OpaquePicturesWithoutGradientsTakeHalfTheBytes)
{
    const FormatCase cases[] = {
        {"flat colour", flatRed, 2},
        {"hard-edged stripes", [](int x, int) { return std::array<unsigned char, 4>{0, 0, static_cast<unsigned char>(x < 16 ? 40 : 200), 255}; }, 2},
        {"sky gradient", [](int, int y) { return std::array<unsigned char, 4>{90, 140, static_cast<unsigned char>(160 + y), 255}; }, 4},
        {"translucent", [](int, int) { return std::array<unsigned char, 4>{255, 0, 0, 128}; }, 4},
    };
    for (const FormatCase& test : cases) {
        scene_->removeAllChildren();
        draw();
        const std::size_t before = store().bytes();
        const std::string name = std::string(test.name) + ".png";
        write(name, 32, 32, test.paint);
        eng::Sprite* sprite = eng::Sprite::create(name);
        ASSERT_NE(sprite, nullptr) << test.name;
        sprite->setPosition(eng::Point(32, 32));
        scene_->addChild(sprite);
        draw();
        EXPECT_EQ(store().bytes() - before, 32u * 32 * test.bytesPerTexel) << test.name;
    }
}

// A tall picture is decoded and uploaded a band of rows at a time: rows gathered while all
// were opaque go up with the first band that shows transparency, and every band shows.
TEST_F(GLTextureStoreTest, ATallPictureShowsEveryBandItWasUploadedIn)
{
    const int height = 200;
    write("tall.png", 16, height, [](int, int y) {
        return y < 100 ? std::array<unsigned char, 4>{255, 0, 0, 255} : std::array<unsigned char, 4>{0, 255, 0, 128};
    });
    draw();
    const std::size_t before = store().bytes();
    eng::Sprite* sprite = eng::Sprite::create("tall.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setScale(0.25f);
    sprite->setPosition(eng::Point(32, 32));
    scene_->addChild(sprite);
    draw();
    EXPECT_EQ(store().bytes() - before, 16u * height * 4) << "translucent: 32 bits a texel";
    eng::PixelImage image;
    ASSERT_TRUE(eng::Screenshot::readFramebuffer(Frame, Frame, image));
    // The picture spans rows 7 to 57 of the frame, its first row at the top.
    const auto at = [&](int x, int y) { return &image.rgba[(static_cast<std::size_t>(y) * Frame + x) * 4]; };
    EXPECT_EQ(at(32, 14)[0], 255) << "an opaque row from the gathered bands";
    EXPECT_EQ(at(32, 14)[1], 0);
    EXPECT_EQ(at(32, 50)[0], 0) << "a translucent row from a later band";
    EXPECT_NEAR(at(32, 50)[1], 128, 2);
}

// Glyphs take one byte a texel in an atlas that starts at 512 x 512 and grows on the GPU as
// text needs room; text drawn in later frames shows as the first frame's does.
TEST_F(GLTextureStoreTest, TheGlyphAtlasTakesAByteATexelAndGrowsWithTheText)
{
    auto lit = [this](float x, float y, float width, float height) {
        draw();
        eng::PixelImage image;
        EXPECT_TRUE(eng::Screenshot::readFramebuffer(Frame, Frame, image));
        int count = 0;
        for (int row = static_cast<int>(Frame - y - height); row < static_cast<int>(Frame - y); ++row)
            for (int column = static_cast<int>(x); column < static_cast<int>(x + width); ++column)
                count += image.rgba[(static_cast<std::size_t>(row) * Frame + column) * 4] > 128;
        return count;
    };
    eng::LabelTTF* first = eng::LabelTTF::create("Hi", "", 12);
    first->setAnchorPoint(eng::Point());
    first->setPosition(eng::Point(2, 40));
    scene_->addChild(first);
    EXPECT_GT(lit(2, 40, 30, 20), 10);
    ASSERT_TRUE(holds(eng::GlyphAtlas::TextureKey));
    const std::size_t withSmallAtlas = store().bytes();

    // New glyphs in a later frame: only their rows go up.
    eng::LabelTTF* second = eng::LabelTTF::create("Ok", "", 12);
    second->setAnchorPoint(eng::Point());
    second->setPosition(eng::Point(2, 4));
    scene_->addChild(second);
    EXPECT_GT(lit(2, 4, 30, 20), 10);
    EXPECT_EQ(store().bytes(), withSmallAtlas);

    // Many large glyphs, out of sight, fill it: it grows to twice its height.
    eng::LabelTTF* large = eng::LabelTTF::create("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", "", 120);
    large->setPosition(eng::Point(-4000, -4000));
    scene_->addChild(large);
    EXPECT_GT(lit(2, 4, 30, 20), 10);
    EXPECT_EQ(store().bytes() - withSmallAtlas, 512u * 512);
}

// A phone's GPU may take no more than 2048 pixels a side, or less: a larger picture is refused
// by name and size before it is decoded, and the pictures that fit still draw.
TEST_F(GLTextureStoreTest, APictureLargerThanTheGpuTakesIsRefusedClearly)
{
    EXPECT_GE(store().maxTextureSize(), 64);
    EXPECT_LE(store().maxTextureSize(), 2048);
    store().limitTextureSize(16);
    EXPECT_EQ(store().maxTextureSize(), 16);
    const std::string wide = write("wide.png", 32, 16, flatRed);
    const std::string small = write("small.png", 16, 16, flatRed);
    scene_->addChild(eng::Sprite::create("wide.png"));
    scene_->addChild(eng::Sprite::create("small.png"));
    const LogCapture log;
    draw();
    EXPECT_FALSE(holds(wide));
    EXPECT_TRUE(holds(small));
    EXPECT_TRUE(log.contains("texture " + wide + " is 32x16, more than the 16 pixels a side this GPU takes")) << log.all();
    // Refused once: later frames skip it without asking GL again.
    const LogCapture later;
    draw();
    EXPECT_TRUE(later.errors().empty()) << later.all();
}

} // namespace
