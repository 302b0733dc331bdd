#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Selectors.h"
#include "engine/scene/AffineTransform.h"

namespace eng {

class Action;
class ActionManager;
class ColorNode;
class Node;
class Sprite;
class Scheduler;
class Touch;

// Receives the draw calls of a render walk, in draw order. A GL renderer turns them into
// draw commands; tests record them.
class NodeVisitor {
public:
    virtual ~NodeVisitor() = default;
    // `node` has something to draw; `nodeToWorld` maps its local space to world space.
    virtual void drawNode(const Node& node, const AffineTransform& nodeToWorld) = 0;
};

// An element of the scene tree. A node retains its children; a child only points back at its
// parent. World space is the design space of the director (touch locations are in it too).
//
// Local to parent transform: position (plus the anchor in points when the anchor is ignored
// for positioning), then rotation clockwise and scale, both about the anchor:
//     parent = position [+ anchorInPoints] + R(rotation) * S(scaleX, scaleY) * (local - anchorInPoints)
//
// Children are kept in draw order: ascending z, and among equal z in the order they were added
// (a reordered child goes after the others of its new z). Children with negative z are drawn
// before the node itself, the others after it.
//
// Stage life: a node is "running" between onEnter and onExit. onEnter first resumes the node's
// own timers and actions and marks it running, then enters its children; onExit pauses the node
// and then its children; cleanup stops all actions and timers of the node and its subtree.
// Timers and actions added while a node is off stage are registered paused.
class Node : public Object {
public:
    static constexpr int InvalidTag = -1;

    static Node* create();
    Node();
    ~Node() override;

    // Nodes alive in the process: made and not yet deleted. For leak checks.
    static unsigned long getLiveCount();

    virtual bool init();

    // The node as one with colour and opacity, or null; a cheap stand-in for a cast, which
    // colour and opacity changes ask of every parent and child.
    virtual ColorNode* asColorNode() { return nullptr; }
    virtual const ColorNode* asColorNode() const { return nullptr; }
    // The node as a sprite, or null; animations ask it of every node they start on.
    virtual Sprite* asSprite() { return nullptr; }

    // Placement.
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    void setPositionX(float x);
    void setPositionY(float y);
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const;

    // Normalised: (0, 0) is the bottom-left corner of the content, (1, 1) the top-right.
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    // The anchor in local points: anchor point times content size.
    const Point& getAnchorPointInPoints() const { return anchorInPoints_; }
    // When ignored, the position places the node's bottom-left corner whatever the anchor is;
    // layers and scenes ignore it.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    // Negative scales mirror the node.
    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful when both scales are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Invisible nodes and their subtree are skipped by the render walk only; they still run
    // and take touches (the touch dispatcher does not look at visibility).
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // Changes the z of a node; in a parent this is the same as parent->reorderChild.
    void setZOrder(int z);
    int getZOrder() const { return zOrder_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Free data for the owner of the node: the pointer is not owned, the object is retained.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserObject(Object* object) { userObject_.reset(object); }
    Object* getUserObject() const { return userObject_.get(); }

    // The tree. Adding a child that already has a parent is refused with an error. A child
    // added to a running node enters the stage at once; it gets onEnterTransitionDidFinish at
    // once too if the node has had its own, otherwise together with the node.
    virtual void addChild(Node* child, int z, int tag);
    void addChild(Node* child, int z);
    void addChild(Node* child);
    Node* getParent() const { return parent_; }
    // The first child with the tag, in draw order; null when none has it.
    Node* getChildByTag(int tag) const;
    // In draw order.
    const std::vector<Node*>& getChildren() const;
    unsigned getChildrenCount() const { return static_cast<unsigned>(children_.size()); }

    // A child on stage leaves it (onExitTransitionDidStart, onExit) before it is
    // detached; with cleanup its actions and timers, and its subtree's, are stopped too.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Inline, and not to be overridden: walking units reorder their nodes every frame.
    void reorderChild(Node* child, int z)
    {
        if (!child || child->parent_ != this) {
            reportNotAChild();
            return;
        }
        child->zOrder_ = z;
        child->arrival_ = nextArrival_++;
        childrenSorted_ = false;
    }
    // Brings the children into draw order now; otherwise that happens lazily when read.
    void sortAllChildren() const;

    // Stage hooks; overrides call the base version.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Render walk: skips invisible nodes; children below z 0, then draw(), then the rest.
    virtual void visit(NodeVisitor& visitor, const AffineTransform& parentToWorld);
    // Draws the node's own content; a plain node has none.
    virtual void draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld);

    // Space conversions. World space is design space.
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // The same, with node points measured from the anchor instead of the bottom-left corner.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle in the parent's space, scale and rotation included.
    Rect boundingBox() const;

    // Timers through the director's scheduler; the callback is a member of this node.
    void schedule(ScheduleSelector selector, float interval, unsigned repeat, float delay);
    void schedule(ScheduleSelector selector, float interval);
    // Every frame.
    void schedule(ScheduleSelector selector);
    void scheduleOnce(ScheduleSelector selector, float delay);
    void unschedule(ScheduleSelector selector);
    bool isScheduled(ScheduleSelector selector) const;
    void unscheduleAllSelectors();
    // update(dt) every frame.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Actions through the director's action manager.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;

protected:
    Scheduler& scheduler() const;
    ActionManager& actionManager() const;

private:
    void attachChild(Node* child, int z, int tag);
    void detachChild(Node* child, bool cleanup);
    void updateAnchorInPoints();
    static void reportNotAChild();

    // Shared by all nodes so that a child added or reordered later always sorts after earlier
    // ones of the same z.
    static inline unsigned long nextArrival_ = 1;

    // A walking unit's nodes get a new position and are reordered in their parent every frame:
    // what that touches sits together at the front, in one or two lines of memory.
    Point position_;
    int zOrder_ = 0;
    int tag_ = InvalidTag;
    unsigned long arrival_ = 0;  // insertion order among siblings of equal z
    Node* parent_ = nullptr;
    Size contentSize_;
    Point anchorPoint_;
    Point anchorInPoints_;
    bool ignoreAnchorForPosition_ = false;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    void* userData_ = nullptr;
    RetainPtr<Object> userObject_;

    mutable std::vector<Node*> children_;  // retained; sorted lazily
    mutable bool childrenSorted_ = true;
    bool running_ = false;
    bool enterTransitionFinished_ = false;
};

} // namespace eng
