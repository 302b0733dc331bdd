/*
 * Moves and scales one container node inside a view of fixed size, driven by touches, timed
 * animations and a slowing glide after a drag. The container's position is the scroll offset and
 * its scale is the zoom, so neither is stored a second time. One finger drags and two pinch; the
 * touch handlers share gesture_, whose last scrollDistance becomes the speed of the glide.
 * Scrolling goes through placeContainer, which tells the delegate. A change of view size, content
 * size, container or scale must be followed by updateInset, because drags and the glide read the
 * stored limits.
 */
#include "engine/scroll/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSink.h"
#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"

namespace eng {

namespace {

// How far past an edge a bouncing drag may pull, as a share of the view.
constexpr float BounceRatio = 0.2f;
// Deceleration keeps this share of the speed per 60th of a second and stops below one point
// per step.
constexpr float DecelerationRate = 0.95f;
constexpr float StopDistance = 1.0f;
constexpr float StepsPerSecond = 60.0f;

float clampTo(float value, float low, float high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

ScrollView* ScrollView::create()
{
    ScrollView* view = new ScrollView();
    return autoreleasedOrNull(view, view->init());
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    ScrollView* view = new ScrollView();
    return autoreleasedOrNull(view, view->initWithViewSize(viewSize, container));
}

bool ScrollView::init()
{
    return initWithViewSize(Size(200, 200), nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!Layer::init())
        return false;
    // Without a container there would be nothing to scroll or size, so an empty layer stands in
    // for a null argument.
    if (!container) {
        container = Layer::create();
        if (!container)
            return false;
    }
    setContainer(container);
    setViewSize(viewSize);
    setTouchEnabled(true);
    return true;
}

void ScrollView::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, getTouchPriority(), false);
}

void ScrollView::setViewSize(const Size& size)
{
    viewSize_ = size;
    // The qualified call sizes the view itself; this class's own setContentSize would resize the
    // container instead.
    Node::setContentSize(size);
    updateInset();
}

void ScrollView::setContainer(Node* container)
{
    if (!container || container == container_.get())
        return;
    // This removes all children, not just the old container, and stops their actions and timers.
    // container_ still retains the old container here and lets go of it in the reset below.
    removeAllChildrenWithCleanup(true);
    container_.reset(container);
    container_->ignoreAnchorPointForPosition(false);
    // The offset limits rely on this anchor: the position is then the place of the content's
    // bottom-left corner in the view, and scaling leaves that corner where it is.
    container_->setAnchorPoint(Point(0, 0));
    container_->setPosition(Point(0, 0));
    addChild(container_.get());
    updateInset();
}

void ScrollView::setContentSize(const Size& size)
{
    // Until setContainer has run there is no container, so the size goes to the node itself.
    if (!container_) {
        Node::setContentSize(size);
        return;
    }
    container_->setContentSize(size);
    updateInset();
}

const Size& ScrollView::getContentSize() const
{
    return container_ ? container_->getContentSize() : Node::getContentSize();
}

Point ScrollView::getContentOffset() const
{
    return container_ ? container_->getPosition() : Point();
}

// The offset at which the content's top-right corner meets the view's. For a view 200 wide and
// content 500 wide at scale 1 it is 200 - 500 = -300; at scale 2 it is -800. Content smaller than
// the view gives a positive value, which is why clampedOffset sorts the two extremes first.
Point ScrollView::minContainerOffset() const
{
    if (!container_)
        return Point();
    const Size& content = container_->getContentSize();
    return Point(viewSize_.width - content.width * container_->getScaleX(),
                 viewSize_.height - content.height * container_->getScaleY());
}

Point ScrollView::maxContainerOffset() const
{
    return Point(0, 0);
}

Point ScrollView::clampedOffset(const Point& offset) const
{
    const Point low = minContainerOffset();
    const Point high = maxContainerOffset();
    // Content smaller than the view may sit anywhere between its two extremes.
    return Point(clampTo(offset.x, std::min(low.x, high.x), std::max(low.x, high.x)),
                 clampTo(offset.y, std::min(low.y, high.y), std::max(low.y, high.y)));
}

// Stores the limits of a drag, a fifth of the view beyond the two extremes. With a view 200 wide
// and content 500 wide, x may run from -300 - 40 = -340 to 0 + 40 = 40.
void ScrollView::updateInset()
{
    const Point low = minContainerOffset();
    const Point high = maxContainerOffset();
    maxInset_ = Point(high.x + viewSize_.width * BounceRatio, high.y + viewSize_.height * BounceRatio);
    minInset_ = Point(low.x - viewSize_.width * BounceRatio, low.y - viewSize_.height * BounceRatio);
}

void ScrollView::placeContainer(const Point& offset)
{
    if (!container_)
        return;
    container_->setPosition(offset);
    didScroll();
}

// An animated move goes to the offset exactly as given. An immediate one is held to the edges
// unless the view bounces, in which case the caller must limit it, as touchMoved does with the
// insets.
void ScrollView::setContentOffset(const Point& offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, BounceDuration);
        return;
    }
    stopOffsetAnimation();
    placeContainer(bounceable_ ? offset : clampedOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float duration)
{
    if (!container_)
        return;
    // A glide still running would move the container in the same frames as the animation.
    stopDeceleration();
    // A zero duration must not reach stepAnimations, which divides by it.
    if (duration <= 0) {
        stopOffsetAnimation();
        placeContainer(offset);
        return;
    }
    offsetAnimation_ = Animation();
    offsetAnimation_.active = true;
    offsetAnimation_.fromOffset = getContentOffset();
    offsetAnimation_.toOffset = offset;
    offsetAnimation_.duration = duration;
    scheduleAnimations();
}

