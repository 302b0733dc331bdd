#pragma once

#include <vector>

#include "engine/base/RetainPtr.h"
#include "engine/scene/Layer.h"

namespace eng {

class ScrollView;
class Touch;

// Told of every change of a scroll view's offset or zoom, also those made by code.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView* view) = 0;
};

enum class ScrollViewDirection { Horizontal, Vertical, Both };

// A window of `viewSize` onto a container node that one finger pans and two fingers zoom.
// The container's position is the content offset: (0, 0) shows its bottom-left corner, and
// the offset stays between minContainerOffset() and (0, 0) unless bouncing lets a drag pull
// past the edges (by up to a fifth of the view), after which the content slides back.
//
// Touches: targeted at the layer's touch priority (0 by default) without swallowing. A touch
// is taken when the view is visible, no pan is under way, fewer than two fingers are down and
// it lands inside the view. One finger pans while the dragging flag is set; two fingers zoom
// by the ratio of their distances about their midpoint. When a moved pan ends, the content
// decelerates. When the last finger lifts, the dragging and touch-moved flags are cleared.
class ScrollView : public Layer {
public:
    static constexpr float BounceDuration = 0.15f;

    // A 200 x 200 view on an empty container of its own.
    static ScrollView* create();
    // A null container gives an empty one of the view's own.
    static ScrollView* create(const Size& viewSize, Node* container);

    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container);

    void registerWithTouchDispatcher() override;

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    // Replaces the container: it is placed at the bottom-left and added as the only child.
    void setContainer(Node* container);
    Node* getContainer() const { return container_.get(); }
    // The content size is the container's.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;

    void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    ScrollViewDirection getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    // Whether drawing is cut to the view; kept for the render walk.
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    bool isClippingToBounds() const { return clippingToBounds_; }
    // Not owned.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Without bouncing the offset is clamped to [min, max]. Animated: over BounceDuration.
    void setContentOffset(const Point& offset, bool animated = false);
    // Moves the content to `offset` over `duration` seconds, telling the delegate every frame.
    void setContentOffsetInDuration(const Point& offset, float duration);
    Point getContentOffset() const;
    Point minContainerOffset() const;
    Point maxContainerOffset() const;

    // Zooms about the fingers' midpoint during a pinch, else about the view's centre; the
    // scale is clamped to [min, max].
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float duration);
    float getZoomScale() const;
    void setMinZoomScale(float scale) { minScale_ = scale; }
    float getMinZoomScale() const { return minScale_; }
    void setMaxZoomScale(float scale) { maxScale_ = scale; }
    float getMaxZoomScale() const { return maxScale_; }

    // Recomputes how far a bouncing drag may pull past the edges; done on every size change.
    void updateInset();
    // The view in world space.
    Rect getViewRect() const;
    bool isNodeVisible(const Node* node) const;
    bool isDragging() const { return gesture_.dragging; }
    bool isTouchMoved() const { return gesture_.touchMoved; }
    bool isAnimating() const { return offsetAnimation_.active || zoomAnimation_.active; }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    void visit(NodeVisitor& visitor, const AffineTransform& parentToWorld) override;

protected:
    // The fingers of the current gesture, open to subclasses that handle touches themselves.
    struct GestureState {
        std::vector<RetainPtr<Touch>> touches;  // in the order they went down
        bool dragging = false;                  // one finger pans
        bool touchMoved = false;                // a pan has moved the content
        Point touchPoint;                       // last finger point (pinch: midpoint), view space
        Point scrollDistance;                   // last pan step, carried on by deceleration
        float fingerDistance = 0;               // between two fingers, container space
    };

    GestureState& gesture() { return gesture_; }
    const GestureState& gesture() const { return gesture_; }
    bool hasGestureTouch(const Touch* touch) const;
    void removeGestureTouch(const Touch* touch);

    // Run after every change of offset or zoom; they tell the delegate. Subclasses that follow
    // the offset (the table view) extend them.
    virtual void didScroll();
    virtual void didZoom();

    // Brings an out-of-bounds offset back inside.
    void relocateContainer(bool animated);

private:
    struct Animation {
        bool active = false;
        Point fromOffset;
        Point toOffset;
        float fromScale = 1;
        float toScale = 1;
        float duration = 0;
        float elapsed = 0;
    };

    void placeContainer(const Point& offset);
    Point clampedOffset(const Point& offset) const;
    void startDeceleration();
    void stopDeceleration();
    void decelerate(float dt);
    void stepAnimations(float dt);
    void scheduleAnimations();
    void stopOffsetAnimation();

    Size viewSize_;
    RetainPtr<Node> container_;
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;
    ScrollViewDelegate* delegate_ = nullptr;
    float minScale_ = 0.5f;
    float maxScale_ = 2.0f;
    Point minInset_;
    Point maxInset_;
    GestureState gesture_;
    Animation offsetAnimation_;
    Animation zoomAnimation_;
    bool decelerating_ = false;
};

} // namespace eng
