/*
 * Checks the tutorial's layer in its two roles: deciding which touches get through to the control
 * beneath, and drawing the spotlight, a half-dark window with a rounded hole. The touch tests set
 * a step, add enable rectangles and tap through the dispatcher. The drawing tests call
 * onSetSpriteAndPosition, then read the recorded passes of the render texture under the layer and
 * the hole node with its corners. The texture is replaced or removed, while the hole node stays
 * readable after it.
 */
#include <string>
#include <vector>

#include "UI/Tutorial/ZRGuideLayer.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "tests/game/UI/Tutorial/GuideStageFixture.h"

namespace {

class ZRGuideLayerTest : public GuideStageFixture {
protected:
    void SetUp() override
    {
        GuideStageFixture::SetUp();
        guide_ = ZRGuideLayer::create();
        ASSERT_NE(guide_, nullptr);
        scene_->addChild(guide_);
    }

    std::vector<eng::RenderTexture*> spotlights() const
    {
        // The texture is recognised by its type among the layer's children, so the count shows
        // whether an earlier spotlight was left behind.
        std::vector<eng::RenderTexture*> found;
        for (eng::Node* child : guide_->getChildren()) {
            if (auto* texture = dynamic_cast<eng::RenderTexture*>(child))
                found.push_back(texture);
        }
        return found;
    }

    std::vector<const eng::Sprite*> corners() const
    {
        // Needs a hole, so onSetSpriteAndPosition must have run with a real size. The cast relies
        // on the hole's children all being sprites.
        std::vector<const eng::Sprite*> found;
        for (const eng::Node* child : guide_->getHoleNode()->getChildren())
            found.push_back(static_cast<const eng::Sprite*>(child));
        return found;
    }

    static bool drawnFrom(const eng::Sprite* corner, const std::string& picture)
    {
        const std::string& key = corner->getTexture()->getKey();
        const std::string ending = "/" + picture;
        // The slash in the ending stops a longer file name with the same tail from matching, and
        // the length test keeps the subtraction from wrapping on a short key.
        return key.size() >= ending.size() && key.compare(key.size() - ending.size(), ending.size(), ending) == 0;
    }

    ZRGuideLayer* guide_ = nullptr;
};

} // namespace

TEST_F(ZRGuideLayerTest, AfterTheTutorialEveryTouchPasses)
{
    arriveAtStep(100);
    EXPECT_TRUE(tapReachesBeneath(eng::Point(500, 300)));
    // A step well past 100 shows that the tutorial's end is a threshold and not one single value.
    arriveAtStep(250);
    EXPECT_TRUE(tapReachesBeneath(eng::Point(10, 10)));
    // Touches that pass after the tutorial store no step.
    EXPECT_EQ(dropRequests(), 0);
}

