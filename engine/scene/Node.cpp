/*
 * Keeps a tree of nodes, passes stage events down it, and turns position, scale, rotation and
 * anchor into transforms for drawing and for mapping points. A parent holds one reference per
 * child, taken in attachChild() and given back in detachChild() or the destructor. The running_
 * flag links the parts: it decides whether an added child enters at once, whether a removed one
 * exits, and whether new timers and actions start paused. Children are sorted lazily by
 * getChildren(), which drawing and the stage hooks go through.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"

namespace eng {

namespace {

// z decides first; siblings of equal z draw in order of arrival.
bool drawsBefore(const Node* left, const Node* right, unsigned long leftArrival,
                 unsigned long rightArrival)
{
    if (left->getZOrder() != right->getZOrder())
        return left->getZOrder() < right->getZOrder();
    return leftArrival < rightArrival;
}

} // namespace

Node* Node::create()
{
    Node* node = new Node();
    return autoreleasedOrNull(node, node->init());
}

namespace {

unsigned long liveNodes = 0;

} // namespace

Node::Node()
{
    ++liveNodes;
}

unsigned long Node::getLiveCount()
{
    return liveNodes;
}

// A child may outlive its parent if something else retains it, so its parent_ is cleared before
// the reference is given back. No exit hook or cleanup() is called on the children here.
Node::~Node()
{
    --liveNodes;
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

bool Node::init()
{
    return true;
}

void Node::setPosition(const Point& position)
{
    position_ = position;
}

void Node::setPositionX(float x)
{
    setPosition(Point(x, position_.y));
}

void Node::setPositionY(float y)
{
    setPosition(Point(position_.x, y));
}

void Node::setContentSize(const Size& size)
{
    contentSize_ = size;
    updateAnchorInPoints();
}

const Size& Node::getContentSize() const
{
    return contentSize_;
}

void Node::setAnchorPoint(const Point& anchor)
{
    anchorPoint_ = anchor;
    updateAnchorInPoints();
}

// The anchor is a fraction of the size: 200 by 100 with anchor (0.5, 0.5) gives (100, 50). The
// result is stored for the transforms, so a change to either value has to end here.
void Node::updateAnchorInPoints()
{
    anchorInPoints_ = Point(contentSize_.width * anchorPoint_.x, contentSize_.height * anchorPoint_.y);
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchorForPosition_ = ignore;
}

void Node::setScale(float scale)
{
    scaleX_ = scale;
    scaleY_ = scale;
}

void Node::setScaleX(float scaleX)
{
    scaleX_ = scaleX;
}

void Node::setScaleY(float scaleY)
{
    scaleY_ = scaleY;
}

void Node::setRotation(float degrees)
{
    rotation_ = degrees;
}

void Node::setVisible(bool visible)
{
    visible_ = visible;
}

void Node::setZOrder(int z)
{
    if (parent_) {
        parent_->reorderChild(this, z);
        return;
    }
    zOrder_ = z;
}

// --- Tree ---------------------------------------------------------------------------------

void Node::addChild(Node* child)
{
    // A null child gets stand-by values here, so that the three-argument overload can report it.
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : InvalidTag);
}

void Node::addChild(Node* child, int z)
{
    addChild(child, z, child ? child->tag_ : InvalidTag);
}

void Node::addChild(Node* child, int z, int tag)
{
    if (!child) {
        logError("Node::addChild: no child given");
        return;
    }
    if (child->parent_) {
        logError("Node::addChild: node %lu already has a parent", child->objectId());
        return;
    }
    if (child == this) {
        logError("Node::addChild: a node cannot be its own child");
        return;
    }
    // Attached before it enters, so the child's hooks can already use its parent. If this node is
    // off stage, the child enters later, with this node's onEnter().
    attachChild(child, z, tag);
    if (!running_)
        return;
    child->onEnter();
    // Otherwise the child hears of the finished transition together with this node.
    if (enterTransitionFinished_)
        child->onEnterTransitionDidFinish();
}

void Node::attachChild(Node* child, int z, int tag)
{
    child->retain();
    child->parent_ = this;
    child->zOrder_ = z;
    child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    // Appending keeps the order when the new child sorts last, which is the common case.
    if (childrenSorted_ && !children_.empty()) {
        const Node* last = children_.back();
        // A child that sorts before the last one just clears the flag: adding z 0 after z 5 leaves
        // the sort to the next getChildren(), so a run of additions costs one sort.
        childrenSorted_ = !drawsBefore(child, last, child->arrival_, last->arrival_);
    }
    children_.push_back(child);
}

// Searches direct children in draw order, so of two with the same tag the one drawn first is
// returned.
Node* Node::getChildByTag(int tag) const
{
    for (Node* child : getChildren()) {
        if (child->tag_ == tag)
            return child;
    }
    return nullptr;
}

// Hands out the live vector. Adding or removing a child while walking it would invalidate the
// walk, which is why the stage hooks go through forEachChild().
const std::vector<Node*>& Node::getChildren() const
{
    sortAllChildren();
    return children_;
}

void Node::sortAllChildren() const
{
    if (childrenSorted_)
        return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* left, const Node* right) {
        return drawsBefore(left, right, left->arrival_, right->arrival_);
    });
    childrenSorted_ = true;
}

void Node::reportNotAChild()
{
    logError("Node::reorderChild: not a child of this node");
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this)
        return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
        return;
    }
    logWarning("Node::removeChildByTag: no child with tag %d", tag);
}

// The parent may hold the last reference, in which case this node is gone when the call returns.
void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Leaving the stage may run code that changes the children, so work on a snapshot.
    const std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        if (child->parent_ == this)
            detachChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Keep the child alive while its exit hooks run, even if they remove it again.
    RetainPtr<Node> keep(child);
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the timers and actions of a child that was on stage remain, paused by
    // onExit(), and go on when it enters again.
    if (cleanup)
        child->cleanup();
    // The hooks may have detached it already.
    if (child->parent_ != this)
        return;
    const auto found = std::find(children_.begin(), children_.end(), child);
    if (found != children_.end())
        children_.erase(found);
    child->parent_ = nullptr;
    // Gives back the reference from attachChild(); keep still holds one, so the child lives until
    // this function returns.
    child->release();
}

// --- Stage life ---------------------------------------------------------------------------

namespace {

// Hooks may add or remove children; each child is kept alive and visited once.
template <typename Hook>
void forEachChild(const std::vector<Node*>& children, const Node* parent, Hook hook)
{
    // Most nodes that enter and leave the stage in a fight have no child or one: those need
    // no snapshot, which would cost an allocation per node and hook.
    if (children.empty())
        return;
    if (children.size() == 1) {
        // The hook may change the vector, so the child is held by its own reference, not through
        // the vector.
        const RetainPtr<Node> only(children.front());
        hook(only.get());
        return;
    }
    std::vector<RetainPtr<Node>> snapshot(children.begin(), children.end());
    for (const RetainPtr<Node>& child : snapshot) {
        // Skips a child that an earlier sibling's hook has removed or moved to another parent.
        if (child->getParent() == parent)
            hook(child.get());
    }
}

} // namespace

void Node::onEnter()
{
    resumeSchedulerAndActions();
    // Set before the children are told: a child added from one of their hooks is entered by
    // addChild() and is not in the snapshot, so it enters once.
    running_ = true;
    forEachChild(getChildren(), this, [](Node* child) { child->onEnter(); });
}

void Node::onEnterTransitionDidFinish()
{
    enterTransitionFinished_ = true;
    forEachChild(getChildren(), this, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart()
{
    enterTransitionFinished_ = false;
    forEachChild(getChildren(), this, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    // Cleared before the children exit, so that a child added from their hooks is not entered
    // under a node that is leaving.
    running_ = false;
    enterTransitionFinished_ = false;
    forEachChild(getChildren(), this, [](Node* child) { child->onExit(); });
}

void Node::cleanup()
{
    // Ends what onExit() merely paused, here and then down the subtree.
    stopAllActions();
    unscheduleAllSelectors();
    forEachChild(getChildren(), this, [](Node* child) { child->cleanup(); });
}

// --- Drawing ------------------------------------------------------------------------------

void Node::visit(NodeVisitor& visitor, const AffineTransform& parentToWorld)
{
    if (!visible_)
        return;
    const AffineTransform nodeToWorld = parentToWorld.after(nodeToParentTransform());
    const std::vector<Node*>& children = getChildren();
    // The walk uses the live vector, so drawing must not add or remove children of this node.
    // Those with z below 0 go behind the node's own drawing: z of -1, 0 and 2 gives -1, this node,
    // 0, 2.
    std::size_t index = 0;
    for (; index < children.size() && children[index]->zOrder_ < 0; ++index)
        children[index]->visit(visitor, nodeToWorld);
    draw(visitor, nodeToWorld);
    for (; index < children.size(); ++index)
        children[index]->visit(visitor, nodeToWorld);
}

void Node::draw(NodeVisitor&, const AffineTransform&) {}

// --- Spaces -------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const
{
    // position [+ anchor] + R * S * (p - anchor), written out: the render walk calls this for
    // every node of every frame.
    float cosine = 1;
    float sine = 0;
    if (rotation_ != 0) {
        const AffineTransform rotation = AffineTransform::rotationClockwise(rotation_);
        cosine = rotation.a;
        sine = rotation.c;
    }
    AffineTransform transform;
    // Positive angles turn clockwise with y up, hence the minus in b: at 90 degrees and scale 1
    // the point (1, 0) turns to (a, b) = (0, -1).
    transform.a = cosine * scaleX_;
    transform.b = -sine * scaleX_;
    transform.c = sine * scaleY_;
    transform.d = cosine * scaleY_;
    Point origin = position_;
    // Normally position_ places the anchor point. With the anchor added, an unscaled and unrotated
    // node has its lower left corner there instead.
    if (ignoreAnchorForPosition_)
        origin = origin + anchorInPoints_;
    // Makes the anchor point land on origin whatever the scale and rotation. Origin (100, 100),
    // anchor (20, 10) and scale 2 give tx = 100 - 40 = 60 and ty = 100 - 20 = 80, so the anchor
    // maps to (60 + 40, 80 + 20) = (100, 100).
    transform.tx = origin.x - (transform.a * anchorInPoints_.x + transform.c * anchorInPoints_.y);
    transform.ty = origin.y - (transform.b * anchorInPoints_.x + transform.d * anchorInPoints_.y);
    return transform;
}

AffineTransform Node::parentToNodeTransform() const
{
    return nodeToParentTransform().inverted();
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform transform = nodeToParentTransform();
    // Climbs to the root, applying each ancestor after what is gathered so far. With anchors at 0,
    // a child at (5, 0) in a parent at (10, 0) with scale 2 has its origin at 10 + 2 * 5 = 20; the
    // reverse order would lose the scaling of the offset.
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_)
        transform = ancestor->nodeToParentTransform().after(transform);
    return transform;
}

AffineTransform Node::worldToNodeTransform() const
{
    return nodeToWorldTransform().inverted();
}

Point Node::convertToNodeSpace(const Point& worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const
{
    // Measures from the anchor point: with the anchor at (20, 10), a world point over node point
    // (25, 10) gives (5, 0). convertToWorldSpaceAR() adds the anchor back before transforming.
    return convertToNodeSpace(worldPoint) - anchorInPoints_;
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const
{
    return convertToWorldSpace(nodePoint + anchorInPoints_);
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const
{
    if (!touch)
        return Point();
    return convertToNodeSpace(touch->getLocation());
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    if (!touch)
        return Point();
    return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::boundingBox() const
{
    // The result is in the parent's space and covers this node's own content size; children that
    // stick out are not counted.
    const Size& size = getContentSize();
    return nodeToParentTransform().apply(Rect(0, 0, size.width, size.height));
}

// --- Timers and actions -------------------------------------------------------------------

Scheduler& Node::scheduler() const
{
    // Looked up on each call, not stored, so a node that outlives Director::resetInstance() uses
    // the new director's scheduler.
    return Director::getInstance()->getScheduler();
}

ActionManager& Node::actionManager() const
{
    return Director::getInstance()->getActionManager();
}

void Node::schedule(ScheduleSelector selector, float interval, unsigned repeat, float delay)
{
    if (!selector) {
        logError("Node::schedule: no selector given");
        return;
    }
    // The last argument asks for a paused start while the node is off stage; onEnter() resumes it.
    // Updates and actions are started the same way.
    scheduler().schedule(selector, this, interval, repeat, delay, !running_);
}

void Node::schedule(ScheduleSelector selector, float interval)
{
    schedule(selector, interval, Scheduler::RepeatForever, 0);
}

void Node::schedule(ScheduleSelector selector)
{
    schedule(selector, 0, Scheduler::RepeatForever, 0);
}

void Node::scheduleOnce(ScheduleSelector selector, float delay)
{
    // A repeat of 0 leaves a single call, made after the delay.
    schedule(selector, 0, 0, delay);
}

void Node::unschedule(ScheduleSelector selector)
{
    if (selector)
        scheduler().unschedule(selector, this);
}

bool Node::isScheduled(ScheduleSelector selector) const
{
    return selector && scheduler().isScheduled(selector, const_cast<Node*>(this));
}

void Node::unscheduleAllSelectors()
{
    scheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate()
{
    scheduleUpdateWithPriority(Scheduler::DefaultPriority);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    scheduler().scheduleUpdate(this, priority, !running_);
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

void Node::pauseSchedulerAndActions()
{
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

Action* Node::runAction(Action* action)
{
    if (!action) {
        logError("Node::runAction: no action given");
        return nullptr;
    }
    actionManager().addAction(action, this, !running_);
    // Handed back so that the caller can keep it for stopAction().
    return action;
}

void Node::stopAction(Action* action)
{
    if (action)
        actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActions()
{
    actionManager().removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const
{
    return actionManager().getActionByTag(tag, const_cast<Node*>(this));
}

unsigned Node::numberOfRunningActions() const
{
    return actionManager().numberOfRunningActionsInTarget(this);
}

} // namespace eng
