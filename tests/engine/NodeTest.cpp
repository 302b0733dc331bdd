/*
 * Exercises the scene graph node: child order, tree editing, coordinate conversion, stage hooks,
 * timers, drawing and colour cascades. The fixture runs a scene on the shared Director and steps
 * it in fixed frames; a node enters the stage, and its timers and actions advance, only once it is
 * joined to that scene. Helper classes write what happens to them into lists, which tests compare
 * with the exact order expected. Geometry and cascade tests work on nodes that are never put on
 * stage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Move.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/ColorNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using eng::Node;
using eng::Point;
using eng::Rect;
using eng::Size;

// Length of one simulated frame in seconds, so 30 frames make half a second.
constexpr float Frame = 1.0f / 60;

// A node that writes its stage hooks and its timer firings into a shared log.
class Recorder : public Node {
public:
    // The log is borrowed and must outlive the node. The fixture owns it and drains the pool in
    // TearDown, before its members are destroyed.
    Recorder(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}

    static Recorder* make(const std::string& name, std::vector<std::string>* log)
    {
        auto* node = new Recorder(name, log);
        node->autorelease();
        return node;
    }

    // The base class runs first, and it is what makes the children enter. A parent's line
    // therefore lands after those of its children, in this hook as in the others.
    void onEnter() override
    {
        Node::onEnter();
        log_->push_back(name_ + " enter");
        // Runs after the node's own line is written, so anything the hook causes is logged behind
        // it.
        if (onEnterHook)
            onEnterHook();
    }
    void onEnterTransitionDidFinish() override
    {
        Node::onEnterTransitionDidFinish();
        log_->push_back(name_ + " entered");
    }
    void onExitTransitionDidStart() override
    {
        Node::onExitTransitionDidStart();
        log_->push_back(name_ + " exiting");
    }
    void onExit() override
    {
        Node::onExit();
        log_->push_back(name_ + " exit");
    }
    void cleanup() override
    {
        Node::cleanup();
        log_->push_back(name_ + " cleanup");
    }
    void tick(float) { ++ticks; }

    std::function<void()> onEnterHook;
    int ticks = 0;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// The same selector is used to schedule the timer and to ask about it later, as it is what
// identifies the timer on a node.
const eng::ScheduleSelector Tick = eng::selector(&Recorder::tick);

class NodeTest : public testing::Test {
protected:
    void SetUp() override
    {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
    }
    // Steps the Director by hand, so that timers and actions depend on the number of frames and
    // not on real time.
    void run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            eng::Director::getInstance()->stepFrame(Frame);
    }
    Node* child(int tag)
    {
        Node* node = Node::create();
        node->setTag(tag);
        return node;
    }
    std::vector<int> tagsOf(const Node* parent)
    {
        std::vector<int> tags;
        for (const Node* node : parent->getChildren())
            tags.push_back(node->getTag());
        return tags;
    }

    eng::Scene* scene = nullptr;
    std::vector<std::string> log;
};

// Rotation brings in rounding, so points are compared within a thousandth of a unit. The last
// argument names the failing case.
void expectNear(const Point& actual, const Point& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(NodeTest, ChildrenAreInZOrderAndKeepInsertionOrderWithinAZ)
{
    struct Add {
        int tag;
        int z;
    };
    struct Case {
        const char* name;
        std::vector<Add> adds;
        std::vector<int> reorder;  // tag, new z; empty for none
        std::vector<int> expected;
    };
    // In the third row tags 1 and 3 have z 1, and tags 2 and 4 have z 0. The lower z comes first
    // and each pair keeps its order, which gives 2, 4, 1, 3.
    const Case cases[] = {
        {"equal z keeps insertion", {{1, 0}, {2, 0}, {3, 0}}, {}, {1, 2, 3}},
        {"ascending z", {{1, 5}, {2, -1}, {3, 0}}, {}, {2, 3, 1}},
        {"ties after a lower z", {{1, 1}, {2, 0}, {3, 1}, {4, 0}}, {}, {2, 4, 1, 3}},
        {"reordered goes last of its z", {{1, 0}, {2, 0}, {3, 0}}, {1, 0}, {2, 3, 1}},
        {"reordered to a lower z", {{1, 0}, {2, 0}, {3, 0}}, {3, -2}, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        for (const Add& add : c.adds)
            parent->addChild(child(add.tag), add.z);
        // Reordering counts as a fresh insertion even when z stays the same: tag 1 moved from 0 to
        // 0 goes behind 2 and 3.
        if (!c.reorder.empty())
            parent->reorderChild(parent->getChildByTag(c.reorder[0]), c.reorder[1]);
        EXPECT_EQ(tagsOf(parent), c.expected) << c.name;
    }
}

TEST_F(NodeTest, TreeEditingByTagAndRefusals)
{
    Node* parent = Node::create();
    Node* first = child(7);
    parent->addChild(first);
    parent->addChild(child(8), 0, 9);  // the tag argument wins

    EXPECT_EQ(parent->getChildByTag(7), first);
    EXPECT_NE(parent->getChildByTag(9), nullptr);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);

    Node* other = Node::create();
    other->addChild(first);  // already has a parent: refused
    EXPECT_EQ(first->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    // A node cannot be its own child, so the count stays at the two added above.
    parent->addChild(parent);
    EXPECT_EQ(parent->getChildrenCount(), 2u);

    parent->removeChildByTag(7);
    // The removed child can still be read, because the autorelease pool holds a reference until it
    // is drained.
    EXPECT_EQ(first->getParent(), nullptr);
    parent->removeChildByTag(12345);  // unknown tag: nothing happens
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, UserObjectIsRetainedUserDataIsNot)
{
    eng::RetainPtr<Node> node(Node::create());
    Node* payload = Node::create();
    // Counts are compared with this starting value, so the test does not depend on how many
    // references a new node begins with.
    const unsigned before = payload->referenceCount();
    node->setUserObject(payload);
    EXPECT_EQ(payload->referenceCount(), before + 1);
    int data = 3;
    node->setUserData(&data);
    EXPECT_EQ(node->getUserData(), &data);
    // Replacing the user object with null gives back the reference taken earlier. The payload
    // survives that because the pool still holds it.
    node->setUserObject(nullptr);
    EXPECT_EQ(payload->referenceCount(), before);
}

TEST_F(NodeTest, LocalToWorldTransformFollowsAnchorScaleAndRotation)
{
    struct Case {
        const char* name;
        Point position;
        Size size;
        Point anchor;
        bool ignoreAnchor;
        float scaleX;
        float scaleY;
        float rotation;
        Point local;
        Point world;
    };
    // Scaling and rotation pivot on the anchor. In "scale about anchor", local x 60 is 10 right of
    // the anchor at 50; doubled, that is 20 right of position 100, so 120. Ignoring the anchor
    // only changes the placement, not the pivot: in the fifth row x becomes (0 - 50) * 2 + 50 =
    // -50. In the last row a point 10 right of the centre turns to 10 left of it, from 60 to 40.
    const Case cases[] = {
        {"plain offset", {10, 20}, {100, 50}, {0, 0}, false, 1, 1, 0, {1, 2}, {11, 22}},
        {"anchor at centre", {100, 100}, {100, 50}, {0.5f, 0.5f}, false, 1, 1, 0, {50, 25}, {100, 100}},
        {"ignored anchor", {100, 100}, {100, 50}, {0.5f, 0.5f}, true, 1, 1, 0, {0, 0}, {100, 100}},
        {"scale about anchor", {100, 100}, {100, 50}, {0.5f, 0.5f}, false, 2, 3, 0, {60, 25}, {120, 100}},
        {"scale about ignored anchor", {0, 0}, {100, 50}, {0.5f, 0.5f}, true, 2, 2, 0, {0, 0}, {-50, -25}},
        {"mirrored", {100, 0}, {10, 10}, {0, 0}, false, -1, 1, 0, {10, 0}, {90, 0}},
        {"90 degrees is clockwise", {0, 0}, {10, 10}, {0, 0}, false, 1, 1, 90, {1, 0}, {0, -1}},
        {"rotation about anchor", {50, 50}, {20, 20}, {0.5f, 0.5f}, false, 1, 1, 180, {20, 10}, {40, 50}},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setPosition(c.position);
        node->setContentSize(c.size);
        node->setAnchorPoint(c.anchor);
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        expectNear(node->convertToWorldSpace(c.local), c.world, c.name);
        // The same row read backwards checks that the inverse transform undoes scale, mirroring
        // and rotation.
        expectNear(node->convertToNodeSpace(c.world), c.local, c.name);
    }
}

TEST_F(NodeTest, ConversionsComposeThroughParentsAndMeasureFromTheAnchor)
{
    Node* parent = Node::create();
    parent->setPosition(Point(100, 50));
    // The parent's scale applies to everything below it: the child's position (10, 10) becomes
    // (20, 20), and adding (100, 50) gives (120, 70).
    parent->setScale(2);
    Node* node = Node::create();
    node->setPosition(Point(10, 10));
    node->setContentSize(Size(20, 40));
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setRotation(90);
    parent->addChild(node);

    // Node centre: local (10, 20) sits at parent (10, 10), world (120, 70).
    expectNear(node->convertToWorldSpace(Point(10, 20)), Point(120, 70), "centre");
    // The AR conversions measure from the anchor point, here the centre, so the point that is
    // local (10, 20) reads as (0, 0).
    expectNear(node->convertToNodeSpaceAR(Point(120, 70)), Point(0, 0), "AR origin");
    expectNear(node->convertToWorldSpaceAR(Point(0, 0)), Point(120, 70), "AR back");
    // One local unit right of the centre turns clockwise to one parent unit down: 2 world units.
    expectNear(node->convertToWorldSpace(Point(11, 20)), Point(120, 68), "rotated axis");
}

TEST_F(NodeTest, BoundingBoxIsInParentSpaceWithScaleAndRotation)
{
    struct Case {
        const char* name;
        float scale;
        float rotation;
        Rect expected;
    };
    // A 20 by 10 box centred on (100, 100) starts at (90, 95). Doubling moves that corner out to
    // (80, 90), and a quarter turn swaps the sides, so it starts at (95, 90). A scale of -1 must
    // still give positive sides.
    const Case cases[] = {
        {"unscaled", 1, 0, Rect(90, 95, 20, 10)},
        {"doubled", 2, 0, Rect(80, 90, 40, 20)},
        {"negative scale mirrors in place", -1, 0, Rect(90, 95, 20, 10)},
        {"quarter turn swaps the sides", 1, 90, Rect(95, 90, 10, 20)},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize(Size(20, 10));
        node->setAnchorPoint(Point(0.5f, 0.5f));
        node->setPosition(Point(100, 100));
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        const Rect box = node->boundingBox();
        EXPECT_NEAR(box.minX(), c.expected.minX(), 1e-3f) << c.name;
        EXPECT_NEAR(box.minY(), c.expected.minY(), 1e-3f) << c.name;
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3f) << c.name;
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3f) << c.name;
    }
}

TEST_F(NodeTest, EnterRunsTheNodesOwnWorkBeforeItsChildren)
{
    Recorder* parent = Recorder::make("parent", &log);
    Recorder* kid = Recorder::make("kid", &log);
    parent->addChild(kid);
    bool parentRunningWhenKidEntered = false;
    // The log alone cannot show this, since the parent writes its line last. Asking for the
    // parent's state from inside the child's hook shows that the parent was already running.
    kid->onEnterHook = [&] { parentRunningWhenKidEntered = parent->isRunning(); };

    scene->addChild(parent);
    EXPECT_TRUE(parentRunningWhenKidEntered);
    scene->removeChild(parent, true);

    // Each phase finishes for the whole subtree before the next one begins, with the child's line
    // ahead of the parent's. Clean-up comes last, after both have left the stage.
    const std::vector<std::string> expected = {
        "kid enter", "parent enter", "kid entered", "parent entered",
        "kid exiting", "parent exiting", "kid exit", "parent exit", "kid cleanup", "parent cleanup",
    };
    EXPECT_EQ(log, expected);
    // The child was removed along with its parent, yet the pool still keeps it alive for this
    // check.
    EXPECT_FALSE(kid->isRunning());
}

TEST_F(NodeTest, TimersAndActionsWaitOffStageAndStopOnCleanup)
{
    // Held by the test itself, because the node spends frames without a parent and must not be
    // freed in that time.
    eng::RetainPtr<Recorder> node(Recorder::make("node", &log));
    node->schedule(Tick);
    node->runAction(eng::MoveBy::create(1.0f, Point(60, 0)));
    // Off stage, neither the timer nor the action advances, however many frames pass.
    run(3);
    EXPECT_EQ(node->ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0);

    scene->addChild(node.get());
    run(30);
    // A timer without an interval fires once per frame. The action covers 60 units in one second,
    // so half a second brings it to 30.
    EXPECT_EQ(node->ticks, 30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);

    // Leaving without clean-up pauses both; coming back resumes them.
    node->removeFromParentAndCleanup(false);
    run(10);
    EXPECT_EQ(node->ticks, 30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    scene->addChild(node.get());
    run(1);
    // Goes to 31 and not 41: the ten frames spent off stage are not made up for.
    EXPECT_EQ(node->ticks, 31);

    // Unlike the earlier removal, this one cleans up, so the timer and the action are dropped for
    // good and not just paused.
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled(Tick));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(NodeTest, CleanupReachesTheWholeSubtree)
{
    Node* parent = Node::create();
    Recorder* grandchild = Recorder::make("grandchild", &log);
    Node* middle = Node::create();
    middle->addChild(grandchild);
    parent->addChild(middle);
    scene->addChild(parent);
    // The timer and the action sit two levels below the node that gets removed, so the clean-up
    // has to travel through a plain node in between.
    grandchild->schedule(Tick, 0.5f);
    eng::Action* move = eng::MoveBy::create(2.0f, Point(1, 1));
    move->setTag(4);
    grandchild->runAction(move);
    EXPECT_EQ(grandchild->getActionByTag(4), move);

    scene->removeChild(parent, true);
    EXPECT_FALSE(grandchild->isScheduled(Tick));
    EXPECT_EQ(grandchild->getActionByTag(4), nullptr);
}

TEST_F(NodeTest, ChildrenChangedDuringEnterAreHandledOnce)
{
    Node* parent = Node::create();
    Recorder* first = Recorder::make("first", &log);
    Recorder* second = Recorder::make("second", &log);
    parent->addChild(first);
    parent->addChild(second);
    // The first child removes its sibling and adds a newcomer while entering.
    first->onEnterHook = [&] {
        // This changes the child list while the parent is still walking it to let the children
        // enter.
        parent->removeChild(second, true);
        // The parent is already running, so the newcomer enters inside this call, and the walk in
        // progress must not make it enter a second time.
        parent->addChild(Recorder::make("newcomer", &log));
    };
    scene->addChild(parent);

    // The sibling never entered, so it only gets cleaned up; the newcomer hears of the finished
    // transition once, with its new parent.
    const std::vector<std::string> expected = {"first enter", "second cleanup", "newcomer enter",
                                               "first entered", "newcomer entered"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(second->isRunning());
}

// Records which nodes the render walk draws, by tag.
class DrawLog : public eng::NodeVisitor {
public:
    void drawNode(const Node& node, const eng::AffineTransform&) override { tags.push_back(node.getTag()); }
    std::vector<int> tags;
};

// A node that always has something to draw.
class Drawn : public Node {
public:
    static Drawn* make(int tag)
    {
        auto* node = new Drawn();
        node->setTag(tag);
        node->autorelease();
        return node;
    }
    // Reports itself to the visitor without any condition, so a missing tag means the walk skipped
    // the node.
    void draw(eng::NodeVisitor& visitor, const eng::AffineTransform& nodeToWorld) override
    {
        visitor.drawNode(*this, nodeToWorld);
    }
};

// Children with a negative z come before their parent, the rest after it: tag 2, then the root,
// then 3. The hidden node takes its child 5 with it. The clear layer 6 is left out but its child 7
// is drawn, and the faint layer 8 comes last.
TEST_F(NodeTest, RenderWalkDrawsInZOrderAndSkipsInvisibleSubtrees)
{
    Drawn* root = Drawn::make(1);
    root->addChild(Drawn::make(3), 1);
    root->addChild(Drawn::make(2), -1);
    Drawn* hidden = Drawn::make(4);
    hidden->addChild(Drawn::make(5));
    hidden->setVisible(false);
    root->addChild(hidden, 2);

    // A transparent colour layer draws nothing itself; its children still draw.
    eng::LayerColor* clear = eng::LayerColor::create(eng::Color4B{0, 0, 0, 0});
    clear->setTag(6);
    clear->addChild(Drawn::make(7));
    root->addChild(clear, 3);
    eng::LayerColor* dim = eng::LayerColor::create(eng::Color4B{0, 0, 0, 100});
    dim->setTag(8);
    root->addChild(dim, 4);

    DrawLog drawn;
    root->visit(drawn, eng::AffineTransform::identity());
    EXPECT_EQ(drawn.tags, (std::vector<int>{2, 1, 3, 7, 8}));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyFromCascadingParents)
{
    struct Case {
        const char* name;
        bool parentCascades;
        unsigned char parentOpacity;
        unsigned char childOpacity;
        unsigned char expectedChild;
    };
    // Opacity multiplies on a scale of 255: 128 * 128 / 255 is about 64.25, so 64 is shown. With
    // cascading off, the child shows its own value whatever the parent has.
    const Case cases[] = {
        {"off by default", false, 100, 255, 255},
        {"cascading parent multiplies", true, 0, 255, 0},
        {"both halves", true, 128, 128, 64},
    };
    for (const Case& c : cases) {
        eng::ColorNode* parent = eng::ColorNode::create();
        eng::ColorNode* kid = eng::ColorNode::create();
        parent->addChild(kid);
        parent->setCascadeOpacityEnabled(c.parentCascades);
        kid->setOpacity(c.childOpacity);
        // Set last, so the change has to reach a child that is already attached and has its own
        // opacity.
        parent->setOpacity(c.parentOpacity);
        EXPECT_EQ(kid->getDisplayedOpacity(), c.expectedChild) << c.name;
        // The cascade touches only the displayed value; the child's own setting must stay, or it
        // could not be restored.
        EXPECT_EQ(kid->getOpacity(), c.childOpacity) << c.name;
        EXPECT_EQ(parent->getDisplayedOpacity(), c.parentOpacity) << c.name;
    }

    eng::ColorNode* parent = eng::ColorNode::create();
    parent->setCascadeColorEnabled(true);
    parent->setColor(eng::Color3B{255, 0, 128});
    // A child added later takes on the cascaded colour at once.
    eng::ColorNode* late = eng::ColorNode::create();
    late->setColor(eng::Color3B{255, 255, 255});
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedColor(), (eng::Color3B{255, 0, 128}));
    EXPECT_EQ(late->getColor(), (eng::Color3B{255, 255, 255}));
    // Switching the cascade off has to update existing children at once, bringing them back to
    // their own colour.
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(late->getDisplayedColor(), (eng::Color3B{255, 255, 255}));
}

} // namespace
