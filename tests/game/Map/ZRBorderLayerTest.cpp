/*
 * Checks what a ZRBorderLayer draws by capturing its render commands instead of reading pixels.
 * Each test sets outlines on the layer made by the fixture, captures the layer or a parent into a
 * DrawList, and examines the line commands: their ends, width, colour and blending. Other tests
 * cover how colour and opacity are kept apart from parents and children, fading, hiding, and the
 * report of a pending OpenGL error. Director and GLState are shared by the whole process, so the
 * fixture resets them around every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Map/ZRBorderLayer.h"
#include "engine/actions/Fade.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/DrawList.h"
#include "engine/render/GLState.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/LogCapture.h"

namespace {

using Outline = ZRBorderLayer::Outline;

struct Segment {
    eng::Point from;
    eng::Point to;
    bool operator==(const Segment& other) const { return from == other.from && to == other.to; }
};

// Lets a failed comparison print the segments as points.
std::ostream& operator<<(std::ostream& out, const Segment& segment)
{
    return out << segment.from.toString() << "->" << segment.to.toString();
}

class ZRBorderLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::resetInstance();
        eng::GLState::resetInstance();
        border_ = ZRBorderLayer::create();
        // A fatal failure in SetUp() skips the test body, so the tests use border_ without
        // checking it.
        ASSERT_NE(border_, nullptr);
    }

    void TearDown() override
    {
        // Tests change the frame size, the blend function and the running scene; without the reset
        // these would carry over to whatever runs next.
        eng::Director::resetInstance();
        eng::GLState::resetInstance();
        eng::AutoreleasePool::current().drain();
    }

    // The list is passed in because the returned pointers come from it: the caller has to keep it
    // alive while reading the commands.
    std::vector<const eng::RenderCommand*> lines(eng::DrawList& list)
    {
        list.capture(*border_);
        std::vector<const eng::RenderCommand*> result;
        for (const eng::RenderCommand* command : list.commandsOf(border_)) {
            if (command->kind == eng::RenderCommand::Kind::Lines)
                result.push_back(command);
        }
        return result;
    }

    std::vector<Segment> segments()
    {
        // The list is local, so the points are copied into segments before it goes.
        eng::DrawList list;
        std::vector<Segment> result;
        for (const eng::RenderCommand* command : lines(list)) {
            EXPECT_EQ(command->vertices.size(), 2u);
            EXPECT_FALSE(command->closedPolyline);
            // EXPECT_EQ does not stop the test, so the size is checked again before indexing.
            if (command->vertices.size() == 2)
                result.push_back({command->vertices[0], command->vertices[1]});
        }
        return result;
    }

    ZRBorderLayer* border_ = nullptr;
    LogCapture log_;
};

TEST_F(ZRBorderLayerTest, EachOutlineIsDrawnClosedSegmentBySegment)
{
    const eng::Point a(10, 20), b(50, 20), c(50, 60), d(10, 60), e(200, 100), f(240, 130);
    struct Case {
        const char* name;
        std::vector<Outline> outlines;
        std::vector<Segment> expected;
    };
    // Every outline gives as many segments as it has points, the last one leading back to its
    // start: three points and two points make five. The layer is reused, so each case also shows
    // that new outlines replace the old ones.
    const Case cases[] = {
        {"nothing set", {}, {}},
        {"square", {{a, b, c, d}}, {{a, b}, {b, c}, {c, d}, {d, a}}},
        {"two points go there and back", {{a, b}}, {{a, b}, {b, a}}},
        {"one point is a line of zero length", {{e}}, {{e, e}}},
        {"empty outline is skipped", {{}, {e, f}}, {{e, f}, {f, e}}},
        {"two outlines in order", {{a, b, c}, {e, f}}, {{a, b}, {b, c}, {c, a}, {e, f}, {f, e}}},
    };
    for (const Case& testCase : cases) {
        border_->setArrayPoints(testCase.outlines);
        EXPECT_EQ(segments(), testCase.expected) << testCase.name;
    }

    // Setting what it already holds keeps it.
    border_->setArrayPoints({{a, b}});
    border_->setArrayPoints(border_->getArrayPoints());
    EXPECT_EQ(segments(), (std::vector<Segment>{{a, b}, {b, a}}));
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(ZRBorderLayerTest, LinesInMapSpaceWithTheLayersPenAndBlending)
{
    struct Case {
        float frameWidth;
        float lineWidth;
    };
    // The width grows with the frame, one unit for each 256 of frame width: 1024 gives 4 and 1536
    // gives 6.
    const Case cases[] = {{1024, 4}, {2048, 8}, {1536, 6}};
    auto* container = eng::LayerColor::create();
    container->setPosition(eng::Point(-100, -40));
    container->addChild(border_);
    border_->setColor(eng::Color3B{255, 0, 0});
    border_->setArrayPoints({{eng::Point(0, 0), eng::Point(30, 0)}});

    for (const Case& testCase : cases) {
        eng::Director::getInstance()->setFrameSize(eng::Size(testCase.frameWidth, testCase.frameWidth * 0.75f));
        // A blend function unlike the layer's own is set first, so the expected one can only come
        // from the layer. The check after the capture shows that this earlier value is not put
        // back.
        eng::GLState::getInstance().setBlendFunc(eng::BlendFunc{eng::blend::Zero, eng::blend::One});
        eng::DrawList list;
        list.capture(*container);
        const std::vector<const eng::RenderCommand*> drawn = list.commandsOf(border_);
        // Two points make a line there and one back. The commands are not filtered by kind here,
        // so anything else the layer drew would also raise the count.
        ASSERT_EQ(drawn.size(), 2u) << testCase.frameWidth;
        for (const eng::RenderCommand* command : drawn) {
            EXPECT_EQ(command->kind, eng::RenderCommand::Kind::Lines);
            EXPECT_FLOAT_EQ(command->lineWidth, testCase.lineWidth);
            EXPECT_EQ(command->lineColor, (eng::Color4B{255, 0, 0, 100}));
            EXPECT_EQ(command->blend, (eng::BlendFunc{eng::blend::SourceAlpha, eng::blend::OneMinusSourceAlpha}));
        }
        // The container's position is added to both ends: x = 30 becomes -70.
        EXPECT_EQ(drawn[0]->vertices[0], eng::Point(-100, -40));
        EXPECT_EQ(drawn[0]->vertices[1], eng::Point(-70, -40));
        EXPECT_EQ(eng::GLState::getInstance().getBlendFunc(),
                  (eng::BlendFunc{eng::blend::One, eng::blend::OneMinusSourceAlpha}));
    }
}

TEST_F(ZRBorderLayerTest, ColourAndOpacityStayWithTheLines)
{
    EXPECT_EQ(border_->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(border_->getOpacity(), 100);

    // A cascading parent does not reach the layer, and the layer hands nothing to its marks.
    auto* parent = eng::LayerColor::create(eng::Color4B{0, 0, 255, 255});
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    parent->addChild(border_);
    // Far from the values set on the layer below: if the parent's 10 of 255 were multiplied in,
    // the layer's 40 would show as about 1.
    parent->setOpacity(10);
    parent->setColor(eng::Color3B{0, 0, 0});
    auto* mark = eng::Sprite::create();
    border_->getGridMarkLayer()->addChild(mark);
    mark->setOpacity(100);

    // Both requests are refused and the flags stay false. With opacity handed down, the mark's 100
    // would show as about 16 instead.
    border_->setCascadeOpacityEnabled(true);
    border_->setCascadeColorEnabled(true);
    border_->setColor(eng::Color3B{255, 0, 0});
    border_->setOpacity(40);
    EXPECT_FALSE(border_->isCascadeOpacityEnabled());
    EXPECT_FALSE(border_->isCascadeColorEnabled());
    EXPECT_EQ(border_->getDisplayedColor(), (eng::Color3B{255, 0, 0}));
    EXPECT_EQ(border_->getDisplayedOpacity(), 40);
    EXPECT_EQ(border_->getColor(), (eng::Color3B{255, 0, 0}));
    EXPECT_EQ(mark->getDisplayedOpacity(), 100);
    EXPECT_EQ(mark->getDisplayedColor(), (eng::Color3B{255, 255, 255}));
}

TEST_F(ZRBorderLayerTest, FadeActionFadesTheLines)
{
    auto* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    // The layer has to be in the running scene for its action to advance with stepFrame().
    scene->addChild(border_);
    border_->setArrayPoints({{eng::Point(0, 0), eng::Point(10, 10)}});
    border_->runAction(eng::FadeOut::create(1.0f));
    for (int frame = 0; frame < 30; ++frame)
        eng::Director::getInstance()->stepFrame(1.0f / 60);

    eng::DrawList list;
    const std::vector<const eng::RenderCommand*> drawn = lines(list);
    ASSERT_FALSE(drawn.empty());
    // Half of the one-second fade has passed, and the fade runs from 255, not from the layer's
    // initial 100, which would give 50. One frame is worth about 4.25, so a tolerance of 3 still
    // notices a frame too many or too few.
    EXPECT_NEAR(drawn.front()->lineColor.a, 128, 3);
    EXPECT_EQ(drawn.front()->lineColor.r, 255);
}

TEST_F(ZRBorderLayerTest, HideDropsTheGridMarksAndTheirActions)
{
    auto* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    scene->addChild(border_);
    // Retained because hide() takes the mark out of its parent, and it is still asked about its
    // actions afterwards.
    eng::RetainPtr<eng::Sprite> mark(eng::Sprite::create());
    border_->getGridMarkLayer()->addChild(mark.get());
    mark->runAction(eng::FadeOut::create(5.0f));
    border_->setArrayPoints({{eng::Point(0, 0), eng::Point(10, 10)}});

    border_->hide();

    EXPECT_FALSE(border_->isVisible());
    EXPECT_EQ(border_->getGridMarkLayer()->getChildrenCount(), 0u);
    // Only the marks go; their layer stays attached and can take new ones.
    EXPECT_EQ(border_->getGridMarkLayer()->getParent(), border_);
    EXPECT_EQ(mark->numberOfRunningActions(), 0u);
    eng::DrawList list;
    list.capture(*scene);
    // The outline is still set, so it is the layer's visibility that keeps it from being drawn.
    EXPECT_TRUE(list.commandsOf(border_).empty());
}

TEST_F(ZRBorderLayerTest, PendingGlErrorIsReportedWithItsPlace)
{
    border_->setArrayPoints({{eng::Point(0, 0)}});
    eng::GLState::getInstance().raiseError(eng::GLState::InvalidOperation);
    eng::DrawList list;
    // A single point makes one line, and it is drawn despite the error.
    EXPECT_EQ(lines(list).size(), 1u);
    ASSERT_EQ(log_.errors().size(), 1u);
    // 0x0502 is OpenGL's code for an invalid operation. The message also names the source file and
    // method, so renaming either one means changing the text expected below.
    EXPECT_NE(log_.errors()[0].find("OpenGL error 0x0502 in"), std::string::npos) << log_.errors()[0];
    EXPECT_NE(log_.errors()[0].find("ZRBorderLayer.cpp draw"), std::string::npos) << log_.errors()[0];
}

}  // namespace