TEST_F(ZRGuideLayerTest, TouchesPassOnAnEnableRectangleOrAPointLeftOrBelowIt)
{
    arriveAtStep(10);
    guide_->addEnableRect(eng::Rect(100, 100, 50, 40));
    struct Case {
        eng::Point point;
        bool passes;
    };
    // The rectangle spans 100 to 150 across and 100 to 140 up, edges included. On the left and
    // lower sides 99 still passes and 98 does not; on the right and upper sides half a point
    // beyond is already claimed.
    const Case cases[] = {
        {{120, 120}, true},   {{150, 140}, true},   {{100, 100}, true},  {{99, 99}, true},
        {{99, 120}, true},    {{150.5f, 120}, false}, {{120, 140.5f}, false}, {{98, 120}, false},
        {{120, 98}, false},   {{500, 500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.toString());
        EXPECT_EQ(tapReachesBeneath(c.point), c.passes);
    }
}

TEST_F(ZRGuideLayerTest, OverlappingRectanglesReportTheButtonOnce)
{
    // The builder-hut card's step moves on when its card is pressed.
    arriveAtStep(22);
    guide_->addEnableRect(eng::Rect(100, 100, 50, 50));
    guide_->addEnableRect(eng::Rect(120, 120, 50, 50));
    // The point lies in both rectangles, 100 to 150 and 120 to 170. Reporting it once per
    // rectangle could move the step past 23 or send a second request.
    EXPECT_TRUE(tapReachesBeneath(eng::Point(130, 130)));
    EXPECT_EQ(ZRResourcesManager::getInstance()->getGuideStep(), 23);
    EXPECT_EQ(dropRequests(), 1);
}

TEST_F(ZRGuideLayerTest, WithoutRectanglesEveryTouchIsClaimed)
{
    // Step 0 is already part of the tutorial, so touches are held back from the very start.
    arriveAtStep(0);
    // Covers the whole window, so the first tap passes; once the rectangle is removed, the same
    // point is claimed.
    guide_->addEnableRect(eng::Rect(0, 0, 1024, 768));
    EXPECT_TRUE(tapReachesBeneath(eng::Point(512, 384)));
    guide_->removeAllEnableRect();
    EXPECT_FALSE(tapReachesBeneath(eng::Point(512, 384)));
    EXPECT_FALSE(tapReachesBeneath(eng::Point(0, 0)));
    // Hidden, it still blocks.
    guide_->setVisible(false);
    EXPECT_FALSE(tapReachesBeneath(eng::Point(512, 384)));
}

TEST_F(ZRGuideLayerTest, TheSmallRoundingServesOnlyHolesExactly175Wide)
{
    struct Case {
        float width;
        float height;
        const char* picture;
    };
    // The width alone decides: 175 by 80 takes the small picture, while 100 by 175 does not, and
    // neither does 175.5.
    const Case cases[] = {
        {175, 175, ZRGuideLayer::SmallCornerPicture},
        {175, 80, ZRGuideLayer::SmallCornerPicture},
        {175.5f, 175, ZRGuideLayer::CornerPicture},
        {100, 175, ZRGuideLayer::CornerPicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        guide_->onSetSpriteAndPosition(c.width, c.height, eng::Point(200, 300));
        const std::vector<const eng::Sprite*> pieces = corners();
        ASSERT_EQ(pieces.size(), 4u);
        for (const eng::Sprite* corner : pieces)
            EXPECT_TRUE(drawnFrom(corner, c.picture)) << corner->getTexture()->getKey();
    }
}

TEST_F(ZRGuideLayerTest, TheHoleKeepsItsPlaceAndSizeAndRoundsItsFourCorners)
{
    guide_->onSetSpriteAndPosition(200, 120, eng::Point(300, 250));
    const eng::LayerColor* hole = guide_->getHoleNode();
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->getPosition(), eng::Point(300, 250));
    EXPECT_EQ(hole->getContentSize(), eng::Size(200, 120));
    // The hole is not part of the scene; it is only drawn into the render texture, and the layer
    // keeps it.
    EXPECT_EQ(hole->getParent(), nullptr);
    // Zero times the source plus the target times one minus the source's alpha: drawing the hole
    // wipes out the darkness under it.
    EXPECT_EQ(hole->getBlendFunc(), (eng::BlendFunc{eng::blend::Zero, eng::blend::OneMinusSourceAlpha}));

    // The larger rounding is 24 by 24: top-right as drawn, the others mirrored.
    struct Corner {
        eng::Point position;
        bool flipX;
        bool flipY;
    };
    // In the order top right, top left, bottom left, bottom right. Each centre lies half of 24 in
    // from the edges of the 200 by 120 hole, so 200 - 12 = 188 and 120 - 12 = 108.
    const Corner expected[] = {
        {{188, 108}, false, false}, {{12, 108}, true, false}, {{12, 12}, true, true}, {{188, 12}, false, true}};
    const std::vector<const eng::Sprite*> pieces = corners();
    ASSERT_EQ(pieces.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pieces[i]->getPosition(), expected[i].position);
        EXPECT_EQ(pieces[i]->isFlipX(), expected[i].flipX);
        EXPECT_EQ(pieces[i]->isFlipY(), expected[i].flipY);
        // 127 of 255 is about one half, the same darkness as the cleared window, so the corners
        // blend into it.
        EXPECT_EQ(pieces[i]->getOpacity(), 127);
        EXPECT_EQ(pieces[i]->getZOrder(), 1);
        EXPECT_EQ(pieces[i]->getBlendFunc(), (eng::BlendFunc{eng::blend::One, eng::blend::OneMinusDestinationAlpha}));
    }

    // The window darkened to half once, the hole drawn into it once.
    const std::vector<eng::RenderTexture*> shown = spotlights();
    ASSERT_EQ(shown.size(), 1u);
    const eng::RenderTexture* texture = shown[0];
    EXPECT_EQ(texture->getContentSize(), eng::Size(1024, 768));
    EXPECT_EQ(texture->getPosition(), eng::Point(512, 384));
    ASSERT_EQ(texture->passes().size(), 2u);
    EXPECT_TRUE(texture->passes()[0].cleared);
    EXPECT_FLOAT_EQ(texture->passes()[0].clearColor.a, 0.5f);
    // The hole and its four corners make five drawing commands.
    EXPECT_EQ(texture->passes()[1].commands.size(), 5u);
}

TEST_F(ZRGuideLayerTest, ASecondSpotlightReplacesTheFirst)
{
    guide_->onSetSpriteAndPosition(200, 120, eng::Point(300, 250));
    guide_->onSetSpriteAndPosition(256, 256, eng::Point(100, 100));
    EXPECT_EQ(spotlights().size(), 1u);
    EXPECT_EQ(guide_->getHoleNode()->getPosition(), eng::Point(100, 100));
    EXPECT_EQ(guide_->getHoleWidth(), 256);
}

TEST_F(ZRGuideLayerTest, AZeroSizeDarkensTheWholeWindowAndKeepsTheLastHole)
{
    // Clearing before there has been a spotlight must do no harm.
    guide_->clearOnSetSprite();
    EXPECT_TRUE(spotlights().empty());

    guide_->onSetSpriteAndPosition(200, 120, eng::Point(300, 250));
    const eng::LayerColor* hole = guide_->getHoleNode();
    guide_->onSetSpriteAndPosition(0, 0, eng::Point(10, 10));
    const std::vector<eng::RenderTexture*> shown = spotlights();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0]->passes().size(), 2u);
    // The second pass is still made but draws nothing, so the darkness has no opening.
    EXPECT_TRUE(shown[0]->passes()[1].commands.empty());
    // The same node, with its old size, and not a new one of size zero: a zero size does not touch
    // the stored hole.
    EXPECT_EQ(guide_->getHoleNode(), hole);
    EXPECT_EQ(guide_->getHoleWidth(), 200);
    EXPECT_EQ(guide_->getHoleHeight(), 120);

    guide_->clearOnSetSprite();
    EXPECT_TRUE(spotlights().empty());
    // The hole stays readable after the spotlight went.
    EXPECT_EQ(guide_->getHoleNode()->getPosition(), eng::Point(300, 250));
}