void ScrollView::stopOffsetAnimation()
{
    offsetAnimation_.active = false;
}

float ScrollView::getZoomScale() const
{
    return container_ ? container_->getScale() : 1.0f;
}

void ScrollView::setZoomScale(float scale)
{
    if (!container_)
        return;
    const float clamped = clampTo(scale, minScale_, maxScale_);
    if (clamped == container_->getScale())
        return;
    // Keep the content under the pinch (or the view's centre) where it is.
    const Point center = gesture_.fingerDistance == 0
        ? convertToWorldSpace(Point(viewSize_.width / 2, viewSize_.height / 2))
        : convertToWorldSpace(gesture_.touchPoint);
    // The content point under the centre is noted in the container's own space, which scaling does
    // not change. After scaling, the container is shifted by the distance that point has moved in
    // the view. With the container at 0, centre x 100 and scale 1 to 2, the point at 100 lands at
    // 200, so the shift is -100.
    const Point before = container_->convertToNodeSpace(center);
    container_->setScale(clamped);
    const Point after = container_->convertToWorldSpace(before);
    updateInset();
    didZoom();
    const Point shift = convertToNodeSpace(center) - convertToNodeSpace(after);
    setContentOffset(container_->getPosition() + shift);
}

void ScrollView::setZoomScale(float scale, bool animated)
{
    if (animated)
        setZoomScaleInDuration(scale, BounceDuration);
    else
        setZoomScale(scale);
}

// The target is not clamped here, but setZoomScale clamps at every step. Going from 1 to 4 with a
// maximum of 2 reaches the limit after a third of the duration and stays there.
void ScrollView::setZoomScaleInDuration(float scale, float duration)
{
    if (duration <= 0) {
        zoomAnimation_.active = false;
        setZoomScale(scale);
        return;
    }
    zoomAnimation_ = Animation();
    zoomAnimation_.active = true;
    zoomAnimation_.fromScale = getZoomScale();
    zoomAnimation_.toScale = scale;
    zoomAnimation_.duration = duration;
    scheduleAnimations();
}

void ScrollView::scheduleAnimations()
{
    // Both animations share one timer, so starting the second while the first runs must not
    // schedule it again.
    if (!isScheduled(selector(&ScrollView::stepAnimations)))
        schedule(selector(&ScrollView::stepAnimations));
}

void ScrollView::stepAnimations(float dt)
{
    if (zoomAnimation_.active) {
        zoomAnimation_.elapsed += dt;
        const float progress = std::min(1.0f, zoomAnimation_.elapsed / zoomAnimation_.duration);
        if (progress >= 1)
            zoomAnimation_.active = false;
        setZoomScale(zoomAnimation_.fromScale + (zoomAnimation_.toScale - zoomAnimation_.fromScale) * progress);
    }
    if (offsetAnimation_.active) {
        offsetAnimation_.elapsed += dt;
        const float progress = std::min(1.0f, offsetAnimation_.elapsed / offsetAnimation_.duration);
        // The flag is cleared before the last placement because that calls the delegate: an
        // animation the delegate starts there keeps its own flag and goes on running.
        if (progress >= 1)
            offsetAnimation_.active = false;
        placeContainer(offsetAnimation_.fromOffset + (offsetAnimation_.toOffset - offsetAnimation_.fromOffset) * progress);
    }
    if (!isAnimating())
        unschedule(selector(&ScrollView::stepAnimations));
}

