/*
 * Sorts the touches on a base map into taps, pans, pinches and long presses, and shares them
 * between the delegate and the scroll view. The delegate is asked first; its answers decide
 * whether a finger may pan. The gesture state lives in the scroll view, while the flags kept here
 * (long press fired, pinch moved, first finger) last until the final finger is up. Two scheduled
 * ticks run beside this, one repeating the long press and one shaking the container.
 */
#include "Map/ZRScrollLayer.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Map/ZRScrollLayerDelegate.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/Random.h"
#include "engine/touch/Touch.h"

namespace {

// Moves shorter than about 3.16 points are finger jitter: nobody hears of them.
constexpr float kMinMoveSquared = 10.0f;
// A move longer than this cancels a pending long press.
constexpr float kLongPressSlop = 5.0f;
// Below this guide step the tutorial keeps the map still, except in the steps that ask the
// player to drag it.
constexpr int kGuideFinishedStep = 100;
constexpr int kGuideDragSteps[] = {18, 23};

float squaredLength(const eng::Point& vector)
{
    return vector.x * vector.x + vector.y * vector.y;
}

} // namespace

ZRScrollLayer* ZRScrollLayer::create()
{
    ZRScrollLayer* layer = new ZRScrollLayer();
    return eng::autoreleasedOrNull(layer, layer->init());
}

ZRScrollLayer* ZRScrollLayer::create(const eng::Size& viewSize, eng::Node* container)
{
    ZRScrollLayer* layer = new ZRScrollLayer();
    return eng::autoreleasedOrNull(layer, layer->initWithViewSize(viewSize, container));
}

bool ZRScrollLayer::initWithViewSize(const eng::Size& viewSize, eng::Node* container)
{
    if (!eng::ScrollView::initWithViewSize(viewSize, container))
        return false;
    setTouchPriority(kTouchPriority);
    return true;
}

void ZRScrollLayer::setMinScale(float scale)
{
    setMinZoomScale(scale);
}

void ZRScrollLayer::setMaxScale(float scale)
{
    setMaxZoomScale(scale);
}

// Steps from 100 on are free, and below that only the listed ones: step 18 allows dragging, step
// 19 does not.
bool ZRScrollLayer::isDragLockedByGuide()
{
    const int step = ZRResourcesManager::getInstance()->getGuideStep();
    if (step >= kGuideFinishedStep)
        return false;
    for (int dragStep : kGuideDragSteps) {
        if (step == dragStep)
            return false;
    }
    return true;
}

bool ZRScrollLayer::touchBegan(eng::Touch* touch)
{
    GestureState& state = gesture();
    if (!isVisible()) {
        state.touches.clear();
        return false;
    }
    // Outside battle a third finger is refused, since a pinch needs just two.
    if (!battleMode_ && state.touches.size() >= 2)
        return false;
    const eng::Rect viewRect(getPosition(), getViewSize());
    // Once the gesture has turned into a move, no further finger may join it.
    if (state.touchMoved || !viewRect.containsPoint(touch->getLocation()))
        return false;

    if (!hasGestureTouch(touch))
        state.touches.emplace_back(touch);
    if (longPressRepeat_ && !isScheduled(eng::selector(&ZRScrollLayer::touchSchedule))) {
        schedule(eng::selector(&ZRScrollLayer::touchSchedule), kLongPressInterval, eng::Scheduler::RepeatForever,
                 kLongPressDelay);
    }
    // After the long press has fired, a new finger only joins the list: it starts no pan or pinch,
    // but the next tick repeats for it too.
    if (!longPressed_) {
        if (state.touches.size() == 1)
            beginGesture(touch);
        else if (state.touches.size() == 2)
            beginPinch();
    }
    return true;
}

// Resets the measures of the gesture and lets the delegate choose: false from its touchBegan means
// that the finger does not drag the map. Without a delegate the map always drags.
void ZRScrollLayer::beginGesture(eng::Touch* touch)
{
    GestureState& state = gesture();
    state.touchPoint = convertTouchToNodeSpace(touch);
    state.touchMoved = false;
    state.scrollDistance = eng::Point(0, 0);
    state.fingerDistance = 0;
    if (delegate_) {
        firstTouch_ = touch;
        state.dragging = delegate_->touchBegan(touch);
    } else {
        state.dragging = true;
    }
}

// Turns a one-finger gesture into a pinch. The midpoint is taken in the layer's space, but the
// finger distance in the container's own space. Dragging is switched off, whatever the delegate
// answered for the first finger.
void ZRScrollLayer::beginPinch()
{
    GestureState& state = gesture();
    const eng::Touch* first = state.touches[0].get();
    const eng::Touch* second = state.touches[1].get();
    state.touchPoint = convertTouchToNodeSpace(first).midpoint(convertTouchToNodeSpace(second));
    state.fingerDistance =
        getContainer()->convertTouchToNodeSpace(first).distance(getContainer()->convertTouchToNodeSpace(second));
    state.dragging = false;
}

