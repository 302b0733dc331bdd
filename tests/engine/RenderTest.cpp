/*
 * Exercises the drawing side without a window: what would go to the screen is recorded as commands
 * in a draw list, and the tests read those commands back. Capturing a node walks it and the nodes
 * under it and stores positions in world space. Shader programs, GL errors and the depth switch
 * are recorded state too. The GL state and the node cameras are shared instances, so the fixture
 * clears them after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/OrbitCamera.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/GLState.h"
#include "engine/render/NodeCameras.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderProgramHolder.h"
#include "engine/scene/LayerColor.h"
#include "tests/support/LogCapture.h"

namespace {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
    }

    void TearDown() override
    {
        // Otherwise a pending GL error or a depth test left off would carry over; the depth test
        // case relies on finding it on.
        eng::GLState::resetInstance();
        eng::NodeCameras::getInstance().clear();
        eng::AutoreleasePool::current().drain();
    }

    LogCapture log_;
};

// Draws closed outlines the way the map's border layer does.
class OutlineNode : public eng::Node {
public:
    // In the node's own coordinates; draw() passes them to the pen, which moves them to world
    // space.
    std::vector<std::vector<eng::Point>> outlines;

    void draw(eng::NodeVisitor& visitor, const eng::AffineTransform& nodeToWorld) override
    {
        // The pen is given this node along with the transform, and its width, colour and blend are
        // set before the loop because they apply to the outlines drawn after them.
        eng::DrawPrimitives pen(visitor, *this, nodeToWorld);
        pen.setLineWidth(4);
        pen.setDrawColor({255, 255, 255, 100});
        pen.setBlendFunc({eng::blend::SourceAlpha, eng::blend::OneMinusSourceAlpha});
        for (const std::vector<eng::Point>& outline : outlines)
            pen.drawPoly(outline, true);
    }
};

TEST_F(RenderTest, ShaderProgramRecordsEachStep)
{
    eng::ShaderProgram* program = eng::ShaderProgram::create();
    ASSERT_TRUE(program->initWithVertexShaderByteArray(eng::ShaderProgram::positionTextureColorVertexSource(),
                                                       "void main() {}"));
    // Attributes are bound between compiling and linking, because in OpenGL a binding takes effect
    // only at the next link.
    program->addAttribute(eng::ShaderProgram::AttributeNamePosition, eng::ShaderProgram::VertexAttribPosition);
    program->addAttribute(eng::ShaderProgram::AttributeNameColor, eng::ShaderProgram::VertexAttribColor);
    program->addAttribute(eng::ShaderProgram::AttributeNameTexCoord, eng::ShaderProgram::VertexAttribTexCoords);
    EXPECT_TRUE(program->link());
    program->updateUniforms();
    // The map sorts by name, so the order in which the attributes were added does not show.
    const std::map<std::string, unsigned> expected{{"a_color", 1}, {"a_position", 0}, {"a_texCoord", 2}};
    EXPECT_EQ(program->attributes(), expected);
    EXPECT_TRUE(program->isLinked());
    EXPECT_TRUE(program->areUniformsUpdated());
    EXPECT_EQ(eng::GLState::getInstance().getError(), eng::GLState::NoError);
    // Every program is a new one.
    EXPECT_NE(eng::ShaderProgram::create()->getProgramId(), program->getProgramId());
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(RenderTest, RefusedShaderStepsRaiseTheGlErrorThatGetsLogged)
{
    eng::ShaderProgram* program = eng::ShaderProgram::create();
    EXPECT_FALSE(program->initWithVertexShaderByteArray("", "void main() {}"));
    // With no shader accepted, the later steps have to fail as well: nothing to link, and no
    // uniforms to look up.
    EXPECT_FALSE(program->link());
    program->updateUniforms();
    EXPECT_FALSE(program->areUniformsUpdated());
    // An index that is out of range leaves no entry behind.
    program->addAttribute("a_position", 99);
    EXPECT_TRUE(program->attributes().empty());

    // Drops what the refused steps may have logged themselves, so that only the line from
    // checkError is counted.
    log_.clear();
    // Several steps were refused, yet one call reports one error and leaves nothing pending. The
    // file, method and number passed in only label the message.
    eng::GLState::getInstance().checkError("Gray.cpp", "convert", 42);
    ASSERT_EQ(log_.errors().size(), 1u);
    EXPECT_NE(log_.errors()[0].find("OpenGL error 0x0502 in Gray.cpp convert 42"), std::string::npos) << log_.errors()[0];
    // The error was taken: the next check is quiet.
    eng::GLState::getInstance().checkError("Gray.cpp", "convert", 43);
    EXPECT_EQ(log_.errors().size(), 1u);
}

TEST_F(RenderTest, ProgramsAreHeldByDrawingNodesOnly)
{
    eng::Sprite* sprite = eng::Sprite::create();
    // Keeps the sprite through the drain. The program gets no such reference, so after the drain
    // only the sprite's own can keep it alive, which is the count of 1 checked below.
    sprite->retain();
    eng::ShaderProgram* program = eng::ShaderProgram::create();
    eng::ShaderProgramHolder* holder = eng::shaderProgramHolderOf(sprite);
    ASSERT_NE(holder, nullptr);
    holder->setShaderProgram(program);
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(sprite->getShaderProgram(), program);  // survives the drain: the sprite retains it
    EXPECT_EQ(program->referenceCount(), 1u);
    EXPECT_EQ(eng::shaderProgramHolderOf(eng::Node::create()), nullptr);
    // Balances the retain above, now that the pool no longer holds the sprite.
    sprite->release();
}

TEST_F(RenderTest, OutlinesAreRecordedClosedInWorldSpace)
{
    struct Case {
        const char* label;
        std::vector<eng::Point> outline;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"two points: there and back", {{0, 0}, {10, 0}}},
        {"one point: a line of no length", {{3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // This class has no create(), so init and autorelease are called here in its place.
        OutlineNode* node = new OutlineNode();
        node->init();
        node->autorelease();
        // An offset from the origin tells world from local points: (0, 0) must be recorded as
        // (100, 200).
        node->setPosition(100, 200);
        node->outlines = {c.outline};
        eng::DrawList list;
        list.capture(*node);
        ASSERT_EQ(list.commands().size(), 1u);
        const eng::RenderCommand& command = list.commands().front();
        EXPECT_EQ(command.kind, eng::RenderCommand::Kind::Lines);
        EXPECT_TRUE(command.closedPolyline);
        EXPECT_EQ(command.lineWidth, 4);
        EXPECT_EQ(command.lineColor, (eng::Color4B{255, 255, 255, 100}));
        EXPECT_EQ(command.blend, (eng::BlendFunc{eng::blend::SourceAlpha, eng::blend::OneMinusSourceAlpha}));
        // Closing is left to the flag and the first point is not repeated, so a square stays at
        // four vertices.
        ASSERT_EQ(command.vertices.size(), c.outline.size());
        EXPECT_EQ(command.vertices.front(), c.outline.front() + eng::Point(100, 200));
    }
    // Lives on the stack, so it must not be autoreleased: giving up its last reference would
    // delete it. It has no outlines and so adds no command.
    OutlineNode empty;
    empty.init();
    eng::DrawList list;
    list.capture(empty);
    EXPECT_TRUE(list.commands().empty());
}

TEST_F(RenderTest, ClipsNestAndCutLaterCommands)
{
    eng::DrawList list;
    list.addCommand({});
    list.pushClip(eng::Rect(0, 0, 100, 100));
    // Nested clips intersect: 0 to 100 and 50 to 150 share 50 to 100, which as origin and size is
    // (50, 50, 50, 50).
    list.pushClip(eng::Rect(50, 50, 100, 100));
    list.addCommand({});
    // Brings the outer clip back for the third command; commands already added keep the rectangle
    // they were given.
    list.popClip();
    list.addCommand({});
    list.popClip();
    list.popClip();  // one too many: logged, harmless
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_FALSE(list.commands()[0].clipped);
    EXPECT_EQ(list.commands()[1].clipRect, eng::Rect(50, 50, 50, 50));
    EXPECT_EQ(list.commands()[2].clipRect, eng::Rect(0, 0, 100, 100));
    EXPECT_EQ(log_.errors().size(), 1u);
}

TEST_F(RenderTest, RenderTextureKeepsItsPassesAndShowsThroughItsSprite)
{
    eng::RenderTexture* target = eng::RenderTexture::create(1024, 768);
    ASSERT_NE(target, nullptr);
    target->getSprite()->setBlendFunc({eng::blend::SourceAlpha, eng::blend::OneMinusSourceAlpha});
    // Clearing outside begin and end makes a pass of its own, so the passes below number two: this
    // one and the one drawn between begin and end.
    target->clear(0, 0, 0, 0.5f);
    eng::LayerColor* hole = eng::LayerColor::create({0, 0, 0, 255}, 200, 100);
    hole->setPosition(300, 400);
    target->begin();
    target->render(*hole);
    target->end();
    target->render(*hole);  // outside begin/end: refused
    EXPECT_EQ(log_.errors().size(), 1u);

    // The refused render has added no third pass.
    ASSERT_EQ(target->passes().size(), 2u);
    EXPECT_TRUE(target->passes()[0].cleared);
    EXPECT_FLOAT_EQ(target->passes()[0].clearColor.a, 0.5f);
    ASSERT_EQ(target->passes()[1].commands.size(), 1u);
    const eng::RenderCommand& drawn = target->passes()[1].commands.front();
    EXPECT_EQ(drawn.kind, eng::RenderCommand::Kind::ColorQuad);
    // Corner 0 is the bottom left and corner 2 the one opposite: 300 + 200 and 400 + 100 give
    // (500, 500).
    EXPECT_EQ(drawn.quad[0], eng::Point(300, 400));
    EXPECT_EQ(drawn.quad[2], eng::Point(500, 500));

    // Placed at the window centre, the sprite covers the window.
    target->setPosition(512, 384);
    eng::DrawList list;
    list.capture(*target);
    ASSERT_EQ(list.commands().size(), 1u);
    // The sprite is centred on its position, so 512 - 1024 / 2 and 384 - 768 / 2 are both 0.
    EXPECT_EQ(list.commands().front().quad[0], eng::Point(0, 0));
    EXPECT_EQ(list.commands().front().quad[2], eng::Point(1024, 768));
    EXPECT_EQ(list.commands().front().blend, (eng::BlendFunc{eng::blend::SourceAlpha, eng::blend::OneMinusSourceAlpha}));
    // A target without width is refused.
    EXPECT_EQ(eng::RenderTexture::create(0, 10), nullptr);
}

TEST_F(RenderTest, DepthTestSwitch)
{
    eng::GLState& state = eng::GLState::getInstance();
    EXPECT_TRUE(state.isDepthTestEnabled());
    state.setDepthTest(false);
    EXPECT_FALSE(state.isDepthTestEnabled());
}

// A card of two colour layers, the inner one inside the outer, turned by an orbit camera on
// the outer one: the inner layer's commands carry the outer one's turn about its anchor, a
// layer beside them none, and an eye on the node (radius 0) leaves the card undrawn.
TEST_F(RenderTest, ACameraTurnsTheCommandsOfItsNodeAndEverythingUnderIt)
{
    // Only the root is held here; the layers stay alive through the parents they are added to.
    eng::RetainPtr<eng::Node> root(eng::Node::create());
    eng::LayerColor* card = eng::LayerColor::create(eng::Color4B{255, 0, 0, 255}, 100, 60);
    card->setPosition(eng::Point(200, 100));
    root->addChild(card);
    eng::LayerColor* inner = eng::LayerColor::create(eng::Color4B{0, 255, 0, 255}, 20, 20);
    card->addChild(inner);
    eng::LayerColor* beside = eng::LayerColor::create(eng::Color4B{0, 0, 255, 255}, 20, 20);
    root->addChild(beside);

    struct Case {
        const char* name;
        float radius;
        float progress;
        std::size_t commands;
        bool turned;
    };
    // Three commands are the card, the inner layer and the one beside them; with the card gone,
    // only the last is left. The sweep is 180 degrees, so the "quarter turn" at progress 0.25 is a
    // quarter of that, 45 degrees.
    const Case cases[] = {
        {"no turn yet", 1, 0, 3, false},
        {"a quarter turn", 1, 0.25f, 3, true},
        {"eye on the node", 0, 0.5f, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::OrbitCamera* orbit = eng::OrbitCamera::create(1, c.radius, 0, 0, 180, 0, 0);
        orbit->startWithTarget(card);
        // Takes progress from 0 to 1 and not seconds. The cases share the same card, so each
        // update has to replace the camera left by the case before.
        orbit->update(c.progress);
        eng::DrawList list;
        list.capture(*root);
        ASSERT_EQ(list.commands().size(), c.commands);
        EXPECT_TRUE(list.commandsOf(card).empty() == (c.commands == 1));
        // The inner layer is held to the same pivot as the card, not to its own middle: (200 + 100
        // / 2, 100 + 60 / 2) = (250, 130).
        for (const eng::Node* node : {static_cast<const eng::Node*>(card), static_cast<const eng::Node*>(inner)}) {
            for (const eng::RenderCommand* command : list.commandsOf(node)) {
                EXPECT_EQ(command->turned, c.turned);
                if (c.turned) {
                    // A layer's anchor is its middle, though it is placed by its corner.
                    EXPECT_EQ(command->turn.pivot, eng::Point(250, 130));
                    float turned[3];
                    // The point lies 10 to the right of the pivot, and the result is measured from
                    // the pivot. At 45 degrees its x shrinks to about 7.07 and the same amount
                    // appears as depth in the third value.
                    command->turn.apply(260, 130, turned);
                    EXPECT_NEAR(turned[0], 10 * std::cos(0.25f * 3.14159265f), 1e-4f);
                    EXPECT_NEAR(turned[2], 10 * std::sin(0.25f * 3.14159265f), 1e-4f);
                }
            }
        }
        // The layer beside the card is drawn once and unturned in every case, even when the card
        // itself is left out.
        ASSERT_EQ(list.commandsOf(beside).size(), 1u);
        EXPECT_FALSE(list.commandsOf(beside)[0]->turned);
    }
}

} // namespace
