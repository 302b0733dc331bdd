#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/OrbitCamera.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLState.h"
#include "engine/render/NodeCameras.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/render/gl/OffscreenGLContext.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollView.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureCache.h"

namespace {

using eng::Color3B;
using eng::Point;
using eng::Rect;
using eng::Size;

struct Rgb {
    unsigned char r, g, b;
};

constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb Yellow{255, 255, 0};

// A picture made in code: width x height, each pixel's colour from `paint(x, y)` with y down.
eng::PixelImage paintImage(int width, int height, const std::function<Rgb(int, int)>& paint)
{
    eng::PixelImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb color = paint(x, y);
            image.rgba.insert(image.rgba.end(), {color.r, color.g, color.b, 255});
        }
    }
    return image;
}

// A 32 x 16 picture in four colours: red top-left, green top-right, blue bottom-left,
// yellow bottom-right; where each corner lands shows how the picture was placed.
Rgb quadrant(int x, int y)
{
    if (y < 8)
        return x < 16 ? Red : Green;
    return x < 16 ? Blue : Yellow;
}

class GLRendererTest : public ::testing::Test {
protected:
    static constexpr int FrameWidth = 160;
    static constexpr int FrameHeight = 120;

    void SetUp() override
    {
        directory_ = std::filesystem::temp_directory_path() / ("zr-render-" + std::to_string(getpid()));
        std::filesystem::create_directories(directory_);
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(directory_.string());
        writePictures();
        context_ = eng::OffscreenGLContext::create(FrameWidth, FrameHeight);
        ASSERT_NE(context_, nullptr);
        renderer_ = std::make_unique<eng::GLRenderer>();
        ASSERT_TRUE(renderer_->init());
        renderer_->setFrame(FrameWidth, FrameHeight, Size(FrameWidth, FrameHeight));
        scene_.reset(eng::Scene::create());
    }

    void TearDown() override
    {
        eng::NodeCameras::getInstance().clear();
        eng::GLState::resetInstance();
        scene_.reset();
        renderer_.reset();
        context_.reset();
        eng::TextureCache::resetInstance();
        eng::AutoreleasePool::current().drain();
        eng::FileUtils::resetInstance();
        std::filesystem::remove_all(directory_);
    }

    void writePictures()
    {
        ASSERT_TRUE(eng::Screenshot::writePng(paintImage(32, 16, quadrant), path("quadrants.png")));
        // The same picture in a sheet: plain at (0, 0), turned a quarter clockwise at (40, 0)
        // (16 wide, 32 high: the picture's x runs down, its y runs right).
        ASSERT_TRUE(eng::Screenshot::writePng(paintImage(64, 40, [](int x, int y) {
            if (x < 32 && y < 16)
                return quadrant(x, y);
            if (x >= 40 && x < 56 && y < 32)
                return quadrant(y, 15 - (x - 40));
            return Rgb{0, 0, 0};
        }), path("sheet.png")));
        // A panel for 9-slicing: a 4-pixel green border round a blue centre.
        ASSERT_TRUE(eng::Screenshot::writePng(paintImage(24, 24, [](int x, int y) {
            const bool border = x < 4 || y < 4 || x >= 20 || y >= 20;
            return border ? Green : Blue;
        }), path("panel.png")));
        ASSERT_TRUE(eng::Screenshot::writePng(paintImage(8, 8, [](int, int) { return Red; }), path("red.png")));
    }

    std::string path(const std::string& name) const { return (directory_ / name).string(); }

    eng::PixelImage draw()
    {
        renderer_->renderScene(*scene_, 0);
        eng::PixelImage image;
        EXPECT_TRUE(eng::Screenshot::readFramebuffer(context_->width(), context_->height(), image));
        return image;
    }

    // The pixel at design point (x, y up); the renderer maps design space to the frame.
    static Rgb pixelAt(const eng::PixelImage& image, const eng::GLRenderer& renderer, float x, float y)
    {
        const Point pixel = renderer.designToPixels(Point(x, y));
        const int column = static_cast<int>(pixel.x);
        const int row = image.height - 1 - static_cast<int>(pixel.y);
        if (column < 0 || column >= image.width || row < 0 || row >= image.height)
            return {1, 2, 3};  // matches no colour a test expects
        const unsigned char* rgba = &image.rgba[(static_cast<std::size_t>(row) * image.width + column) * 4];
        return {rgba[0], rgba[1], rgba[2]};
    }

