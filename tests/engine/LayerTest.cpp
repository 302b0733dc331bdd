/*
 * Checks how layers join and leave the touch dispatcher, who wins a touch between them, and how
 * they are sized and placed. The fixture runs a fresh scene on the shared Director; tests add
 * layers to it, then look up registrations in the dispatcher or send a tap and read the counters.
 * Touch settings made off stage are only stored, and turn into a registration when the layer
 * enters the running scene. Once it is on stage, a changed setting takes effect at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/touch/Touch.h"

namespace {

using eng::Layer;
using eng::Point;
using eng::TouchDispatcher;

// A layer that claims every touch and counts what it gets.
class Catcher : public Layer {
public:
    // The new layer's own reference is handed to the autorelease pool, so callers get a borrowed
    // pointer and must not release it.
    static Catcher* make()
    {
        auto* layer = new Catcher();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Returning true claims the touch. With a swallowing registration a claimed touch goes no
    // further, so the counters show which layer won it.
    bool touchBegan(eng::Touch*) override
    {
        ++began;
        return true;
    }
    void touchEnded(eng::Touch*) override { ++ended; }
    // Standard delegates get touches in batches, so the count grows by the size of the batch and
    // not by one per call.
    void touchesBegan(const std::vector<eng::Touch*>& touches) override
    {
        standardBegan += static_cast<int>(touches.size());
    }

    int began = 0;
    int ended = 0;
    int standardBegan = 0;
};

// Like a screen-blocking layer: its own fixed registration, whatever its priority setting says.
class Blocker : public Catcher {
public:
    static Blocker* make()
    {
        auto* layer = new Blocker();
        layer->init();
        // A layer with touch off registers nothing on entering the stage, so without this call the
        // override below would have no effect.
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Goes straight to the dispatcher with a fixed priority, so setTouchPriority has no say here.
    // The last argument makes it swallow the touches it claims.
    void registerWithTouchDispatcher() override
    {
        eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, -130, true);
    }
};

class LayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }
    // The Director lets go of the scene first; only then does the pool drop the references it
    // still holds on the nodes.
    void TearDown() override
    {
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
    }
    TouchDispatcher& dispatcher() { return eng::Director::getInstance()->getTouchDispatcher(); }
    // Presses and lifts one finger at the same spot. Both calls must carry the same id, since that
    // is what ties the end of a touch to its beginning; separate taps in a test use separate ids.
    void tap(int id)
    {
        dispatcher().touchesBegan({id}, {Point(500, 300)});
        dispatcher().touchesEnded({id}, {Point(500, 300)});
    }

    eng::Scene* scene = nullptr;
};

TEST_F(LayerTest, RegistrationFollowsStageAndTouchSettings)
{
    using Kind = TouchDispatcher::Kind;
    struct Case {
        const char* name;
        bool enabled;
        Layer::TouchMode mode;
        int priority;
        bool expectTargeted;
        bool expectStandard;
    };
    const Case cases[] = {
        {"one by one is targeted and swallows", true, Layer::TouchMode::OneByOne, -131, true, false},
        {"all at once is standard", true, Layer::TouchMode::AllAtOnce, -129, false, true},
        {"touch off registers nothing", false, Layer::TouchMode::OneByOne, 0, false, false},
    };
    for (const Case& c : cases) {
        Catcher* layer = Catcher::make();
        layer->setTouchEnabled(c.enabled);
        layer->setTouchMode(c.mode);
        layer->setTouchPriority(c.priority);
        // The settings are in place but the layer has not entered a scene yet, so there must be no
        // registration.
        EXPECT_EQ(dispatcher().findRegistration(layer, Kind::Targeted), nullptr) << c.name << ": off stage";

        // The scene is already running, so adding the layer makes it enter, and register, within
        // this call.
        scene->addChild(layer);
        const TouchDispatcher::Registration* targeted = dispatcher().findRegistration(layer, Kind::Targeted);
        const TouchDispatcher::Registration* standard = dispatcher().findRegistration(layer, Kind::Standard);
        EXPECT_EQ(targeted != nullptr, c.expectTargeted) << c.name;
        EXPECT_EQ(standard != nullptr, c.expectStandard) << c.name;
        // EXPECT does not stop the test, so the pointer is checked before use. It is also null in
        // the rows that expect no registration of this kind.
        if (targeted) {
            EXPECT_EQ(targeted->priority, c.priority) << c.name;
            EXPECT_TRUE(targeted->swallowsTouches) << c.name;
        }
        if (standard) {
            EXPECT_EQ(standard->priority, c.priority) << c.name;
        }

        layer->removeFromParent();
        EXPECT_EQ(dispatcher().findRegistration(layer, Kind::Targeted), nullptr) << c.name << ": after exit";
        EXPECT_EQ(dispatcher().findRegistration(layer, Kind::Standard), nullptr) << c.name << ": after exit";
    }
}

TEST_F(LayerTest, ChangingSettingsOnStageRegistersAgain)
{
    using Kind = TouchDispatcher::Kind;
    Catcher* layer = Catcher::make();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    ASSERT_NE(dispatcher().findRegistration(layer, Kind::Targeted), nullptr);
    // Neither mode nor priority was set, so this shows the defaults: one by one, at priority 0.
    EXPECT_EQ(dispatcher().findRegistration(layer, Kind::Targeted)->priority, 0);

    layer->setTouchPriority(-200);
    ASSERT_NE(dispatcher().findRegistration(layer, Kind::Targeted), nullptr);
    EXPECT_EQ(dispatcher().findRegistration(layer, Kind::Targeted)->priority, -200);

    // The mode decides the kind of registration, so the old targeted entry must go as the standard
    // one appears. Otherwise the layer would hear each touch twice.
    layer->setTouchMode(Layer::TouchMode::AllAtOnce);
    EXPECT_EQ(dispatcher().findRegistration(layer, Kind::Targeted), nullptr);
    ASSERT_NE(dispatcher().findRegistration(layer, Kind::Standard), nullptr);

    layer->setTouchEnabled(false);
    EXPECT_EQ(dispatcher().findRegistration(layer, Kind::Standard), nullptr);
    layer->setTouchEnabled(true);
    tap(1);
    // The mode chosen earlier survives switching touch off and on, so the tap arrives through the
    // standard path.
    EXPECT_EQ(layer->standardBegan, 1);
}

TEST_F(LayerTest, ALayerRegistersBeforeItsChildrenSoChildrenOfEqualPriorityComeFirst)
{
    Catcher* frame = Catcher::make();
    frame->setTouchEnabled(true);
    frame->setTouchPriority(-130);
    Catcher* button = Catcher::make();
    button->setTouchEnabled(true);
    button->setTouchPriority(-130);
    // The button joins while the frame is still off stage, so both register during the single
    // addChild on the scene, the frame first. Among equal priorities the later registration is
    // asked first, which gives the button the touch.
    frame->addChild(button);
    scene->addChild(frame);

    tap(1);
    EXPECT_EQ(button->began, 1);
    EXPECT_EQ(button->ended, 1);
    EXPECT_EQ(frame->began, 0);
}

TEST_F(LayerTest, BlockingLayerSwallowsEverythingAboveItsPriorityOnly)
{
    // Lower numbers are asked first: the dialog button at -131, the blocker at -130, the map at
    // -129. The first tap stops at the button and the second at the blocker, so the map never gets
    // one.
    Catcher* map = Catcher::make();
    map->setTouchEnabled(true);
    map->setTouchPriority(-129);
    Catcher* dialogButton = Catcher::make();
    dialogButton->setTouchEnabled(true);
    dialogButton->setTouchPriority(-131);
    scene->addChild(map);
    scene->addChild(dialogButton);
    dialogButton->setVisible(false);  // the dispatcher does not look at visibility
    Blocker* blocker = Blocker::make();
    scene->addChild(blocker);

    // The dialog button, below -130, still gets its touch; once it is gone the blocker takes all.
    tap(1);
    dialogButton->removeFromParent();
    tap(2);
    EXPECT_EQ(dialogButton->began, 1);
    EXPECT_EQ(blocker->began, 1);
    EXPECT_EQ(map->began, 0);
}

TEST_F(LayerTest, LayersCoverTheWindowAndIgnoreTheirAnchor)
{
    // The size has to be set before the layer is created, because the layer takes its content size
    // from it.
    eng::Director::getInstance()->setDesignResolutionSize(eng::Size(1024, 768));
    eng::LayerColor* layer = eng::LayerColor::create(eng::Color4B{10, 20, 30, 40});
    EXPECT_EQ(layer->getContentSize(), eng::Size(1024, 768));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setPosition(Point(5, 6));
    // With the anchor ignored, the layer's local origin sits exactly on its position, whatever its
    // size.
    EXPECT_EQ(layer->convertToWorldSpace(Point(0, 0)), Point(5, 6));
    // The four-part colour is split: the first three values become the colour and the fourth, 40,
    // the opacity.
    EXPECT_EQ(layer->getColor(), (eng::Color3B{10, 20, 30}));
    EXPECT_EQ(layer->getOpacity(), 40);
    eng::LayerColor* sized = eng::LayerColor::create(eng::Color4B{0, 0, 0, 150}, 430, 250);
    EXPECT_EQ(sized->getContentSize(), eng::Size(430, 250));
}

} // namespace