void ZRScrollLayer::touchMoved(eng::Touch* touch)
{
    const eng::Point delta = touch->getDelta();
    if (squaredLength(delta) < kMinMoveSquared || isDragLockedByGuide() || longPressed_)
        return;
    if (longPressRepeat_) {
        // A move of 4 points passes the jitter test and can pan while the timer keeps running; one
        // of 6 points stops the timer.
        if (delta.length() > kLongPressSlop)
            stopLongPress();
        if (gesture().touches.size() == 2)
            pinchMoved_ = true;
    }
    // The delegate is asked again on every move, so it can hold the map still partway through a
    // gesture.
    if (!delegate_ || delegate_->touchMoved(touch))
        eng::ScrollView::touchMoved(touch);
}

void ZRScrollLayer::touchEnded(eng::Touch* touch)
{
    // Lifting after a long press or a moved pinch is not offered, so the delegate does not take it
    // for a tap. Outside battle only the finger that began the gesture counts.
    const bool offered = !longPressed_ && !pinchMoved_ && delegate_ && (battleMode_ || touch == firstTouch_);
    // With the long press armed only a tap places something; the end of a pan does not.
    if (offered && (!longPressRepeat_ || !isTouchMoved()))
        delegate_->touchEnded(touch);
    eng::ScrollView::touchEnded(touch);
    endGestureIfLastFinger();
}

void ZRScrollLayer::touchCancelled(eng::Touch* touch)
{
    if (delegate_)
        delegate_->touchCancelled(touch);
    eng::ScrollView::touchCancelled(touch);
    endGestureIfLastFinger();
}

// Called after the scroll view's own handling, because it goes by the fingers still listed. While
// one remains, the flags stay, so the rest of a long press cannot turn into a tap.
void ZRScrollLayer::endGestureIfLastFinger()
{
    if (!gesture().touches.empty())
        return;
    longPressed_ = false;
    pinchMoved_ = false;
    firstTouch_ = nullptr;
    if (longPressRepeat_)
        stopLongPress();
}

void ZRScrollLayer::stopLongPress()
{
    if (isScheduled(eng::selector(&ZRScrollLayer::touchSchedule)))
        unschedule(eng::selector(&ZRScrollLayer::touchSchedule));
}

// One tick of the long press. Setting the flag makes touchMoved ignore later moves and touchEnded
// withhold the lift, so from here on the delegate hears of the held fingers through repeatTouch.
void ZRScrollLayer::touchSchedule(float)
{
    longPressed_ = true;
    gesture().dragging = false;
    if (!delegate_)
        return;
    // The controller may end fingers while it places; tick over the fingers down now.
    const std::vector<eng::RetainPtr<eng::Touch>> fingers = gesture().touches;
    for (const eng::RetainPtr<eng::Touch>& finger : fingers)
        delegate_->repeatTouch(finger.get());
}

void ZRScrollLayer::shake()
{
    if (!isShaking())
        schedule(eng::selector(&ZRScrollLayer::shakeSchedule), kShakeInterval, eng::Scheduler::RepeatForever, 0);
}

bool ZRScrollLayer::isShaking() const
{
    return isScheduled(eng::selector(&ZRScrollLayer::shakeSchedule));
}

// One tick of the shake. The reach shrinks with the time left: 0.4 s in, 0.4 * 15 / 0.8 gives 7.5,
// floored to 7 points on each axis. The random angle only picks the signs, so 200 degrees moves
// the container by (-7, -7).
void ZRScrollLayer::shakeSchedule(float dt)
{
    eng::Node* container = getContainer();
    // Zero elapsed time marks the first tick, the one moment when the container is still at its
    // resting place.
    if (shakeElapsed_ == 0)
        shakeOrigin_ = container->getPosition();
    shakeElapsed_ += dt;
    if (shakeElapsed_ > kShakeDuration) {
        stopShake();
        return;
    }
    // The map jumps to one of the four diagonal offsets, less far each tick.
    const float amplitude = std::floor((kShakeDuration - shakeElapsed_) * kShakeAmplitude / kShakeDuration);
    const unsigned degrees = eng::Random::cosmetic().random32() % 360;
    const double radians = degrees * std::numbers::pi / 180.0;
    const float sx = std::cos(radians) > 0 ? 1.0f : -1.0f;
    const float sy = std::sin(radians) > 0 ? 1.0f : -1.0f;
    container->setPosition(shakeOrigin_ + eng::Point(amplitude * sx, amplitude * sy));
}

// Puts the container back only if a tick has run, since before that no origin was stored for this
// shake. Zeroing the time makes the next shake store a new one.
void ZRScrollLayer::stopShake()
{
    if (shakeElapsed_ > 0)
        getContainer()->setPosition(shakeOrigin_);
    shakeElapsed_ = 0;
    if (isShaking())
        unschedule(eng::selector(&ZRScrollLayer::shakeSchedule));
}

void ZRScrollLayer::onExit()
{
    // The container is put back before the layer leaves, so that it does not stay at a shaken
    // offset.
    stopShake();
    stopLongPress();
    gesture().touches.clear();
    gesture().dragging = false;
    gesture().touchMoved = false;
    longPressed_ = false;
    pinchMoved_ = false;
    firstTouch_ = nullptr;
    eng::ScrollView::onExit();
}