    static void expectColor(const Rgb& actual, const Rgb& expected, const std::string& where)
    {
        EXPECT_NEAR(actual.r, expected.r, 8) << where;
        EXPECT_NEAR(actual.g, expected.g, 8) << where;
        EXPECT_NEAR(actual.b, expected.b, 8) << where;
    }

    eng::Sprite* addSprite(eng::Sprite* sprite, const Point& position)
    {
        sprite->setPosition(position);
        scene_->addChild(sprite);
        return sprite;
    }

    std::filesystem::path directory_;
    std::unique_ptr<eng::OffscreenGLContext> context_;
    std::unique_ptr<eng::GLRenderer> renderer_;
    eng::RetainPtr<eng::Scene> scene_;
};

struct FrameCase {
    const char* name;
    Rect rect;
    bool rotated;
    Point offset;
    Size originalSize;
    bool flipX;
};

// Each case shows the quadrant picture centred at (80, 60): the picture must come out upright,
// 32 x 16, at the place the untrimmed picture's offset gives it.
TEST_F(GLRendererTest, FramesArePlacedUprightWhateverTheirStorage)
{
    const FrameCase cases[] = {
        {"plain", Rect(0, 0, 32, 16), false, Point(), Size(32, 16), false},
        {"rotated", Rect(40, 0, 32, 16), true, Point(), Size(32, 16), false},
        {"trimmed", Rect(0, 0, 32, 16), false, Point(10, -6), Size(60, 40), false},
        {"rotated and trimmed", Rect(40, 0, 32, 16), true, Point(10, -6), Size(60, 40), false},
        {"flipped", Rect(0, 0, 32, 16), false, Point(), Size(32, 16), true},
        {"rotated and flipped", Rect(40, 0, 32, 16), true, Point(), Size(32, 16), true},
    };
    eng::Texture2D* sheet = eng::TextureCache::getInstance().addImage("sheet.png");
    ASSERT_NE(sheet, nullptr);
    for (const FrameCase& test : cases) {
        scene_->removeAllChildren();
        eng::SpriteFrame* frame =
            eng::SpriteFrame::createWithTexture(sheet, test.rect, test.rotated, test.offset, test.originalSize);
        eng::Sprite* sprite = addSprite(eng::Sprite::createWithSpriteFrame(frame), Point(80, 60));
        sprite->setFlipX(test.flipX);
        const eng::PixelImage image = draw();
        // Centre of the picture: the untrimmed centre moved by the offset (mirrored when flipped).
        const float centerX = 80 + (test.flipX ? -test.offset.x : test.offset.x);
        const float centerY = 60 + test.offset.y;
        const Rgb left = test.flipX ? Green : Red;
        const Rgb right = test.flipX ? Red : Green;
        expectColor(pixelAt(image, *renderer_, centerX - 8, centerY + 4), left, std::string(test.name) + " top left");
        expectColor(pixelAt(image, *renderer_, centerX + 8, centerY + 4), right, std::string(test.name) + " top right");
        expectColor(pixelAt(image, *renderer_, centerX - 8, centerY - 4), test.flipX ? Yellow : Blue,
                    std::string(test.name) + " bottom left");
        expectColor(pixelAt(image, *renderer_, centerX + 18, centerY), Rgb{0, 0, 0},
                    std::string(test.name) + " outside");
    }
}

struct ViewportCase {
    int frameWidth;
    int frameHeight;
    // Design points (1024 x 768 design) and whether they are on screen.
    Point inside;
    Point cropped;
};

