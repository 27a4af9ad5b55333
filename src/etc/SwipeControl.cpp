// Vertical swipe scrolling of a tall clip inside a fixed visible area, with glide and auto-scroll.
#include "etc/SwipeControl.h"

#include <cmath>

#include "libs/events/GameEvent.h"

namespace lu {

using platform::Listener;
using platform::MouseEvent;
using platform::TouchEvent;

SwipeControl::SwipeControl(std::shared_ptr<platform::DisplayObjectContainer> clip, double visibleHeight, bool useTouch)
    : mClip(std::move(clip)), mContainerHeight(static_cast<int>(visibleHeight)), mOriginalY(mClip->y()),
      mIsUsingTouch(useTouch), mTargetScrollYPos(mClip->y()) {
    // The clip takes the presses itself, whatever child lies under the pointer.
    mClip->setMouseChildren(false);
    if (mIsUsingTouch) {
        listenToEvent(*mClip, TouchEvent::TOUCH_BEGIN, Listener(this, &SwipeControl::onTouchBegin));
        listenToEvent(*mClip, TouchEvent::TOUCH_END, Listener(this, &SwipeControl::onTouchEnd));
        listenToEvent(*mClip, TouchEvent::TOUCH_MOVE, Listener(this, &SwipeControl::onTouchMove));
        listenToEvent(*mClip, TouchEvent::TOUCH_OUT, Listener(this, &SwipeControl::onTouchEnd));
    } else {
        listenToEvent(*mClip, MouseEvent::MOUSE_DOWN, Listener(this, &SwipeControl::onMouseDown));
        listenToEvent(*mClip, MouseEvent::MOUSE_UP, Listener(this, &SwipeControl::onMouseUp));
        listenToEvent(*mClip, MouseEvent::MOUSE_MOVE, Listener(this, &SwipeControl::onMouseMove));
        listenToEvent(*mClip, MouseEvent::MOUSE_OUT, Listener(this, &SwipeControl::onMouseOut));
    }
}

SwipeControl::~SwipeControl() = default;

double SwipeControl::pointerY() const {
    if (mIsUsingTouch) return mClip->globalToLocal(mTouchStagePoint).y;
    return mClip->mouseY();
}

void SwipeControl::onTouchBegin(TouchEvent& e) {
    // A new finger takes the press over from an earlier one.
    mTouchId = e.touchPointID;
    mTouchStagePoint = {e.stageX, e.stageY};
    press();
}

void SwipeControl::onTouchEnd(TouchEvent& e) {
    if (e.touchPointID != mTouchId) return;
    mTouchId = -1;
    release();
}

void SwipeControl::onTouchMove(TouchEvent& e) {
    if (e.touchPointID != mTouchId) return;
    mTouchStagePoint = {e.stageX, e.stageY};
    if (mIsMouseDown) startDragTick();
}

void SwipeControl::onMouseDown(MouseEvent&) { press(); }

void SwipeControl::onMouseUp(MouseEvent&) { release(); }

void SwipeControl::onMouseMove(MouseEvent&) {
    if (mIsMouseDown) startDragTick();
}

void SwipeControl::onMouseOut(MouseEvent&) { release(); }

void SwipeControl::press() {
    stopAutoScroll();
    mouseOriPosY = pointerY();
    mIsMouseDown = true;
}

void SwipeControl::release() { mIsMouseDown = false; }

void SwipeControl::startDragTick() {
    mIsDragTickRunning = true;
    listenToEvent(*mClip, platform::Event::ENTER_FRAME, Listener(this, &SwipeControl::onDragFrame));
}

void SwipeControl::stopDragTick() {
    mIsDragTickRunning = false;
    unlistenToEvent(*mClip, platform::Event::ENTER_FRAME, Listener(this, &SwipeControl::onDragFrame));
}

void SwipeControl::startAutoScroll() {
    mIsAutoScrollRunning = true;
    listenToEvent(*mClip, platform::Event::ENTER_FRAME, Listener(this, &SwipeControl::onAutoScrollFrame));
}

void SwipeControl::stopAutoScroll() {
    mIsAutoScrollRunning = false;
    unlistenToEvent(*mClip, platform::Event::ENTER_FRAME, Listener(this, &SwipeControl::onAutoScrollFrame));
}

double SwipeControl::lowestY() const {
    return mOriginalY + mContainerHeight + mContainerBottomPadding - mClip->height();
}

bool SwipeControl::applyBounds() {
    const double lowest = lowestY();
    if (mClip->y() < lowest) {
        mClip->setY(lowest);
        return true;
    }
    if (mClip->y() > mOriginalY) {
        mClip->setY(mOriginalY);
        return true;
    }
    return false;
}

void SwipeControl::onDragFrame(platform::Event&) {
    if (mIsMouseDown) {
        mouseLastPos = pointerY();
        mousePosDiff = static_cast<int>(mouseOriPosY - mouseLastPos);
    }
    mClip->setY(mClip->y() - mousePosDiff);
    // Read after the move: the next tick moves by what the pointer moved since now.
    mouseOriPosY = pointerY();
    if (!mIsMouseDown) mousePosDiff = static_cast<int>(mousePosDiff * GLIDE_DECAY);
    applyBounds();
    if (mousePosDiff == 0 && !mIsMouseDown) stopDragTick();
    announceScroll();
}

void SwipeControl::onAutoScrollFrame(platform::Event&) {
    const double d = mTargetScrollYPos - mClip->y();
    mClip->setY(mClip->y() + d / AUTO_SCROLL_DIVISOR);
    const bool bounded = applyBounds();
    // A target beyond the bound that holds the clip (a word near the list's end scrolled to the
    // top) cannot be reached: the clip rests at that bound and the ease ends there, instead of
    // being pulled back every tick, and the list repainted every frame, for good.
    const bool unreachable = bounded && (mTargetScrollYPos < lowestY() || mTargetScrollYPos > mOriginalY);
    if (unreachable || (!bounded && std::abs(d) < 1)) {
        mTargetScrollYPos = mClip->y();
        stopAutoScroll();
    }
    announceScroll();
}

void SwipeControl::announceScroll() { dispatchEvent(GameEvent(EVENT_SCROLLED)); }

double SwipeControl::destinationY() const { return mIsAutoScrollRunning ? mTargetScrollYPos : mClip->y(); }

void SwipeControl::jumpToY(double y) {
    if (mIsMouseDown) return;
    stopDragTick();
    stopAutoScroll();
    mClip->setY(y);
    mTargetScrollYPos = y;
    announceScroll();
}

void SwipeControl::scrollToY(double v) {
    if (mIsMouseDown) return;
    mTargetScrollYPos = mOriginalY - v;
    stopDragTick();
    startAutoScroll();
}

void SwipeControl::restart() {
    stopDragTick();
    stopAutoScroll();
    mClip->setY(mOriginalY);
    mTargetScrollYPos = mOriginalY;
    announceScroll();
}

void SwipeControl::cleanup() {
    mIsDragTickRunning = false;
    mIsAutoScrollRunning = false;
    ControlledEventDispatcher::cleanup();
}

}  // namespace lu
