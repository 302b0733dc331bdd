/*
 * Checks a button's size, its look in each state, its zoom and its clicks. The fixture runs a
 * fresh scene, and the tests that need input add a button to it, send touches straight to the
 * director's dispatcher and step frames by hand where the zoom needs time. Layout and state tests
 * read the button without adding it to the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/controls/ControlButton.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Scale9Sprite.h"

namespace {

// An action target that counts its calls. It derives from Object and takes the sender and the
// event because controlSelector is applied to its method.
class Clicks : public eng::Object {
public:
    void clicked(eng::Object*, unsigned) { ++count; }
    int count = 0;
};

class ControlButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }

    // The director is one shared instance, so it is reset to keep the scene and its touches out of
    // the next test. The pool is drained after that, once the director no longer uses the scene.
    void TearDown() override
    {
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
    }

    static eng::TouchDispatcher& touches() { return eng::Director::getInstance()->getTouchDispatcher(); }
    // Ten of these frames make about 0.17 seconds, which is the time the tests allow for a zoom to
    // finish.
    static void stepFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            eng::Director::getInstance()->stepFrame(1.0f / 60);
    }

    eng::Scene* scene = nullptr;
};

TEST_F(ControlButtonTest, ContentSizeWrapsTheTitleOrTakesThePreferredSize)
{
    struct Case {
        std::string title;
        // An empty size states no preference, and the button is then the title plus a margin on
        // each side. With a preference, each dimension is the larger of the title and the
        // preferred value, without margins.
        eng::Size preferred;
        // Two ideographs are 40 x 27, and margins of 24 and 12 on each side make 88 x 51. Eight
        // are 160 wide, more than the preferred 120, and 27 high, more than 20, so the result is
        // 160 x 27. An empty title leaves only the margins, 48 x 24.
        eng::Size size;
    };
    // A 20-point ideograph title is 20 x 27 on the default face.
    const Case cases[] = {
        {"中", {}, {20 + 2 * eng::ControlButton::MarginH, 27 + 2 * eng::ControlButton::MarginV}},
        {"中文", {}, {88, 51}},
        {"中", {120, 40}, {120, 40}},
        {"中文中文中文中文", {120, 20}, {160, 27}},  // a title wider than the background
        {"", {}, {48, 24}},
    };
    for (const Case& c : cases) {
        eng::ControlButton* button =
            eng::ControlButton::create(eng::LabelTTF::create(c.title, "Arial", 20), eng::Scale9Sprite::create());
        ASSERT_NE(button, nullptr);
        button->setPreferredSize(c.preferred);
        EXPECT_EQ(button->getContentSize(), c.size) << c.title;
        // Title and background are placed in the button's own coordinates, so both must follow its
        // size: a 120 x 40 button has them at (60, 20).
        const eng::Point center(c.size.width / 2, c.size.height / 2);
        EXPECT_EQ(button->getTitleLabel()->getPosition(), center) << c.title;
        EXPECT_EQ(button->getBackgroundSprite()->getPosition(), center) << c.title;
    }
}

TEST_F(ControlButtonTest, EachStateShowsItsOwnBackgroundAndTitle)
{
    eng::Scale9Sprite* normal = eng::Scale9Sprite::create();
    eng::Scale9Sprite* disabled = eng::Scale9Sprite::create();
    eng::ControlButton* button = eng::ControlButton::create(eng::LabelTTF::create("开", "Arial", 20), normal);
    button->setBackgroundSpriteForState(disabled, eng::ControlState::Disabled);
    button->setTitleForState("关", eng::ControlState::Disabled);
    button->setTitleColorForState(eng::Color3B{10, 20, 30}, eng::ControlState::Disabled);

    struct Case {
        bool enabled;
        eng::Scale9Sprite* background;
        std::string title;
        eng::Color3B color;
    };
    // Disabled comes first, so the second row also shows that the normal look returns after a
    // switch. No colour is set for the normal state, which therefore expects white.
    const Case cases[] = {
        {false, disabled, "关", {10, 20, 30}},
        {true, normal, "开", {255, 255, 255}},
    };
    for (const Case& c : cases) {
        button->setEnabled(c.enabled);
        EXPECT_EQ(button->getBackgroundSprite(), c.background);
        EXPECT_EQ(c.background->getParent(), button);
        EXPECT_EQ(static_cast<eng::LabelTTF*>(button->getTitleLabel())->getString(), c.title);
        EXPECT_EQ(button->getTitleLabel()->getColor(), c.color);
        // Only the shown background is in the tree.
        EXPECT_EQ(button->getChildrenCount(), 2u);
    }
    // The highlighted state has nothing of its own and falls back to normal.
    EXPECT_EQ(button->getBackgroundSpriteForState(eng::ControlState::Highlighted), normal);
}

TEST_F(ControlButtonTest, ZoomsWhileHighlightedUnlessSwitchedOff)
{
    for (bool zoom : {true, false}) {
        eng::ControlButton* button = eng::ControlButton::create("中", "Arial", 20);
        button->setPosition(eng::Point(500, 400));
        button->setZoomOnTouchDown(zoom);
        scene->addChild(button);
        touches().touchesBegan({1}, {eng::Point(500, 400)});
        // The highlight must be there at once, before a frame has passed, while the scale is read
        // only after the zoom has had its frames.
        EXPECT_TRUE(button->isHighlighted());
        stepFrames(10);
        EXPECT_FLOAT_EQ(button->getScale(), zoom ? eng::ControlButton::ZoomScale : 1.0f);
        touches().touchesEnded({1}, {eng::Point(500, 400)});
        stepFrames(10);
        EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
        // The next round puts its button at the same point, so this one must not be left there to
        // take the touch.
        button->removeFromParent();
    }
}

TEST_F(ControlButtonTest, AScaledButtonZoomsFromItsOwnScaleAndReturnsToIt)
{
    eng::ControlButton* button = eng::ControlButton::create("中", "Arial", 20);
    button->setPosition(eng::Point(500, 400));
    button->setScale(0.75f);
    scene->addChild(button);
    touches().touchesBegan({1}, {eng::Point(500, 400)});
    stepFrames(10);
    // The zoom multiplies the button's own scale instead of replacing it, and the release below
    // must lead back to 0.75, not to 1.
    EXPECT_FLOAT_EQ(button->getScale(), 0.75f * eng::ControlButton::ZoomScale);
    touches().touchesEnded({1}, {eng::Point(500, 400)});
    stepFrames(10);
    EXPECT_FLOAT_EQ(button->getScale(), 0.75f);
    button->removeFromParent();
}

TEST_F(ControlButtonTest, ClicksAlsoAtOpacityZeroButNotWhenHiddenOrDisabled)
{
    struct Case {
        std::string name;
        unsigned char opacity;
        bool visible;
        bool enabled;
        int clicks;
    };
    // Opacity plays no part in whether a touch counts: a fully transparent button still clicks,
    // while the visible and enabled flags each stop it alone.
    const Case cases[] = {
        {"plain", 255, true, true, 1},
        {"transparent", 0, true, true, 1},
        {"hidden", 255, false, true, 0},
        {"disabled", 255, true, false, 0},
    };
    for (const Case& c : cases) {
        Clicks clicks;
        eng::ControlButton* button = eng::ControlButton::create("中", "Arial", 20);
        button->setPreferredSize(eng::Size(100, 60));
        button->setPosition(eng::Point(500, 400));
        button->setOpacity(c.opacity);
        button->setVisible(c.visible);
        button->setEnabled(c.enabled);
        button->addTargetWithActionForControlEvents(&clicks, eng::controlSelector(&Clicks::clicked),
                                                    eng::ControlEvent::TouchUpInside);
        scene->addChild(button);
        // The opacity is set on the button, so this checks that it reaches the background sprite
        // below it.
        EXPECT_EQ(button->getBackgroundSprite()->getDisplayedOpacity(), c.opacity) << c.name;
        // The point is 30 to the right of the button's position and 20 above it, within the half
        // size of 50 x 30.
        touches().touchesBegan({1}, {eng::Point(530, 420)});
        touches().touchesEnded({1}, {eng::Point(530, 420)});
        EXPECT_EQ(clicks.count, c.clicks) << c.name;
        // The target lives for one row only, so the button leaves the scene before it is
        // destroyed.
        button->removeFromParent();
    }
}

TEST_F(ControlButtonTest, RefusesATitleThatIsNoLabel)
{
    // A ColorNode is a node but not a label, so no button is made; a missing background is refused
    // in the same way.
    EXPECT_EQ(eng::ControlButton::create(eng::ColorNode::create(), eng::Scale9Sprite::create()), nullptr);
    EXPECT_EQ(eng::ControlButton::create(eng::LabelTTF::create("a", "Arial", 20), nullptr), nullptr);
    eng::ControlButton* button = eng::ControlButton::create();
    ASSERT_NE(button, nullptr);
    // The refused node must not be stored, so looking up the highlighted title gives the normal
    // one.
    button->setTitleLabelForState(eng::ColorNode::create(), eng::ControlState::Highlighted);
    EXPECT_EQ(button->getTitleLabelForState(eng::ControlState::Highlighted),
              button->getTitleLabelForState(eng::ControlState::Normal));
}

} // namespace