// The design rectangle fills the frame without borders: at 1280 x 800 it is scaled by 1.25 and
// 80 pixels are cut at the top and the bottom; a wider design keeps everything across.
TEST_F(GLRendererTest, DesignResolutionFillsTheFrameAndCropsTheOverflow)
{
    renderer_.reset();
    context_.reset();
    context_ = eng::OffscreenGLContext::create(1280, 800);
    ASSERT_NE(context_, nullptr);
    renderer_ = std::make_unique<eng::GLRenderer>();
    ASSERT_TRUE(renderer_->init());
    renderer_->setFrame(1280, 800, Size(1024, 768));
    // Bands 64 design points high up the screen: red at the bottom edge, green above it.
    auto* bottom = eng::LayerColor::create(eng::Color4B{255, 0, 0, 255}, 1024, 64);
    auto* visible = eng::LayerColor::create(eng::Color4B{0, 255, 0, 255}, 1024, 64);
    visible->setPosition(Point(0, 64));
    scene_->addChild(bottom);
    scene_->addChild(visible);
    const eng::PixelImage image = draw();
    auto rgbAt = [&image](int column, int rowFromBottom) {
        const unsigned char* rgba =
            &image.rgba[(static_cast<std::size_t>(image.height - 1 - rowFromBottom) * image.width + column) * 4];
        return Rgb{rgba[0], rgba[1], rgba[2]};
    };
    // Design y 64 to 128 lands on pixel rows 0 to 80: the red band lies wholly below the frame.
    expectColor(rgbAt(10, 0), Green, "bottom row");
    expectColor(rgbAt(1270, 79), Green, "top of the green band");
    expectColor(rgbAt(640, 81), Rgb{0, 0, 0}, "above the bands");
    EXPECT_FLOAT_EQ(renderer_->designToPixels(Point(0, 64)).y, 0);
    EXPECT_FLOAT_EQ(renderer_->designToPixels(Point(1024, 0)).x, 1280);
}

struct BatchCase {
    const char* name;
    int sprites;
    int textures;  // sprites cycle through this many pictures
    // Rows of this many sprites, this many design points apart across a row and between
    // rows: the 8-point pictures overlap their neighbours below 8.
    int perRow;
    float across;
    float between;
    unsigned expectedDrawCalls;
};

// Sprites of one texture share a call; sprites of two textures in turn share one call per
// texture while none covers another, and need a call per change once each covers the last.
TEST_F(GLRendererTest, OneDrawCallPerRunOfOneTexture)
{
    ASSERT_TRUE(eng::Screenshot::writePng(paintImage(8, 8, [](int, int) { return Blue; }), path("blue.png")));
    const BatchCase cases[] = {
        {"one picture", 100, 1, 10, 16, 12, 1},
        {"two pictures in turn, apart", 100, 2, 10, 16, 12, 2},
        {"two pictures in turn, each over the last", 100, 2, 100, 1, 0, 100},
        {"nothing", 0, 1, 10, 16, 12, 0},
    };
    const char* pictures[] = {"red.png", "blue.png"};
    for (const BatchCase& test : cases) {
        scene_->removeAllChildren();
        for (int index = 0; index < test.sprites; ++index)
            addSprite(eng::Sprite::create(pictures[index % test.textures]),
                      Point(index % test.perRow * test.across + 4, index / test.perRow * test.between + 4));
        draw();
        EXPECT_EQ(renderer_->drawCallsLastFrame(), test.expectedDrawCalls) << test.name;
    }
}

struct LayeringCase {
    const char* name;
    Point lastRed;  // where the second red sprite stands
    unsigned expectedDrawCalls;
    Rgb onTop;      // the colour at (40, 40), where the first red and the blue sprite lie
};

// Red at (40, 40), blue over it, then red again: the second red joins the first one's call
// only when it covers nothing of the blue, so what lies on top never changes.
TEST_F(GLRendererTest, SpritesJoinAnEarlierCallOnlyWhenNothingBetweenCoversThem)
{
    ASSERT_TRUE(eng::Screenshot::writePng(paintImage(8, 8, [](int, int) { return Blue; }), path("blue.png")));
    const LayeringCase cases[] = {
        {"second red apart", Point(100, 40), 2, Blue},
        {"second red touching the blue", Point(48, 40), 3, Blue},
        {"second red over the blue", Point(40, 40), 3, Red},
    };
    for (const LayeringCase& test : cases) {
        scene_->removeAllChildren();
        addSprite(eng::Sprite::create("red.png"), Point(40, 40));
        addSprite(eng::Sprite::create("blue.png"), Point(40, 40));
        addSprite(eng::Sprite::create("red.png"), test.lastRed);
        const eng::PixelImage image = draw();
        EXPECT_EQ(renderer_->drawCallsLastFrame(), test.expectedDrawCalls) << test.name;
        expectColor(pixelAt(image, *renderer_, 40, 40), test.onTop, test.name);
        expectColor(pixelAt(image, *renderer_, test.lastRed.x, test.lastRed.y), Red, std::string(test.name) + " last");
    }
}