// Brings the content back within its edges, on the scrolling axis alone when the view has just
// one. When nothing is out of place no animation starts and the delegate hears nothing.
void ScrollView::relocateContainer(bool animated)
{
    const Point current = getContentOffset();
    const Point clamped = clampedOffset(current);
    Point target = current;
    if (direction_ != ScrollViewDirection::Vertical)
        target.x = clamped.x;
    if (direction_ != ScrollViewDirection::Horizontal)
        target.y = clamped.y;
    if (!(target == current))
        setContentOffset(target, animated);
}

void ScrollView::startDeceleration()
{
    decelerating_ = true;
    if (!isScheduled(selector(&ScrollView::decelerate)))
        schedule(selector(&ScrollView::decelerate));
}

void ScrollView::stopDeceleration()
{
    decelerating_ = false;
    if (isScheduled(selector(&ScrollView::decelerate)))
        unschedule(selector(&ScrollView::decelerate));
}

// One tick of the glide. scrollDistance is the travel per 60th of a second, scaled by the time
// passed so that the frame rate hardly matters: a tick of 1/30 s is two steps, so a distance of 10
// moves the content 20 and then decays to 10 * 0.95 * 0.95 = 9.025.
void ScrollView::decelerate(float dt)
{
    if (gesture_.dragging || !decelerating_) {
        stopDeceleration();
        return;
    }
    const float steps = dt * StepsPerSecond;
    const Point unclamped = getContentOffset() + gesture_.scrollDistance * steps;
    const Point offset = bounceable_ ? unclamped : clampedOffset(unclamped);
    gesture_.scrollDistance = gesture_.scrollDistance * std::pow(DecelerationRate, steps);
    placeContainer(offset);

    const bool slow = std::fabs(gesture_.scrollDistance.x) <= StopDistance
        && std::fabs(gesture_.scrollDistance.y) <= StopDistance;
    // The two offsets differ only when clamping changed the value, so a bouncing view never stops
    // here; it stops when slow or at the insets, and is then animated back to its edges.
    const bool hitEdge = !(offset == unclamped);
    const bool pastInsets = offset.x <= minInset_.x || offset.x >= maxInset_.x
        || offset.y <= minInset_.y || offset.y >= maxInset_.y;
    if (slow || hitEdge || pastInsets) {
        stopDeceleration();
        relocateContainer(true);
    }
}

// The upright world rectangle around the view's four corners. All four are needed because a
// rotated view has its extremes at other corners; a 200 by 200 view turned by 45 degrees gives a
// square about 283 wide.
Rect ScrollView::getViewRect() const
{
    const Point corners[] = {
        convertToWorldSpace(Point(0, 0)),
        convertToWorldSpace(Point(viewSize_.width, 0)),
        convertToWorldSpace(Point(0, viewSize_.height)),
        convertToWorldSpace(Point(viewSize_.width, viewSize_.height)),
    };
    Point low = corners[0];
    Point high = corners[0];
    for (const Point& corner : corners) {
        low = Point(std::min(low.x, corner.x), std::min(low.y, corner.y));
        high = Point(std::max(high.x, corner.x), std::max(high.y, corner.y));
    }
    return Rect(low, Size(high.x - low.x, high.y - low.y));
}

bool ScrollView::isNodeVisible(const Node* node) const
{
    if (!node || !container_)
        return false;
    const Point offset = getContentOffset();
    const float scale = getZoomScale();
    // The view's window in the container's space: offset -100 at scale 2 with a view 200 wide
    // covers x 50 to 150. boundingBox is in the space of the node's parent, so the node must be a
    // direct child of the container.
    const Rect visible(-offset.x / scale, -offset.y / scale, viewSize_.width / scale, viewSize_.height / scale);
    return visible.intersectsRect(node->boundingBox());
}

void ScrollView::didScroll()
{
    if (delegate_)
        delegate_->scrollViewDidScroll(this);
}

void ScrollView::didZoom()
{
    if (delegate_)
        delegate_->scrollViewDidZoom(this);
}

bool ScrollView::hasGestureTouch(const Touch* touch) const
{
    for (const RetainPtr<Touch>& held : gesture_.touches) {
        if (held.get() == touch)
            return true;
    }
    return false;
}

void ScrollView::removeGestureTouch(const Touch* touch)
{
    auto& touches = gesture_.touches;
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [touch](const RetainPtr<Touch>& held) { return held.get() == touch; }),
                  touches.end());
}

