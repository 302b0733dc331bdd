/*
 * Checks the button, the grey conversion of sprites and the sound helpers against a small set of
 * widget fixtures. One fixture class serves all three groups: it resets the engine's singletons,
 * loads the sheet and runs an empty scene. Touches go through the director's dispatcher as in
 * play, and their effect is read from a click counter and from the audio log. Settings go to a
 * temporary folder made for each test, so a test that switches the music off does not affect the
 * next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Data/ZRSound.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRGrayConvert.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/DrawList.h"
#include "engine/render/GLState.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const char* const ClickSound = "music/btn_pickup_1.wav";

// Derives from the engine's object class because a control's click target is passed as an object
// together with a member function selector.
class ClickCounter : public eng::Object {
public:
    void onClick(eng::Object* sender, unsigned event)
    {
        ++clicks;
        lastSender = sender;
        lastEvent = event;
    }
    int clicks = 0;
    eng::Object* lastSender = nullptr;
    unsigned lastEvent = 0;
};

// Loads the widget sheet and fonts, keeps the settings in a fresh folder and runs a scene.
class WidgetStage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer. After
        // the call the string holds the name of the folder that was created.
        std::string pattern = (std::filesystem::temp_directory_path() / "zr-widgets-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        settings_ = pattern;
        eng::FileUtils::resetInstance();
        // The resource root has to be set before the sheet is loaded below, since the sheet is
        // named by a relative path. The writable path is set before the settings are used, which
        // keeps them in the temporary folder.
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/widgets");
        eng::FileUtils::getInstance().setWritablePath(settings_.string());
        eng::UserDefault::resetInstance();
        eng::AudioEngine::resetInstance();
        eng::BitmapFontConfig::purgeCache();
        eng::SpriteFrameCache::resetInstance();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with half a stage.
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("widgets.plist"));
        eng::Director::resetInstance();
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
    }

    void TearDown() override
    {
        // Takes the stage down from the top. The director lets go of the scene first, then the
        // pool frees what was autoreleased, and only then do the caches and the file settings go
        // that those nodes may have used. The folder is deleted last.
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        eng::SpriteFrameCache::resetInstance();
        eng::BitmapFontConfig::purgeCache();
        eng::AudioEngine::resetInstance();
        eng::UserDefault::resetInstance();
        eng::FileUtils::resetInstance();
        std::filesystem::remove_all(settings_);
    }

    static void tap(const eng::Point& down, const eng::Point& up)
    {
        eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
        // Both calls use touch id 1, which ties the end to the beginning. The end may lie
        // elsewhere, which is how a drag off the button is made.
        touches.touchesBegan({1}, {down});
        touches.touchesEnded({1}, {up});
    }

    static int effectsPlayed(const std::string& path)
    {
        int count = 0;
        // The comparison counts as 1 or 0. Both the operation and the path must match, so other
        // audio events do not disturb the count.
        for (const eng::AudioEvent& event : eng::AudioEngine::getInstance().audioLog())
            count += event.operation == eng::AudioOperation::PlayEffect && event.path == path;
        return count;
    }

    // A button of the 50 x 30 frame standing at (200, 200).
    ZRButton* placedButton()
    {
        // The button is returned as a raw pointer and stays valid because the running scene holds
        // it as a child. The counter is a member of the fixture and outlives the scene, so the
        // click target cannot dangle.
        ZRButton* button = ZRButton::createWithImage("button.png");
        button->setPosition(eng::Point(200, 200));
        button->setOnClickListener(&counter_, eng::controlSelector(&ClickCounter::onClick));
        scene_->addChild(button);
        return button;
    }

    std::filesystem::path settings_;
    eng::Scene* scene_ = nullptr;
    ClickCounter counter_;
};

using ZRButtonTest = WidgetStage;

std::string titleFont(const ZRButton* button)
{
    const auto* title = dynamic_cast<const eng::LabelBMFont*>(button->getTitleLabel());
    // An empty string stands both for a button without a title and for a title that is not a
    // bitmap font label, since the cast gives null in either case.
    return title ? title->getFntFile() : "";
}

TEST_F(ZRButtonTest, EveryFactoryFixesBackgroundTitleSizeAndPriority)
{
    struct Case {
        const char* name;
        ZRButton* button;
        // The preferred size is the unscaled one: a button made at scale 0.5 still reports 50 x
        // 30, and only its node scale changes. A background passed in directly leaves the size at
        // 0 x 0, while a frame name sets it to that of the frame.
        eng::Size preferredSize;
        std::string font;
        float scale;
        // The two plain create() calls leave the priority at 1. The factories that take an image
        // or a label set it to -130.
        int priority;
    };
    const Case cases[] = {
        {"create()", ZRButton::create(), {0, 0}, "", 1, 1},
        {"create(background)", ZRButton::create(eng::Scale9Sprite::createWithSpriteFrameName("button.png")),
         {0, 0}, "", 1, 1},
        {"createWithImage", ZRButton::createWithImage("button.png"), {50, 30}, "", 1, -130},
        {"createWithImage scaled", ZRButton::createWithImage("button.png", 0.5f), {50, 30}, "", 0.5f, -130},
        {"createWithLabel", ZRButton::createWithLabel("12", "fonts/font_24_building_soldier.fnt"), {0, 0},
         "fonts/font_24_building_soldier.fnt", 1, -130},
        {"createWithImageAndLabel", ZRButton::createWithImageAndLabel("button.png", "12"), {50, 30},
         "fonts/font_32_building_soldier.fnt", 1, -130},
        {"createWithImageAndSmallLabel", ZRButton::createWithImageAndSmallLabel("button.png", "12"), {50, 30},
         "fonts/font_24_building_soldier.fnt", 1, -130},
        {"createWithImageAndLabelScale", ZRButton::createWithImageAndLabelScale("button.png", "12", 0.8f),
         {50, 30}, "fonts/font_24_building_soldier.fnt", 0.8f, -130},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.name;
        EXPECT_EQ(c.button->getPreferredSize(), c.preferredSize) << c.name;
        EXPECT_EQ(titleFont(c.button), c.font) << c.name;
        EXPECT_FLOAT_EQ(c.button->getScale(), c.scale) << c.name;
        EXPECT_EQ(c.button->getTouchPriority(), c.priority) << c.name;
        EXPECT_TRUE(c.button->getZoomOnTouchDown()) << c.name;
    }
}

TEST_F(ZRButtonTest, MissingFrameOrFontGivesNoButton)
{
    // A missing frame or font makes the factory return null rather than a button without a
    // picture, so callers that pass names from data have to check the result.
    EXPECT_EQ(ZRButton::createWithImage("nowhere.png"), nullptr);
    EXPECT_EQ(ZRButton::createWithImageAndLabel("nowhere.png", "1"), nullptr);
    EXPECT_EQ(ZRButton::createWithLabel("1", "fonts/nowhere.fnt"), nullptr);
}

TEST_F(ZRButtonTest, EveryClaimedTouchClicksAndOnlyAnInsideEndIsAClick)
{
    ZRButton* button = placedButton();
    struct Case {
        const char* name;
        eng::Point down;
        eng::Point up;
        // The sound goes with a touch that began on the button, wherever it ends, whereas the
        // click also needs the end to be inside. The drag to (400, 400) therefore gives one sound
        // and no click, and a touch that begins out there gives neither, though it is lifted on
        // the button.
        int sounds;
        int clicks;
    };
    const Case cases[] = {
        {"inside", {200, 200}, {210, 205}, 1, 1},
        {"dragged out", {200, 200}, {400, 400}, 1, 0},
        {"missed", {400, 400}, {200, 200}, 0, 0},
    };
    for (const Case& c : cases) {
        // Log and counter start again for each row, so the expected numbers are per touch and not
        // running totals.
        eng::AudioEngine::getInstance().clearAudioLog();
        counter_.clicks = 0;
        tap(c.down, c.up);
        EXPECT_EQ(effectsPlayed(ClickSound), c.sounds) << c.name;
        EXPECT_EQ(counter_.clicks, c.clicks) << c.name;
    }
    tap({200, 200}, {200, 200});
    EXPECT_EQ(counter_.lastSender, button);
    EXPECT_EQ(counter_.lastEvent, eng::ControlEvent::TouchUpInside);
}

TEST_F(ZRButtonTest, DisabledHiddenAndCancelledTouchesNeitherClickNorSound)
{
    ZRButton* button = placedButton();
    button->setEnabled(false);
    tap({200, 200}, {200, 200});
    button->setEnabled(true);
    button->setVisible(false);
    tap({200, 200}, {200, 200});
    button->setVisible(true);
    eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
    touches.touchesBegan({1}, {{200, 200}});
    // This touch began on an enabled, visible button and is still silent, so the sound belongs to
    // the end of a touch and not to its start.
    touches.touchesCancelled({1}, {{200, 200}});

    // The counts are taken once for all three touches. The button is enabled and shown again in
    // between, so each touch is held back by one cause alone.
    EXPECT_EQ(effectsPlayed(ClickSound), 0);
    EXPECT_EQ(counter_.clicks, 0);
}

TEST_F(ZRButtonTest, MusicSwitchedOffClicksSilently)
{
    placedButton();
    // The same setting that turns off the music also silences the click effect, but the click
    // itself must still reach the listener.
    eng::UserDefault::getInstance().setBoolForKey("CCUSERDEFAULT_IS_TURN_OFF_MUSIC", true);
    tap({200, 200}, {200, 200});
    EXPECT_EQ(counter_.clicks, 1);
    EXPECT_EQ(effectsPlayed(ClickSound), 0);
}

TEST_F(ZRButtonTest, CaptionSitsAtTheCentreOfTheButton)
{
    ZRButton* button = ZRButton::createWithImage("button.png");
    button->add24BMFontLabel("25", 0.6f);
    eng::LabelBMFont* caption = nullptr;
    // The button has other children, so the caption is found by its type and text, not by its
    // place in the list.
    for (eng::Node* child : button->getChildren()) {
        auto* label = dynamic_cast<eng::LabelBMFont*>(child);
        if (label && label->getString() == "25")
            caption = label;
    }
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getFntFile(), "fonts/font_24_building_soldier.fnt");
    // Half of the 50 x 30 frame. Together with the anchor in the middle of the label, this centres
    // the text whatever its length or scale.
    EXPECT_EQ(caption->getPosition(), eng::Point(25, 15));
    EXPECT_FLOAT_EQ(caption->getScale(), 0.6f);
    EXPECT_EQ(caption->getAnchorPoint(), eng::Point(0.5f, 0.5f));
}

using ZRGrayConvertTest = WidgetStage;

TEST_F(ZRGrayConvertTest, EveryDescendantGetsAFreshLinkedProgram)
{
    eng::Sprite* root = eng::Sprite::createWithSpriteFrameName("button.png");
    eng::Sprite* child = eng::Sprite::createWithSpriteFrameName("icon_lever.png");
    eng::Sprite* grandchild = eng::Sprite::createWithSpriteFrameName("icon_lever.png");
    // Builds a chain of three, so the conversion has to go below the direct children to reach the
    // last sprite.
    child->addChild(grandchild);
    root->addChild(child);
    gray_convert(root);

    std::vector<unsigned> ids;
    for (eng::Sprite* sprite : {root, child, grandchild}) {
        eng::ShaderProgram* program = sprite->getShaderProgram();
        ASSERT_NE(program, nullptr);
        EXPECT_TRUE(program->isLinked());
        EXPECT_TRUE(program->areUniformsUpdated());
        // The locations are fixed at 0, 1 and 2. Vertex data is fed by location, so a program that
        // numbered its attributes otherwise would draw with the wrong data.
        EXPECT_EQ(program->attributes().at("a_position"), 0u);
        EXPECT_EQ(program->attributes().at("a_color"), 1u);
        EXPECT_EQ(program->attributes().at("a_texCoord"), 2u);
        // The weights add up to 1, so white stays white and no grey comes out brighter than its
        // source.
        EXPECT_NE(program->fragmentSource().find("0.299, 0.587, 0.114"), std::string::npos);
        ids.push_back(program->getProgramId());
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);

    const unsigned first = root->getShaderProgram()->getProgramId();
    // Converting a sprite that is already grey must work as well. It gets another new program
    // instead of keeping the old one.
    _gray_convert(root);
    EXPECT_NE(root->getShaderProgram()->getProgramId(), first);
    EXPECT_EQ(eng::GLState::getInstance().getError(), eng::GLState::NoError);
}

TEST_F(ZRGrayConvertTest, GreySpriteKeepsItsProgramThroughColourChanges)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("button.png");
    _gray_convert(sprite);
    // Colour and opacity change after the conversion, so a setter that put the sprite's usual
    // program back would be noticed in the captured frame.
    sprite->setColor(eng::Color3B(255, 0, 0));
    sprite->setOpacity(40);
    eng::DrawList frame;
    frame.capture(*sprite);
    ASSERT_EQ(frame.commandsOf(sprite).size(), 1u);
    EXPECT_EQ(frame.commandsOf(sprite)[0]->shaderProgram, sprite->getShaderProgram()->getProgramId());
    // The fragment program writes the grey of the texture and its alpha, never the tint.
    const std::string& source = sprite->getShaderProgram()->fragmentSource();
    // Only the text from main onwards is searched, because the tint may well be declared above it
    // without being used.
    const std::string body = source.substr(source.find("void main"));
    EXPECT_EQ(body.find("v_fragmentColor"), std::string::npos);
    EXPECT_NE(body.find("gl_FragColor = vec4(gray, gray, gray, sampled.a)"), std::string::npos);
}

using ZRSoundTest = WidgetStage;

TEST_F(ZRSoundTest, PlaysOneEffectUnlessMusicIsOff)
{
    playMusicByPath(ClickSound);
    EXPECT_EQ(effectsPlayed(ClickSound), 1);
    playMusicByPath(nullptr);
    // The size of the whole log is compared, so a null path may not leave an event of any kind.
    EXPECT_EQ(eng::AudioEngine::getInstance().audioLog().size(), 1u);

    eng::Array* paths = eng::Array::create();
    paths->addObject(eng::String::create(ClickSound));
    // With a single element the random choice has one outcome, which keeps the count exact. Null
    // and empty arrays must return before choosing.
    playMusicByArray(paths);
    EXPECT_EQ(effectsPlayed(ClickSound), 2);
    playMusicByArray(nullptr);
    playMusicByArray(eng::Array::create());
    EXPECT_EQ(eng::AudioEngine::getInstance().audioLog().size(), 2u);

    eng::UserDefault::getInstance().setBoolForKey("CCUSERDEFAULT_IS_TURN_OFF_MUSIC", true);
    playMusicByPath(ClickSound);
    playMusicByArray(paths);
    EXPECT_EQ(eng::AudioEngine::getInstance().audioLog().size(), 2u);
}

TEST_F(ZRSoundTest, ArrayPicksEveryElement)
{
    eng::Array* paths = eng::Array::create();
    paths->addObject(eng::String::create(ClickSound));
    paths->addObject(eng::String::create("music/missing.wav"));  // plays nothing: not in the log
    eng::Random seeded(7);
    // The generator lives on this test's stack, so it has to be taken out again below before the
    // test ends. The fixed seed gives the same choices on every run.
    eng::Random::setCosmetic(&seeded);
    for (int i = 0; i < 40; ++i)
        playMusicByArray(paths);
    eng::Random::setCosmetic(nullptr);
    const int played = effectsPlayed(ClickSound);
    // Half of the 40 choices, about 20, should fall on the file that exists, and the rest leave no
    // trace in the log. The wide limits rule out a choice stuck on one element without depending
    // on the exact sequence.
    EXPECT_GT(played, 5);
    EXPECT_LT(played, 35);
}

} // namespace