TEST_F(GLRendererTest, ScrollViewsCutTheirContentToTheView)
{
    auto* content = eng::LayerColor::create(eng::Color4B{255, 0, 0, 255}, 160, 120);
    eng::ScrollView* view = eng::ScrollView::create(Size(40, 30), content);
    view->setPosition(Point(20, 20));
    scene_->addChild(view);
    const eng::PixelImage image = draw();
    expectColor(pixelAt(image, *renderer_, 30, 30), Red, "inside the view");
    expectColor(pixelAt(image, *renderer_, 70, 30), Rgb{0, 0, 0}, "right of the view");
    expectColor(pixelAt(image, *renderer_, 30, 60), Rgb{0, 0, 0}, "above the view");
}

// The tutorial's spotlight: a dark veil drawn into a render texture with a hole cut by a
// sprite whose blend function erases what it covers.
TEST_F(GLRendererTest, RenderTexturesKeepTheirPassesAndBlendFunctions)
{
    addSprite(eng::Sprite::create("panel.png"), Point(80, 60))->setScale(6);
    eng::RenderTexture* veil = eng::RenderTexture::create(FrameWidth, FrameHeight);
    ASSERT_NE(veil, nullptr);
    veil->setPosition(Point(FrameWidth / 2, FrameHeight / 2));
    veil->clear(0, 0, 0, 1);
    eng::Sprite* hole = eng::Sprite::create("red.png");
    hole->setScale(4);
    hole->setPosition(Point(80, 60));
    hole->setBlendFunc({eng::blend::Zero, eng::blend::OneMinusSourceAlpha});
    veil->begin();
    veil->render(*hole);
    veil->end();
    scene_->addChild(veil);
    const eng::PixelImage first = draw();
    expectColor(pixelAt(first, *renderer_, 80, 60), Blue, "in the hole");
    expectColor(pixelAt(first, *renderer_, 80, 100), Rgb{0, 0, 0}, "under the veil");
    // Later frames show the same picture without drawing the passes again.
    const eng::PixelImage second = draw();
    expectColor(pixelAt(second, *renderer_, 80, 60), Blue, "in the hole, next frame");
}

TEST_F(GLRendererTest, NodesDrawWithTheirOwnShaderPrograms)
{
    const char* grayFragment = "precision mediump float;\n"
                               "uniform sampler2D u_texture;\n"
                               "varying vec2 v_texCoord;\n"
                               "void main() {\n"
                               "    vec4 sampled = texture2D(u_texture, v_texCoord);\n"
                               "    float gray = dot(sampled.rgb, vec3(0.299, 0.587, 0.114));\n"
                               "    gl_FragColor = vec4(gray, gray, gray, sampled.a);\n"
                               "}\n";
    eng::ShaderProgram* gray = eng::ShaderProgram::create();
    ASSERT_TRUE(gray->initWithVertexShaderByteArray(eng::ShaderProgram::positionTextureColorVertexSource(), grayFragment));
    ASSERT_TRUE(gray->link());
    eng::Sprite* grayed = addSprite(eng::Sprite::create("red.png"), Point(40, 60));
    grayed->setShaderProgram(gray);
    addSprite(eng::Sprite::create("red.png"), Point(120, 60));
    const eng::PixelImage image = draw();
    expectColor(pixelAt(image, *renderer_, 40, 60), Rgb{76, 76, 76}, "grey-out");
    expectColor(pixelAt(image, *renderer_, 120, 60), Red, "standard");
}

// Fraction of channels more than `tolerance` apart; pictures of another size differ wholly.
double differingShare(const eng::PixelImage& actual, const std::vector<unsigned char>& expected, int tolerance)
{
    if (actual.rgba.size() != expected.size())
        return 1;
    std::size_t differing = 0;
    for (std::size_t index = 0; index < expected.size(); ++index) {
        if (std::abs(actual.rgba[index] - expected[index]) > tolerance)
            ++differing;
    }
    return static_cast<double>(differing) / static_cast<double>(expected.size());
}