bool ScrollView::touchBegan(Touch* touch)
{
    if (!isVisible() || !container_)
        return false;
    // A third finger is refused, and so is a second one once a drag has moved the content, so a
    // scroll cannot turn into a pinch.
    if (gesture_.touches.size() >= 2 || gesture_.touchMoved || !getViewRect().containsPoint(touch->getLocation()))
        return false;
    if (!hasGestureTouch(touch))
        gesture_.touches.emplace_back(touch);

    if (gesture_.touches.size() == 1) {
        gesture_.touchPoint = convertTouchToNodeSpace(touch);
        gesture_.touchMoved = false;
        gesture_.dragging = true;
        gesture_.scrollDistance = Point();
        gesture_.fingerDistance = 0;
        stopDeceleration();
    } else if (gesture_.touches.size() == 2) {
        Touch* first = gesture_.touches[0].get();
        Touch* second = gesture_.touches[1].get();
        gesture_.touchPoint = convertTouchToNodeSpace(first).midpoint(convertTouchToNodeSpace(second));
        // Measured in the container's space, where the scale is divided out; touchMoved compares
        // against it.
        gesture_.fingerDistance = container_->convertTouchToNodeSpace(first).distance(
            container_->convertTouchToNodeSpace(second));
        // Only a first touch sets this again, so when one finger of a pinch lifts, the other does
        // not start to scroll.
        gesture_.dragging = false;
    }
    return true;
}

void ScrollView::touchMoved(Touch* touch)
{
    if (!isVisible() || !hasGestureTouch(touch))
        return;
    if (gesture_.touches.size() == 1 && gesture_.dragging) {
        const Point point = convertTouchToNodeSpace(touch);
        Point distance = point - gesture_.touchPoint;
        // Updated even when the finger is outside the view, so that the content does not jump when
        // it comes back in.
        gesture_.touchPoint = point;
        if (!getViewRect().containsPoint(touch->getLocation()))
            return;
        if (direction_ == ScrollViewDirection::Vertical)
            distance.x = 0;
        else if (direction_ == ScrollViewDirection::Horizontal)
            distance.y = 0;
        // Movement across the scrolling direction does not count as a drag: touchMoved stays
        // false, a second finger may still join, and lifting the finger starts no glide.
        if (distance.x == 0 && distance.y == 0)
            return;
        gesture_.touchMoved = true;
        const Point position = getContentOffset();
        const float x = clampTo(position.x + distance.x, minInset_.x, maxInset_.x);
        const float y = clampTo(position.y + distance.y, minInset_.y, maxInset_.y);
        // The distance kept is the one left after the limits, so a drag held at an inset leaves no
        // speed for the glide.
        gesture_.scrollDistance = Point(x - position.x, y - position.y);
        setContentOffset(Point(x, y));
    } else if (gesture_.touches.size() == 2 && !gesture_.dragging && gesture_.fingerDistance > 0) {
        const float distance = container_->convertTouchToNodeSpace(gesture_.touches[0].get())
                                   .distance(container_->convertTouchToNodeSpace(gesture_.touches[1].get()));
        // Scale times container distance is the finger distance in the view, so repeated events do
        // not add up. From scale 2 with fingers 100 apart the stored distance is 50; at 150 apart
        // it reads 75, giving 2 * 75 / 50 = 3. At scale 3 the same fingers read 50, and the scale
        // stays 3.
        setZoomScale(getZoomScale() * distance / gesture_.fingerDistance);
    }
}

void ScrollView::touchEnded(Touch* touch)
{
    // Visibility is not tested here, unlike in touchMoved, so a view hidden during a gesture still
    // lets go of its touches.
    if (!hasGestureTouch(touch))
        return;
    if (gesture_.touches.size() == 1 && gesture_.touchMoved)
        startDeceleration();
    else if (gesture_.touches.size() == 1)
        relocateContainer(true);
    // Removal comes after the tests above, which count this touch. The dragging flag must then be
    // cleared before the first tick of the glide, since decelerate stops when it finds it set.
    removeGestureTouch(touch);
    if (gesture_.touches.empty()) {
        gesture_.dragging = false;
        gesture_.touchMoved = false;
    }
}

// A cancelled drag gets no glide; the content returns to its edges once the last finger is gone.
void ScrollView::touchCancelled(Touch* touch)
{
    if (!hasGestureTouch(touch))
        return;
    removeGestureTouch(touch);
    if (gesture_.touches.empty()) {
        gesture_.dragging = false;
        gesture_.touchMoved = false;
        relocateContainer(true);
    }
}

void ScrollView::visit(NodeVisitor& visitor, const AffineTransform& parentToWorld)
{
    // Only a RenderSink can clip, so other visitors walk the tree unclipped. The pointer also
    // pairs the calls: popClip runs exactly when pushClip did.
    RenderSink* sink = clippingToBounds_ && isVisible() ? dynamic_cast<RenderSink*>(&visitor) : nullptr;
    if (sink)
        sink->pushClip(getViewRect());
    Layer::visit(visitor, parentToWorld);
    if (sink)
        sink->popClip();
}

} // namespace eng
