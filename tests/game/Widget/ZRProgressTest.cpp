/*
 * Drives the progress widgets on a bare scene with blank textures registered under the frame names
 * they look up, so no image files are needed. Time passes through runFor, which steps the director
 * in hundredths of a second, and the widgets' scheduled work advances with those frames. A
 * listener object collects completion calls and posted integers for the tests to compare. The
 * director, frame cache and autorelease pool are shared by the process, so TearDown clears them
 * after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Widget/ZRHorizontalProgress.h"
#include "Widget/ZRLoadingSprite.h"
#include "Widget/ZRProgress.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"

namespace {

// One frame covers the whole blank texture, so the size given here is the size a sprite of this
// name reports.
void addFrame(const std::string& name, int width, int height)
{
    eng::Texture2D* texture = eng::Texture2D::createBlank(name, width, height);
    eng::SpriteFrameCache::getInstance().addSpriteFrame(
        eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, static_cast<float>(width), static_cast<float>(height))),
        name);
}

// Counts completions and records posted values.
class Listener : public eng::Object {
public:
    void completed() { ++completions; }
    // The cast is unchecked, so this handler may be registered just for notifications that post an
    // Integer.
    void posted(eng::Object* value) { values.push_back(static_cast<eng::Integer*>(value)->value()); }

    int completions = 0;
    std::vector<int> values;
};

class ZRProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        addFrame("loading_building_black.png", 100, 10);
        addFrame("loading_building_yellow.png", 100, 10);
        addFrame("bar_back.png", 200, 20);
        addFrame("bar_front.png", 200, 20);
        addFrame("bg_pattern_loading.png", 120, 120);
        addFrame("pattern_loading.png", 80, 80);
        eng::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        // The notification centre outlives the fixture, while the listener is a member of it; the
        // registration has to go before the listener is destroyed.
        eng::NotificationCenter::getInstance().removeAllObservers(&listener);
        eng::Director::resetInstance();
        eng::SpriteFrameCache::resetInstance();
        eng::AutoreleasePool::current().drain();
    }

    void runFor(float seconds)
    {
        // Adding a half rounds to the nearest frame count, so a product that lands just under a
        // whole number does not lose a frame: 0.25 s gives 25.5, cut to 25 frames.
        const int frames = static_cast<int>(seconds * 100 + 0.5f);
        for (int i = 0; i < frames; ++i)
            eng::Director::getInstance()->stepFrame(0.01f);
    }

    eng::Scene* scene = eng::Scene::create();
    Listener listener;
};

TEST_F(ZRProgressTest, TimedFillCompletesOnlyAtFullBar)
{
    struct Case {
        float duration;
        float from;
        float to;
        int completions;
    };
    // Completion depends on reaching 100, not on the timed fill ending: stopping at 50 or even at
    // 99.9 reports nothing.
    const Case cases[] = {{2, 0, 50, 0}, {1, 50, 100, 1}, {0.5f, 0, 99.9f, 0}};
    for (const Case& c : cases) {
        ZRProgress* bar = ZRProgress::create();
        ASSERT_NE(bar, nullptr);
        scene->addChild(bar);
        Listener done;
        bar->setOnCompleteSelector(&done, eng::selector(&Listener::completed));
        bar->start(c.duration, c.from, c.to);
        runFor(c.duration * 0.5f);
        EXPECT_EQ(done.completions, 0);
        // Five frames beyond the nominal duration absorb the rounding in the summed frame times,
        // so the fill has surely ended.
        runFor(c.duration * 0.5f + 0.05f);
        EXPECT_EQ(bar->getPercentage(), c.to);
        EXPECT_EQ(done.completions, c.completions) << c.from << " to " << c.to;
        bar->removeFromParent();
    }
}

TEST_F(ZRProgressTest, SettingFullBarNeverCompletes)
{
    ZRProgress* bar = ZRProgress::create();
    scene->addChild(bar);
    bar->setOnCompleteSelector(&listener, eng::selector(&Listener::completed));
    // Setting the percentage directly reaches 100 without a timed fill, and the half second that
    // follows shows that no completion arrives late either.
    bar->setPercentage(100);
    runFor(0.5f);
    EXPECT_EQ(listener.completions, 0);
    EXPECT_EQ(bar->getContentSize(), eng::Size(100, 10));
    EXPECT_EQ(ZRProgress::create("missing.png", "loading_building_yellow.png"), nullptr);
}

TEST_F(ZRProgressTest, HorizontalBarCutsTheForegroundToTheValue)
{
    struct Case {
        int min;
        int max;
        int percent;
        int value;
        float width;
    };
    // The value is clamped to the range, and the 200-point foreground is cut to its share of it:
    // 50 in 0 to 200 gives 200 * 50 / 200 = 50 points, 30 in 0 to 100 gives 60. An empty range, 5
    // to 5, gives width 0.
    const Case cases[] = {
        {0, 100, 150, 100, 200}, {0, 100, -5, 0, 0}, {0, 200, 50, 50, 50}, {0, 100, 30, 30, 60}, {5, 5, 5, 5, 0},
    };
    for (const Case& c : cases) {
        auto* bar = new ZRHorizontalProgress();
        bar->setMin(c.min);
        bar->setMax(c.max);
        bar->setBackground("bar_back.png");
        bar->setForeground("bar_front.png");
        bar->setPercent(c.percent);
        EXPECT_EQ(bar->getValue(), c.value) << c.percent;
        EXPECT_FLOAT_EQ(bar->getForegroundSprite()->getTextureRect().size.width, c.width) << c.percent;
        bar->release();
    }
}

TEST_F(ZRProgressTest, HorizontalBarClimbsInStepsAndPostsEachOne)
{
    auto* bar = new ZRHorizontalProgress();
    scene->addChild(bar);
    // The scene holds its own reference after addChild, so the one from new is given up here and
    // the pointer stays usable while the bar is a child.
    bar->release();
    bar->setBackground("bar_back.png");
    bar->setForeground("bar_front.png");
    bar->setPercent(0);
    static const char* const kTag = "bar.step";
    eng::NotificationCenter::getInstance().addObserver(&listener, eng::selector(&Listener::posted), kTag, nullptr);
    bar->registerNotifiaction(kTag);
    bar->setProgress(40);
    bar->start();

    runFor(0.6f);
    EXPECT_EQ(bar->getValue(), 40);
    // From 0 to 40 the bar climbs by 2, which makes twenty posts: 2, 4 and so on up to 40. The
    // starting 0 is not among them.
    std::vector<int> expected;
    for (int v = 2; v <= 40; v += 2)
        expected.push_back(v);
    EXPECT_EQ(listener.values, expected);
    // A bar that has reached a target below its maximum stays scheduled, so the later
    // setProgress(100) moves it on without another start. At 100 it unschedules itself.
    EXPECT_TRUE(bar->isScheduled(eng::selector(&ZRHorizontalProgress::update)));

    bar->setProgress(100);
    runFor(1.5f);
    EXPECT_EQ(bar->getValue(), 100);
    EXPECT_FALSE(bar->isScheduled(eng::selector(&ZRHorizontalProgress::update)));
}

TEST_F(ZRProgressTest, LoadingIndicatorTurnsAndBlinks)
{
    ZRLoadingSprite* loading = ZRLoadingSprite::create();
    ASSERT_NE(loading, nullptr);
    scene->addChild(loading);
    EXPECT_EQ(loading->getLabel()->getString(), "正在加载...");
    // Both vertical offsets are fractions of the 80-point pattern frame, not of the 120-point
    // background: 0.22 * 80 = 17.6 up and 0.48 * 80 = 38.4 down.
    EXPECT_FLOAT_EQ(loading->getPattern()->getPositionY(), 0.22f * 80);
    EXPECT_FLOAT_EQ(loading->getLabel()->getLabel()->getPositionY(), -0.48f * 80);

    runFor(0.5f);
    // Half a second gives a quarter turn. The label is partly faded by then and fully opaque again
    // at 1.4 s, after the second run.
    EXPECT_FLOAT_EQ(loading->getPattern()->getRotation(), 90);
    EXPECT_LT(loading->getLabel()->getOpacity(), 255);
    runFor(0.9f);
    EXPECT_EQ(loading->getLabel()->getOpacity(), 255);
    EXPECT_FALSE(loading->getLabel()->getShadowLabel()->isVisible());
}

}  // namespace