// A small screen of everything at once, against the committed picture. Set
// ZR_UPDATE_REFERENCES=1 to write the picture anew (then look at it before committing).
TEST_F(GLRendererTest, FixtureSceneMatchesTheReferencePicture)
{
    auto* background = eng::LayerColor::create(eng::Color4B{40, 60, 90, 255}, FrameWidth, FrameHeight);
    scene_->addChild(background);
    addSprite(eng::Sprite::create("quadrants.png"), Point(24, 100));
    eng::Sprite* faded = addSprite(eng::Sprite::create("quadrants.png"), Point(64, 100));
    faded->setOpacity(128);
    faded->setRotation(30);
    eng::Scale9Sprite* panel = eng::Scale9Sprite::create("panel.png", Rect(0, 0, 24, 24), Rect(4, 4, 16, 16));
    ASSERT_NE(panel, nullptr);
    panel->setPreferredSize(Size(70, 36));
    panel->setPosition(Point(118, 96));
    scene_->addChild(panel);
    eng::LabelTTF* label = eng::LabelTTF::create("你好世界 42", "", 18);
    label->setPosition(Point(80, 60));
    label->setColor(Color3B{255, 240, 120});
    scene_->addChild(label);
    auto* content = eng::LayerColor::create(eng::Color4B{200, 40, 40, 255}, 200, 200);
    eng::Sprite* inContent = eng::Sprite::create("quadrants.png");
    inContent->setPosition(Point(30, 10));
    content->addChild(inContent);
    eng::ScrollView* view = eng::ScrollView::create(Size(60, 30), content);
    view->setPosition(Point(10, 8));
    scene_->addChild(view);

    const eng::PixelImage image = draw();
    const std::string reference = ZR_TEST_FIXTURES "/render/fixture_scene.png";
    const char* update = std::getenv("ZR_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(eng::Screenshot::writePng(image, reference));
        GTEST_SKIP() << "reference written to " << reference;
    }
    eng::Image expected;
    std::vector<unsigned char> expectedPixels;
    ASSERT_TRUE(expected.initWithData(eng::FileUtils::getInstance().getFileData(reference), reference));
    ASSERT_TRUE(expected.decodeRgba(expectedPixels));
    ASSERT_EQ(expected.width(), image.width);
    ASSERT_EQ(expected.height(), image.height);
    // Rasterisers round edges differently: a few channels may be off by more than a little.
    EXPECT_LT(differingShare(image, expectedPixels, 6), 0.002);
}

TEST_F(GLRendererTest, ThePerspectiveEyeSeesFlatNodesWhereTheStraightViewPutsThem)
{
    scene_->addChild(eng::LayerColor::create(eng::Color4B{40, 60, 90, 255}, FrameWidth, FrameHeight));
    addSprite(eng::Sprite::create("quadrants.png"), Point(24, 100));
    eng::Sprite* turned = addSprite(eng::Sprite::create("quadrants.png"), Point(120, 30));
    turned->setRotation(30);
    turned->setScale(1.5f);
    const eng::PixelImage straight = draw();

    renderer_->setProjection(eng::Director::Projection::ThreeD);
    const eng::PixelImage seen = draw();

    EXPECT_LT(differingShare(seen, straight.rgba, 6), 0.002);
    // Both sprites are in the picture at all: the comparison is not of two empty frames.
    EXPECT_GT(differingShare(straight, std::vector<unsigned char>(straight.rgba.size(), 0), 6), 0.5);
}

// A node's orbit camera stopped part way round its vertical turn, as the shop's card turns.
void turnAboutVerticalAxis(eng::Node* node, float degrees)
{
    eng::OrbitCamera* orbit = eng::OrbitCamera::create(1, 1, 0, 0, 180, 0, 0);
    orbit->startWithTarget(node);
    orbit->update(degrees / 180);
}

// The first and last columns with anything drawn (not black) and the drawn height of each.
struct DrawnSpan {
    int left = -1;
    int right = -1;
    int leftHeight = 0;
    int rightHeight = 0;
};

DrawnSpan drawnSpan(const eng::PixelImage& image)
{
    const auto columnHeight = [&](int column) {
        int height = 0;
        for (int row = 0; row < image.height; ++row) {
            const unsigned char* rgba = &image.rgba[(static_cast<std::size_t>(row) * image.width + column) * 4];
            height += rgba[0] + rgba[1] + rgba[2] > 60 ? 1 : 0;
        }
        return height;
    };
    DrawnSpan span;
    for (int column = 0; column < image.width; ++column) {
        if (columnHeight(column) == 0)
            continue;
        if (span.left < 0)
            span.left = column;
        span.right = column;
    }
    if (span.left >= 0) {
        // A column in from each end, clear of the edges' half-covered pixels.
        span.leftHeight = columnHeight(span.left + 2);
        span.rightHeight = columnHeight(span.right - 2);
    }
    return span;
}

// The quadrant picture, 96 x 48 at the frame's centre, turned about its vertical middle: it
// narrows, its nearer side grows and the farther one shrinks, and past the half-turn it shows
// its back, mirrored.
TEST_F(GLRendererTest, AnOrbitTurnShowsTheNodeNarrowedInPerspective)
{
    struct Case {
        const char* name;
        float degrees;
        bool rightSideNearer;
        Rgb leftTop;  // the colour at the top of the drawn span's left end
    };
    const Case cases[] = {
        {"a third of the turn", 60, true, Red},
        {"two thirds of the turn", 120, false, Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene_->removeAllChildren();
        eng::Sprite* card = addSprite(eng::Sprite::create("quadrants.png"), Point(80, 60));
        card->setScale(3);
        turnAboutVerticalAxis(card, c.degrees);
        const eng::PixelImage image = draw();
        const DrawnSpan span = drawnSpan(image);
        ASSERT_GE(span.left, 0) << "nothing drawn";

        const int width = span.right - span.left + 1;
        EXPECT_GT(width, 30);
        EXPECT_LT(width, 70) << "not narrowed from 96";
        const int nearer = c.rightSideNearer ? span.rightHeight : span.leftHeight;
        const int farther = c.rightSideNearer ? span.leftHeight : span.rightHeight;
        EXPECT_GT(nearer, 48) << "the nearer side is not drawn taller";
        EXPECT_LT(farther, 48) << "the farther side is not drawn shorter";
        const int topRow = image.height / 2 - span.leftHeight / 2 + 2;
        const unsigned char* rgba =
            &image.rgba[(static_cast<std::size_t>(topRow) * image.width + span.left + 2) * 4];
        expectColor({rgba[0], rgba[1], rgba[2]}, c.leftTop, "left end, top");
    }
}

// The turned picture pokes out of the screen's plane on its nearer side and sinks behind it on
// the other. With the depth test on, its nearer side stays over a flat layer drawn after it
// and its farther side is hidden by the flat background drawn before it; with the test off,
// everything is drawn in order, the later layer over the picture.
TEST_F(GLRendererTest, TheDepthTestSwitchDecidesWhetherATurnedNodeHidesFlatOnes)
{
    struct Case {
        const char* name;
        bool depthTest;
        Rgb nearerSide;
        Rgb fartherSide;
    };
    const Case cases[] = {
        {"depth test on", true, Red, Rgb{40, 60, 90}},
        {"depth test off", false, Blue, Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene_->removeAllChildren();
        scene_->addChild(eng::LayerColor::create(eng::Color4B{40, 60, 90, 255}, FrameWidth, FrameHeight));
        eng::Sprite* card = addSprite(eng::Sprite::create("red.png"), Point(80, 60));
        card->setScale(8);
        turnAboutVerticalAxis(card, 45);
        // A blue layer over the right half of the frame, drawn after the picture.
        eng::LayerColor* cover = eng::LayerColor::create(eng::Color4B{0, 0, 255, 255}, FrameWidth / 2, FrameHeight);
        cover->setPosition(Point(FrameWidth / 2, 0));
        scene_->addChild(cover);
        eng::GLState::getInstance().setDepthTest(c.depthTest);

        const eng::PixelImage image = draw();
        expectColor(pixelAt(image, *renderer_, 95, 60), c.nearerSide, "nearer side");
        expectColor(pixelAt(image, *renderer_, 70, 60), c.fartherSide, "farther side");
    }
}

} // namespace
